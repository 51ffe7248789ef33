// The Mervel wizard on the Qt front end, driven through real widget events
// against two simulated switches: the same choices as the scripted end-to-end
// test (check the second switch, Next, source ports 3 to 6, forwarding ports
// "1-4,28", Update, Apply to switch) give the same SETs on both switches and
// the same status texts, read from the widgets.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "console/host/plugin_catalog.h"
#include "console/services/console_services.h"
#include "features/traffic_segmentation/traffic_apply.h"
#include "features/traffic_segmentation/traffic_models.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "framework/feature_page/feature_apply_page.h"
#include "platform/com/guid.h"
#include "platform/registry/registry.h"
#include "platform/snmp/fixture_file.h"
#include "platform/snmp/transport.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/xml/dom.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/simulated_switch.h"

namespace mervel {
namespace {

using platform::ui::qt::testing::DriveNextRun;
using platform::ui::qt::testing::FindWidget;
using platform::ui::qt::testing::ProcessUntil;
using platform::ui::qt::testing::SaveScreenshot;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kSwitchModel = "KRT4210";
const std::vector<std::string> kAddresses = {"127.0.0.63", "127.0.0.64"};
constexpr LONG kLab = 2;
const CLSID kMervelClass = platform::com::MakeGuid("{57304FB0-D14C-41D1-8D13-122D404685C5}");

template <class T>
T* Widget(int id) {
  return qobject_cast<T*>(FindWidget("ctl-" + std::to_string(id)));
}

Rows TableRows(QTableView* table) {
  Rows rows;
  const QAbstractItemModel& model = *table->model();
  for (int r = 0; r < model.rowCount(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < model.columnCount(); ++c)
      row.push_back(model.data(model.index(r, c)).toString().toStdString());
  }
  return rows;
}

std::string DeviceList() {
  std::string list = "<DEVICELIST>";
  for (std::size_t i = 0; i < kAddresses.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    list += "<DEVICEINFO><ID>" + id + "</ID><NAME>qt-" + id + "</NAME><TYPE>" + kSwitchModel +
            "</TYPE><IP>" + kAddresses[i] +
            "</IP><GETCOMM>public</GETCOMM><SETCOMM>private</SETCOMM></DEVICEINFO>";
  }
  return list + "</DEVICELIST>";
}

class TrafficQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::registry::SetSettingsDirectory(settings_.Path());
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
    const std::string key = std::string("Software\\Ambrel\\Function\\DeviceType\\") + kSwitchModel;
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    const std::string value = kSwitchModel;
    ASSERT_EQ(RegSetValueExA(handle, "TRAFFICExe", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(handle);
    console::ConsoleData data;
    data.mapXml =
        "<Operation><PXS><Root ID=\"0\"><Domain ID=\"1\" Name=\"Campus\" Type=\"3\">"
        "<Submap ID=\"2\" Name=\"Lab\" Type=\"3\"/></Domain></Root></PXS></Operation>";
    data.deviceLists[kLab] = DeviceList();
    data.selectedDeviceIp = kAddresses[0];
    console_.emplace(std::move(data));
    ASSERT_EQ(console::RegisterPlugInModule(std::string(ORVEX_PLUGIN_DIR) + "/Mervel.so"), S_OK);
  }
  void TearDown() override {
    platform::snmp::SetAgentPort(0);
    console_.reset();
    (void)platform::xml::RevokeDomClass();
    platform::registry::SetSettingsDirectory("");
  }

  testing_support::TempDir settings_;
  testing_support::TempDir workDir_;
  testing_support::CurrentDirectory inWorkDir_{workDir_.Path()};
  std::optional<console::ConsoleServicesHost> console_;
  platform::ui::qt::QtFrontEnd frontEnd_;
};

TEST_F(TrafficQtTest, ClickingThroughTheWizardWritesBothSwitchesAsTheScriptedRunDoes) {
  const TrafficModel& model = *FindTrafficModel(kSwitchModel);
  const std::string forwarding(model.forwardingPortsColumn);
  const std::uint16_t port = testing_switches::FreeSwitchPort(kAddresses);
  ASSERT_NE(port, 0);
  platform::snmp::SetAgentPort(port);
  const std::string fixture = testing_switches::FixturePath(kSwitchModel);
  const testing_switches::SimulatedSwitch first(kAddresses[0], port, fixture);
  const testing_switches::SimulatedSwitch second(kAddresses[1], port, fixture,
                                                 {.refusedOids = {forwarding + ".5"}});
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();

  const auto loaded = platform::snmp::LoadFixtureFile(fixture);
  ASSERT_TRUE(loaded.error.empty()) << loaded.error;
  std::vector<std::string> bitmaps;
  const auto column = platform::snmp::ParseOid(forwarding).value();
  for (const auto& object : loaded.objects) {
    if (platform::snmp::IsBelow(object.oid, column))
      bitmaps.push_back(framework::BytesToHex(object.value.bytes));
  }
  ASSERT_EQ(bitmaps.size(), 28u);

  Rows status;
  int progress = -1;
  DriveNextRun([&] {
    auto* devices = Widget<QTableView>(framework::kDeviceListId);
    ASSERT_NE(devices, nullptr);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    const QRect secondRow = devices->visualRect(devices->model()->index(1, 0));
    QTest::mouseClick(devices->viewport(), Qt::LeftButton, {},
                      QPoint(secondRow.left() + 6, secondRow.center().y()));
    for (int row = 0; row < 2; ++row)
      EXPECT_EQ(devices->model()->data(devices->model()->index(row, 0), Qt::CheckStateRole),
                Qt::Checked);
    EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), "mervel", "wizard-device-page"));
    QTest::mouseClick(Widget<QPushButton>(ID_WIZNEXT), Qt::LeftButton);

    auto* ports = Widget<QTableView>(framework::kPortListId);
    auto* from = Widget<QComboBox>(kFromPortId);
    auto* to = Widget<QComboBox>(kToPortId);
    ASSERT_NE(ports, nullptr);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    ASSERT_TRUE(ProcessUntil([&] {
      return ports->model()->rowCount() == 28 && from->count() == 28 && to->count() == 28;
    })) << "the first switch's table";
    QTest::keyClicks(from, "3");
    QTest::keyClicks(to, "6");
    EXPECT_EQ(from->currentText(), "3");
    EXPECT_EQ(to->currentText(), "6");
    QTest::keyClicks(Widget<QLineEdit>(kPortEditId), "1-4,28");
    QTest::mouseClick(Widget<QPushButton>(framework::kUpdateButtonId), Qt::LeftButton);
    QTest::mouseClick(Widget<QPushButton>(framework::kApplyButtonId), Qt::LeftButton);
    status = TableRows(Widget<QTableView>(kStatusListId));
    progress = Widget<QProgressBar>(framework::kProgressBarId)->value();
    EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), "mervel", "wizard-applied"));
    QTest::mouseClick(Widget<QPushButton>(ID_WIZFINISH), Qt::LeftButton);
  });
  EXPECT_EQ(console::RunCommand(kMervelClass, kLab), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;

  EXPECT_EQ(status, (Rows{{kAddresses[0], kSwitchModel, "Succeed"},
                          {kAddresses[1], kSwitchModel, "Fail"}}));
  EXPECT_EQ(progress, 100);
  std::vector<testing_switches::SetRecord> rows;
  for (std::size_t row = 0; row < bitmaps.size(); ++row) {
    const bool edited = row >= 2 && row <= 5;
    rows.push_back({forwarding + "." + std::to_string(row + 1), "OCTET STRING",
                    edited ? "F0000010" : bitmaps[row]});
  }
  std::vector<testing_switches::SetRecord> saved = rows;
  saved.push_back({std::string(model.saveOid), "INTEGER", std::string(model.saveValue)});
  EXPECT_EQ(first.SetLog(), saved) << "every row in order, then the save request";
  EXPECT_EQ(second.SetLog(), rows) << "every row, and no save request";
}

}  // namespace
}  // namespace mervel
