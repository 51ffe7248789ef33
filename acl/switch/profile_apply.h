// "Apply to Switch" of the profile confirmation page: every pending profile
// of the hidden lists to every chosen switch, one switch after the other,
// through the model's writers, then the save request of each switch whose
// writes all succeeded. The model of the first chosen switch decides the
// writers and the OIDs for all of them. The loop over the switches,
// writers and rows is the one both applies run (apply_engine.h).
//
// Before a profile goes to a switch, the switch is asked whether it holds a
// profile at that ID in any profile table of the mode (profile_id_use.h),
// with its read community. A switch that holds one gets nothing for that
// profile (its other profiles as usual), fails (no save) and is told to
// the report; so is one whose answer does not say whether it holds one.
// A switch that leaves the question unanswered fails, and is asked and
// sent nothing more in that apply. A row whose profile ID is no index of
// the model is neither asked about nor sent, and fails its switch.
//
// Runs on the calling thread (the UI thread: each request blocks up to the
// switch access options' time-out); keeps nothing between calls.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/switch/apply_report.h"

namespace corvane {

// Writes `lists` to every switch of `devices`; gives the status text of each,
// in order, each also to `report` as soon as that switch is done. A model
// without writers sends nothing, not even the save, and every switch shows
// kStatusFail. Rows of a list no writer of the model writes are never sent:
// every switch then shows kStatusFail and is asked no save (the other rows
// are written as usual).
[[nodiscard]] std::vector<std::string> ApplyProfiles(AclMode mode, std::string_view model,
                                                     const PendingLists& lists,
                                                     std::span<const ApplyTarget> devices,
                                                     const ApplyReport& report);

}  // namespace corvane
