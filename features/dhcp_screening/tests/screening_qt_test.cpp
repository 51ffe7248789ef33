// The Wentar wizard on the Qt front end, driven through real widget events
// against simulated switches: a new filter whose ports its map cannot hold
// is not added, and the box that says so and why shows its whole text,
// wrapped inside the box; nothing is written to either switch. The box
// after an Apply that withheld a filter from a switch and did not send it
// a deletion shows both parts whole, inside the box.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "features/dhcp_screening/screening_apply.h"
#include "features/dhcp_screening/screening_models.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "framework/feature_page/feature_apply_page.h"
#include "framework/feature_page/model_table.h"
#include "framework/switch_access/save_requests.h"
#include "framework/switch_access/switch_io.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/ui/qt/tests/shown_message_box.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace wentar {
namespace {

using platform::ui::qt::tests::DriveNextRun;
using platform::ui::qt::tests::ExpectWholeTextInside;
using platform::ui::qt::tests::FindControl;
using platform::ui::qt::tests::FindWidget;
using platform::ui::qt::tests::ProcessUntil;
using platform::ui::qt::tests::ShownMessageBox;
using platform::ui::qt::tests::TableRows;
using platform::ui::qt::tests::TypeKeys;
using platform::ui::qt::tests::WhenMessageBoxShows;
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

TEST_F(ScreeningQtTest, ANewFilterItsMapCannotHoldIsNotAddedAndTheBoxSaysWhy) {
  ASSERT_TRUE(StartSwitches({}));
  ShownMessageBox shown;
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
    WhenMessageBoxShows(shown, "wentar", "message-filter-not-added");
    QTest::mouseClick(FindControl<QPushButton>(kAddFilterButtonId), Qt::LeftButton);
    filtersAfter = TableRows(filters);
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZFINISH), Qt::LeftButton);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;

  EXPECT_EQ(shown.text, kNotAdded);
  ExpectWholeTextInside(shown);
  EXPECT_EQ(filtersAfter, filtersBefore) << "nothing added";
  EXPECT_TRUE(first_->SetLog().empty());
  EXPECT_TRUE(second_->SetLog().empty());
}

// The person types `text` over what a line edit shows.
void TypeOver(QLineEdit* edit, const char* text) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

// Clicks row `row` of a list's table.
void ClickRow(QTableView* table, int row) {
  const QRect cell = table->visualRect(table->model()->index(row, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    QPoint(cell.left() + 6, cell.center().y()));
}

// Two filters the person adds, of server 10.90.90.3: F1 on ports 1-2, F2 on
// ports 1-2 and 25. The second switch holds its own of both before the
// wizard runs: F1 as the page makes it, F2 in a map of 3 bytes.
constexpr const char* kF1Index = "10.90.90.3.0.160.201.1.2.4";
constexpr const char* kF2Index = "10.90.90.3.0.160.201.1.2.5";

std::string FilterOid(std::string_view column, const char* index) {
  return std::string(column) + "." + index;
}
// The model's OIDs; the test's model is a row of the table with them.
const ScreeningOids& Oids() {
  const ScreeningModel* model = framework::FindModelWithOids(ScreeningModels(), kModel);
  if (model == nullptr)
    std::abort();
  return *model->oids;
}
std::string MapOf(const char* index) {
  return FilterOid(Oids().filterPortMapColumn, index);
}
std::string StatusOf(const char* index) {
  return FilterOid(Oids().filterRowStatusColumn, index);
}

// The map and status of F1 and F2 on the switch at `ip`, read again ("-"
// for both where it holds no such row: a GET of a missing row's cells
// answers their defaults, status 0).
std::vector<std::string> FiltersHeld(const char* ip) {
  using platform::snmp::ValueKind;
  constexpr ValueKind kKinds[] = {ValueKind::kOctetString, ValueKind::kInteger};
  std::vector<std::string> held;
  for (const char* index : {kF1Index, kF2Index}) {
    const std::array<std::string, 2> oids = {MapOf(index), StatusOf(index)};
    const framework::GetAnswer answer = framework::GetValues(ip, "public", oids, kKinds);
    const bool holds = answer.state == framework::GetAnswer::State::kValues &&
                       answer.values.IsRead(0) && answer.values.IsRead(1) &&
                       answer.values[1] != "0";
    held.push_back(holds ? framework::BytesToHex(answer.values[0]) : "-");
    held.push_back(holds ? answer.values[1] : "-");
  }
  return held;
}

// The SETs of the filter table a switch received, and its saves.
std::vector<testing_switches::SetRecord> FilterSets(
    const testing_switches::SimulatedSwitch& target) {
  const std::string_view status = Oids().filterRowStatusColumn;
  const std::string_view entry = status.substr(0, status.rfind('.') + 1);
  std::vector<testing_switches::SetRecord> sets;
  for (const testing_switches::SetRecord& set : target.SetLog()) {
    if (set.oid.starts_with(entry) || set.oid == framework::kSaveStandard.oid)
      sets.push_back(set);
  }
  return sets;
}

TEST_F(ScreeningQtTest, TheBoxAfterAnApplyNamesAFilterWithheldAndADeletionNotSent) {
  ASSERT_TRUE(StartSwitches({}));
  framework::SwitchWriter setup(kSecondIp, "private");
  ASSERT_TRUE(setup.Send(
      {framework::OctetsBinding(MapOf(kF1Index), std::array<std::uint8_t, 4>{0xC0, 0, 0, 0}),
       framework::IntegerBinding(StatusOf(kF1Index), "4")}));
  ASSERT_TRUE(setup.Send(
      {framework::OctetsBinding(MapOf(kF2Index), std::array<std::uint8_t, 3>{0xFF, 0, 0}),
       framework::IntegerBinding(StatusOf(kF2Index), "4")}));
  const std::vector<testing_switches::SetRecord> setUp = FilterSets(*second_);
  ShownMessageBox firstBox;
  ShownMessageBox secondBox;
  Rows firstStatus;
  Rows secondStatus;
  DriveNextRun([&] {
    auto* devices = FindControl<QTableView>(framework::kDeviceListId);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    ClickRow(devices, 1);
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZNEXT), Qt::LeftButton);
    auto* filters = FindControl<QTableView>(kFilterListId);
    ASSERT_NE(filters, nullptr);
    ASSERT_TRUE(ProcessUntil([&] {
      return filters->model()->rowCount() == 2 &&
             FindControl<QTableView>(framework::kPortListId)->model()->rowCount() == kFixturePorts;
    }));
    QTest::mouseClick(FindWidget("field-0", FindControl<QWidget>(kServerIpId)), Qt::LeftButton);
    TypeKeys("10.90.90.3");
    TypeOver(FindControl<QLineEdit>(kMacEditId), "00A0C9010204");
    TypeOver(FindControl<QLineEdit>(kFilterPortsEditId), "1-2");
    QTest::mouseClick(FindControl<QPushButton>(kAddFilterButtonId), Qt::LeftButton);
    TypeOver(FindControl<QLineEdit>(kMacEditId), "00A0C9010205");
    TypeOver(FindControl<QLineEdit>(kFilterPortsEditId), "1-2,25");
    QTest::mouseClick(FindControl<QPushButton>(kAddFilterButtonId), Qt::LeftButton);
    ASSERT_EQ(filters->model()->rowCount(), 4);

    // The second switch holds F1 alike (nothing sent) and F2 in 3 bytes.
    WhenMessageBoxShows(firstBox, "wentar", "message-filter-withheld");
    QTest::mouseClick(FindControl<QPushButton>(framework::kApplyButtonId), Qt::LeftButton);
    firstStatus = TableRows(FindControl<QTableView>(kStatusListId));

    // F1 went to the first switch alone: so does its deletion.
    ClickRow(filters, 2);
    QTest::mouseClick(FindControl<QPushButton>(kDeleteFilterButtonId), Qt::LeftButton);
    ASSERT_EQ(filters->model()->rowCount(), 3);
    WhenMessageBoxShows(secondBox, "wentar", "message-filters-not-written");
    QTest::mouseClick(FindControl<QPushButton>(framework::kApplyButtonId), Qt::LeftButton);
    secondStatus = TableRows(FindControl<QTableView>(kStatusListId));
    QTest::mouseClick(FindControl<QPushButton>(ID_WIZFINISH), Qt::LeftButton);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;

  const Rows status = {{kFirstIp, kModel, "Succeed"}, {kSecondIp, kModel, "Fail"}};
  EXPECT_EQ(firstStatus, status);
  EXPECT_EQ(secondStatus, status);
  const std::string withheld =
      "These filters were not written, so their switches were not saved:\n"
      "\n"
      "Switch 127.0.0.62:\n"
      "- The filter of server 10.90.90.3 and client 00A0C9010205: the switch holds this "
      "filter's port map in 3 bytes, which cannot hold port 25.";
  EXPECT_EQ(firstBox.text, withheld);
  EXPECT_EQ(secondBox.text,
            withheld +
                "\n\nThese filters were deleted, but their deletion was not sent to these "
                "switches:\n"
                "\n"
                "Switch 127.0.0.62:\n"
                "- The filter of server 10.90.90.3 and client 00A0C9010204: the page wrote "
                "nothing of this filter to this switch, so no deletion was sent there.");
  for (const ShownMessageBox* box : {&firstBox, &secondBox})
    ExpectWholeTextInside(*box);
  using testing_switches::SetRecord;
  const SetRecord save = {std::string(framework::kSaveStandard.oid), "INTEGER",
                          std::string(framework::kSaveStandard.value)};
  EXPECT_EQ(FilterSets(*first_),
            (std::vector<SetRecord>{{MapOf(kF1Index), "OCTET STRING", "C0000000"},
                                    {StatusOf(kF1Index), "INTEGER", "4"},
                                    {MapOf(kF2Index), "OCTET STRING", "C0000080"},
                                    {StatusOf(kF2Index), "INTEGER", "4"},
                                    save,
                                    {StatusOf(kF1Index), "INTEGER", "6"},
                                    save}));
  EXPECT_EQ(FilterSets(*second_), setUp) << "nothing of either filter, and no save";
  EXPECT_EQ(FiltersHeld(kFirstIp), (std::vector<std::string>{"-", "-", "C0000080", "1"}))
      << "read again";
  EXPECT_EQ(FiltersHeld(kSecondIp), (std::vector<std::string>{"C0000000", "1", "FF0000", "1"}))
      << "read again: its own filters";
}

}  // namespace
}  // namespace wentar
