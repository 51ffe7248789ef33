// "Apply to Switch" of the rule confirmation page: every pending rule of the
// hidden lists to every chosen switch, one switch after the other, through
// the model's rule writers, then the save request of each switch whose
// writes all succeeded. The model of the first chosen switch decides the
// writers, the OIDs and the save request for all of them. The loop over the
// switches, writers and rows is the one both applies run (apply_engine.h).
//
// Before a rule goes to a switch, the switch is asked, with its read
// community, whether it holds the rule's profile in its profile table of the
// rule's kind and whether it holds the rule (rule_use.h). The rule goes only
// where the switch holds the profile and lacks the rule; otherwise nothing
// of that rule goes there (its other rules as usual), the switch fails (no
// save) and is told to the report, with the reason. A switch that leaves
// the question unanswered fails, and is asked and sent nothing more in that
// apply. A row the writer cannot address is neither asked nor sent, and
// fails its switch.
//
// Runs on the calling thread (the UI thread: each request blocks up to the
// switch access options' time-out); keeps nothing between calls, so a
// second apply of the same lists finds the rules the first made held.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/switch/apply_report.h"
#include "acl/switch/rule_writers.h"

namespace corvane {

// The device status texts of a rule apply: kStatusSucceed, kStatusFail, and
// kStatusNoSaveAnswer when the save of a CPU apply goes unanswered (an
// unanswered save of an access apply shows kStatusFail).

// Builds the request of one row for one writer; nothing fails the row.
using RuleRequestBuilder = std::function<std::optional<framework::SetRequest>(
    RuleWriterId writer, const RuleRow& row, const RuleOidTable& oids,
    const RuleWriterContext& context)>;

// Writes `lists` to every switch of `devices`; gives the status text of each,
// in order, each also to `report` as soon as that switch is done.
// `report.onProgress` gets the bar position before each row: (rows done +
// row + 1) x switch number x 100 / total / switch count. In access mode each
// writer counts from 0 and the total is the rows of the lists the model's
// writers write; in CPU mode rows done runs on over the writers and the
// switches (never reset, the packet rows never added) and the total is the
// rows of all four lists. A model without writers sends nothing, not even
// the save, and every switch shows kStatusFail. Rows of a list no writer of
// the model writes (CPU IPv6 rules on a model without a CPU IPv6 table) are
// never sent: every switch then shows kStatusFail and is asked no save. `build`
// stands in for the writers' own tables (tests); the questions asked before
// a row goes are those of the writers' own tables all the same.
[[nodiscard]] std::vector<std::string> ApplyRules(AclMode mode, std::string_view model,
                                                  const PendingRuleLists& lists,
                                                  std::span<const ApplyTarget> devices,
                                                  const ApplyReport& report,
                                                  const RuleRequestBuilder& build = {});

}  // namespace corvane
