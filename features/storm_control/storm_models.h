// The switch models the broadcast storm control page serves: which column of
// the storm control table holds the threshold, whether the shutdown-forever
// column is read, the save-configuration request and the threshold's range
// as the page labels and checks it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace ondrel {

// The storm control table's entry; a column number follows it.
inline constexpr std::string_view kStormTableEntry = "1.3.6.1.4.1.171.12.25.3.1.1";
// The storm trap setting (1 none, 2 storm occurred, 3 storm cleared, 4 both).
inline constexpr std::string_view kTrapSettingOid = "1.3.6.1.4.1.171.12.25.1.2.0";

// Columns of the storm control table.
enum class StormColumn : int {
  kPortIndex = 1,
  kThreshold = 2,  // most models; see StormModel::thresholdColumn
  kBroadcast = 3,
  kMulticast = 4,
  kUnknownUnicast = 5,
  kAction = 6,
  kCountDown = 7,
  kInterval = 8,
  kShutdownForever = 9,
  kThresholdAlternate = 10,
};

struct StormModel {
  std::string_view deviceType;  // compared exactly with the device type
  StormColumn thresholdColumn;
  bool readsShutdownForever;
  framework::SaveRequest save;
  std::string_view thresholdLabel;  // the text of the label beside the threshold
  int thresholdMinimum;
  int thresholdMaximum;
  int thresholdDigits;  // the threshold edit's character limit
  bool withOids;        // false: the model is listed but nothing is read or written

  [[nodiscard]] constexpr bool HasOids() const { return withOids; }
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const StormModel> StormModels();

// The OID of a column of the storm control table.
[[nodiscard]] std::string StormColumnOid(StormColumn column);

}  // namespace ondrel
