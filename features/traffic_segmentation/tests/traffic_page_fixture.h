// The traffic segmentation page in a wizard sheet of its own, driven through
// the scripted front end against switches of the in-memory agent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/traffic_segmentation/traffic_apply.h"
#include "framework/feature_page/testing/feature_page_harness.h"

namespace mervel::testing_page {

using platform::ui::ModalDriver;

inline constexpr int kStatusList = kStatusListId;
inline constexpr int kPortList = framework::kPortListId;
inline constexpr int kEdit = kPortEditId;
inline constexpr int kFrom = kFromPortId;
inline constexpr int kTo = kToPortId;
inline constexpr int kAll = kAllPortsButtonId;
inline constexpr int kUpdate = framework::kUpdateButtonId;
inline constexpr int kApply = framework::kApplyButtonId;
inline constexpr int kProgress = framework::kProgressBarId;

inline constexpr const char* kPortInputError = "Port input error,please input again!";
inline constexpr const char* kPortRangeError = "Port range error!";
using framework::testing_page::kNothingReadText;
using framework::testing_page::kNothingSentText;
using framework::testing_page::kStillReadingText;
using framework::testing_page::kTableCutShortText;

using framework::testing_page::Bytes;
using framework::testing_page::Numbers;
using framework::testing_page::Record;

// One row of a switch's segmentation table: source port and bitmap bytes.
struct TableRow {
  int port;
  std::string bitmap;
};

// Rows 1..ports, each forwarding to every port, as `width` bytes.
std::vector<TableRow> FullTable(int ports, std::size_t width);
// A bitmap of `width` bytes holding `ports`.
std::string PortMap(const std::vector<int>& ports, std::size_t width);
// What a switch of `deviceType` is sent when Apply writes `rows` as they
// stand, in their bytes: each row's bitmap, then the save request.
std::vector<framework::testing_page::ReceivedBinding> Writes(const std::string& deviceType,
                                                             const std::vector<TableRow>& rows);
// Puts `rows` into `target`'s segmentation table (the columns of
// `deviceType`'s model), with the model's save object; nothing for a model
// without OIDs.
void FillTable(platform::snmp::MemorySwitch& target, const std::string& deviceType,
               const std::vector<TableRow>& rows);
// The port list as shown: {source port, forwarding ports} per row.
std::vector<std::vector<std::string>> PortRows(const ModalDriver& run);

using PageScript = std::function<void(ModalDriver&, CTrafficApply&)>;

class TrafficPageTest
    : public framework::testing_page::FeaturePageTest<CTrafficApply, kStatusListId> {
 protected:
  TrafficPageTest();

  // A switch at `ip` whose table holds `rows` (FillTable).
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const std::string& deviceType,
                                          const std::vector<TableRow>& rows);

  // Waits (bounded) until the read has ended with `rows` rows and the port
  // count `portCount`.
  static bool WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t rows,
                          int portCount);
};

}  // namespace mervel::testing_page
