// What the profile and the rule apply share: the switches they write, the
// status texts they give each, and what they tell their page while they
// run.
//
// Plain values; SwitchStatuses tells its report on the thread that adds.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acl/models/rule_tables.h"
#include "acl/staging/pending_lists.h"

namespace corvane {

struct ApplyTarget {
  std::string ip;
  std::string writeCommunity;
  std::string readCommunity;  // asks what the switch holds before a row goes there
};

// The device status texts.
inline constexpr std::string_view kStatusSucceed = "Succeed";    // access mode
inline constexpr std::string_view kStatusSuccess = "Success";    // CPU mode
inline constexpr std::string_view kStatusFail = "Fail";          // a write or the save refused
inline constexpr std::string_view kStatusNoSaveAnswer = "fail";  // the save went unanswered

// Why a profile was not created on a switch.
enum class ProfileWithheld {
  kIdInUse,  // the switch holds a profile at its ID
  kUnclear,  // the switch's answer did not say whether it holds one
};

// Why a rule was not created on a switch.
enum class RuleWithheld {
  kRuleHeld,   // the switch holds the rule
  kNoProfile,  // the switch holds no profile of the rule's kind at its profile ID
  kUnclear,    // the switch's answer did not say whether it holds the rule or the profile
};

// What an apply tells its page while it runs (any may be empty).
struct ApplyReport {
  // The bar position (0 to 100 and beyond: above 100 shows full), before
  // each row goes to a switch (also before one that is not sent).
  std::function<void(int position)> onProgress;
  // A switch's place in the devices and its status text, as soon as that
  // switch is done (before the next switch is written).
  std::function<void(std::size_t device, std::string_view status)> onSwitchDone;
  // A profile of `list` with ID `id` not created on a switch, and why.
  std::function<void(std::size_t device, ProfileList list, std::string_view id,
                     ProfileWithheld why)>
      onProfileWithheld;
  // A rule of `list` at (`profileId`, `accessId`) not created on a switch,
  // and why.
  std::function<void(std::size_t device, RuleTable list, std::string_view profileId,
                     std::string_view accessId, RuleWithheld why)>
      onRuleWithheld;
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

}  // namespace corvane
