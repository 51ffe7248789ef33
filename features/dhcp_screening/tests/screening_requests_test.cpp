// The requests "Apply to Switch" builds for the screening page and where the
// progress bar stands while they go out.
#include "features/dhcp_screening/screening_requests.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "framework/feature_page/model_table.h"
#include "framework/feature_page/testing/cells.h"
#include "framework/switch_access/port_map_cells.h"

namespace wentar {
namespace {

using framework::AddressedRequest;
using framework::Cell;
using framework::IntegerBinding;
using framework::Recipients;
using framework::SetCell;
using framework::SetRequest;
using framework::ToEverySwitch;
using framework::testing_page::AsToALackingSwitch;
using framework::testing_page::AsToSwitchesLackingThem;
using framework::testing_page::kNotReadCell;
using framework::testing_page::ReadAs;
using framework::testing_page::UnnamedAs;

const ScreeningModel& Model(const char* deviceType) {
  return *framework::FindModelRow(ScreeningModels(), deviceType);
}

// A port map read as `bytes`.
Cell ReadMap(const std::string& bytes) {
  return framework::ReadPortMapCell(framework::WalkRow{bytes}, 0);
}

// A row of read cells (and no index: built as the person's), its port map
// read as `portMap`.
FilterRow ReadFilter(const char* ip, const char* mac, const std::string& portMap = "\x80") {
  return {ReadAs(ip), ReadAs(mac), ReadMap(portMap)};
}

// `row` as read from the switch under `index`.
FilterRow ReadUnder(FilterRow row, const std::string& index) {
  row.readIndex = index;
  return row;
}

const std::string kState = "1.3.6.1.4.1.171.12.37.1.2.1.2.";
const std::string kStatus = "1.3.6.1.4.1.171.12.37.1.1.1.4.";
const std::string kPortMap = "1.3.6.1.4.1.171.12.37.1.1.1.3.";
constexpr const char* kTrapLog = "1.3.6.1.4.1.171.12.37.1.4.0";
constexpr const char* kDuration = "1.3.6.1.4.1.171.12.37.1.3.0";

TEST(ScreeningRequests, OneRequestPerRowInPhaseOrder) {
  const ScreeningEdits edits{
      .ports = {{ReadAs("1"), ReadAs("Enabled")},
                {ReadAs("2"), SetCell("Disabled")},
                {ReadAs("10"), SetCell("Enabled")}},
      .globals = {SetCell("Disabled"), ReadAs("30 mins")},
      .pendingDeletions = {ReadUnder(ReadFilter("10.0.0.1", "00a0c9010203"),
                                     "10.0.0.1.0.160.201.1.2.3")},
      .filters = {{ReadAs("192.168.1.254"), ReadAs("0011223344FF"), SetCell("7,20-22")}},
  };
  const std::string index = "192.168.1.254.0.17.34.51.68.255";
  const std::vector<SetRequest> expected = {
      {IntegerBinding(kState + "1", "1")},
      {IntegerBinding(kState + "2", "2")},
      {IntegerBinding(kState + "10", "1")},
      {IntegerBinding(kTrapLog, "2"), IntegerBinding(kDuration, "3")},
      {IntegerBinding(kStatus + "10.0.0.1.0.160.201.1.2.3", "6")},
      {framework::OctetsBinding(kPortMap + index,
                                std::array<std::uint8_t, 4>{0x02, 0x00, 0x1C, 0x00}),
       IntegerBinding(kStatus + index, "4")},
  };
  const ScreeningRequests out = BuildScreeningRequests(Model("KVN4420-10"), edits);
  EXPECT_EQ(AsToSwitchesLackingThem(out.requests), ToEverySwitch(expected));
  EXPECT_EQ(out.phases, (ApplyPhases{3, 1, 1, 1}));

  // The other models show the globals but do not write them.
  for (const char* deviceType : {"KRT4210", "KRT4220"}) {
    const ScreeningRequests other = BuildScreeningRequests(Model(deviceType), edits);
    std::vector<SetRequest> withoutGlobals = expected;
    withoutGlobals.erase(withoutGlobals.begin() + 3);
    EXPECT_EQ(AsToSwitchesLackingThem(other.requests), ToEverySwitch(withoutGlobals)) << deviceType;
    EXPECT_EQ(other.phases, (ApplyPhases{3, 0, 1, 1})) << deviceType;
  }
  EXPECT_TRUE(BuildScreeningRequests(Model("KRT4310"), edits).requests.empty());
}

TEST(ScreeningRequests, OnlyCellsReadOrSetGoOutAndAnEntryOnlyWhole) {
  const ScreeningEdits edits{
      .ports = {{kNotReadCell, SetCell("Enabled")},  // the port not read
                {ReadAs("2"), kNotReadCell},         // the state not read
                {ReadAs("3"), UnnamedAs("Other")},   // a state without a name
                {ReadAs("4"), SetCell("Other")},     // no value has that name
                {ReadAs("5"), ReadAs("Disabled")}},
      .globals = {kNotReadCell, UnnamedAs("")},
      .pendingDeletions = {{ReadAs("10.0.0.1"), kNotReadCell, kNotReadCell},
                           ReadUnder({ReadAs("10.0.0.2"), ReadAs("00A0C9010203"), kNotReadCell},
                                     "10.0.0.2.0.160.201.1.2.3")},
      .filters = {{ReadAs("10.0.0.3"), ReadAs("00A0C9010203"), kNotReadCell},
                  {kNotReadCell, ReadAs("00A0C9010203"), ReadMap("\x80")},
                  {ReadAs("10.0.0.4"), kNotReadCell, SetCell("2")},
                  {SetCell("10.0.0.5"), SetCell("00A0C9010203"), SetCell("3")}},
  };
  const std::vector<SetRequest> expected = {
      {IntegerBinding(kState + "5", "2")},
      {IntegerBinding(kStatus + "10.0.0.2.0.160.201.1.2.3", "6")},
      {framework::OctetsBinding(kPortMap + "10.0.0.5.0.160.201.1.2.3",
                                std::array<std::uint8_t, 4>{0x20, 0, 0, 0}),
       IntegerBinding(kStatus + "10.0.0.5.0.160.201.1.2.3", "4")},
  };
  const ScreeningRequests out = BuildScreeningRequests(Model("KVN4420-10"), edits);
  EXPECT_EQ(AsToSwitchesLackingThem(out.requests), ToEverySwitch(expected));
  EXPECT_EQ(out.phases, (ApplyPhases{1, 0, 1, 1})) << "the phases count what goes out";
  EXPECT_EQ(std::get<framework::RowToCreate>(out.requests.back()).addedAt, 3u)
      << "an entry's place among all the rows given";

  // One global read, the other not: only the one read goes out.
  const ScreeningEdits oneGlobal{.globals = {ReadAs("Enabled"), kNotReadCell}};
  EXPECT_EQ(BuildScreeningRequests(Model("KVN4420-10"), oneGlobal).requests,
            ToEverySwitch({{IntegerBinding(kTrapLog, "1")}}));
}

// A filter's port map goes back as it was read, however wide; changed, in
// the width it was read in; made on the page, in 4 bytes. One whose ports
// its width cannot hold is not made at all.
TEST(ScreeningRequests, APortMapKeepsTheWidthItWasReadIn) {
  const std::string port33("\xE8\x00\x00\x00\x80\x00\x00\x00", 8);  // 1-3,5,33
  const ScreeningEdits edits{
      .filters = {ReadFilter("10.0.0.1", "00A0C9010203", port33),
                  {ReadAs("10.0.0.2"), ReadAs("00A0C9010203"),
                   framework::TakenCell(ReadMap(port33), "40")},
                  {SetCell("10.0.0.3"), SetCell("00A0C9010203"), SetCell("1-3")},
                  {SetCell("10.0.0.4"), SetCell("00A0C9010203"), SetCell("33")}},
  };
  const auto filter = [](const std::string& ip, const std::string& bytes) {
    const std::string index = ip + ".0.160.201.1.2.3";
    return SetRequest{{kPortMap + index, SNMP_VALUE_OCTETS, bytes},
                      IntegerBinding(kStatus + index, "4")};
  };
  const ScreeningRequests out = BuildScreeningRequests(Model("KRT4220"), edits);
  EXPECT_EQ(AsToSwitchesLackingThem(out.requests),
            ToEverySwitch({
                filter("10.0.0.1", port33),
                filter("10.0.0.2", std::string("\0\0\0\0\x01\0\0\0", 8)),
                filter("10.0.0.3", std::string("\xE0\0\0\0", 4)),
            }));
  EXPECT_EQ(out.phases.filters, 3);
}

TEST(ScreeningRequests, ValuesThatCannotIndexARowGiveEmptyRequestsOrAreSkipped) {
  const ScreeningEdits edits{
      .ports = {{ReadAs("0"), ReadAs("Enabled")},
                {ReadAs(""), ReadAs("Enabled")},
                {ReadAs("3a"), ReadAs("Enabled")},
                {ReadAs("4"), ReadAs("Enabled")}},
      .globals = {kNotReadCell, kNotReadCell},
      .pendingDeletions = {ReadFilter("10.0.0", "00A0C9010203"),
                           ReadFilter("10.0.0.1", "00A0C901020")},
      .filters = {ReadFilter("10.0.0.256", "00A0C9010203"), ReadFilter("10.0.0.1", "not a mac"),
                  ReadFilter("10.0.0.1", "00A0C9010203")},
  };
  const ScreeningRequests out = BuildScreeningRequests(Model("KRT4220"), edits);
  ASSERT_EQ(out.requests.size(), 7u) << "rows without a MAC are left out";
  EXPECT_EQ(out.phases, (ApplyPhases{4, 0, 1, 2}));
  for (const std::size_t empty : {0u, 1u, 2u, 4u, 5u})
    EXPECT_TRUE(AsToALackingSwitch(out.requests[empty]).empty()) << empty;
  EXPECT_EQ(AsToALackingSwitch(out.requests[3]), SetRequest{IntegerBinding(kState + "4", "1")});
  EXPECT_EQ(AsToALackingSwitch(out.requests[6]).size(), 2u);
}

// An entry read from the switch is its row under the index it was read
// under: the switch read holds it, and gets of it only what the person
// changed; every other switch gets it as what it holds of it says, and an
// entry added goes so to every switch (its port map compared as ports),
// under its place among the rows. A deletion of an entry read goes
// everywhere by that index; one of an entry added, only to the switches
// that took it. An entry read added again after its destroy was sent goes
// to every switch as an entry added does, by the index it was read under.
TEST(ScreeningRequests, EntriesReadGoToTheSwitchReadOnlyAsChanged) {
  const std::string read = "10.0.0.1.0.160.201.1.2.3";
  const std::string changed = "10.0.0.2.0.160.201.1.2.3";
  const std::string deleted = "10.0.0.3.0.160.201.1.2.3";
  const std::string added = "10.0.0.4.0.160.201.1.2.3";
  FilterRow readRow = ReadFilter("10.0.0.1", "00A0C9010203", std::string("\x80\0\0\0", 4));
  readRow.readIndex = read;
  FilterRow changedRow = {ReadAs("10.0.0.2"), ReadAs("00A0C9010203"), SetCell("2")};
  changedRow.readIndex = changed;
  FilterRow deletedRow = ReadFilter("10.0.0.3", "00A0C9010203");
  deletedRow.readIndex = deleted;
  const std::string addedDeleted = "10.0.0.5.0.160.201.1.2.3";
  const framework::CarriedTo carried = {.took = {"10.6.0.1"}, .unanswered = {{"10.6.0.3", {}}}};
  FilterRow addedDeletedRow = {SetCell("10.0.0.5"), SetCell("00a0c9010203"), SetCell("1")};
  addedDeletedRow.carriedTo = carried;
  const std::string madeAgain = "10.0.0.6.0.160.201.1.2.3";
  FilterRow madeAgainRow = {ReadAs("10.0.0.6"), ReadAs("00A0C9010203"), SetCell("3")};
  madeAgainRow.readIndex = madeAgain;
  madeAgainRow.destroySent = true;
  const ScreeningEdits edits{
      .pendingDeletions = {deletedRow, addedDeletedRow},
      .filters = {readRow,
                  changedRow,
                  {SetCell("10.0.0.4"), SetCell("00a0c9010203"), SetCell("4")},
                  madeAgainRow},
  };
  const auto map = [](const std::string& index, std::uint8_t first) {
    return framework::OctetsBinding(kPortMap + index, std::array<std::uint8_t, 4>{first, 0, 0, 0});
  };
  // Each named by its server and its client, the MAC in upper case.
  const auto nameOf = [](const std::string& index) {
    return std::vector<std::string>{index.substr(0, index.find(".0.160")), "00A0C9010203"};
  };
  const auto created = [&](const std::string& index, std::uint8_t first,
                           std::optional<std::size_t> addedAt = std::nullopt) {
    return framework::RowToCreate{
        .row = {.statusOid = kStatus + index,
                .columns = {{kPortMap + index, framework::CreatedValue::kPortMap,
                             std::string({static_cast<char>(first), 0, 0, 0})}}},
        .addedAt = addedAt,
        .name = nameOf(index)};
  };
  const ScreeningRequests out = BuildScreeningRequests(Model("KRT4220"), edits);
  EXPECT_EQ(
      out.requests,
      (std::vector<AddressedRequest>{
          framework::RequestToSwitches{{IntegerBinding(kStatus + deleted, "6")},
                                       Recipients::kEverySwitch},
          framework::AddedRowDeletion{.destroy = {IntegerBinding(kStatus + addedDeleted, "6")},
                                      .carriedTo = carried,
                                      .name = nameOf(addedDeleted)},
          created(read, 0x80),
          framework::RequestToSwitches{{map(changed, 0x40)}, Recipients::kSwitchRead},
          created(changed, 0x40),
          created(added, 0x10, 2),
          created(madeAgain, 0x20, 3),
      }));
  EXPECT_EQ(out.phases, (ApplyPhases{0, 0, 2, 5}));
}

TEST(ScreeningProgress, PhasesEndAt60_80And100) {
  struct Case {
    ApplyPhases phases;
    std::vector<int> positions;  // after 0, 1, ... requests
  };
  const Case cases[] = {
      // 4 ports, globals, 2 deletions, 4 filters.
      {{4, 1, 2, 4}, {0, 15, 30, 45, 60, 60, 70, 80, 85, 90, 95, 100}},
      // Without deletions the bar stands at 80 once the globals are sent.
      {{2, 1, 0, 2}, {0, 30, 60, 80, 90, 100}},
      {{2, 0, 0, 2}, {0, 30, 80, 90, 100}},
      // Without filters it reaches 100 with the last deletion.
      {{2, 0, 2, 0}, {0, 30, 60, 70, 100}},
      {{3, 0, 0, 0}, {0, 20, 40, 100}},
      // Without port rows the first phase is done before anything is sent.
      {{0, 0, 2, 2}, {60, 70, 80, 90, 100}},
      {{0, 1, 0, 0}, {60, 100}},
      {{0, 0, 0, 0}, {100}},
  };
  for (const Case& c : cases) {
    std::vector<int> positions;
    for (std::size_t sent = 0; sent < c.positions.size(); ++sent)
      positions.push_back(PhasedProgress(c.phases, static_cast<int>(sent)).value_or(-1));
    EXPECT_EQ(positions, c.positions) << c.phases.portStates << "/" << c.phases.globals << "/"
                                      << c.phases.deletions << "/" << c.phases.filters;
  }
  // Each switch runs through the phases from 0 again.
  const framework::ApplyProgressRule rule = PhasedProgressRule({2, 0, 0, 2});
  EXPECT_EQ(rule(1, 0, 4, 3), 0);
  EXPECT_EQ(rule(2, 1, 4, 3), 30);
}

}  // namespace
}  // namespace wentar
