// MD5 message digest (RFC 1321).
//
// Used only where RADIUS prescribes it (RFC 2865 authenticators and password
// hiding, RFC 3579 Message-Authenticator, RFC 3748 MD5-Challenge); it is not a
// general-purpose secure hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace ixtora {

inline constexpr std::size_t kMd5DigestSize = 16;
using Md5Digest = std::array<std::uint8_t, kMd5DigestSize>;
using ByteSpan = std::span<const std::uint8_t>;

// Incremental MD5: Update any number of times, then Final once.
class Md5 {
 public:
  Md5();
  void Update(ByteSpan data);
  [[nodiscard]] Md5Digest Final();

 private:
  void Transform(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_;
  std::uint64_t total_bytes_ = 0;
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pending_size_ = 0;
};

// MD5 over the concatenation of the pieces, so callers hash "packet then
// secret" without building a patched copy.
[[nodiscard]] Md5Digest Md5Of(std::initializer_list<ByteSpan> pieces);

}  // namespace ixtora
