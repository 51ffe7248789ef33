#include "radius/protocol/hmac_md5.h"

#include <array>
#include <cstring>

namespace ixtora {

Md5Digest HmacMd5(ByteSpan key, std::initializer_list<ByteSpan> pieces) {
  constexpr std::size_t kBlock = 64;
  std::array<std::uint8_t, kBlock> block_key{};
  if (key.size() > kBlock) {
    Md5Digest hashed = Md5Of({key});
    std::memcpy(block_key.data(), hashed.data(), hashed.size());
  } else if (!key.empty()) {
    std::memcpy(block_key.data(), key.data(), key.size());
  }

  // H(K ^ opad, H(K ^ ipad, text)) with ipad = 0x36, opad = 0x5c.
  std::array<std::uint8_t, kBlock> inner_pad;
  std::array<std::uint8_t, kBlock> outer_pad;
  for (std::size_t i = 0; i < kBlock; ++i) {
    inner_pad[i] = block_key[i] ^ 0x36;
    outer_pad[i] = block_key[i] ^ 0x5c;
  }
  Md5 inner;
  inner.Update(inner_pad);
  for (ByteSpan piece : pieces)
    inner.Update(piece);
  Md5Digest inner_digest = inner.Final();

  Md5 outer;
  outer.Update(outer_pad);
  outer.Update(inner_digest);
  Md5Digest result = outer.Final();

  // The key material is a shared secret: do not leave it on the stack.
  volatile std::uint8_t* wipe = block_key.data();
  for (std::size_t i = 0; i < kBlock; ++i)
    wipe[i] = 0;
  return result;
}

}  // namespace ixtora
