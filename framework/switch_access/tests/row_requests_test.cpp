// The requests of table rows: instance OIDs and port rows whose port is no
// port number.
#include "framework/switch_access/row_requests.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

constexpr const char* kStateColumn = "1.3.6.1.4.1.99.1.2";

SetRequest StateRequest(std::string_view port) {
  return PortRowRequest(port, [](const std::string& index) -> SetRequest {
    return {IntegerBinding(InstanceOid(kStateColumn, index), "1")};
  });
}

TEST(RowRequests, APortRowIsIndexedByItsPortNumber) {
  EXPECT_EQ(InstanceOid("1.3.6.1", "0.17.34"), "1.3.6.1.0.17.34");
  EXPECT_EQ(StateRequest("7"), (SetRequest{IntegerBinding("1.3.6.1.4.1.99.1.2.7", "1")}));
  EXPECT_EQ(StateRequest("007"), (SetRequest{IntegerBinding("1.3.6.1.4.1.99.1.2.7", "1")}));
}

TEST(RowRequests, APortThatIsNoPortNumberGivesTheEmptyRequest) {
  for (const char* port : {"", "0", "-1", "3a", "1.2", " 4"})
    EXPECT_TRUE(StateRequest(port).empty()) << "'" << port << "'";
}

}  // namespace
}  // namespace framework
