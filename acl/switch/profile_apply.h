// "Apply to Switch" of the profile confirmation page: every pending profile
// of the hidden lists to every chosen switch, one switch after the other,
// through the model's writers, then the save request of each switch whose
// writes all succeeded. The model of the first chosen switch decides the
// writers and the OIDs for all of them.
//
// Before a profile goes to a switch, the switch is asked whether it holds a
// profile at that ID in any profile table of the mode (profile_id_use.h),
// with its read community. A switch that holds one gets nothing for that
// profile (its other profiles as usual), is told to the report and fails
// (no save); an unclear answer withholds the profile and fails the switch
// too, and an unanswered question counts as the switch's unanswered
// request.
//
// Runs on the calling thread (the UI thread: each request blocks up to the
// switch access options' time-out); keeps nothing between calls.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acl/models/model_traits.h"
#include "acl/models/profile_tables.h"
#include "acl/switch/profile_writers.h"

namespace corvane {

struct ApplyTarget {
  std::string ip;
  std::string writeCommunity;
  std::string readCommunity;  // asks whether a profile ID is in use
};

// The device status texts.
inline constexpr std::string_view kStatusSucceed = "Succeed";    // access mode
inline constexpr std::string_view kStatusSuccess = "Success";    // CPU mode
inline constexpr std::string_view kStatusFail = "Fail";          // a write or the save refused
inline constexpr std::string_view kStatusNoSaveAnswer = "fail";  // the save went unanswered

// The writers of `model` in `mode`, in the order they run; none for a model
// the wizard does not know.
[[nodiscard]] std::span<const ProfileWriter> WritersOf(AclMode mode, std::string_view model);

// What an apply tells its page while it runs (either may be empty).
struct ApplyReport {
  // The bar position (0 to 100 and beyond: above 100 shows full), before
  // each row is sent.
  std::function<void(int position)> onProgress;
  // A switch's place in the devices and its status text, as soon as that
  // switch is done (before the next switch is written).
  std::function<void(std::size_t device, std::string_view status)> onSwitchDone;
  // A profile of `list` not created on a switch, for the switch holds a
  // profile at its ID `id`.
  std::function<void(std::size_t device, ProfileList list, std::string_view id)> onIdInUse;
};

// The status texts of an apply's switches, in order, each told to the
// report as soon as it is added.
class SwitchStatuses {
 public:
  explicit SwitchStatuses(const ApplyReport& report) : report_(report) {}
  void Add(std::string_view status);
  // `status` for each of the next `count` switches.
  void AddEach(std::size_t count, std::string_view status);
  [[nodiscard]] std::vector<std::string> Take() { return std::move(statuses_); }

 private:
  const ApplyReport& report_;
  std::vector<std::string> statuses_;
};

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
