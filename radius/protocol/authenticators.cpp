/*
 * Computes the RADIUS Response and Message authenticators and hides passwords, each as MD5 or
 * HMAC-MD5 over a list of byte spans taken in order. CheckMessageAuthenticator checks that the
 * request has exactly one 18-byte Message-Authenticator, recomputes it with MessageAuthenticator
 * and compares the result with the received value.
 */
#include "radius/protocol/authenticators.h"

#include <array>

#include "radius/protocol/constant_time.h"
#include "radius/protocol/hmac_md5.h"

namespace ixtora {

Md5Digest ResponseAuthenticator(std::span<const std::uint8_t> reply,
                                std::span<const std::uint8_t> secret) {
  return Md5Of({reply, secret});
}

Md5Digest MessageAuthenticator(std::span<const std::uint8_t> packet, std::size_t ma_offset,
                               std::span<const std::uint8_t> secret) {
  static constexpr std::array<std::uint8_t, kMd5DigestSize> kZeros{};
  // The value follows the 2-byte type and length header; with ma_offset 20 the zeros stand in for
  // bytes 22 to 37 and hashing resumes at byte 38.
  const std::size_t value_at = ma_offset + 2;
  return HmacMd5(secret,
                 {packet.first(value_at), kZeros, packet.subspan(value_at + kMd5DigestSize)});
}

MessageAuthenticatorCheck CheckMessageAuthenticator(const PacketView& request,
                                                    std::span<const std::uint8_t> secret) {
  const unsigned count = request.Count(attribute_type::kMessageAuthenticator);
  if (count == 0)
    return MessageAuthenticatorCheck::kAbsent;
  const AttributeSlot slot = request.Slot(attribute_type::kMessageAuthenticator);
  // Count is checked before Slot is used, so a request without the attribute is reported as absent
  // rather than malformed.
  if (count > 1 || slot.length != kMessageAuthenticatorLength) {
    return MessageAuthenticatorCheck::kMalformed;
  }
  const Md5Digest expected = MessageAuthenticator(request.bytes(), slot.offset, secret);
  // The received value is the 16 bytes after the header, the same bytes the computation replaced
  // with zeros.
  const auto received = request.bytes().subspan(slot.offset + 2, kMd5DigestSize);
  return ConstantTimeEqual(expected, received) ? MessageAuthenticatorCheck::kValid
                                               : MessageAuthenticatorCheck::kMismatch;
}

std::vector<std::uint8_t> HidePassword(std::span<const std::uint8_t> password,
                                       std::span<const std::uint8_t> secret,
                                       std::span<const std::uint8_t> request_authenticator) {
  // A 20-byte password needs (20 + 15) / 16 = 2 blocks, 32 bytes in all; an empty one still gets
  // one block of 16 zeros.
  const std::size_t blocks = password.empty() ? 1 : (password.size() + 15) / 16;
  std::vector<std::uint8_t> hidden(blocks * 16, 0);
  std::copy(password.begin(), password.end(), hidden.begin());
  std::span<const std::uint8_t> chain = request_authenticator;
  for (std::size_t block = 0; block < blocks; ++block) {
    const Md5Digest b = Md5Of({secret, chain});
    for (std::size_t i = 0; i < 16; ++i)
      hidden[block * 16 + i] ^= b[i];
    // The next block's key is this block's hidden output, now stored in hidden, not the plain
    // password bytes.
    chain = std::span<const std::uint8_t>(hidden).subspan(block * 16, 16);
  }
  return hidden;
}

}  // namespace ixtora
