// The Tessmar module end to end on the port page: the console runs the
// binding wizard on a simulated switch (real snmpd) of a model with three
// binding states and of one with two; the page shows the switch's ports,
// refuses binding on the ports whose port security is enabled (also when it
// was shown again while its port reader still ran), and Next writes
// "port.ini". Nothing is written to the switch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "binding/binding_step.h"
#include "binding/port_step.h"
#include "binding/tests/holding_transport.h"
#include "platform/com/guid.h"
#include "platform/snmp/testing/memory_agent.h"
#include "testing/support/file_text.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace tessmar {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

// The fixture's switches: 28 ports, binding disabled but on port 4 (2) and
// port 6 (4), zero IP enabled on ports 3 and 4 (no zero-IP column on
// KVN4520), port security enabled on ports 2 and 5.
constexpr int kPorts = 28;
constexpr const char* kRefusal =
    "2 5  port canot enable IP-MAC port binding on the port as it is port Security-enabled";

struct ModelCase {
  const char* model;
  const char* enabled;  // how a binding state of 2 reads, and the entry Update picks
  std::vector<std::string> stateEntries;
  bool zeroIp;
  friend void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.model; }
};

const ModelCase kModels[] = {
    {"KVN4420-10", "Enabled(Strict)", {"Enabled(Strict)", "Disabled", "Enabled(Loose)"}, true},
    {"KVN4520", "Enabled", {"Enabled", "Disabled"}, false},
};

std::string ZeroIp(const ModelCase& c, int port) {
  if (!c.zeroIp)
    return "";
  return port == 3 || port == 4 ? "Enabled" : "Disabled";
}

// The port list as read: ports 4 (enabled) and 6 (loose) bound.
Rows ShownRows(const ModelCase& c) {
  Rows rows;
  for (int port = 1; port <= kPorts; ++port) {
    const std::string state = port == 4 ? c.enabled : port == 6 ? "Enabled(Loose)" : "Disabled";
    rows.push_back({std::to_string(port), state, ZeroIp(c, port)});
  }
  return rows;
}

// "port.ini" after ports 1 to 6 were given the enabled state: ports 2 and 5
// refused, the zero-IP column as the zero-IP box gave it (Disabled, or
// nothing where the box is disabled).
std::string PortIni(const ModelCase& c) {
  std::string text = "[Section1]\nItem1=" + std::to_string(kPorts) + "\n";
  for (int port = 1; port <= kPorts; ++port) {
    const bool updated = port <= 6;
    const std::string state = !updated                 ? (port == 4   ? c.enabled
                                                          : port == 6 ? "Enabled(Loose)"
                                                                      : "Disabled")
                              : port == 2 || port == 5 ? "Disabled"
                                                       : c.enabled;
    const std::string zeroIp = updated ? (c.zeroIp ? "Disabled" : "") : ZeroIp(c, port);
    const std::string n = std::to_string(port - 1);
    text += "[" + n + "]\n" + n + "=" + std::to_string(port) + "," + state + "," + zeroIp + ",\n";
  }
  return text;
}

// From the device page on through the survey mode page and the binding
// table page, which goes on once it lists the switch's three bindings (its
// Next waits for the switch's binding table).
bool NextToPortPage(ModalDriver& run) {
  constexpr std::size_t kSwitchBindings = 3;
  return run.PressNext() && run.PressNext() &&
         run.WaitUntil([&] { return run.ListRows(kBindingListId).size() == kSwitchBindings; }) &&
         run.PressNext();
}

class PortPageOnSwitchesTest : public testing_wizard_runs::PlugInOnSwitchesTest,
                               public ::testing::WithParamInterface<ModelCase> {
 protected:
  PortPageOnSwitchesTest()
      : PlugInOnSwitchesTest(testing_wizard_runs::PlugInUnderTest{
            .moduleFile = "Tessmar.so",
            .clsid = platform::com::MakeGuid("{8B76B537-A232-491C-AD04-8AA0CE71EF4B}"),
            .featureValueName = "TessmarExe",
            .model = GetParam().model,
            .pageCaption = "IP-MAC Binding Port Settings"}) {}
};

TEST_P(PortPageOnSwitchesTest, ShowsThePortsRefusesSecuredPortsAndSavesPortIni) {
  const ModelCase& c = GetParam();
  ASSERT_TRUE(StartSwitches({}));
  ui_.ExpectModal([&](ModalDriver& run) {
    // The console's device is chosen already: on through the survey mode and
    // binding table pages.
    ASSERT_TRUE(NextToPortPage(run));
    ASSERT_EQ(run.PageCaption(), "IP-MAC Binding Port Settings");
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortListId).size() == kPorts &&
             run.ListRows(kPortSecurityListId).size() == kPorts && run.Text(kFromPortId) == "1";
    }));
    EXPECT_EQ(run.ListRows(kPortListId), ShownRows(c));
    EXPECT_EQ(run.ComboEntries(kBindingStateId), c.stateEntries);
    EXPECT_EQ(run.IsEnabled(kZeroIpId), c.zeroIp);

    ASSERT_TRUE(run.PickCombo(kToPortId, "6"));
    ASSERT_TRUE(run.PickCombo(kBindingStateId, c.enabled));
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.ClickButton(kPortUpdateId));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{kRefusal});
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.PageCaption(), "Global Parameter Settings");
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_EQ(testing_support::ReadFile("port.ini"), PortIni(c));
  EXPECT_TRUE(first_->SetLog().empty());
}

// Shown again while its port reader still ran (held in mid-walk; its rows
// reach the page when the walk ends), the page lets that run finish and
// reads the port security table afresh: every port arrives once, and the
// refusal finds the enabled ports by their numbers.
TEST_P(PortPageOnSwitchesTest, RefusesSecuredPortsAfterAReturnWhileThePortReaderStillRan) {
  const ModelCase& c = GetParam();
  ASSERT_TRUE(StartSwitches({}));
  constexpr int kRowsBeforeTheHold = 3;
  // The port page walks the port column with the state column beside it.
  constexpr std::size_t kPortTableColumns = 2;
  const auto holding = std::make_shared<tests::HoldingTransport>(
      platform::snmp::CurrentTransport(), "1.3.6.1.4.1.171.12.23.3.2.1.1", kRowsBeforeTheHold,
      kPortTableColumns);
  const platform::snmp::ScopedTransport held(holding);
  ui_.ExpectModal([&](ModalDriver& run) {
    ASSERT_TRUE(NextToPortPage(run));
    ASSERT_TRUE(holding->WaitUntilHeld());
    ASSERT_TRUE(run.WaitUntil([&] { return run.ListRows(kPortSecurityListId).size() == kPorts; }));
    EXPECT_TRUE(run.ListRows(kPortListId).empty()) << "the port walk is still held";
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    holding->Open();
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortListId).size() == kPorts &&
             run.ListRows(kPortSecurityListId).size() == kPorts && run.Text(kFromPortId) == "1";
    }));
    EXPECT_EQ(run.ListRows(kPortListId), ShownRows(c)) << "every port once, in order";

    ASSERT_TRUE(run.PickCombo(kToPortId, "6"));
    ASSERT_TRUE(run.PickCombo(kBindingStateId, c.enabled));
    ui_.QueueAnswer(IDOK);
    ASSERT_TRUE(run.ClickButton(kPortUpdateId));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{kRefusal});
}

std::string Name(const ::testing::TestParamInfo<ModelCase>& info) {
  std::string name = info.param.model;
  std::erase(name, '-');
  return name;
}

INSTANTIATE_TEST_SUITE_P(ThreeAndTwoStates, PortPageOnSwitchesTest, ::testing::ValuesIn(kModels),
                         Name);

}  // namespace
}  // namespace tessmar
