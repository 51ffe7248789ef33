// The Mervel wizard on the Qt front end, driven through real widget events
// against simulated switches:
// - the same choices as the scripted end-to-end test (check the second
//   switch, Next, source ports 3 to 6, forwarding ports "1-4,28", Update,
//   Apply to switch) give the same SETs on both switches and the same status
//   texts, read from the widgets;
// - the keyboard alone runs it (Tab, the arrows, the space bar, Enter, Escape);
// - a switch that does not answer leaves the page empty and quiet.
// No window shows but the wizard and its message boxes.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <string>
#include <vector>

#include "features/traffic_segmentation/tests/krt4210_run.h"
#include "features/traffic_segmentation/traffic_apply.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "framework/feature_page/feature_apply_page.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/snmp/transport.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/ui/qt/window_view.h"
#include "testing/switches/simulated_switch.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace mervel {
namespace {

using platform::ui::qt::tests::DriveNextRun;
using platform::ui::qt::tests::FindControl;
using platform::ui::qt::tests::MessageBoxWatch;
using platform::ui::qt::tests::ProcessUntil;
using platform::ui::qt::tests::SaveScreenshot;
using platform::ui::qt::tests::ShownChecks;
using platform::ui::qt::tests::TableRows;
using Rows = std::vector<std::vector<std::string>>;

using krt4210_run::kModel;
using krt4210_run::kRefusedRow;
using krt4210_run::SaveRecord;
using krt4210_run::WrittenRows;

constexpr const char* kSwitchModel = kModel;

// The windows on screen: the wizard, and a message box while one is up;
// never a window the wizard did not open.
void ExpectOnlyTheWizardShows() {
  QStringList shown;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible())
      shown << window->objectName();
  }
  EXPECT_EQ(shown, QStringList{"sheet"});
}

// A click on the check box of a row of the device list.
void ClickCheckBox(QTableView* table, int row) {
  const QRect cell = table->visualRect(table->model()->index(row, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    QPoint(cell.left() + 6, cell.center().y()));
}

// The person types `text` over what the port entry shows (once the table is
// read, the forwarding ports of source port 1): Ctrl+A selects it all, the
// keys replace it.
void TypeOver(QLineEdit* entry, const char* text) {
  QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(entry, text);
}

// The shared end-to-end fixture, with the Qt front end over its scripted one
// for the test's life.
class TrafficQtTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  TrafficQtTest() : PlugInOnSwitchesTest("Mervel", kSwitchModel) {}

  platform::ui::qt::QtFrontEnd frontEnd_;
};

TEST_F(TrafficQtTest, ClickingThroughTheWizardWritesBothSwitchesAsTheScriptedRunDoes) {
  ASSERT_TRUE(StartSwitches({kRefusedRow}));

  Rows status;
  int progress = -1;
  DriveNextRun([&] {
    auto* devices = FindControl<QTableView>(framework::kDeviceListId);
    ASSERT_NE(devices, nullptr);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    const QRect secondRow = devices->visualRect(devices->model()->index(1, 0));
    QTest::mouseClick(devices->viewport(), Qt::LeftButton, {},
                      QPoint(secondRow.left() + 6, secondRow.center().y()));
    for (int row = 0; row < 2; ++row)
      EXPECT_EQ(devices->model()->data(devices->model()->index(row, 0), Qt::CheckStateRole),
                Qt::Checked);
    EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), "mervel", "wizard-device-page"));
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZNEXT), Qt::LeftButton);

    auto* ports = FindControl<QTableView>(framework::kPortListId);
    auto* from = FindControl<QComboBox>(kFromPortId);
    auto* to = FindControl<QComboBox>(kToPortId);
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
    TypeOver(FindControl<QLineEdit>(kPortEditId), "1-4,28");
    QTest::mouseClick(FindControl<QPushButton>(framework::kUpdateButtonId), Qt::LeftButton);
    QTest::mouseClick(FindControl<QPushButton>(framework::kApplyButtonId), Qt::LeftButton);
    status = TableRows(FindControl<QTableView>(kStatusListId));
    progress = FindControl<QProgressBar>(framework::kProgressBarId)->value();
    EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), "mervel", "wizard-applied"));
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZFINISH), Qt::LeftButton);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;

  EXPECT_EQ(status, (Rows{{kFirstIp, kSwitchModel, "Succeed"}, {kSecondIp, kSwitchModel, "Fail"}}));
  EXPECT_EQ(progress, 100);
  const std::vector<testing_switches::SetRecord> rows = WrittenRows();
  std::vector<testing_switches::SetRecord> saved = rows;
  saved.push_back(SaveRecord());
  EXPECT_EQ(first_->SetLog(), saved) << "every row in order, then the save request";
  EXPECT_EQ(second_->SetLog(), rows) << "every row, and no save request";
}

// Tab into the device list, Down to the second switch, the space bar checks
// it, Enter is Next; on the feature page Enter on the focused Update button
// updates, Enter in the port entry is Finish (the wizard's default there),
// which writes nothing. Escape cancels on either page.
TEST_F(TrafficQtTest, TheKeyboardAloneRunsTheWizard) {
  ASSERT_TRUE(StartSwitches({}));
  Rows ports;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    auto* devices = FindControl<QTableView>(framework::kDeviceListId);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    EXPECT_EQ(ShownChecks(devices), (std::vector<bool>{true, false})) << "the console's device";
    ExpectOnlyTheWizardShows();

    auto* tree = FindControl<QTreeWidget>(framework::kMapTreeId);
    tree->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tree, Qt::Key_Tab);
    ASSERT_TRUE(devices->hasFocus());
    QTest::keyClick(devices, Qt::Key_Down);
    QTest::keyClick(devices, Qt::Key_Space);
    EXPECT_EQ(ShownChecks(devices), (std::vector<bool>{true, true})) << "the row with the frame";
    EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), "mervel",
                               "wizard-device-page-keyboard"));
    EXPECT_TRUE(FindControl<QPushButton>(ID_WIZNEXT)->isDefault());
    QTest::keyClick(devices, Qt::Key_Return);

    auto* portList = FindControl<QTableView>(framework::kPortListId);
    ASSERT_NE(portList, nullptr) << "Next";
    auto* from = FindControl<QComboBox>(kFromPortId);
    ASSERT_TRUE(
        ProcessUntil([&] { return portList->model()->rowCount() == 28 && from->count() == 28; }));
    EXPECT_EQ(TableRows(FindControl<QTableView>(kStatusListId)).size(), 2u);
    auto* entry = FindControl<QLineEdit>(kPortEditId);
    TypeOver(entry, "1-4");
    auto* update = FindControl<QPushButton>(framework::kUpdateButtonId);
    update->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(update->isDefault()) << "the focused push button";
    QTest::keyClick(update, Qt::Key_Return);
    ports = TableRows(portList);
    ExpectOnlyTheWizardShows();
    entry->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(FindControl<QPushButton>(ID_WIZFINISH)->isDefault());
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(frontEnd_.TopWindow()->RunEnded()) << "Finish";
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  ASSERT_EQ(ports.size(), 28u);
  EXPECT_EQ(ports[0], (std::vector<std::string>{"1", "1-4"})) << "Update, on source port 1";
  EXPECT_TRUE(first_->SetLog().empty()) << "Finish writes nothing";

  for (const bool onFeaturePage : {false, true}) {
    SCOPED_TRACE(onFeaturePage ? "feature page" : "device page");
    DriveNextRun([&] {
      ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
      if (onFeaturePage)
        QTest::mouseClick(FindControl<QPushButton>(ID_WIZNEXT), Qt::LeftButton);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, Qt::Key_Escape);
      EXPECT_TRUE(frontEnd_.TopWindow()->RunEnded()) << "Cancel";
    });
    EXPECT_EQ(RunCommand(), E_NOTIMPL);
  }
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;
}

// The first visit reads the first switch and the user types ports; the
// second visit reads a switch that never answers. Meanwhile, and after the
// read gives up, the page shows nothing of the first switch (no rows, no
// port numbers to choose, nor the ports typed for it in the entry) and no
// message but the one Apply gives while the read waits: nothing is written
// then. Then the page works again.
TEST_F(TrafficQtTest, ASwitchThatDoesNotAnswerLeavesThePageEmptyAndQuiet) {
  const std::uint16_t port = testing_switches::FreeSwitchPort({kFirstIp, kSecondIp});
  ASSERT_NE(port, 0);
  platform::snmp::SetAgentPort(port);
  first_.emplace(kFirstIp, port, FixturePath());
  ASSERT_TRUE(first_->ok()) << first_->error();
  const testing_switches::SilentAgent silent(kSecondIp, port);
  ASSERT_TRUE(silent.ok());
  // Each request waits a short while for its answer (long enough for the
  // steps below to run while the read still waits).
  const platform::snmp::ScopedAccessOptions shortWait({.timeout = std::chrono::seconds(1)});
  const MessageBoxWatch boxes("mervel", "message-apply-while-reading");

  DriveNextRun([&] {
    auto* devices = FindControl<QTableView>(framework::kDeviceListId);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZNEXT), Qt::LeftButton);
    auto* portList = FindControl<QTableView>(framework::kPortListId);
    auto* from = FindControl<QComboBox>(kFromPortId);
    ASSERT_TRUE(
        ProcessUntil([&] { return portList->model()->rowCount() == 28 && from->count() == 28; }));
    TypeOver(FindControl<QLineEdit>(kPortEditId), "25-28");

    QTest::mouseClick(FindControl<QPushButton>(ID_WIZBACK), Qt::LeftButton);
    ClickCheckBox(devices, 0);
    ClickCheckBox(devices, 1);
    ASSERT_EQ(ShownChecks(devices), (std::vector<bool>{false, true}));
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZNEXT), Qt::LeftButton);
    EXPECT_EQ(TableRows(FindControl<QTableView>(kStatusListId)),
              (Rows{{kSecondIp, kSwitchModel, ""}}));
    ASSERT_TRUE(silent.WaitForReceived(1, std::chrono::seconds(10)));
    EXPECT_EQ(portList->model()->rowCount(), 0);
    EXPECT_EQ(from->count(), 0);
    EXPECT_TRUE(
        SaveScreenshot(*QApplication::activeModalWidget(), "mervel", "wizard-silent-switch"));
    QTest::mouseClick(FindControl<QPushButton>(framework::kApplyButtonId), Qt::LeftButton);
    EXPECT_EQ(TableRows(FindControl<QTableView>(kStatusListId)),
              (Rows{{kSecondIp, kSwitchModel, ""}}));
    EXPECT_EQ(silent.ReceivedCount(), 1) << "the read alone";
    // Once the read has given up, the page says nothing could be read.
    EXPECT_TRUE(ProcessUntil([&] { return boxes.Texts().size() == 2; }));
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{
                  "The switch is still being read: nothing was written. Apply again when the "
                  "reading has ended.",
                  "Nothing could be read from the switch: it did not answer, or its answers could "
                  "not be used."}));
    EXPECT_EQ(portList->model()->rowCount(), 0);
    EXPECT_EQ(from->count(), 0);
    EXPECT_EQ(FindControl<QLineEdit>(kPortEditId)->text(), "");
    ExpectOnlyTheWizardShows();

    QTest::mouseClick(FindControl<QPushButton>(ID_WIZBACK), Qt::LeftButton);
    ClickCheckBox(devices, 1);
    ClickCheckBox(devices, 0);
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZNEXT), Qt::LeftButton);
    EXPECT_TRUE(ProcessUntil([&] {
      return portList->model()->rowCount() == 28 && from->count() == 28;
    })) << "the first switch read again";
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZFINISH), Qt::LeftButton);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;
}

// Update and ALL pressed while the table is still read change nothing and
// say so, and the entry waits for the read; once it gives up, the page says
// nothing could be read.
TEST_F(TrafficQtTest, UpdateAndAllWaitForTheRead) {
  const std::uint16_t port = testing_switches::FreeSwitchPort({kFirstIp});
  ASSERT_NE(port, 0);
  platform::snmp::SetAgentPort(port);
  const testing_switches::SilentAgent silent(kFirstIp, port);
  ASSERT_TRUE(silent.ok());
  // Long enough for the steps below to run while the read still waits, also
  // on a loaded machine.
  const platform::snmp::ScopedAccessOptions shortWait({.timeout = std::chrono::seconds(6)});
  const MessageBoxWatch boxes("mervel", "message-update-while-reading");
  const std::string waits =
      "The switch is still being read: nothing was changed. Try again when the reading has ended.";

  DriveNextRun([&] {
    auto* devices = FindControl<QTableView>(framework::kDeviceListId);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZNEXT), Qt::LeftButton);
    ASSERT_TRUE(silent.WaitForReceived(1, std::chrono::seconds(10)));
    EXPECT_FALSE(FindControl<QLineEdit>(kPortEditId)->isEnabled()) << "the entry waits";
    QTest::mouseClick(FindControl<QPushButton>(framework::kUpdateButtonId), Qt::LeftButton);
    EXPECT_TRUE(ProcessUntil([&] { return boxes.Texts().size() == 1; }));
    QTest::mouseClick(FindControl<QPushButton>(kAllPortsButtonId), Qt::LeftButton);
    EXPECT_TRUE(ProcessUntil([&] { return boxes.Texts().size() == 3; }, std::chrono::seconds(20)));
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{waits, waits,
                                        "Nothing could be read from the switch: it did not "
                                        "answer, or its answers could not be used."}));
    EXPECT_EQ(FindControl<QPushButton>(kAllPortsButtonId)->text(), "ALL");
    EXPECT_TRUE(FindControl<QLineEdit>(kPortEditId)->isEnabled()) << "the read has ended";
    ExpectOnlyTheWizardShows();
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZFINISH), Qt::LeftButton);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;
}

}  // namespace
}  // namespace mervel
