// The requests "Apply to Switch" sends for the loopback page.
#include "features/loopback_detection/loopback_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/feature_page/model_table.h"

namespace kastrin {
namespace {

using framework::Cell;
using framework::CellState;
using framework::IntegerBinding;
using framework::SetRequest;

// Dereferences the lookup result, so it is only used for types the model table lists.
LoopbackOids Oids(const char* deviceType) {
  return OidsOf(*framework::FindModelRow(LoopbackModels(), deviceType));
}

Cell Read(const char* text) {
  return {.text = text, .state = CellState::kRead};
}

TEST(LoopbackRequests, EveryPortRowReadOrSetThenTheGlobalSettings) {
  const std::vector<LoopbackPortRow> rows = {
      {Read("1"), Read("Enabled"), "Normal"},
      {Read("2"), framework::SetCell("Disabled"), "Loop"},
      {Read("3x"), Read("Enabled"), "None"},
      // Left alone: a state not read, one the page cannot name, a port not
      // read.
      {Read("4"), Cell{}, "None"},
      {Read("5"), Cell{.text = "Other", .state = CellState::kUnnamed}, "None"},
      {Cell{}, framework::SetCell("Enabled"), ""},
  };
  // The port number is appended to this state column, so port 1 becomes state + "1".
  const std::string state = "1.3.6.1.4.1.171.11.64.1.2.12.2.1.1.2.";
  // Read and set rows alike give one binding, with Enabled as 1 and Disabled as 2. "3x" still
  // produces a request with no bindings, while rows 4 to 6 produce none, so six rows give three
  // requests.
  EXPECT_EQ(LoopbackPortRequests(Oids("KRT4210"), rows),
            (std::vector<SetRequest>{
                {IntegerBinding(state + "1", "1")},
                {IntegerBinding(state + "2", "2")},
                {},  // "3x" is no port number: not sent, and the switch fails
            }));
}

TEST(LoopbackRequests, TheGlobalsReadOrSetInOneRequest) {
  const std::string global = "1.3.6.1.4.1.171.11.64.1.2.12.1.";
  // The set interval "12x" is written as 12, its leading digits.
  const GlobalCells all{.state = framework::SetCell("Disabled"),
                        .interval = framework::SetCell("12x"),
                        .mode = Read("Port Based"),
                        .recoverTime = Read("60")};
  // Bindings follow the field order state, interval, mode, recover time, so 4.0 precedes 3.0;
  // "Port Based" writes 2.
  EXPECT_EQ(
      GlobalRequest(Oids("KRT4210"), all),
      (SetRequest{IntegerBinding(global + "1.0", "2"), IntegerBinding(global + "2.0", "12"),
                  IntegerBinding(global + "4.0", "2"), IntegerBinding(global + "3.0", "60")}));

  // What was not read nor set stays the switch's; nothing of it: no request.
  const Cell unnamed{.state = CellState::kUnnamed};
  // The unnamed state and mode and the unread recover time drop out, leaving only the interval
  // binding.
  EXPECT_EQ(
      GlobalRequest(Oids("KRT4210"),
                    {.state = unnamed, .interval = Read("10"), .mode = unnamed, .recoverTime = {}}),
      (SetRequest{IntegerBinding(global + "2.0", "10")}));
  // When every cell is default, there are no bindings, so the result is nullopt rather than an
  // empty request.
  EXPECT_EQ(GlobalRequest(Oids("KRT4210"), {}), std::nullopt);
}

TEST(LoopbackRequests, AModelWithoutAModeObjectGetsNoModeBinding) {
  const GlobalCells globals{.state = Read("Enabled"),
                            .interval = Read("5"),
                            .mode = framework::SetCell("Port Based"),
                            .recoverTime = framework::SetCell("abc")};
  const std::string global = "1.3.6.1.4.1.171.11.63.6.2.21.1.";
  // The set mode has no object on KRT4110, so only three bindings are sent.
  EXPECT_EQ(GlobalRequest(Oids("KRT4110"), globals),
            (SetRequest{IntegerBinding(global + "1.0", "1"), IntegerBinding(global + "2.0", "5"),
                        IntegerBinding(global + "3.0", "0")}));
}

}  // namespace
}  // namespace kastrin
