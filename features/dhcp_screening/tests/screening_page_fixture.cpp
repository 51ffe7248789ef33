/*
 * Builds the in-memory switches the screening page tests read and write, plus helpers that drive
 * the page. AddSwitch registers a switch with the agent, and FillSwitch turns SwitchTables into
 * fixture text of "oid value" lines and loads it into that switch. The text holds the save object,
 * the filter table's layout, one index and state row per port, optional globals, and four columns
 * per filter entry. PortStates and Filter build the values SwitchTables carries. WaitForRead polls
 * until reading is over and the lists have the expected sizes, then pumps once; AddFilter types
 * the three filter editors and presses Add.
 */
#include "features/dhcp_screening/tests/screening_page_fixture.h"

#include <algorithm>

#include "features/dhcp_screening/screening_models.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/conversions/oid_index.h"
#include "framework/feature_page/model_table.h"

namespace wentar::testing_page {
namespace {

// Handed to FeaturePageTest by the constructor.
constexpr framework::WizardConstants kConstants = {.devicePageDialog = 204,
                                                   .featurePageDialog = kScreeningPageDialog,
                                                   .wizardIcon = 201,
                                                   .variant = framework::SelectionVariant::kB,
                                                   .sheetCaption = "Traffic"};

// For example, Line("1.2", "integer 0") yields "1.2 integer 0\n".
std::string Line(const std::string& oid, const std::string& value) {
  return oid + " " + value + "\n";
}

}  // namespace

FilterEntry Filter(const std::string& ip, const std::string& mac, const std::string& portMapHex) {
  return {ip + "." + framework::MacIndex(mac).value(), "ipaddress " + ip, "octets " + mac,
          "octets " + portMapHex};
}

// 1 means enabled and 2 disabled, so PortStates(3, {2}) gives {2, 1, 2}; an empty `enabled`
// disables every port.
std::vector<int> PortStates(int count, const std::vector<int>& enabled) {
  std::vector<int> states;
  for (int port = 1; port <= count; ++port)
    states.push_back(std::find(enabled.begin(), enabled.end(), port) != enabled.end() ? 1 : 2);
  return states;
}

ScreeningPageTest::ScreeningPageTest() : FeaturePageTest(kConstants, "WentarPageTest") {}

platform::snmp::MemorySwitch& ScreeningPageTest::AddSwitch(const std::string& ip,
                                                           const std::string& deviceType,
                                                           const SwitchTables& tables) {
  platform::snmp::MemorySwitch& target = agent_->AddSwitch(ip);
  FillSwitch(target, deviceType, tables);
  return target;
}

void ScreeningPageTest::FillSwitch(platform::snmp::MemorySwitch& target,
                                   const std::string& deviceType, const SwitchTables& tables) {
  const ScreeningModel* model = framework::FindModelRow(ScreeningModels(), deviceType);
  // An unknown model, or one without OIDs, leaves the switch empty and fails no expectation.
  if (!model || !model->HasOids())
    return;
  const std::string entry(kFilterEntry);
  // The save object starts at 0, so the "5" that Apply sets shows in the SET log.
  std::string text = Line(kSaveOid, "integer 0");
  if (tables.filterRows) {
    text += Line(entry, "table index 1 2 status 4") +
            Line(entry + ".1", "default ipaddress 0.0.0.0") +
            Line(entry + ".2", "default octets 000000000000") +
            Line(entry + ".3", "default octets 00000000");
  } else {
    text += Line(std::string(kPortMapColumn), "creatable octets") +
            Line(std::string(kRowStatusColumn), "creatable integer");
  }
  // Port i+1 gets an index row holding its own number and a state row.
  for (std::size_t i = 0; i < tables.portStates.size(); ++i) {
    const std::string port = std::to_string(i + 1);
    text += Line(std::string(kPortIndexColumn) + "." + port, "integer " + port);
    text += Line(std::string(kPortStateColumn) + "." + port,
                 "integer " + std::to_string(tables.portStates[i]));
  }
  // Globals default to {1, 2}; nullopt leaves both objects out.
  if (tables.globals) {
    text += Line(kTrapLogOid, "integer " + std::to_string(tables.globals->first));
    text += Line(kDurationOid, "integer " + std::to_string(tables.globals->second));
  }
  // Each entry writes four columns under its index; rowStatus is 1 unless set.
  for (const FilterEntry& filter : tables.filters) {
    text += Line(std::string(kServerIpColumn) + "." + filter.index, filter.serverIp);
    text += Line(std::string(kMacColumn) + "." + filter.index, filter.mac);
    text += Line(std::string(kPortMapColumn) + "." + filter.index, filter.portMap);
    text += Line(std::string(kRowStatusColumn) + "." + filter.index,
                 "integer " + std::to_string(filter.rowStatus));
  }
  // Every call rewrites the same file name, and Load reads the text just written; a failed load is
  // reported with the switch's error but does not stop the test.
  const bool loaded = target.Load(fixtures_.Write("switch.oids", text));
  EXPECT_TRUE(loaded) << target.error();
}

bool ScreeningPageTest::WaitForRead(ModalDriver& run, const CTrafficApply& page, std::size_t ports,
                                    std::size_t filters) {
  // The port count and the From combo are checked along with the port list, so all three match
  // `ports` before the wait ends.
  const bool read = run.WaitUntil([&] {
    return !page.IsReading() && run.ListRows(kPortList).size() == ports &&
           page.m_nPortCount == static_cast<int>(ports) &&
           run.ComboEntries(kFrom).size() == ports && run.ListRows(kFilterList).size() == filters;
  });
  // What the readers posted last (the global state) reaches the page.
  run.Pump();
  // The result is the wait's outcome alone; the pump runs either way.
  return read;
}

bool ScreeningPageTest::AddFilter(ModalDriver& run, const std::string& ip, const std::string& mac,
                                  const std::string& ports) {
  // Short-circuits, so Add is not pressed if any typing step fails.
  return run.TypeText(kServerIp, ip) && run.TypeText(kMac, mac) && run.TypeText(kPorts, ports) &&
         run.ClickButton(kAdd);
}

}  // namespace wentar::testing_page
