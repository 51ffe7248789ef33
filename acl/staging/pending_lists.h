// The rows the confirmation pages read from the staging files and hand to
// the writers: a row is its fields, field k in list column k.
//
// Plain values.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "acl/models/rule_tables.h"

namespace corvane {

// The hidden lists of the profile confirmation page, in the order of the
// staging kinds.
enum class ProfileList { kEthernet, kIpv4, kIpv6, kOffsetPacket, kChunkPacket };

using PendingRow = std::vector<std::string>;

// Field `k` of `row`; empty where the row has fewer fields.
[[nodiscard]] inline const std::string& FieldOf(const PendingRow& row, std::size_t k) {
  static const std::string kEmpty;
  return k < row.size() ? row[k] : kEmpty;
}

// The page's hidden lists, indexed by ProfileList.
using PendingLists = std::array<std::vector<PendingRow>, 5>;

using RuleRow = std::vector<std::string>;

// The rule confirmation page's hidden rule lists, indexed by RuleTable; in
// CPU mode the CPU rule lists.
using PendingRuleLists = std::array<std::vector<RuleRow>, kRuleTableCount>;

}  // namespace corvane
