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
#include <string>
#include <vector>

#include "features/traffic_segmentation/tests/krt4210_run.h"
#include "features/traffic_segmentation/traffic_apply.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "framework/feature_page/feature_apply_page.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace mervel {
namespace {

using platform::ui::qt::tests::DriveNextRun;
using platform::ui::qt::tests::FindWidget;
using platform::ui::qt::tests::ProcessUntil;
using platform::ui::qt::tests::SaveScreenshot;
using Rows = std::vector<std::vector<std::string>>;

using krt4210_run::kModel;
using krt4210_run::kRefusedRow;
using krt4210_run::SaveRecord;
using krt4210_run::WrittenRows;

constexpr const char* kSwitchModel = kModel;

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

}  // namespace
}  // namespace mervel
