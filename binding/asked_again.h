// After Apply to Switch sent a binding's removal or creation and no answer
// came, the switch may still have taken it: the binding's row is asked
// again (its row state, MAC and ports at its index, by the rule of
// framework/switch_access/held_rows.h), so that the person is told what the
// switch holds.
//
// Thread-safe: asks the switch on the calling thread.
#pragma once

#include "binding/apply_report.h"
#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "binding/shared_state.h"

namespace tessmar {

// What `target`'s switch holds of the binding at `ip`: kAsWritten when its
// MAC and ports are those of `written` (the row Apply creates there, if
// any), kAsBefore when they are those of `read` (the switch's row as Apply
// read it, if any; a cell it did not show is not compared), else kAnother;
// kLacks when it lacks the row; kUnclear when it answered without saying
// either (framework::HeldRowState::kUnclear); kNoAnswer when the question
// went unanswered.
[[nodiscard]] HeldAfter AskBindingAgain(const ChosenSwitch& target, const BindingModel& model,
                                        const std::string& ip, const BindingEntry* written,
                                        const BindingEntry* read);

}  // namespace tessmar
