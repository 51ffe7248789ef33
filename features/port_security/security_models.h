// The switch models the port security page serves: the port security table,
// the trap/log state, the IP-MAC-port binding port table and the
// save-configuration request of each, and the bound of the maximum number
// of learned addresses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace velloc {

struct SecurityModel {
  std::string_view deviceType;  // compared exactly with the device type
  // Entry of the port security table; empty for a model the page has no
  // OIDs for. Columns: .1 port index, .2 maximum learning, .3 lock address
  // mode, .4 admin state (all INTEGER).
  std::string_view securityEntry;
  std::string_view trapLogOid;  // INTEGER scalar: 2 enabled, 3 disabled
  // Entry of the binding port table: .1 port index, .2 binding state.
  std::string_view bindingEntry;
  framework::SaveRequest save;
  std::string_view maxLearningLabel;  // text of the range label beside the entry
  int maxLearningBound;               // the largest maximum learning accepted

  [[nodiscard]] constexpr bool HasOids() const { return !securityEntry.empty(); }
};

// The OIDs a model gives the page, as the readers and Apply use them.
struct SecurityOids {
  std::string portIndexColumn;
  std::string maxLearningColumn;
  std::string lockModeColumn;
  std::string adminStateColumn;
  std::string trapLogOid;
  std::string bindingPortColumn;
  std::string bindingStateColumn;

  friend bool operator==(const SecurityOids&, const SecurityOids&) = default;
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const SecurityModel> SecurityModels();

// The OIDs of `model` (all empty for a model without OIDs).
[[nodiscard]] SecurityOids OidsOf(const SecurityModel& model);

}  // namespace velloc
