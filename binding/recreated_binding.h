// A binding Apply to Switch creates again for a MAC or port edit (destroy,
// then create). The create names the MAC, the ports, the row state and, on
// models that write one, the mode; the switch gives the rest its defaults.
// What the person did not change is given back right after the create: the
// status, on models whose status column is not their row state, and the
// mode, on models that read a mode but create rows without one. Where the
// model has no column to give one back with, or the switch did not take
// that SET, the switch is asked what the binding now is, and the person is
// told when it is not what the page showed.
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

// The SETs, in order, that give back what the create of `written` reset:
// the status of `held` (the switch's row before the edit, as read; a status
// not read gives none) and the mode of `written`, each where the model has
// a column for it.
[[nodiscard]] std::vector<framework::SetRequest> GiveBackRequests(const BindingEntry& held,
                                                                  const BindingEntry& written,
                                                                  const BindingModel& model);

// True when GiveBackRequests covers all the model shows of a binding beyond
// what the create names (KVN4420-10 has no status or mode column; KVN4520's
// status is its row state).
[[nodiscard]] bool GivesBackEverything(const BindingModel& model);

// The binding `written` as the switch now holds it, asked in one GET of its
// status and mode columns: nothing when that is what the person left it
// (`held`'s status, `written`'s mode; a value the page did not show counts
// as kept); `known` false when the model has neither column or the switch
// did not answer.
[[nodiscard]] std::optional<BindingNow> WhatItNowIs(const ChosenSwitch& target,
                                                    const BindingModel& model,
                                                    const BindingEntry& held,
                                                    const BindingEntry& written);

}  // namespace tessmar
