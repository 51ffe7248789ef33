// The requests "Apply to Switch" sends for the MAC-based access control page.
#include "features/mac_access_control/mac_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace macauth {
namespace {

using framework::IntegerBinding;
using framework::SetBinding;
using framework::SetRequest;

// The objects of every model with the feature, written down.
constexpr MacOids kOids = {
    .portIndexColumn = "1.3.6.1.4.1.171.12.35.3.1.1.1",
    .portStateColumn = "1.3.6.1.4.1.171.12.35.3.1.1.2",
    .adminState = "1.3.6.1.4.1.171.12.35.1.1.0",
    .authMethod = "1.3.6.1.4.1.171.12.35.1.2.0",
    .macColumn = "1.3.6.1.4.1.171.12.35.4.1.1.1",
    .vlanNameColumn = "1.3.6.1.4.1.171.12.35.4.1.1.2",
    .rowStatusColumn = "1.3.6.1.4.1.171.12.35.4.1.1.3",
};

constexpr const char* kStateColumn = "1.3.6.1.4.1.171.12.35.3.1.1.2";
constexpr const char* kVlanColumn = "1.3.6.1.4.1.171.12.35.4.1.1.2";
constexpr const char* kStatusColumn = "1.3.6.1.4.1.171.12.35.4.1.1.3";

SetRequest Globals(const char* admin, const char* method) {
  return {IntegerBinding("1.3.6.1.4.1.171.12.35.1.1.0", admin),
          IntegerBinding("1.3.6.1.4.1.171.12.35.1.2.0", method)};
}

TEST(MacRequests, PortsThenGlobalsThenTheLocalDatabase) {
  const MacSettings settings{
      .ports = {{"1", "Enabled"}, {"2", "Disabled"}, {"3", "Other"}, {"04", "Disabled"}},
      .adminEnabled = false,
      .methodRadius = false,
      .macEntries = {{"00a0c9010203", "staff", "Create"},
                     {"001122334455", "guests", "Delete"},
                     {"00112233445G", "staff", "Create"},  // not a MAC: skipped
                     {"0011223344", "staff", "Delete"},    // too short: skipped
                     {"FFFFFFFFFFFF", "", "Other"}}};
  const std::vector<SetRequest> expected = {
      {IntegerBinding(kStateColumn + std::string(".1"), "1")},
      {IntegerBinding(kStateColumn + std::string(".2"), "2")},
      {IntegerBinding(kStateColumn + std::string(".3"), "1")},
      {IntegerBinding(kStateColumn + std::string(".4"), "2")},
      Globals("1", "1"),
      {SetBinding{kVlanColumn + std::string(".0.160.201.1.2.3"), SNMP_VALUE_OCTETS, "staff"},
       IntegerBinding(kStatusColumn + std::string(".0.160.201.1.2.3"), "4")},
      {IntegerBinding(kStatusColumn + std::string(".0.17.34.51.68.85"), "6")},
      {IntegerBinding(kStatusColumn + std::string(".255.255.255.255.255.255"), "6")},
  };
  EXPECT_EQ(MacRequests(kOids, settings), expected);
}

TEST(MacRequests, TheRadiusMethodSendsNoDatabaseRow) {
  const MacSettings settings{.ports = {},
                             .adminEnabled = true,
                             .methodRadius = true,
                             .macEntries = {{"001122334455", "staff", "Create"}}};
  EXPECT_EQ(MacRequests(kOids, settings), (std::vector<SetRequest>{Globals("2", "2")}));
}

TEST(MacRequests, APortThatIsNoNumberGivesAnEmptyRequest) {
  for (const char* port : {"", "-1", "3a", "1.2", " 4"}) {
    const MacSettings settings{.ports = {{port, "Enabled"}}};
    const std::vector<SetRequest> requests = MacRequests(kOids, settings);
    ASSERT_EQ(requests.size(), 2u) << port;
    EXPECT_TRUE(requests[0].empty()) << port;
  }
}

}  // namespace
}  // namespace macauth
