// The Wentar wizard on the Qt front end, driven through real widget events
// against simulated switches: a new filter whose ports its map cannot hold
// is not added, and the box that says so and why shows its whole text,
// wrapped inside the box. Nothing is written to either switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <limits>
#include <string>
#include <vector>

#include "features/dhcp_screening/screening_apply.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace wentar {
namespace {

using platform::ui::qt::tests::DriveNextRun;
using platform::ui::qt::tests::FindControl;
using platform::ui::qt::tests::FindWidget;
using platform::ui::qt::tests::ProcessUntil;
using platform::ui::qt::tests::SaveScreenshot;
using platform::ui::qt::tests::TableRows;
using platform::ui::qt::tests::TypeKeys;
using Rows = std::vector<std::vector<std::string>>;

// The KRT4220 fixture: 52 ports and two filters.
constexpr const char* kModel = "KRT4220";
constexpr int kFixturePorts = 52;
constexpr const char* kNotAdded =
    "The filter was not added: a new filter's port map is written in 4 bytes, which hold ports up "
    "to 32 only.";

class ScreeningQtTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  ScreeningQtTest() : PlugInOnSwitchesTest("Wentar", kModel) {}

  platform::ui::qt::QtFrontEnd frontEnd_;
};

// The room `label` needs for its text, wrapped at its width.
QRect NeededRoom(const QLabel& label) {
  return label.fontMetrics().boundingRect(
      QRect(0, 0, label.width(), std::numeric_limits<int>::max() / 2), Qt::TextWordWrap,
      label.text());
}

TEST_F(ScreeningQtTest, ANewFilterItsMapCannotHoldIsNotAddedAndTheBoxSaysWhy) {
  ASSERT_TRUE(StartSwitches({}));
  std::string shownText;
  QRect label;
  QRect needed;
  QRect boxArea;
  Rows filtersBefore;
  Rows filtersAfter;
  DriveNextRun([&] {
    auto* devices = FindControl<QTableView>(framework::kDeviceListId);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZNEXT), Qt::LeftButton);
    auto* ports = FindControl<QTableView>(framework::kPortListId);
    auto* filters = FindControl<QTableView>(kFilterListId);
    ASSERT_NE(ports, nullptr);
    ASSERT_NE(filters, nullptr);
    ASSERT_TRUE(ProcessUntil([&] {
      return ports->model()->rowCount() == kFixturePorts && filters->model()->rowCount() == 2;
    })) << "the first switch's ports and filters";
    filtersBefore = TableRows(filters);

    auto* serverIp = FindWidget("field-0", FindControl<QWidget>(kServerIpId));
    ASSERT_NE(serverIp, nullptr);
    QTest::mouseClick(serverIp, Qt::LeftButton);
    TypeKeys("10.90.90.3");
    QTest::keyClicks(FindControl<QLineEdit>(kMacEditId), "00A0C9010203");
    QTest::keyClicks(FindControl<QLineEdit>(kFilterPortsEditId), "1,40");
    platform::ui::qt::tests::WhenModalShows("message-box", [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shownText = box->text().toStdString();
      if (const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label = text->geometry();
        needed = NeededRoom(*text);
      }
      boxArea = box->rect();
      EXPECT_TRUE(SaveScreenshot(*box, "wentar", "message-filter-not-added"));
      box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(FindControl<QPushButton>(kAddFilterButtonId), Qt::LeftButton);
    filtersAfter = TableRows(filters);
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZFINISH), Qt::LeftButton);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;

  EXPECT_EQ(shownText, kNotAdded);
  ASSERT_FALSE(label.isEmpty()) << "the box's text label";
  EXPECT_LE(needed.width(), label.width()) << "no word wider than the box";
  EXPECT_LE(needed.height(), label.height()) << "every wrapped line shown";
  EXPECT_TRUE(boxArea.contains(label)) << "the text inside the box";
  EXPECT_EQ(filtersAfter, filtersBefore) << "nothing added";
  EXPECT_TRUE(first_->SetLog().empty());
  EXPECT_TRUE(second_->SetLog().empty());
}

}  // namespace
}  // namespace wentar
