/*
 * Builds the switch contents and expected SET bindings that the storm page tests compare against.
 * A test describes ports as TablePort values, which FillSwitch turns into cells of the in-memory
 * switch, addressed by ColumnOid as table entry, column and port. The same defaults give the row
 * the page should show and the bindings Apply should send. StormPageTest adds switches to its
 * agent through FillSwitch and, once the page runs, polls through WaitForRead until both readers
 * have finished with the expected counts and trap text.
 */
#include "features/storm_control/tests/storm_page_fixture.h"

#include "features/storm_control/storm_models.h"
#include "framework/feature_page/model_table.h"

namespace ondrel::testing_page {
namespace {

using framework::testing_page::Integer;
using framework::testing_page::O;

// The harness builds its wizard sheet from these; the feature page dialog is the storm page's own,
// and the sheet caption is "Traffic".
constexpr framework::WizardConstants kConstants = {.devicePageDialog = 203,
                                                   .featurePageDialog = kStormPageDialog,
                                                   .wizardIcon = 202,
                                                   .variant = framework::SelectionVariant::kA,
                                                   .sheetCaption = "Traffic"};

// Columns of the storm control table.
constexpr int kPortColumn = 1;
// Column 2 holds the threshold only for models whose threshold column is 2; FillSwitch takes the
// model's column instead, while UsualPortWrites always uses this one.
constexpr int kThresholdColumn = 2;
constexpr int kBroadcastColumn = 3;
constexpr int kMulticastColumn = 4;
constexpr int kUnknownUnicastColumn = 5;
constexpr int kActionColumn = 6;
constexpr int kCountDownColumn = 7;
constexpr int kIntervalColumn = 8;
// Written for every model, including one whose page does not read it.
constexpr int kShutdownForeverColumn = 9;

}  // namespace

// A count of zero or less gives no ports. Every other field keeps the TablePort default;
// UsualPorts(2, 2000) gives ports 1 and 2, each with threshold 2000.
std::vector<TablePort> UsualPorts(int count, int threshold) {
  std::vector<TablePort> ports;
  for (int port = 1; port <= count; ++port)
    ports.push_back({.port = port, .threshold = threshold});
  return ports;
}

// Matches a default TablePort: broadcast on (2) with the other flags off (1) shows "Broadcast",
// action 2 shows "Drop", count down 0, interval 5, shutdown forever 2 shows "no".
std::vector<std::string> UsualRow(int port, int threshold) {
  return {std::to_string(port), "Broadcast", "Drop", std::to_string(threshold), "0", "5", "no"};
}

// For example ColumnOid(6, 3) is kStormTableEntryText followed by ".6.3".
std::string ColumnOid(int column, int port) {
  return std::string(kStormTableEntryText) + "." + std::to_string(column) + "." +
         std::to_string(port);
}

// Three flags, action, threshold, count down, interval: the order in which the tests expect one
// port's bindings to arrive. The threshold always goes to column 2, so these bindings fit
// threshold-.2 models only.
Sent UsualPortWrites(int port, int threshold) {
  return {{ColumnOid(kBroadcastColumn, port), "2"},
          {ColumnOid(kMulticastColumn, port), "1"},
          {ColumnOid(kUnknownUnicastColumn, port), "1"},
          {ColumnOid(kActionColumn, port), "2"},
          {ColumnOid(kThresholdColumn, port), std::to_string(threshold)},
          {ColumnOid(kCountDownColumn, port), "0"},
          {ColumnOid(kIntervalColumn, port), "5"}};
}

void FillSwitch(platform::snmp::MemorySwitch& target, const std::string& deviceType,
                const std::vector<TablePort>& ports, int trap) {
  // A type with no model that has OIDs leaves the switch untouched, neither table nor trap nor
  // save object.
  const StormModel* model = framework::FindModelWithOids(StormModels(), deviceType);
  if (!model)
    return;
  // For a column-10 model, column 2 stays empty here; the read test fills it with another value to
  // catch a read of the wrong column.
  const int thresholdColumn = static_cast<int>(model->thresholdColumn);
  for (const TablePort& p : ports) {
    const auto put = [&](int column, int value) {
      target.Put(O(ColumnOid(column, p.port)), Integer(value));
    };
    put(kPortColumn, p.port);
    put(kBroadcastColumn, p.broadcast);
    put(kMulticastColumn, p.multicast);
    put(kUnknownUnicastColumn, p.unknownUnicast);
    put(kActionColumn, p.action);
    put(thresholdColumn, p.threshold);
    put(kCountDownColumn, p.countDown);
    put(kIntervalColumn, p.interval);
    put(kShutdownForeverColumn, p.shutdownForever);
  }
  target.Put(O(kTrapOid), Integer(trap));
  // The save object starts at 0, so it exists on the switch before any Apply writes the model's
  // save value to it.
  target.Put(O(model->save.oid), Integer(0));
}

StormPageTest::StormPageTest() : FeaturePageTest(kConstants, "OndrelPageTest") {}

platform::snmp::MemorySwitch& StormPageTest::AddSwitch(const std::string& ip,
                                                       const std::string& deviceType,
                                                       const std::vector<TablePort>& ports,
                                                       int trap) {
  // The agent owns the switch; the reference stays tied to agent_, which some tests replace per
  // case.
  platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
  FillSwitch(target, deviceType, ports, trap);
  return target;
}

// The default trap text "StormOccurred" is what FillSwitch's default trap of 2 shows. Requiring
// the From entries and the last port number, as well as the rows, keeps the wait from ending while
// the list has been filled but the combos not yet.
bool StormPageTest::WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t rows,
                                int lastPort, const std::string& trap) {
  return run.WaitUntil([&] {
    return !page.IsReading() && run.ListRows(kPortList).size() == rows &&
           page.m_nPortCount == lastPort && run.ComboEntries(kFrom).size() == rows &&
           run.Text(kTrap) == trap;
  });
}

}  // namespace ondrel::testing_page
