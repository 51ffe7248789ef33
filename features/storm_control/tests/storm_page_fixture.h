// The storm control page in a wizard sheet of its own, driven through the
// scripted front end against switches of the in-memory agent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/storm_control/storm_apply.h"
#include "framework/feature_page/testing/feature_page_harness.h"

namespace ondrel::testing_page {

using platform::ui::ModalDriver;

inline constexpr int kStatusList = kStatusListId;
inline constexpr int kPortList = framework::kPortListId;
inline constexpr int kFrom = kFromPortId;
inline constexpr int kTo = kToPortId;
inline constexpr int kAction = kActionComboId;
inline constexpr int kType = kStormTypeComboId;
inline constexpr int kTrap = kTrapComboId;
inline constexpr int kCountDown = kCountDownEditId;
inline constexpr int kInterval = kIntervalEditId;
inline constexpr int kThreshold = kThresholdEditId;
inline constexpr int kThresholdLabel = kThresholdLabelId;
inline constexpr int kUpdate = framework::kUpdateButtonId;
inline constexpr int kApply = framework::kApplyButtonId;
inline constexpr int kProgress = framework::kProgressBarId;

inline constexpr const char* kStormTableEntryText = "1.3.6.1.4.1.171.12.25.3.1.1";
inline constexpr const char* kTrapOid = "1.3.6.1.4.1.171.12.25.1.2.0";
inline constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";

using framework::testing_page::Numbers;
using framework::testing_page::Record;
using Rows = std::vector<std::vector<std::string>>;
using Sent = std::vector<std::pair<std::string, std::string>>;

// One port of a switch's storm control table, as the switch holds it.
struct TablePort {
  int port;
  int broadcast = 2;  // flags: 1 off, 2 on
  int multicast = 1;
  int unknownUnicast = 1;
  int action = 2;  // 1 shutdown, 2 drop
  int threshold = 1000;
  int countDown = 0;
  int interval = 5;
  int shutdownForever = 2;  // 1 yes, 2 no
};

// Ports 1..count with the defaults above.
[[nodiscard]] std::vector<TablePort> UsualPorts(int count, int threshold = 1000);
// The row the page shows for a default port `port` with `threshold` of a
// model that reads the shutdown-forever column.
[[nodiscard]] std::vector<std::string> UsualRow(int port, int threshold = 1000);
// The OID of column `column` of the storm control table for `port`.
[[nodiscard]] std::string ColumnOid(int column, int port);
// What a switch of a threshold-.2 model receives for a usual port.
[[nodiscard]] Sent UsualPortWrites(int port, int threshold = 1000);

// Puts into `target` the storm control table (the columns of `deviceType`'s
// model, the threshold in the model's column, the shutdown-forever column
// also where the model does not read it) holding `ports`, trap setting
// `trap` and the model's save object; nothing for a model without OIDs.
void FillSwitch(platform::snmp::MemorySwitch& target, const std::string& deviceType,
                const std::vector<TablePort>& ports, int trap = 2);

using PageScript = std::function<void(ModalDriver&, CTrafficApply&)>;

class StormPageTest
    : public framework::testing_page::FeaturePageTest<CTrafficApply, kStatusListId> {
 protected:
  StormPageTest();

  // A switch at `ip` filled as FillSwitch says.
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const std::string& deviceType,
                                          const std::vector<TablePort>& ports, int trap = 2);

  // Waits (bounded) until both readers have ended, the storm reader having
  // filled `rows` rows and set the last port number to `lastPort`, and the
  // trap combo shows `trap`.
  static bool WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t rows,
                          int lastPort, const std::string& trap = "StormOccurred");
};

}  // namespace ondrel::testing_page
