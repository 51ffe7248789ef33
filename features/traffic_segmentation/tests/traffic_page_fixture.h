// The traffic segmentation page in a wizard sheet of its own, driven through
// the scripted front end against switches of the in-memory agent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/traffic_segmentation/traffic_apply.h"
#include "platform/snmp/memory_agent.h"
#include "platform/ui/scripted/scripted_front_end.h"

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

// One row of a switch's segmentation table: source port and bitmap bytes.
struct TableRow {
  int port;
  std::string bitmap;
};

// Bytes from numbers: Bytes({0x0F, 0, 0xFF}).
std::string Bytes(std::initializer_list<int> values);
// Rows 1..ports, each forwarding to every port, as `width` bytes.
std::vector<TableRow> FullTable(int ports, std::size_t width);
// A chosen switch with the communities "public" and "private".
framework::CDeviceRecord Record(const std::string& ip, const std::string& deviceType);
// The port list as shown: {source port, forwarding ports} per row.
std::vector<std::vector<std::string>> PortRows(const ModalDriver& run);
std::vector<std::string> Numbers(int first, int last);

using PageScript = std::function<void(ModalDriver&, CTrafficApply&)>;

class TrafficPageTest : public ::testing::Test {
 protected:
  TrafficPageTest();
  ~TrafficPageTest() override;

  // A switch at `ip` whose segmentation table (the columns of `deviceType`'s
  // model) holds `rows`, with the model's save object.
  platform::snmp::MemorySwitch& AddSwitch(const std::string& ip, const std::string& deviceType,
                                          const std::vector<TableRow>& rows);

  // Runs the page as the second page of a sheet whose first page stores
  // `choice_` on Next; the sheet starts on the page with `records` chosen.
  void Run(const std::vector<framework::CDeviceRecord>& records, const PageScript& script);

  // Waits (bounded) until the reader has filled `rows` rows and set the
  // port count to `portCount`.
  static bool WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t rows,
                          int portCount);

  // The SETs a switch received: OID and upper-case hex of the value
  // (INTEGERs as decimal text).
  static std::vector<std::pair<std::string, std::string>> Sets(
      const platform::snmp::MemorySwitch& target);

  void ExpectNoUiErrors() const;

  std::shared_ptr<platform::snmp::MemoryAgent> agent_ =
      std::make_shared<platform::snmp::MemoryAgent>();
  std::unique_ptr<platform::snmp::ScopedTransport> transport_;
  // What the first page stores on Next.
  std::vector<framework::CDeviceRecord> choice_;
  platform::ui::ScriptedFrontEnd ui_;
};

}  // namespace mervel::testing_page
