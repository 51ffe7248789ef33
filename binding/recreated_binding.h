// A binding Apply to Switch creates again for a MAC or port edit (destroy,
// then create). The create names the MAC, the ports, the row state and, on
// models that write one, the mode; the switch gives the rest its defaults.
// What the person did not change is given back right after the create: the
// status, on models whose status column is not their row state, and the
// mode, on models that read a mode but create rows without one. The status
// is the switch's row's as read; the mode is the row written's, or, where
// that names none (a row ">>" copied, or restored from such a backup), the
// switch's row's as read. Where the model has no column to give one back
// with, the switch's row did not show the value (a cell not read), or the
// switch did not take that SET, the switch is asked what the binding now
// is, and the person is told when it is not what the person left it; a
// value whose SET went unanswered may still reach the switch, and is told
// so.
//
// Thread-safe: plain functions; WhatItNowIs asks the switch.
#pragma once

#include <optional>
#include <vector>

#include "binding/apply_report.h"
#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "binding/shared_state.h"
#include "framework/switch_access/switch_io.h"

namespace tessmar {

// What the create of `written` reset, given back: the SETs, sent in this
// order (the status of `held`, the switch's row before the edit as read,
// then the mode the person left, each where the model has a column for it
// and the value is known), and whether they give back all the model shows
// of a binding beyond what the create names (false on KVN4420-10, which has
// no status or mode column; on KVN4520, whose status is its row state; and
// where a value to give back is not known).
struct GiveBack {
  std::optional<framework::SetRequest> status;
  std::optional<framework::SetRequest> mode;
  bool complete = false;
};
[[nodiscard]] GiveBack GiveBackFor(const BindingEntry& held, const BindingEntry& written,
                                   const BindingModel& model);

// The binding `written` as the switch now holds it, asked in one GET of its
// status and mode columns: nothing when that is what the person left it
// (`held`'s status; `written`'s mode, or `held`'s where `written` names
// none). A value the switch's row did not show is not known to be kept: the
// binding is named with what it now has. BindingNow::Known says what is
// known of it: kNoColumns when the model has neither column. A value given
// back whose SET went unanswered (`unanswered`) and that the switch did not
// show as given back is one that SET may still bring
// (BindingNow::mayStillReach).
[[nodiscard]] std::optional<BindingNow> WhatItNowIs(const ChosenSwitch& target,
                                                    const BindingModel& model,
                                                    const BindingEntry& held,
                                                    const BindingEntry& written,
                                                    const GivenBackValues& unanswered = {});

}  // namespace tessmar
