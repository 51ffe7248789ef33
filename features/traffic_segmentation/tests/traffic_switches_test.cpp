// The Mervel plug-in end to end: the console runs its command, the user picks
// two simulated switches of one model on the device page, edits a range of
// source ports on the traffic segmentation page and applies; the switches'
// agents (real snmpd) log what they received. The second switch refuses one
// forwarding-port object.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/host/plugin_catalog.h"
#include "console/services/console_services.h"
#include "features/traffic_segmentation/port_map_reader.h"
#include "features/traffic_segmentation/traffic_apply.h"
#include "features/traffic_segmentation/traffic_models.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "platform/com/guid.h"
#include "platform/registry/registry.h"
#include "platform/snmp/fixture_file.h"
#include "platform/snmp/transport.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted/scripted_front_end.h"
#include "platform/xml/dom.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/simulated_switch.h"

namespace mervel {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kModel = "KRT4210";
constexpr const char* kFirstIp = "127.0.0.61";
constexpr const char* kSecondIp = "127.0.0.62";
constexpr LONG kSubmap = 2;
const CLSID kMervel = platform::com::MakeGuid("{57304FB0-D14C-41D1-8D13-122D404685C5}");

constexpr int kDeviceList = framework::kDeviceListId;
constexpr int kPortList = framework::kPortListId;

std::string Device(int id, const std::string& ip) {
  const std::string n = std::to_string(id);
  return "<DEVICEINFO><ID>" + n + "</ID><NAME>sw-" + n + "</NAME><TYPE>" + kModel + "</TYPE><IP>" +
         ip + "</IP><GETCOMM>public</GETCOMM><SETCOMM>private</SETCOMM></DEVICEINFO>";
}

// The port list the page should show for the model's fixture: one row per
// source port, as the 8-byte reader converts the bitmaps.
Rows FixtureRows(const TrafficModel& model, std::vector<std::string>& bitmaps) {
  const auto fixture = platform::snmp::LoadFixtureFile(testing_switches::FixturePath(kModel));
  EXPECT_TRUE(fixture.error.empty()) << fixture.error;
  Rows rows;
  const auto column = platform::snmp::ParseOid(model.forwardingPortsColumn).value();
  for (const auto& object : fixture.objects) {
    if (!platform::snmp::IsBelow(object.oid, column))
      continue;
    const std::string port = std::to_string(object.oid.back());
    const PortMapRow row = PortMapRowOf8({port, object.value.bytes}, model.wide);
    rows.push_back({row.sourcePort, row.forwardingPorts});
    bitmaps.push_back(framework::BytesToHex(object.value.bytes));
  }
  return rows;
}

class TrafficSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::registry::SetSettingsDirectory(settings_.Path());
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
    OfferModel();
    console::ConsoleData data;
    data.mapXml =
        "<Operation><PXS><Root ID=\"0\"><Domain ID=\"1\" Name=\"Campus\" Type=\"3\">"
        "<Submap ID=\"2\" Name=\"Lab\" Type=\"3\"/></Domain></Root></PXS></Operation>";
    data.deviceLists[kSubmap] =
        "<DEVICELIST>" + Device(61, kFirstIp) + Device(62, kSecondIp) + "</DEVICELIST>";
    data.selectedDeviceIp = kFirstIp;
    console_.emplace(std::move(data));
    ASSERT_TRUE(console_->Registered());
    ASSERT_EQ(console::RegisterPlugInModule(std::string(ORVEX_PLUGIN_DIR) + "/Mervel.so"), S_OK);
  }
  void TearDown() override {
    platform::snmp::SetAgentPort(0);
    console_.reset();
    (void)platform::xml::RevokeDomClass();
    platform::registry::SetSettingsDirectory("");
  }

  void OfferModel() {
    HKEY key = nullptr;
    const std::string path = std::string("Software\\Ambrel\\Function\\DeviceType\\") + kModel;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "TRAFFICExe", 0, REG_SZ, reinterpret_cast<const BYTE*>(kModel),
                             static_cast<DWORD>(std::string(kModel).size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  testing_support::TempDir settings_;
  testing_support::TempDir workDir_;
  testing_support::CurrentDirectory inWorkDir_{workDir_.Path()};
  std::optional<console::ConsoleServicesHost> console_;
  platform::ui::ScriptedFrontEnd ui_;
};

TEST_F(TrafficSwitchesTest, AppliesEditedRowsToEverySwitchAndSavesOnlyTheOneThatTookThemAll) {
  const TrafficModel& model = *FindTrafficModel(kModel);
  std::vector<std::string> fixtureBitmaps;
  const Rows fixtureRows = FixtureRows(model, fixtureBitmaps);
  ASSERT_EQ(fixtureRows.size(), 28u);
  const std::string forwarding(model.forwardingPortsColumn);
  const std::string refused = forwarding + ".5";

  const std::uint16_t port = testing_switches::FreeSwitchPort({kFirstIp, kSecondIp});
  ASSERT_NE(port, 0);
  platform::snmp::SetAgentPort(port);
  const testing_switches::SimulatedSwitch first(kFirstIp, port,
                                                testing_switches::FixturePath(kModel));
  const testing_switches::SimulatedSwitch second(
      kSecondIp, port, testing_switches::FixturePath(kModel), {.refusedOids = {refused}});
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();

  ui_.ExpectModal([&](ModalDriver& run) {
    ASSERT_EQ(run.ListRows(kDeviceList).size(), 2u);
    ASSERT_TRUE(run.ClickListCheckBox(kDeviceList, 1));
    ASSERT_EQ(run.ListChecks(kDeviceList), (std::vector<bool>{true, true}));
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.PageCaption(), "Traffic Segmentation");
    ASSERT_TRUE(run.WaitUntil([&] {
      return run.ListRows(kPortList).size() == fixtureRows.size() &&
             run.ComboEntries(kFromPortId).size() == fixtureRows.size();
    }));
    EXPECT_EQ(run.ListRows(kPortList), fixtureRows) << "the first switch's table";

    ASSERT_TRUE(run.PickCombo(kFromPortId, "3"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "6"));
    ASSERT_TRUE(run.TypeText(kPortEditId, "1-4,28"));
    ASSERT_TRUE(run.ClickButton(framework::kUpdateButtonId));
    ASSERT_TRUE(run.ClickButton(framework::kApplyButtonId));
    EXPECT_EQ(run.ListRows(kStatusListId),
              (Rows{{kFirstIp, kModel, "Succeed"}, {kSecondIp, kModel, "Fail"}}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(framework::kProgressBarId)->GetPos(), 100);
    EXPECT_TRUE(run.PressFinish());
  });
  EXPECT_EQ(console::RunCommand(kMervel, kSubmap), E_NOTIMPL);
  for (const std::string& error : ui_.Errors())
    ADD_FAILURE() << error;
  EXPECT_TRUE(ui_.MessageBoxes().empty());

  std::vector<testing_switches::SetRecord> rows;
  for (std::size_t row = 0; row < fixtureRows.size(); ++row) {
    const bool edited = row >= 2 && row <= 5;
    rows.push_back({forwarding + "." + std::to_string(row + 1), "OCTET STRING",
                    edited ? "F0000010" : fixtureBitmaps[row]});
  }
  std::vector<testing_switches::SetRecord> saved = rows;
  saved.push_back({std::string(model.saveOid), "INTEGER", std::string(model.saveValue)});
  EXPECT_EQ(first.SetLog(), saved) << "every row in order, then the save request";
  EXPECT_EQ(second.SetLog(), rows) << "every row, and no save request";
}

}  // namespace
}  // namespace mervel
