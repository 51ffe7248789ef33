// Whether a switch holds a profile at an ID, asked of the switch itself just
// before a profile is created there: whatever a page read before (another
// switch, a table it does not walk, a walk that ended early), and whatever
// was made there since, a profile the switch holds is never created over.
//
// The switch is asked, with its read community, the row status at the ID in
// each of the tables given (ProfileStatusColumns), one table after another;
// what each answer says (holds, lacks, unclear, no answer) is the rule of
// framework/switch_access/held_rows.h.
//
// Any thread; each call sends its requests and waits for each answer up to
// the switch access options' time-out.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvane {

enum class ProfileIdUse {
  kFree,      // no table holds a row at the ID
  kInUse,     // a table holds one
  kUnclear,   // a table answered neither that it holds one nor that it lacks it
  kNoAnswer,  // a request went unanswered
};

// Asks the switch at `ip` about `id` in the tables of `statusColumns`, in
// order, until one holds a row there or gives no clear answer.
[[nodiscard]] ProfileIdUse AskProfileIdUse(const std::string& ip, std::string_view readCommunity,
                                           std::span<const std::string> statusColumns,
                                           std::string_view id);

}  // namespace corvane
