// Whether a switch may take a rule, asked of the switch itself just before
// the rule is created there: it must hold the rule's profile, in its profile
// table of the rule's kind (a profile of another kind at that ID will not
// do), and must not hold the rule. Whatever a page read before (another
// switch, nothing at all), and whatever was made there since, a rule the
// switch holds is never created over, and no rule goes under a profile the
// switch lacks.
//
// The switch is asked, with its read community, first the profile's row
// status, then (when it holds the profile) the rule's row status at the
// index the rule's writer writes; what each answer says (holds, lacks,
// unclear, no answer) is the rule of framework/switch_access/held_rows.h.
//
// Any thread; AskRuleUse sends its requests and waits for each answer up to
// the switch access options' time-out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "acl/models/rule_tables.h"
#include "acl/staging/pending_lists.h"
#include "acl/switch/rule_writers.h"

namespace corvane {

// The two rows a switch is asked of before a rule goes there: each an
// instance of its table's row status column.
struct RuleUseQuestion {
  std::string profileStatusOid;  // the profile table of the rule's kind, at the profile ID
  std::string ruleStatusOid;     // the column the writer sends the status to, at its index

  friend bool operator==(const RuleUseQuestion&, const RuleUseQuestion&) = default;
};

// The question for `row` of `writer` on `model` in `mode`, its rule OIDs
// `oids`: the profile's status in the model's profile table of the writer's
// kind, and the rule's status at (profile ID, access ID) in the column the
// writer sends it to. Nothing when either cannot be addressed (a kind the
// model keeps no table of, a column the table lacks); the caller checks the
// IDs first (BuildRuleRequest).
[[nodiscard]] std::optional<RuleUseQuestion> RuleUseQuestionOf(AclMode mode, std::string_view model,
                                                               RuleWriterId writer,
                                                               const RuleRow& row,
                                                               const RuleOidTable& oids);

enum class RuleUse {
  kFree,       // the switch holds the profile and lacks the rule: the rule may go
  kRuleHeld,   // the switch holds the rule
  kNoProfile,  // the switch holds no profile of the rule's kind at its profile ID
  kUnclear,    // an answer said neither that the switch holds a row nor that it lacks it
  kNoAnswer,   // a request went unanswered
};

// Asks the switch at `ip`: the profile first, then, when the switch holds
// it, the rule.
[[nodiscard]] RuleUse AskRuleUse(const std::string& ip, std::string_view readCommunity,
                                 const RuleUseQuestion& question);

}  // namespace corvane
