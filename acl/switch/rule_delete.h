// Destroying an ACL rule on a switch: the row-status cell a rule's delete
// addresses and the one SetRequest that destroys it.
//
// Any thread; pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "acl/models/profile_tables.h"
#include "acl/models/rule_tables.h"
#include "framework/switch_access/switch_io.h"

namespace corvane {

// The rule a delete addresses, as the rule list shows it, and the index its
// row had in the switch's table.
struct RuleAddress {
  std::string_view profileId;
  std::string_view accessId;
  std::string_view typeText;  // "Ethernet", "IPv4", "IPv6", "Packet Content"
  std::string_view index;     // "profile.access"
};

// The row-status cell of `rule` in the mode's rule tables of `model`, as
// the modify-rule page's loader put them into `oids`: the type's row-status
// column, a point, the profile ID, a point and the access ID. Nothing for a
// type (or, for packet content, a model) without a rule table or a column
// `oids` lacks, and nothing for IDs outside the model's ranges
// (rule_id_ranges.h) or IDs that are not the index of the row they were
// read from, so that no request addresses an object other than the row
// listed.
[[nodiscard]] std::optional<std::string> RuleRowStatusOid(AclMode mode, std::string_view model,
                                                          const RuleOidTable& oids,
                                                          const RuleAddress& rule);

// The single-binding request that destroys that cell's row; nothing where
// RuleRowStatusOid gives nothing.
[[nodiscard]] std::optional<framework::SetRequest> RuleDeleteRequest(AclMode mode,
                                                                     std::string_view model,
                                                                     const RuleOidTable& oids,
                                                                     const RuleAddress& rule);

}  // namespace corvane
