// What the apply tests of this folder share of the in-memory agent's
// switches, each loaded with its model's fixture: objects by their text,
// the objects of the SETs a switch received, and the profiles the fixtures
// hold a rule under.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/models/rule_tables.h"
#include "platform/snmp/testing/memory_agent.h"

namespace corvane::tests {

inline platform::snmp::Oid O(const std::string& text) {
  return platform::snmp::ParseOid(text).value();
}

// The objects of the SETs `device` received, in order.
inline std::vector<std::string> SetOids(const platform::snmp::MemorySwitch& device) {
  std::vector<std::string> oids;
  for (const auto& set : device.SetLog())
    oids.push_back(platform::snmp::FormatOid(set.binding.oid));
  return oids;
}

// The fixtures' profile of the type of rule table `table` in `mode`, with
// one rule at access ID 1, where the fixture fills that profile table (it
// leaves every CPU packet content table and KRT4310's IPv6 table empty).
inline const char* FixtureRuleProfile(AclMode mode, RuleTable table) {
  constexpr const char* kAccess[] = {"1", "3", "4", "5"};
  constexpr const char* kCpu[] = {"1", "2", "3", "4"};
  return (mode == AclMode::kAccess ? kAccess : kCpu)[static_cast<std::size_t>(table)];
}

}  // namespace corvane::tests
