// The IDs a rule may carry where they become an OID index (a staged rule's
// cells, a listed rule's destroy): the profile IDs the model's tables hold
// in the mode, and the widest access-ID range the model's rule pages accept
// in either mode, taken from the pages' own limits (acl/models), so that every
// rule a page stages can be written.
//
// Any thread: pure functions over constant data.
#pragma once

#include <optional>
#include <string_view>

#include "acl/models/profile_tables.h"

namespace corvane {

struct RuleIdRanges {
  int maxProfileId = 0;  // profile IDs run from 1
  int minAccessId = 1;
  int maxAccessId = 0;

  friend bool operator==(const RuleIdRanges&, const RuleIdRanges&) = default;
};

// The ranges of `model` in `mode`; nothing for a model the wizard does not
// know (compared exactly).
[[nodiscard]] std::optional<RuleIdRanges> RuleIdRangesOf(AclMode mode, std::string_view model);

// True when `profileId` and `accessId` are decimal numbers within `ranges`
// (no leading zero), so that they address one row of a rule table.
[[nodiscard]] bool IsRuleIndex(const RuleIdRanges& ranges, std::string_view profileId,
                               std::string_view accessId);

}  // namespace corvane
