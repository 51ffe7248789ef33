// The requests "Apply to Switch" sends for the loopback page.
#include "features/loopback_detection/loopback_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/feature_page/model_table.h"

namespace kastrin {
namespace {

using framework::IntegerBinding;
using framework::SetRequest;

LoopbackOids Oids(const char* deviceType) {
  return OidsOf(*framework::FindModelRow(LoopbackModels(), deviceType));
}

TEST(LoopbackRequests, EveryPortRowThenTheGlobalSettings) {
  const std::vector<LoopbackPortRow> rows = {
      {"1", "Enabled", "Normal"}, {"2", "Disabled", "Loop"}, {"3x", "Enabled", "None"}};
  const GlobalTexts globals{
      .state = "Disabled", .interval = "12x", .mode = "Port Based", .recoverTime = "60"};
  const std::string state = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.2.";
  const std::string global = "1.3.6.1.4.1.171.11.64.1.2.12.1.";
  EXPECT_EQ(LoopbackRequests(Oids("KRT4210"), rows, globals),
            (std::vector<SetRequest>{
                {IntegerBinding(state + "1", "1")},
                {IntegerBinding(state + "2", "2")},
                {},  // "3x" is no port number: not sent, and the switch fails
                {IntegerBinding(global + "1.0", "2"), IntegerBinding(global + "2.0", "12"),
                 IntegerBinding(global + "4.0", "2"), IntegerBinding(global + "3.0", "60")},
            }));
}

TEST(LoopbackRequests, AModelWithoutAModeObjectGetsNoModeBinding) {
  const GlobalTexts globals{
      .state = "Enabled", .interval = "5", .mode = "Port Based", .recoverTime = "abc"};
  const std::string global = "1.3.6.1.4.1.171.11.63.6.2.21.1.";
  EXPECT_EQ(LoopbackRequests(Oids("KRT4110"), {}, globals),
            (std::vector<SetRequest>{{IntegerBinding(global + "1.0", "1"),
                                      IntegerBinding(global + "2.0", "5"),
                                      IntegerBinding(global + "3.0", "0")}}));
}

}  // namespace
}  // namespace kastrin
