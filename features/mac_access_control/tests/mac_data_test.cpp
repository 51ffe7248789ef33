// The model table, the rows the readers make of a switch's values, the
// requests Apply sends and where its progress bar stands.
#include <gtest/gtest.h>

#include "features/mac_access_control/mac_models.h"
#include "features/mac_access_control/mac_readers.h"
#include "features/mac_access_control/mac_requests.h"
#include "framework/conversions/hex_bytes.h"

namespace macauth {
namespace {

using framework::IntegerBinding;
using framework::SetBinding;
using framework::SetRequest;
using framework::WalkRow;

// Only the exact strings listed as true find OIDs; a type that differs by a hyphen, lower case, a
// trailing space or its digits finds none, and so does the empty string.
TEST(MacModels, MatchExactlyAndKeepRowsWithoutOids) {
  struct Case {
    const char* deviceType;
    bool hasOids;
  };
  const Case cases[] = {
      {"KVN4420-10", true}, {"KVN-4420", false}, {"KVN4520", true},   {"KVN-4610", false},
      {"KVN-4410", false},  {"KRT-4110", false}, {"KRT-4210", false}, {"KRT4310", true},
      {"KRT4220", true},    {"KRT4210", false},  {"krt4310", false},  {"KRT4310 ", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindMacOids(c.deviceType) != nullptr, c.hasOids) << c.deviceType;
  // The table's size is checked apart from the lookups, so it counts nine models however many of
  // them the cases above find.
  EXPECT_EQ(MacModels().size(), 9u);
  const MacOids& oids = *FindMacOids("KRT4220");
  EXPECT_EQ(oids.adminState, "1.3.6.1.4.1.171.12.35.1.1.0");
  EXPECT_EQ(oids.saveOid, "1.3.6.1.4.1.171.12.1.2.6.0");
  EXPECT_EQ(oids.saveValue, "5");
}

TEST(MacReaderRows, ShowTheSwitchsValues) {
  // A port state of 1 reads as Enabled and 2 as Disabled; any other value, or a row lacking its
  // state cell, reads as Other.
  EXPECT_EQ(PortStateRowOf(WalkRow{"3", "1"}), (PortStateRow{"3", "Enabled"}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"4", "2"}), (PortStateRow{"4", "Disabled"}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"5", "3"}), (PortStateRow{"5", "Other"}));
  EXPECT_EQ(PortStateRowOf(WalkRow{"6"}), (PortStateRow{"6", "Other"})) << "a missing state";

  // The length constructor keeps the leading zero byte and the trailing 0xFF; only the first six
  // bytes become the twelve upper-case hex digits.
  const std::string mac("\x00\xA0\xC9\x01\x02\x03\xFF", 7);
  EXPECT_EQ(MacEntryRowOf(WalkRow{mac, "staff", "1"}),
            (MacEntryRow{"00A0C9010203", "staff", "Create"}))
      << "six bytes of a longer value";
  // Two bytes read as 123400000000, padded with zero bytes, and row status 6 still shows Create,
  // so the action does not follow the row status.
  EXPECT_EQ(MacEntryRowOf(WalkRow{"\x12\x34", "guests", "6"}),
            (MacEntryRow{"123400000000", "guests", "Create"}))
      << "a short MAC reads as if padded with zero bytes; the row status does not matter";
  EXPECT_EQ(MacEntryRowOf(WalkRow{mac, std::string("staff\0\0\0", 8), "1"}),
            (MacEntryRow{"00A0C9010203", "staff", "Create"}))
      << "a VLAN name padded with zero bytes reads as text";

  struct GlobalCase {
    WalkRow values;
    GlobalState shown;
  };
  // Each walk row holds admin then method: 2 reads as enabled or RADIUS, any other value as false,
  // and a row with only the admin value leaves methodRadius false.
  const GlobalCase globals[] = {
      {{"2", "2"}, {.adminEnabled = true, .methodRadius = true}},
      {{"1", "1"}, {.adminEnabled = false, .methodRadius = false}},
      {{"3", "3"}, {.adminEnabled = false, .methodRadius = false}},
      {{"2", "1"}, {.adminEnabled = true, .methodRadius = false}},
      {{"2"}, {.adminEnabled = true, .methodRadius = false}},
  };
  for (const GlobalCase& c : globals)
    EXPECT_EQ(GlobalStateOf(c.values), c.shown) << testing::PrintToString(c.values);
}

// Port-state column, then the MAC database's VLAN-name and row-status columns; requests append a
// port number or the six MAC bytes, each as a decimal sub-identifier.
constexpr const char* kStateColumn = "1.3.6.1.4.1.171.12.35.3.1.1.2";
constexpr const char* kVlanColumn = "1.3.6.1.4.1.171.12.35.4.1.1.2";
constexpr const char* kStatusColumn = "1.3.6.1.4.1.171.12.35.4.1.1.3";

// Admin state comes first and method second, each as an integer, in the order MacRequests sends
// them.
SetRequest Globals(const char* admin, const char* method) {
  return {IntegerBinding("1.3.6.1.4.1.171.12.35.1.1.0", admin),
          IntegerBinding("1.3.6.1.4.1.171.12.35.1.2.0", method)};
}

// Ports go first, one request each: Other is written as 1 like Enabled, and "04" becomes index .4.
// Disabled admin and the local method both send 1. A Create sends its VLAN name as octets with row
// status 4 in one request, while Delete and Other send status 6 alone; 00a0c9010203 becomes
// .0.160.201.1.2.3.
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
  EXPECT_EQ(MacRequests(*FindMacOids("KRT4310"), settings), expected);
}

// With RADIUS the Create entry sends nothing, and no ports means no port requests, so only the
// globals go out, each with value 2.
TEST(MacRequests, TheRadiusMethodSendsNoDatabaseRow) {
  const MacSettings settings{.ports = {},
                             .adminEnabled = true,
                             .methodRadius = true,
                             .macEntries = {{"001122334455", "staff", "Create"}}};
  EXPECT_EQ(MacRequests(*FindMacOids("KRT4310"), settings),
            (std::vector<SetRequest>{Globals("2", "2")}));
}

// A port that is not a plain number still yields a request, but an empty one, so there are two
// requests (the port and the globals) and the later positions do not shift.
TEST(MacRequests, APortThatIsNoNumberGivesAnEmptyRequest) {
  for (const char* port : {"", "-1", "3a", "1.2", " 4"}) {
    const MacSettings settings{.ports = {{port, "Enabled"}}};
    const std::vector<SetRequest> requests = MacRequests(*FindMacOids("KRT4310"), settings);
    ASSERT_EQ(requests.size(), 2u) << port;
    EXPECT_TRUE(requests[0].empty()) << port;
  }
}

TEST(MacProgress, PortStatesMoveTheBarAndTheRestLeaveIt) {
  struct Step {
    int switchIndex;
    int sent;
    std::optional<int> position;
  };
  // Two switches, 4 port requests and 3 others each.
  const auto rule = PortStateProgress(4);
  // Each of the two switches owns half the bar. On switch 0, 1 of 4 port requests gives 50*1/4 =
  // 12, truncated, and 4 gives 50; on switch 1, 2 requests give 50+25 = 75. Sent 0 and the three
  // other requests give no position.
  const Step steps[] = {{0, 0, std::nullopt}, {0, 1, 12}, {0, 4, 50},  {0, 5, std::nullopt},
                        {0, 7, std::nullopt}, {1, 2, 75}, {1, 4, 100}, {1, 7, std::nullopt}};
  for (const Step& s : steps)
    EXPECT_EQ(rule(s.switchIndex, s.sent, 7, 2), s.position) << s.switchIndex << "/" << s.sent;
  // Without port rows each switch moves it once, before its first request.
  const auto noPorts = PortStateProgress(0);
  // Without port rows only sent 0 moves the bar: switch 0 of 3 reaches 100/3 = 33, truncated, and
  // switch 2 reaches 100.
  EXPECT_EQ(noPorts(0, 0, 1, 3), 33);
  EXPECT_EQ(noPorts(0, 1, 1, 3), std::nullopt);
  EXPECT_EQ(noPorts(2, 0, 1, 3), 100);
}

}  // namespace
}  // namespace macauth
