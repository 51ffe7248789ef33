// EAP packets carried in EAP-Message (RFC 3748 section 4, RFC 3579): a checked
// view of a response, and the two EAP packets this server sends.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "radius/protocol/md5.h"
#include "radius/protocol/radius_constants.h"

namespace ixtora {

struct EapPacketView {
  std::uint8_t code = 0;
  std::uint8_t identifier = 0;
  bool has_type = false;  // Request and Response carry a type byte
  std::uint8_t type = 0;
  std::span<const std::uint8_t> type_data;  // after the type byte, within EAP Length
};

// Parses the joined EAP-Message value. nullopt when it is shorter than the
// EAP header, or its EAP Length is below 4 or beyond the data: the packet is
// malformed. Bytes after EAP Length are ignored as padding.
[[nodiscard]] std::optional<EapPacketView> ParseEap(std::span<const std::uint8_t> message);

// The MD5-Challenge response value (RFC 3748 section 5.4): nullopt unless the
// type data starts with a value-size byte of 16 followed by 16 bytes.
[[nodiscard]] std::optional<std::span<const std::uint8_t, eap::kMd5ValueSize>> Md5ResponseValue(
    const EapPacketView& response);

// The value an MD5-Challenge response must carry (RFC 3748 section 5.4, the
// CHAP form of RFC 1994): MD5(identifier, password, challenge).
[[nodiscard]] Md5Digest ExpectedMd5Response(std::uint8_t identifier,
                                            std::span<const std::uint8_t> password,
                                            std::span<const std::uint8_t> challenge);

// The longest name an EAP-Request/MD5-Challenge can carry in one EAP-Message
// attribute: 253 value bytes less the EAP header (4), type (1), value size (1)
// and value (16).
inline constexpr std::size_t kMaxChallengeName = kMaxAttributeValue - 22;

// EAP-Request/MD5-Challenge: code 1, identifier, length, type 4, value size
// 16, the value, then the name. The name must not exceed kMaxChallengeName.
[[nodiscard]] std::vector<std::uint8_t> BuildMd5ChallengeRequest(
    std::uint8_t identifier, std::span<const std::uint8_t, eap::kMd5ValueSize> challenge,
    std::span<const std::uint8_t> name);

// EAP-Success: code 3, the identifier of the response it answers, length 4.
[[nodiscard]] std::vector<std::uint8_t> BuildEapSuccess(std::uint8_t identifier);

}  // namespace ixtora
