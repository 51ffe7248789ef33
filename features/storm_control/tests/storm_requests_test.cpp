// The requests "Apply to Switch" sends for the storm page: one per port row
// with something to send, then the trap setting.
#include "features/storm_control/storm_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/feature_page/model_table.h"

namespace ondrel {
namespace {

using framework::IntegerBinding;
using framework::SetRequest;

// Base of the per-port storm table; Column(n) appends a column number, and the tests append
// ".port" after that as the row index.
constexpr const char* kEntry = "1.3.6.1.4.1.171.12.25.3.1.1";

std::string Column(int column) {
  return std::string(kEntry) + "." + std::to_string(column);
}

// The lookup is dereferenced without a check, so every caller must name a device type that
// StormModels() holds.
const StormModel& Model(const char* deviceType) {
  return *framework::FindModelRow(StormModels(), deviceType);
}

// Marks a cell as read from the switch; framework::SetCell marks a value the person entered, and
// the tests expect both kinds to be sent.
framework::Cell Read(std::string text) {
  return {.text = std::move(text), .state = framework::CellState::kRead};
}

// The request of one row alone; nothing when it gives none.
std::optional<SetRequest> StormPortRequest(const StormModel& model, const StormRow& row) {
  // The row goes in as a one-element span, so it takes the same path as a whole table. An empty
  // vector means the row gave no request, which differs from an empty SetRequest (see the bad
  // ports below).
  const std::vector<SetRequest> requests = StormPortRequests(model, std::span(&row, 1));
  if (requests.empty())
    return std::nullopt;
  return requests.front();
}

// A row whose six cells were all read as given.
StormRow ReadRow(const char* port, const char* type, const char* action, const char* threshold,
                 const char* countDown, const char* interval) {
  // All six cells are read; shutdownForever is plain text, and no expected request here ever
  // writes it.
  return {Read(port),      Read(type),     Read(action), Read(threshold),
          Read(countDown), Read(interval), "no"};
}

TEST(StormPortRequests, CarryTheRowInSevenIntegersIndexedByItsPort) {
  const StormModel& krt4210 = Model("KRT4210");
  // Worked example on KRT4210: "Broadcast+Unknown unicast" becomes flags 2,1,2 in columns 3,4,5,
  // "Shutdown" becomes 1 in column 6, the threshold 2048 goes to column 10, then count down (7)
  // and interval (8), each OID ending ".7".
  const StormRow row = ReadRow("7", "Broadcast+Unknown unicast", "Shutdown", "2048", "10", "20");
  EXPECT_EQ(
      StormPortRequest(krt4210, row),
      (SetRequest{IntegerBinding(Column(3) + ".7", "2"), IntegerBinding(Column(4) + ".7", "1"),
                  IntegerBinding(Column(5) + ".7", "2"), IntegerBinding(Column(6) + ".7", "1"),
                  IntegerBinding(Column(10) + ".7", "2048"), IntegerBinding(Column(7) + ".7", "10"),
                  IntegerBinding(Column(8) + ".7", "20")}));

  const StormModel& kvn4520 = Model("KVN4520");
  StormRow dropped = row;
  dropped.action = framework::SetCell("Drop");
  // On KVN4520 an entered "Drop" writes 2 to the action (index 3), and the threshold moves to
  // column 2 (index 4).
  EXPECT_EQ(StormPortRequest(kvn4520, dropped).value()[3], IntegerBinding(Column(6) + ".7", "2"));
  EXPECT_EQ(StormPortRequest(kvn4520, dropped).value()[4],
            IntegerBinding(Column(2) + ".7", "2048"));

  StormRow padded = row;
  // The port is parsed as a number, so "007" gives the index ".7".
  padded.port = Read("007");
  EXPECT_EQ(StormPortRequest(kvn4520, padded).value().front().oid, Column(3) + ".7");
}

TEST(StormPortRequests, LeaveOutWhatWasNotReadNorSet) {
  const StormModel& kvn4520 = Model("KVN4520");
  const StormRow row = ReadRow("7", "Broadcast", "Shutdown", "2048", "10", "20");
  const framework::Cell unnamed{.text = "Other", .state = framework::CellState::kUnnamed};
  struct Case {
    const char* what;
    StormRow row;
    std::vector<std::string> oids;  // of the request's bindings; none: no request
  };
  // Copies the read row and replaces one cell through a pointer to member, so each case differs
  // from the full row in exactly that cell.
  const auto with = [&](framework::Cell StormRow::*cell, framework::Cell value) {
    StormRow changed = row;
    changed.*cell = std::move(value);
    return changed;
  };
  // A type that is not read or not named drops all three flag columns together, the action drops
  // only column 6, and the threshold drops only its model column. A cell the person set is written
  // like a read one. With no port, or with only the port, there is no request.
  const Case cases[] = {
      {"the type not read: the switch keeps its flags",
       with(&StormRow::type, {}),
       {Column(6), Column(2), Column(7), Column(8)}},
      {"a type that names none",
       with(&StormRow::type, {.state = framework::CellState::kUnnamed}),
       {Column(6), Column(2), Column(7), Column(8)}},
      {"the action not read",
       with(&StormRow::action, {}),
       {Column(3), Column(4), Column(5), Column(2), Column(7), Column(8)}},
      {"an action the page cannot name",
       with(&StormRow::action, unnamed),
       {Column(3), Column(4), Column(5), Column(2), Column(7), Column(8)}},
      {"the threshold not read",
       with(&StormRow::threshold, {}),
       {Column(3), Column(4), Column(5), Column(6), Column(7), Column(8)}},
      {"the interval set by the person",
       with(&StormRow::interval, framework::SetCell("9")),
       {Column(3), Column(4), Column(5), Column(6), Column(2), Column(7), Column(8)}},
      {"the port not read: no request", with(&StormRow::port, {}), {}},
      {"nothing of the row read: no request", {Read("7"), {}, {}, {}, {}, {}, ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<SetRequest> request = StormPortRequest(kvn4520, c.row);
    std::vector<std::string> oids;
    // Cuts each OID at its last dot to strip the port index, so the cases list bare columns.
    // value_or makes "no request" yield no OIDs.
    for (const framework::SetBinding& binding : request.value_or(SetRequest{}))
      oids.push_back(binding.oid.substr(0, binding.oid.rfind('.')));
    EXPECT_EQ(oids, c.oids);
    EXPECT_EQ(request.has_value(), !c.oids.empty());
  }

  // A port read that is no port number gives the empty request: never sent,
  // and the switch fails.
  for (const char* port : {"", "0", "x", "1.2", "-3", "99999999999"}) {
    StormRow bad = row;
    bad.port = Read(port);
    EXPECT_EQ(StormPortRequest(kvn4520, bad), SetRequest{}) << port;
  }
}

TEST(StormPortRequests, EveryRowWithSomethingToSendInOrder) {
  const std::vector<StormRow> rows = {
      ReadRow("1", "None", "Drop", "512", "0", "5"),
      ReadRow("x", "None", "Drop", "512", "0", "5"),
      {framework::Cell{}, Read("None"), Read("Drop"), Read("512"), Read("0"), Read("5"), "no"},
      // Flags that name no type: the switch keeps them.
      {Read("28"), framework::Cell{.state = framework::CellState::kUnnamed}, Read("Shutdown"),
       Read("1024"), Read("30"), Read("6"), "yes"},
  };
  // One request per row that gives something, in row order. "x" still yields an empty entry in its
  // place, while the row with an unread port is absent. Row 28's unnamed type leaves out columns
  // 3-5 but keeps the action and the rest.
  EXPECT_EQ(StormPortRequests(Model("KRT4210"), rows),
            (std::vector<SetRequest>{
                {IntegerBinding(Column(3) + ".1", "1"), IntegerBinding(Column(4) + ".1", "1"),
                 IntegerBinding(Column(5) + ".1", "1"), IntegerBinding(Column(6) + ".1", "2"),
                 IntegerBinding(Column(10) + ".1", "512"), IntegerBinding(Column(7) + ".1", "0"),
                 IntegerBinding(Column(8) + ".1", "5")},
                {},  // "x" is no port number: not sent, and the switch fails
                // The row whose port was not read is left alone.
                {IntegerBinding(Column(6) + ".28", "1"), IntegerBinding(Column(10) + ".28", "1024"),
                 IntegerBinding(Column(7) + ".28", "30"), IntegerBinding(Column(8) + ".28", "6")},
            }));
}

TEST(TrapSettingRequest, WritesTheSettingReadOrChosenAndNothingElse) {
  const std::pair<const char*, const char*> written[] = {
      {"None", "1"}, {"StormOccurred", "2"}, {"StormCleared", "3"}, {"Both", "4"}};
  for (const auto& [text, value] : written) {
    // Read and entered texts map alike, None to Both giving 1 to 4, as one binding on the trap
    // setting's scalar OID.
    EXPECT_EQ(TrapSettingRequest(Read(text)),
              SetRequest{IntegerBinding("1.3.6.1.4.1.171.12.25.1.2.0", value)})
        << text;
    EXPECT_EQ(TrapSettingRequest(framework::SetCell(text)),
              SetRequest{IntegerBinding("1.3.6.1.4.1.171.12.25.1.2.0", value)})
        << text;
  }
  // Not read, a value no entry names, a text that is no entry: nothing.
  for (const framework::Cell& trap :
       {framework::Cell{}, framework::Cell{.state = framework::CellState::kUnnamed},
        framework::SetCell(""), framework::SetCell("none")}) {
    // Matching is on exact text, so "none" and the empty text give nothing, just like an unread or
    // unnamed cell.
    EXPECT_EQ(TrapSettingRequest(trap), std::nullopt) << trap.text;
  }
}

}  // namespace
}  // namespace ondrel
