// Comparison of secrets-derived bytes whose running time does not depend on
// where the first difference lies (authenticators, hidden passwords, EAP
// responses), so a peer cannot learn a value byte by byte from timing.
#pragma once

#include <cstdint>
#include <span>

namespace ixtora {

// True when both spans have the same size and the same bytes. The size itself
// is not secret, so a size mismatch returns at once.
[[nodiscard]] inline bool ConstantTimeEqual(std::span<const std::uint8_t> a,
                                            std::span<const std::uint8_t> b) {
  if (a.size() != b.size())
    return false;
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    difference |= static_cast<std::uint8_t>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace ixtora
