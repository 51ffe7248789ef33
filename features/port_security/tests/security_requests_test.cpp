// The requests "Apply to Switch" sends for the port security page.
#include "features/port_security/security_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/port_security/security_values.h"
#include "framework/feature_page/model_table.h"

namespace velloc {
namespace {

using framework::Cell;
using framework::CellState;
using framework::IntegerBinding;
using framework::SetRequest;

Cell Read(const char* text) {
  return {.text = text, .state = CellState::kRead};
}

TEST(SecurityRequests, EveryRowAsIntegersOfWhatWasReadOrSet) {
  const SecurityOids oids = OidsOf(*framework::FindModelRow(SecurityModels(), "KRT4210"));
  const Cell other{.text = "other", .state = CellState::kUnnamed};
  const std::vector<PortSecurityRow> rows = {
      {Read("1"), Read("Enabled"), Read("12"), Read("Permanent")},
      // "other" is never written, nor what was not read.
      {Read("2"), other, Read("0"), framework::SetCell("DeleteOnReset")},
      {Read("3"), Cell{}, Read("5"), other},
      {Read("3.1"), Read("Disabled"), Read("1"), other},
      // Left alone: nothing of the row, or its port, read.
      {Read("4"), other, Cell{}, other},
      {Cell{}, Read("Enabled"), Read("1"), Read("Permanent")},
  };
  const std::string table = "1.3.6.1.4.1.171.11.64.1.2.14.1.1.";
  EXPECT_EQ(SecurityPortRequests(oids, rows),
            (std::vector<SetRequest>{
                {IntegerBinding(table + "4.1", "2"), IntegerBinding(table + "2.1", "12"),
                 IntegerBinding(table + "3.1", "2")},
                {IntegerBinding(table + "2.2", "0"), IntegerBinding(table + "3.2", "4")},
                {IntegerBinding(table + "2.3", "5")},
                {},  // "3.1" is no port number: not sent, and the switch fails
            }));
}

TEST(SecurityRequests, TheTrapLogStateOnlyWhenReadOrChosen) {
  const SecurityOids oids = OidsOf(*framework::FindModelRow(SecurityModels(), "KRT4210"));
  const std::string trapLog = "1.3.6.1.4.1.171.11.64.1.2.14.2.0";
  EXPECT_EQ(TrapLogRequest(oids, Read("Enabled")), (SetRequest{IntegerBinding(trapLog, "2")}));
  EXPECT_EQ(TrapLogRequest(oids, framework::SetCell("Disabled")),
            (SetRequest{IntegerBinding(trapLog, "3")}));
  // Before, a state neither read nor chosen went out as 1.
  EXPECT_EQ(TrapLogRequest(oids, Cell{}), std::nullopt);
  EXPECT_EQ(TrapLogRequest(oids, Cell{.state = CellState::kUnnamed}), std::nullopt);
}

}  // namespace
}  // namespace velloc
