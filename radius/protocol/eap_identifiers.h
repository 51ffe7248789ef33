// The identifiers given to successive EAP-Requests.
#pragma once

#include <array>
#include <cstdint>

namespace ixtora {

// 190 non-zero identifiers taken in order, one per Access-Challenge, then
// from the start again. Any non-zero values serve: the response is matched
// against the identifier kept with its challenge, not against this table.
inline constexpr std::size_t kEapIdentifierCount = 190;
[[nodiscard]] const std::array<std::uint8_t, kEapIdentifierCount>& EapIdentifiers();

}  // namespace ixtora
