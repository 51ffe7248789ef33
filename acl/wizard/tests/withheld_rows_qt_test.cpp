// The box after "Apply to Switch" that names the profiles and rules not
// created, as a person reads it: the ACL wizard on the Qt front end
// (offscreen), clicked through real widgets, on two KVN4520 of the
// in-memory agent. Each switch holds what the rows would make, or answers
// in a way that does not say: the box names every switch, then each of its
// rows with its reason, indented, in the order written, the text whole
// inside the box; its
// picture is saved (corvane/apply-rules-withheld.png,
// corvane/apply-profiles-withheld.png). Each switch's SET log and what it
// holds afterwards are read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acl/wizard/choice_page.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/ui/qt/tests/shown_message_box.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace corvane {
namespace {

using platform::snmp::MemorySwitch;
using platform::snmp::Value;
using platform::snmp::ValueKind;
using platform::ui::qt::tests::DriveNextRun;
using platform::ui::qt::tests::ExpectWholeTextInside;
using platform::ui::qt::tests::FindControl;
using platform::ui::qt::tests::ProcessUntil;
using platform::ui::qt::tests::ShownChecks;
using platform::ui::qt::tests::ShownMessageBox;
using platform::ui::qt::tests::TableRows;
using platform::ui::qt::tests::TypeKeys;
using platform::ui::qt::tests::WhenMessageBoxShows;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kModel = "KVN4520";
constexpr const char* kFirst = "127.0.0.61";
constexpr const char* kSecond = "127.0.0.62";

// The device page's list; the profile lists of the add-profile and rule
// profile pages.
constexpr int kDeviceList = 202;
constexpr int kProfileList = 210;
// The add-profile page and the Ethernet definition page.
constexpr int kProfileIdBox = 217;
constexpr int kEthernetRadio = 238;
constexpr int kDefinitionAdd = 205;
// The Ethernet rule page.
constexpr int kAccessId = 246;
constexpr int kPorts = 248;
constexpr int kAddRule = 328;
// Both confirmation pages.
constexpr int kApplyButton = 350;
constexpr int kDeviceStatusList = 367;

const std::string kEthernetProfiles = "1.3.6.1.4.1.171.12.9.2.1.1.";
// KVN4520's Ethernet rules keep their row status in column 16.
const std::string kEthernetRules = "1.3.6.1.4.1.171.12.9.3.1.1.";

platform::snmp::Oid O(const std::string& text) {
  return platform::snmp::ParseOid(text).value();
}

const Value kActive = {.kind = ValueKind::kInteger, .number = 1};
// A row status that says neither that the switch holds the row nor that it
// lacks it.
const Value kStatusOfAnotherKind = {.kind = ValueKind::kOctetString, .bytes = "1"};

std::vector<std::string> SetOids(const MemorySwitch& sw) {
  std::vector<std::string> oids;
  for (const auto& set : sw.SetLog())
    oids.push_back(platform::snmp::FormatOid(set.binding.oid));
  return oids;
}

void Click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
}

void Press(int buttonId) {
  Click(FindControl<QPushButton>(buttonId));
}

// Types `text` over what edit `id` shows.
void TypeOver(int id, const char* text) {
  auto* edit = FindControl<QLineEdit>(id);
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  TypeKeys(text);
}

// A click on row `row` of list `id` (its first cell's text, past the check
// box).
void ClickRow(int id, int row) {
  auto* table = FindControl<QTableView>(id);
  ASSERT_NE(table, nullptr);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->model()->index(row, 0)).center());
}

// The first row of list `id` whose leading cells are `cells`; -1 when none.
int RowOf(int id, const std::vector<std::string>& cells) {
  const Rows rows = TableRows(FindControl<QTableView>(id));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() >= cells.size() && std::equal(cells.begin(), cells.end(), rows[r].begin()))
      return static_cast<int>(r);
  }
  return -1;
}

class WithheldRowsQtTest : public testing_wizard_runs::PlugInOnSwitchesTest {
 protected:
  WithheldRowsQtTest() : PlugInOnSwitchesTest("Corvane", kModel) {}

  void SetUp() override {
    PlugInOnSwitchesTest::SetUp();
    for (const char* ip : {kFirst, kSecond})
      ASSERT_TRUE(agent_->AddSwitch(ip).Load(FixturePath())) << agent_->Find(ip)->error();
  }

  MemorySwitch& Switch(const char* ip) { return *agent_->Find(ip); }

  // On the device page: the second switch checked beside the console's,
  // then the access mode and operation `operation` of the next pages.
  static void ChooseBothAndOperation(int operation) {
    auto* devices = FindControl<QTableView>(kDeviceList);
    ASSERT_NE(devices, nullptr);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    const QRect second = devices->visualRect(devices->model()->index(1, 0));
    QTest::mouseClick(devices->viewport(), Qt::LeftButton, {},
                      QPoint(second.left() + 6, second.center().y()));
    ASSERT_EQ(ShownChecks(devices), (std::vector<bool>{true, true}));
    Press(ID_WIZNEXT);
    Click(FindControl<QRadioButton>(kChoiceRadio1));  // access profile ACL
    Press(ID_WIZNEXT);
    Click(FindControl<QRadioButton>(operation));
    Press(ID_WIZNEXT);
  }

  // Presses "Apply to Switch" on the confirmation page shown: the box that
  // comes up, pictured as `picture` and answered, and the statuses shown.
  static ShownMessageBox ApplyAndReadTheBox(const std::string& picture, Rows& statuses) {
    ShownMessageBox shown;
    WhenMessageBoxShows(shown, "corvane", picture);
    Press(kApplyButton);
    statuses = TableRows(FindControl<QTableView>(kDeviceStatusList));
    return shown;
  }

  std::shared_ptr<platform::snmp::MemoryAgent> agent_ =
      std::make_shared<platform::snmp::MemoryAgent>();
  platform::snmp::ScopedTransport transport_{agent_};
  platform::ui::qt::QtFrontEnd frontEnd_;
};

// Ethernet rules 1.2 and 1.3 under profile 1, which both switches hold: the
// first holds rule 1.2; the second answers for 1.2 with a status of another
// kind and holds 1.3. Only the first's 1.3 goes; no switch is saved.
TEST_F(WithheldRowsQtTest, TheRulesBoxNamesEachSwitchAndRuleWithItsReason) {
  MemorySwitch& first = Switch(kFirst);
  MemorySwitch& second = Switch(kSecond);
  first.Put(O(kEthernetRules + "16.1.2"), kActive);
  second.Put(O(kEthernetRules + "16.1.2"), kStatusOfAnotherKind);
  second.Put(O(kEthernetRules + "16.1.3"), kActive);

  ShownMessageBox box;
  Rows statuses;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    ChooseBothAndOperation(kChoiceRadio2);  // "Create Rule"
    ASSERT_TRUE(ProcessUntil([] {
      return RowOf(kProfileList, {"1", "Ethernet"}) >= 0;
    })) << "the first switch's Ethernet profile 1";
    ClickRow(kProfileList, RowOf(kProfileList, {"1", "Ethernet"}));
    Press(ID_WIZNEXT);
    for (const char* accessId : {"2", "3"}) {
      TypeOver(kAccessId, accessId);
      TypeOver(kPorts, "3");
      Press(kAddRule);
    }
    Press(ID_WIZNEXT);
    box = ApplyAndReadTheBox("apply-rules-withheld", statuses);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;

  EXPECT_EQ(box.text,
            "These rules were not created on the switches named, and those switches were not "
            "saved:\n"
            "\n"
            "127.0.0.61:\n"
            "- profile 1, access ID 2 (Ethernet): the switch holds this rule\n"
            "\n"
            "127.0.0.62:\n"
            "- profile 1, access ID 2 (Ethernet): the switch's answer did not say whether it "
            "holds this rule and its profile\n"
            "- profile 1, access ID 3 (Ethernet): the switch holds this rule");
  ExpectWholeTextInside(box);
  EXPECT_EQ(statuses, (Rows{{kFirst, kModel, "Fail"}, {kSecond, kModel, "Fail"}}));

  // The first switch took rule 1.3 alone, and no save; the second nothing.
  const std::vector<std::string> firstSets = SetOids(first);
  ASSERT_FALSE(firstSets.empty());
  for (const std::string& oid : firstSets)
    EXPECT_TRUE(oid.starts_with(kEthernetRules) && oid.ends_with(".1.3")) << oid;
  EXPECT_TRUE(SetOids(second).empty());
  EXPECT_EQ(first.Get(O(kEthernetRules + "16.1.3")), kActive) << "rule 1.3 made";
  EXPECT_EQ(first.Get(O(kEthernetRules + "16.1.2")), kActive);
  EXPECT_FALSE(first.Get(O(kEthernetRules + "14.1.2"))) << "nothing written to the held rule";
  EXPECT_EQ(second.Get(O(kEthernetRules + "16.1.2")), kStatusOfAnotherKind);
  EXPECT_FALSE(second.Get(O(kEthernetRules + "14.1.3")));
}

// Ethernet profile 5, free on both when the add-profile page read them; by
// Apply the second has made one at that ID and the first answers for it
// with a status of another kind. Neither takes it, nor is saved.
TEST_F(WithheldRowsQtTest, TheProfilesBoxNamesEachSwitchAndProfileWithItsReason) {
  MemorySwitch& first = Switch(kFirst);
  MemorySwitch& second = Switch(kSecond);

  ShownMessageBox box;
  Rows statuses;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    ChooseBothAndOperation(kChoiceRadio1);  // "Create Profile"
    auto* ids = FindControl<QComboBox>(kProfileIdBox);
    ASSERT_NE(ids, nullptr);
    ASSERT_TRUE(ProcessUntil([&] { return ids->count() > 0; })) << "the IDs free on both";
    ASSERT_EQ(ids->itemText(0), "5");
    QTest::keyClicks(ids, "5");
    Click(FindControl<QRadioButton>(kEthernetRadio));
    Press(ID_WIZNEXT);
    Press(kDefinitionAdd);
    Press(ID_WIZNEXT);
    first.Put(O(kEthernetProfiles + "8.5"), kStatusOfAnotherKind);
    second.Put(O(kEthernetProfiles + "8.5"), kActive);
    box = ApplyAndReadTheBox("apply-profiles-withheld", statuses);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;

  EXPECT_EQ(box.text,
            "These profiles were not created on the switches named, and those switches were not "
            "saved:\n"
            "\n"
            "127.0.0.61:\n"
            "- profile 5 (Ethernet): the switch's answer did not say whether it holds the ID\n"
            "\n"
            "127.0.0.62:\n"
            "- profile 5 (Ethernet): the ID is in use there");
  ExpectWholeTextInside(box);
  EXPECT_EQ(statuses, (Rows{{kFirst, kModel, "Fail"}, {kSecond, kModel, "Fail"}}));
  EXPECT_TRUE(SetOids(first).empty());
  EXPECT_TRUE(SetOids(second).empty());
  EXPECT_EQ(first.Get(O(kEthernetProfiles + "8.5")), kStatusOfAnotherKind);
  EXPECT_FALSE(second.Get(O(kEthernetProfiles + "2.5"))) << "nothing written to its profile";
}

}  // namespace
}  // namespace corvane
