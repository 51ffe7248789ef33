// The switches' ACL rule tables per model, as data: the column OIDs the rule
// confirmation page's writers (and the modify-rule page's readers) address,
// for the access and the CPU ACL, and the save-configuration SET that
// follows a rule apply.
//
// A rule OID table has one array per rule kind. Slot k of an array names the
// table column that receives field k of a staging row (list column k of the
// page's hidden list); a cell is the slot's OID, a point, the profile ID, a
// point and the access ID. In CPU mode the same four arrays hold the CPU rule
// tables. A load empties every slot, then sets the slots its model's tables
// name; the others stay empty, whatever an earlier load put there.
//
// Models are compared exactly (case and blanks count); a type no row names
// gets nothing: no OIDs, no save SET.
//
// Any thread: constant data and pure functions; RuleOidTable is a plain
// value.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "acl/models/profile_tables.h"

namespace corvane {

// The rule kinds; in CPU mode the CPU rule tables of the same kinds. Also
// the index of the page's hidden rule lists.
enum class RuleTable { kEthernet, kIpv4, kIpv6, kPacket };
inline constexpr RuleTable kRuleTables[] = {RuleTable::kEthernet, RuleTable::kIpv4,
                                            RuleTable::kIpv6, RuleTable::kPacket};
inline constexpr std::size_t kRuleTableCount = std::size(kRuleTables);

// The kind of profile the rows of a rule table belong to.
[[nodiscard]] constexpr ProfileType ProfileTypeOf(RuleTable table) {
  switch (table) {
    case RuleTable::kEthernet:
      return ProfileType::kEthernet;
    case RuleTable::kIpv4:
      return ProfileType::kIpv4;
    case RuleTable::kIpv6:
      return ProfileType::kIpv6;
    case RuleTable::kPacket:
      return ProfileType::kPacketContent;
  }
  return ProfileType::kEthernet;
}

// The type text a rule list shows for the rules of a rule table ("Ethernet",
// "IPv4", "IPv6", "Packet content").
[[nodiscard]] constexpr std::string_view RuleTypeText(RuleTable table) {
  switch (table) {
    case RuleTable::kEthernet:
      return "Ethernet";
    case RuleTable::kIpv4:
      return "IPv4";
    case RuleTable::kIpv6:
      return "IPv6";
    case RuleTable::kPacket:
      return "Packet content";
  }
  return {};
}

struct RuleOidTable {
  std::array<std::string, 15> m_strEthRuleOid;
  std::array<std::string, 25> m_strIpv4RuleOid;
  std::array<std::string, 14> m_strIpv6RuleOid;
  std::array<std::string, 18> m_strPacketRuleOid;

  [[nodiscard]] std::span<std::string> Slots(RuleTable table);
  [[nodiscard]] std::span<const std::string> Slots(RuleTable table) const;
  // The OID of `slot` (from 0); empty beyond the array's end.
  [[nodiscard]] const std::string& AtSlot(RuleTable table, std::size_t slot) const;
  // The OID of the slot that names table column `column` (its last arc);
  // empty when no slot names it (the model's table lacks the column).
  [[nodiscard]] const std::string& OfColumn(RuleTable table, int column) const;

  friend bool operator==(const RuleOidTable&, const RuleOidTable&) = default;
};

// Empties `table` and sets the slots that `model`'s rule tables name in
// `mode`. False (the table left empty) for a model no row names.
bool LoadRuleOids(AclMode mode, std::string_view model, RuleOidTable& table);

// The modify-rule page's loader: the same tables, the slots its rule readers
// and rule detail views use (slot k fills cell k of a hidden rule row, up
// to the readers' own moves). Empties the table first, as LoadRuleOids
// does. False for a model no row names.
bool LoadModifyRuleOids(AclMode mode, std::string_view model, RuleOidTable& table);

// The SET that asks a switch to save its configuration after a rule apply;
// alike in both modes (it differs from the profile page's on KVN4620 in CPU
// mode).
[[nodiscard]] std::optional<SaveConfigurationSet> RuleSaveConfigurationOf(std::string_view model);

// True when `model`'s rule port bitmaps are 16 hex digits (ports 1-64)
// before they become bytes; 8 digits (ports 1-32) otherwise.
[[nodiscard]] bool WideRulePortBitmap(std::string_view model);

}  // namespace corvane
