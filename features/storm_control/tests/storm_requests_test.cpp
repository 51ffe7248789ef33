// The requests "Apply to Switch" sends for the storm page: one per port row,
// then the trap setting.
#include "features/storm_control/storm_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/feature_page/model_table.h"

namespace ondrel {
namespace {

using framework::IntegerBinding;
using framework::SetRequest;

constexpr const char* kEntry = "1.3.6.1.4.1.171.12.25.3.1.1";

std::string Column(int column) {
  return std::string(kEntry) + "." + std::to_string(column);
}

const StormModel& Model(const char* deviceType) {
  return *framework::FindModelRow(StormModels(), deviceType);
}

TEST(StormPortRequests, CarryTheRowInSevenIntegersIndexedByItsPort) {
  const StormModel& krt4210 = Model("KRT4210");
  const StormRow row{"7", "Broadcast+Unknown unicast", "Shutdown", "2048", "10", "20", "yes"};
  EXPECT_EQ(
      StormPortRequest(krt4210, row),
      (SetRequest{IntegerBinding(Column(3) + ".7", "2"), IntegerBinding(Column(4) + ".7", "1"),
                  IntegerBinding(Column(5) + ".7", "2"), IntegerBinding(Column(6) + ".7", "1"),
                  IntegerBinding(Column(10) + ".7", "2048"), IntegerBinding(Column(7) + ".7", "10"),
                  IntegerBinding(Column(8) + ".7", "20")}));

  const StormModel& kvn4520 = Model("KVN4520");
  StormRow dropped = row;
  dropped.action = "Drop";
  EXPECT_EQ(StormPortRequest(kvn4520, dropped)[3], IntegerBinding(Column(6) + ".7", "2"));
  EXPECT_EQ(StormPortRequest(kvn4520, dropped)[4], IntegerBinding(Column(2) + ".7", "2048"));
  dropped.action = "";
  EXPECT_EQ(StormPortRequest(kvn4520, dropped)[3], IntegerBinding(Column(6) + ".7", "2"));

  // A type the page could not read keeps the switch's own flags.
  StormRow unknownType = row;
  unknownType.type = "";
  const SetRequest withoutFlags = StormPortRequest(kvn4520, unknownType);
  ASSERT_EQ(withoutFlags.size(), 4u);
  EXPECT_EQ(withoutFlags.front().oid, Column(6) + ".7");

  // A port that is no port number is never written.
  for (const char* port : {"", "0", "x", "1.2", "-3", "99999999999"}) {
    StormRow bad = row;
    bad.port = port;
    EXPECT_TRUE(StormPortRequest(kvn4520, bad).empty()) << port;
  }
  StormRow padded = row;
  padded.port = "007";
  EXPECT_EQ(StormPortRequest(kvn4520, padded).front().oid, Column(3) + ".7");
}

TEST(StormRequests, EveryRowInOrderThenTheTrapSetting) {
  const std::vector<StormRow> rows = {
      {"1", "None", "Drop", "512", "0", "5", "no"},
      {"x", "None", "Drop", "512", "0", "5", "no"},
      {"28", "", "Shutdown", "1024", "30", "6", "yes"},
  };
  EXPECT_EQ(StormRequests(Model("KRT4210"), rows, "StormCleared"),
            (std::vector<SetRequest>{
                {IntegerBinding(Column(3) + ".1", "1"), IntegerBinding(Column(4) + ".1", "1"),
                 IntegerBinding(Column(5) + ".1", "1"), IntegerBinding(Column(6) + ".1", "2"),
                 IntegerBinding(Column(10) + ".1", "512"), IntegerBinding(Column(7) + ".1", "0"),
                 IntegerBinding(Column(8) + ".1", "5")},
                {},  // "x" is no port number: not sent, and the switch fails
                {IntegerBinding(Column(6) + ".28", "1"), IntegerBinding(Column(10) + ".28", "1024"),
                 IntegerBinding(Column(7) + ".28", "30"), IntegerBinding(Column(8) + ".28", "6")},
                {IntegerBinding("1.3.6.1.4.1.171.12.25.1.2.0", "3")},
            }));
}

TEST(TrapSettingRequest, WritesTheComboEntrysValue) {
  const std::pair<const char*, const char*> written[] = {
      {"None", "1"}, {"StormOccurred", "2"}, {"StormCleared", "3"}, {"Both", "4"},
      {"", "4"},     {"none", "4"}};
  for (const auto& [text, value] : written) {
    EXPECT_EQ(TrapSettingRequest(text),
              SetRequest{IntegerBinding("1.3.6.1.4.1.171.12.25.1.2.0", value)})
        << text;
  }
}

}  // namespace
}  // namespace ondrel
