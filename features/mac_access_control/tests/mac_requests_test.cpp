// The requests "Apply to Switch" sends for the MAC-based access control page.
#include "features/mac_access_control/mac_requests.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "framework/feature_page/testing/cells.h"

namespace macauth {
namespace {

using framework::AddressedRequest;
using framework::Cell;
using framework::IntegerBinding;
using framework::Recipients;
using framework::SetBinding;
using framework::SetCell;
using framework::SetRequest;
using framework::ToEverySwitch;
using framework::testing_page::AsToALackingSwitch;
using framework::testing_page::AsToSwitchesLackingThem;
using framework::testing_page::kNotReadCell;
using framework::testing_page::ReadAs;
using framework::testing_page::UnnamedAs;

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

const std::string kStateColumn = "1.3.6.1.4.1.171.12.35.3.1.1.2";
const std::string kVlanColumn = "1.3.6.1.4.1.171.12.35.4.1.1.2";
const std::string kStatusColumn = "1.3.6.1.4.1.171.12.35.4.1.1.3";
constexpr const char* kAdmin = "1.3.6.1.4.1.171.12.35.1.1.0";
constexpr const char* kMethod = "1.3.6.1.4.1.171.12.35.1.2.0";

// `row` as read from the switch under `index`.
MacEntryRow ReadUnder(MacEntryRow row, const char* index) {
  row.readIndex = index;
  return row;
}

// A row of read cells (and no index: built as the person's).
MacEntryRow ReadEntry(const char* mac, const char* vlanName) {
  return {ReadAs(mac), ReadAs(vlanName), ReadAs(kActionCreate)};
}

SetRequest Globals(const char* admin, const char* method) {
  return {IntegerBinding(kAdmin, admin), IntegerBinding(kMethod, method)};
}

TEST(MacRequests, PortsThenGlobalsThenTheLocalDatabase) {
  Cell padded = ReadAs("staff");
  padded.asRead = std::string("staff\0\0\0", 8);
  const MacSettings settings{
      .ports = {{ReadAs("1"), ReadAs("Enabled")},
                {ReadAs("2"), SetCell("Disabled")},
                {ReadAs("3"), UnnamedAs("Other")},
                {ReadAs("04"), ReadAs("Disabled")}},
      .admin = SetCell("Disabled"),
      .method = ReadAs("Local"),
      .macEntries = {
          {SetCell("00a0c9010203"), SetCell("staff"), SetCell("Create")},
          ReadUnder({ReadAs("001122334455"), padded, SetCell("Delete")}, "0.17.34.51.68.85"),
          {ReadAs("00112233445G"), ReadAs("staff"), ReadAs("Create")},  // not a MAC
          {SetCell("0011223344"), SetCell(""), SetCell("Delete")},      // too short
          {ReadAs("FFFFFFFFFFFF"), padded, ReadAs("Create")},
          ReadUnder({ReadAs("FFFFFFFFFFFE"), ReadAs(""), SetCell("Other")},
                    "255.255.255.255.255.254")}};
  const std::vector<SetRequest> expected = {
      {IntegerBinding(kStateColumn + ".1", "1")},
      {IntegerBinding(kStateColumn + ".2", "2")},
      {IntegerBinding(kStateColumn + ".4", "2")},
      Globals("1", "1"),
      {SetBinding{kVlanColumn + ".0.160.201.1.2.3", SNMP_VALUE_OCTETS, "staff"},
       IntegerBinding(kStatusColumn + ".0.160.201.1.2.3", "4")},
      {IntegerBinding(kStatusColumn + ".0.17.34.51.68.85", "6")},
      // A name read goes back with every byte it came with.
      {SetBinding{kVlanColumn + ".255.255.255.255.255.255", SNMP_VALUE_OCTETS,
                  std::string("staff\0\0\0", 8)},
       IntegerBinding(kStatusColumn + ".255.255.255.255.255.255", "4")},
      {IntegerBinding(kStatusColumn + ".255.255.255.255.255.254", "6")},
  };
  const MacRequests out = BuildMacRequests(kOids, settings);
  EXPECT_EQ(AsToSwitchesLackingThem(out.requests), ToEverySwitch(expected));
  EXPECT_EQ(out.portStates, 3) << "the port with the state \"Other\" is not written";
}

TEST(MacRequests, OnlyAMethodReadOrSetAsLocalSendsTheDatabase) {
  const std::vector<MacEntryRow> entries = {ReadEntry("001122334455", "staff")};
  const SetRequest entry = {
      SetBinding{kVlanColumn + ".0.17.34.51.68.85", SNMP_VALUE_OCTETS, "staff"},
      IntegerBinding(kStatusColumn + ".0.17.34.51.68.85", "4")};
  struct Case {
    Cell method;
    std::vector<SetRequest> expected;
  };
  const Case cases[] = {
      {ReadAs("RADIUS"), {Globals("2", "2")}},
      {SetCell("Local"), {Globals("2", "1"), entry}},
      // A method not read, or one without a name: neither it nor the
      // database goes out.
      {kNotReadCell, {{IntegerBinding(kAdmin, "2")}}},
      {UnnamedAs(""), {{IntegerBinding(kAdmin, "2")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method.text);
    const MacSettings settings{
        .ports = {}, .admin = ReadAs("Enabled"), .method = c.method, .macEntries = entries};
    EXPECT_EQ(AsToSwitchesLackingThem(BuildMacRequests(kOids, settings).requests),
              ToEverySwitch(c.expected));
  }
}

TEST(MacRequests, OnlyCellsReadOrSetGoOutAndAnEntryOnlyWhole) {
  const MacSettings settings{
      .ports = {{kNotReadCell, SetCell("Enabled")}, {ReadAs("2"), kNotReadCell}},
      .admin = kNotReadCell,
      .method = ReadAs("Local"),
      .macEntries = {{kNotReadCell, ReadAs("staff"), ReadAs("Create")},
                     {ReadAs("001122334455"), kNotReadCell, ReadAs("Create")},
                     {ReadAs("001122334456"), ReadAs("staff"), kNotReadCell},
                     {kNotReadCell, kNotReadCell, SetCell("Delete")},
                     // A name the user chose for an entry whose name was not
                     // read: the entry goes out whole.
                     {ReadAs("001122334457"), SetCell("guests"), ReadAs("Create")}}};
  const MacRequests out = BuildMacRequests(kOids, settings);
  EXPECT_EQ(
      AsToSwitchesLackingThem(out.requests),
      ToEverySwitch({{IntegerBinding(kMethod, "1")},
                     {SetBinding{kVlanColumn + ".0.17.34.51.68.87", SNMP_VALUE_OCTETS, "guests"},
                      IntegerBinding(kStatusColumn + ".0.17.34.51.68.87", "4")}}));
  EXPECT_EQ(out.portStates, 0);
  EXPECT_EQ(std::get<framework::RowToCreate>(out.requests.back()).addedAt, 4u)
      << "an entry's place among all the rows given";
  EXPECT_TRUE(out.destroyed.empty()) << "a deletion of an entry without a MAC is not sent";
}

// An entry read from the switch is its row under the index it was read
// under: the switch read holds it, and gets of it only what the person
// changed (a new VLAN name alone, a deletion); every other switch gets it as
// what it holds of it says, and an entry the person added goes so to every
// switch (its VLAN name compared as a name), under its place among the
// rows. A deletion of an entry added goes only to the switches that took
// it. An entry read whose destroy an Apply sent goes to every switch as an
// entry added does, by the index it was read under, and its deletion to
// every switch.
TEST(MacRequests, EntriesReadGoToTheSwitchReadOnlyAsChanged) {
  const framework::CarriedTo carried = {.took = {"10.9.0.1"}, .unanswered = {{"10.9.0.3", {}}}};
  const auto read = [](const char* mac, Cell vlan, Cell action, const char* index,
                       bool destroySent = false) {
    MacEntryRow row{ReadAs(mac), std::move(vlan), std::move(action)};
    row.readIndex = index;
    row.destroySent = destroySent;
    return row;
  };
  const MacSettings settings{
      .method = ReadAs("Local"),
      .macEntries = {
          read("000000000001", ReadAs("staff"), ReadAs("Create"), "0.0.0.0.0.1"),
          read("000000000002", SetCell("guests"), ReadAs("Create"), "0.0.0.0.0.2"),
          read("000000000003", ReadAs("staff"), SetCell("Delete"), "0.0.0.0.0.3"),
          read("000000000004", ReadAs("staff"), SetCell("Create"), "0.0.0.0.0.4"),
          {SetCell("000000000005"), SetCell("staff"), SetCell("Create")},
          {SetCell("000000000006"), SetCell("staff"), SetCell("Delete"), "", carried},
          read("000000000007", ReadAs("staff"), SetCell("Create"), "0.0.0.0.0.7", true),
          read("000000000008", ReadAs("staff"), SetCell("Delete"), "0.0.0.0.0.8", true)}};
  const auto name = [](const char* index, const char* text) {
    return SetBinding{kVlanColumn + "." + index, SNMP_VALUE_OCTETS, text};
  };
  const auto status = [](const char* index, const char* value) {
    return IntegerBinding(kStatusColumn + "." + index, value);
  };
  // Each named by its MAC (the last number of the index is its last digit).
  const auto macOf = [](const char* index) {
    return std::vector<std::string>{std::string("00000000000") + std::string(index).back()};
  };
  const auto created = [&](const char* index, const char* text,
                           std::optional<std::size_t> addedAt = std::nullopt) {
    return framework::RowToCreate{
        .row = {.statusOid = kStatusColumn + "." + index,
                .columns = {{kVlanColumn + "." + index, framework::CreatedValue::kName, text}}},
        .addedAt = addedAt,
        .name = macOf(index)};
  };
  const auto toSwitches = [](SetRequest request, Recipients to) {
    return framework::RequestToSwitches{std::move(request), to};
  };
  const MacRequests out = BuildMacRequests(kOids, settings);
  EXPECT_EQ(out.requests, (std::vector<AddressedRequest>{
                              toSwitches({IntegerBinding(kMethod, "1")}, Recipients::kEverySwitch),
                              created("0.0.0.0.0.1", "staff"),
                              toSwitches({name("0.0.0.0.0.2", "guests")}, Recipients::kSwitchRead),
                              created("0.0.0.0.0.2", "guests"),
                              toSwitches({status("0.0.0.0.0.3", "6")}, Recipients::kEverySwitch),
                              created("0.0.0.0.0.4", "staff"),
                              created("0.0.0.0.0.5", "staff", 4),
                              framework::AddedRowDeletion{.destroy = {status("0.0.0.0.0.6", "6")},
                                                          .carriedTo = carried,
                                                          .name = macOf("0.0.0.0.0.6")},
                              created("0.0.0.0.0.7", "staff", 6),
                              toSwitches({status("0.0.0.0.0.8", "6")}, Recipients::kEverySwitch),
                          }));
  EXPECT_EQ(out.destroyed, (std::vector<std::size_t>{2, 5, 7})) << "the places of the deletions";
}

TEST(MacRequests, APortThatIsNoNumberGivesAnEmptyRequest) {
  for (const char* port : {"", "-1", "3a", "1.2", " 4"}) {
    const MacSettings settings{.ports = {{ReadAs(port), ReadAs("Enabled")}}};
    const std::vector<AddressedRequest> requests = BuildMacRequests(kOids, settings).requests;
    ASSERT_EQ(requests.size(), 1u) << port;
    EXPECT_TRUE(AsToALackingSwitch(requests[0]).empty()) << port;
  }
}

}  // namespace
}  // namespace macauth
