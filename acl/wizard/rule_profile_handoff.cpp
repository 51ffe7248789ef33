/*
 * Copies one chosen profile's fields from data-list rows into the wizard state, steered by the
 * kHandOffs table. HandOffRuleProfile takes the entry whose type text matches and asks rowsOf for
 * that kind's rows. It finds the row whose column 0 equals the ID: the first such row, or the last
 * one for an entry marked kLast. It then copies the entry's columns into the state's string span
 * in table order. A packet content profile needs no rows, because only its ID is stored.
 */
#include "acl/wizard/rule_profile_handoff.h"

#include <array>
#include <span>

namespace corvane {
namespace {

enum class MatchingRow { kFirst, kLast };

// One type's rule. Slot i of the span that target returns gets data-list column columns[i], so
// that span must hold at least columns.size() strings.
struct HandOff {
  std::string_view typeText;
  ProfileKind kind;
  MatchingRow row;
  std::span<const int> columns;  // data-list columns, in the order stored
  std::span<std::string> (*target)(ACLWizardState&);
};

constexpr std::array kEthernetColumns = {0, 1, 2, 5, 6};
// Eleven columns, so slot 10 of m_strIpv4Profile receives column 15.
constexpr std::array kIpv4Columns = {0, 1, 2, 5, 6, 7, 8, 9, 10, 13, 15};
constexpr std::array kIpv6Columns = {0, 1, 2, 3};

// The IPv4 lists can hold one profile in several rows; the last one is the
// one the rule pages work with.
constexpr std::array<HandOff, 3> kHandOffs = {{
    {"Ethernet", ProfileKind::kEthernet, MatchingRow::kFirst, kEthernetColumns,
     [](ACLWizardState& s) { return std::span<std::string>(s.m_strEthProfile); }},
    {"IPv4", ProfileKind::kIpv4, MatchingRow::kLast, kIpv4Columns,
     [](ACLWizardState& s) { return std::span<std::string>(s.m_strIpv4Profile); }},
    {"IPv6", ProfileKind::kIpv6, MatchingRow::kFirst, kIpv6Columns,
     [](ACLWizardState& s) { return std::span<std::string>(s.m_strIpv6Profile); }},
}};

constexpr std::string_view kPacketTypeText = "Packet Content";

}  // namespace

bool HandOffRuleProfile(std::string_view typeText, const std::string& id,
                        const std::function<DataRows(ProfileKind)>& rowsOf, ACLWizardState& state) {
  if (typeText == kPacketTypeText) {
    state.m_strPacketProfileId = id;
    return true;
  }
  for (const HandOff& handOff : kHandOffs) {
    if (handOff.typeText != typeText)
      continue;
    const DataRows rows = rowsOf(handOff.kind);
    const std::vector<std::string>* match = nullptr;
    // With kLast the loop keeps going after a match, so two rows both starting with ID 3 leave
    // match on the second one.
    for (const std::vector<std::string>& row : rows) {
      if (row.empty() || row.front() != id)
        continue;
      match = &row;
      if (handOff.row == MatchingRow::kFirst)
        break;
    }
    if (match == nullptr)
      return false;
    const std::span<std::string> target = handOff.target(state);
    for (std::size_t i = 0; i < handOff.columns.size(); ++i) {
      const auto column = static_cast<std::size_t>(handOff.columns[i]);
      // A row shorter than the column gives an empty string; for example, a 4-cell row puts an
      // empty string in the slot for column 5.
      target[i] = column < match->size() ? (*match)[column] : std::string();
    }
    return true;
  }
  // An unknown type text ends here with false, and the state is left untouched.
  return false;
}

}  // namespace corvane
