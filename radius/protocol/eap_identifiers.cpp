#include "radius/protocol/eap_identifiers.h"

namespace ixtora {
namespace {

// A fixed permutation-like walk over 1..255 (step 37, which is coprime with
// 255), so consecutive challenges get identifiers far apart.
constexpr std::array<std::uint8_t, kEapIdentifierCount> MakeTable() {
  std::array<std::uint8_t, kEapIdentifierCount> table{};
  unsigned value = 17;
  for (auto& entry : table) {
    entry = static_cast<std::uint8_t>(value);
    value = (value - 1 + 37) % 255 + 1;
  }
  return table;
}

constexpr std::array<std::uint8_t, kEapIdentifierCount> kTable = MakeTable();
static_assert([] {
  for (auto v : kTable)
    if (v == 0)
      return false;
  return true;
}());

}  // namespace

const std::array<std::uint8_t, kEapIdentifierCount>& EapIdentifiers() {
  return kTable;
}

}  // namespace ixtora
