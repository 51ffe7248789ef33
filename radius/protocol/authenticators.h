// The RADIUS authenticator rules, one function each, with the RFC formula.
// None of them keeps or reports the secret.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "radius/protocol/md5.h"
#include "radius/protocol/radius_packet.h"

namespace ixtora {

// RFC 2865 section 3: Response Authenticator =
//   MD5(Code + Identifier + Length + Request Authenticator + Attributes + Secret).
// reply holds the whole reply with the Request Authenticator in bytes 4 to 19.
[[nodiscard]] Md5Digest ResponseAuthenticator(std::span<const std::uint8_t> reply,
                                              std::span<const std::uint8_t> secret);

// RFC 3579 section 3.2: Message-Authenticator = HMAC-MD5(Secret, packet) with
// the Message-Authenticator value taken as 16 zero bytes. ma_offset is the
// offset of the attribute header; the attribute must lie inside packet and be
// 18 bytes long (the caller checks).
[[nodiscard]] Md5Digest MessageAuthenticator(std::span<const std::uint8_t> packet,
                                             std::size_t ma_offset,
                                             std::span<const std::uint8_t> secret);

// Outcome of checking a request's Message-Authenticator.
enum class MessageAuthenticatorCheck {
  kValid,
  kAbsent,
  kMalformed,  // length other than 18, or more than one in the packet
  kMismatch,
};
[[nodiscard]] MessageAuthenticatorCheck CheckMessageAuthenticator(
    const PacketView& request, std::span<const std::uint8_t> secret);

// RFC 2865 section 5.2 hiding of a password under the secret and Request
// Authenticator: the password is zero-padded to a multiple of 16 bytes (at
// least 16), then c1 = p1 ^ MD5(S + RA), ci = pi ^ MD5(S + c(i-1)).
[[nodiscard]] std::vector<std::uint8_t> HidePassword(
    std::span<const std::uint8_t> password, std::span<const std::uint8_t> secret,
    std::span<const std::uint8_t> request_authenticator);

}  // namespace ixtora
