// What a person types and presses on the wizards' pages reaches the pages as
// typed: the plug-in modules run on the Qt front end (offscreen), driven by
// real key and mouse events, against two switches of the in-memory agent.
// - One table of pages with address boxes: the page puts the caret in a box
//   or the user clicks it, types, clicks or Tabs to the next field, types;
//   each text lands in its own field, the page stages what was typed (its
//   list, its staging file, the switch's SET log), a field above 255 becomes
//   255 with the box's message, and a box left blank reads as blank.
// - Tab into the binding wizard's and a feature wizard's device list frames
//   a row and selects none; the switch the wizard works on stays the chosen
//   one.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "binding/binding_step.h"
#include "binding/device_step.h"
#include "binding/port_step.h"
#include "binding/survey_mode_step.h"
#include "framework/device_page/traffic_dev_sel.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/qt/control_view.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "testing/support/file_text.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace testing_wizard_runs {
namespace {

using platform::ui::qt::ControlOfWidget;
using platform::ui::qt::tests::DriveNextRun;
using platform::ui::qt::tests::FindControl;
using platform::ui::qt::tests::FindWidget;
using platform::ui::qt::tests::MessageBoxWatch;
using platform::ui::qt::tests::ProcessUntil;
using platform::ui::qt::tests::SaveScreenshot;
using platform::ui::qt::tests::ShownChecks;
using platform::ui::qt::tests::TableRows;
using platform::ui::qt::tests::TypeKeys;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kRangeMessage =
    "300 is not a valid entry. Please specify a value between 0 and 255.";

// The ACL wizard's controls the table uses (Corvane's templates).
constexpr int kAclModeAccess = 207;   // mode page: access profiles
constexpr int kAclCreateRule = 208;   // operation page: create rules
constexpr int kAclProfileList = 210;  // rule profile page's profiles
constexpr int kAclAccessId = 246;     // IPv4 rule page
constexpr int kAclPorts = 248;
constexpr int kAclSource = 281;
constexpr int kAclDestination = 282;
constexpr int kAclDscp = 341;
constexpr int kAclAdd = 343;
constexpr int kAclRuleList = 210;
constexpr int kAclApplyToSwitch = 350;  // rule confirmation page
constexpr const char* kAclRuleCaption = "Add Rule: Rule Detail";
constexpr const char* kBindingCaption = "Tessmar-Binding Table Generation";

QWidget* Control(int id) {
  return FindWidget("ctl-" + std::to_string(id));
}

// The model's control behind control `id`'s widget.
template <class T>
T* Model(int id) {
  return dynamic_cast<T*>(ControlOfWidget(Control(id)));
}

QLineEdit* AddressField(int box, int field) {
  QWidget* widget = Control(box);
  return widget ? widget->findChild<QLineEdit*>(QStringLiteral("field-%1").arg(field)) : nullptr;
}

void Click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
}

void Press(int buttonId) {
  Click(FindControl<QPushButton>(buttonId));
}

QString Caption() {
  return QApplication::activeModalWidget()->windowTitle();
}

// The first row of table `id` whose leading cells are `cells`; -1 when none.
int RowOf(int id, const std::vector<std::string>& cells) {
  const Rows rows = TableRows(FindControl<QTableView>(id));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (std::equal(cells.begin(), cells.end(), rows[r].begin()))
      return static_cast<int>(r);
  }
  return -1;
}

void ClickCell(int tableId, int row, int column) {
  auto* table = FindControl<QTableView>(tableId);
  ASSERT_NE(table, nullptr);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->model()->index(row, column)).center());
}

// A plug-in module on the Qt front end, its two switches in memory, loaded
// with the model's fixture.
class QtWizardTest : public PlugInOnSwitchesTest {
 protected:
  QtWizardTest(const char* deliverable, const char* model)
      : PlugInOnSwitchesTest(deliverable, model) {}

  void SetUp() override {
    PlugInOnSwitchesTest::SetUp();
    for (const char* ip : {kFirstIp, kSecondIp})
      ASSERT_TRUE(agent_->AddSwitch(ip).Load(FixturePath())) << agent_->Find(ip)->error();
  }

  platform::snmp::MemorySwitch& First() { return *agent_->Find(kFirstIp); }
  platform::snmp::MemorySwitch& Second() { return *agent_->Find(kSecondIp); }

  std::shared_ptr<platform::snmp::MemoryAgent> agent_ =
      std::make_shared<platform::snmp::MemoryAgent>();
  platform::snmp::ScopedTransport transport_{agent_};
  platform::ui::qt::QtFrontEnd frontEnd_;
};

// ---- address boxes ----------------------------------------------------------------------------

enum class Move { kClick, kTab };

class PageInputTest;

struct PageCase;
void PrintTo(const PageCase& page, std::ostream* out);

struct PageCase {
  const char* name;
  const char* deliverable;
  const char* model;
  // From the device page to the page (clicks and keys), the console's
  // switch chosen.
  void (*open)();
  int box;
  bool caretGiven;  // the page put the caret in the box: typing starts at once
  const char* typed;
  Move move;
  int next;  // an address box or an edit
  const char* nextTyped;
  std::vector<std::string> messages;  // what the boxes said meanwhile
  // Stages what the page holds and checks that it is what was typed.
  void (*stage)(PageInputTest& test);
};

void PrintTo(const PageCase& page, std::ostream* out) {
  *out << page.name;
}

class PageInputTest : public QtWizardTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  PageInputTest() : QtWizardTest(GetParam().deliverable, GetParam().model) {}

 public:
  using QtWizardTest::First;
};

std::string AddressText(int box) {
  const auto* address = Model<CIPAddressCtrl>(box);
  return address ? address->GetWindowText() : std::string("(no box)");
}

void OpenScanMode() {
  Press(ID_WIZNEXT);
  Click(FindControl<QRadioButton>(tessmar::kScanModeId));
}

void OpenBindingEditor() {
  Press(ID_WIZNEXT);
  Click(FindControl<QRadioButton>(tessmar::kManuallyId));
  Press(ID_WIZNEXT);
  ASSERT_EQ(Caption(), kBindingCaption);
}

void OpenIpv4RulePage() {
  Press(ID_WIZNEXT);
  Click(FindControl<QRadioButton>(kAclModeAccess));
  Press(ID_WIZNEXT);
  Click(FindControl<QRadioButton>(kAclCreateRule));
  Press(ID_WIZNEXT);
  // The fixture's IPv4 profile 3 matches on the source address and DSCP.
  const int profile = RowOf(kAclProfileList, {"3", "IPv4"});
  ASSERT_GE(profile, 0);
  ClickCell(kAclProfileList, profile, 0);
  Press(ID_WIZNEXT);
  ASSERT_EQ(Caption(), kAclRuleCaption);
  Click(FindControl<QLineEdit>(kAclAccessId));
  TypeKeys("5");
}

// The range is what Next checks and hands on: accepted, on to the binding
// table page.
void StageScanRange(const char* from, const char* to) {
  EXPECT_EQ(AddressText(tessmar::kFromIpId), from);
  EXPECT_EQ(AddressText(tessmar::kToIpId), to);
  Press(ID_WIZNEXT);
  EXPECT_EQ(Caption(), kBindingCaption) << "From is not above To";
}

void StageBinding(PageInputTest&) {
  Click(FindControl<QLineEdit>(tessmar::kEditorPortId));
  TypeKeys("1");
  Press(tessmar::kAddId);
  // Beside the bindings the switch holds already.
  EXPECT_GE(RowOf(tessmar::kBindingListId, {"192.168.1.7", "0011AABBCCDD", "1"}), 0);
  Press(ID_WIZNEXT);
  EXPECT_NE(testing_support::ReadFile("bind.ini").find("192.168.1.7?0011AABBCCDD?1?"),
            std::string::npos)
      << testing_support::ReadFile("bind.ini");
  // The next page's port table, whose columns are centred.
  auto* ports = FindControl<QTableView>(tessmar::kPortListId);
  ASSERT_NE(ports, nullptr);
  EXPECT_TRUE(ProcessUntil([&] { return ports->model()->rowCount() > 0; }));
  EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), "tessmar", "wizard-port-page"));
}

// The rule as listed, as staged for the confirmation page and as written to
// the first switch: source as typed, the blank destination as 0.0.0.0 (the
// page's reading of a blank box), DSCP as typed.
void StageIpv4Rule(PageInputTest& test) {
  EXPECT_TRUE(Model<CIPAddressCtrl>(kAclDestination)->IsBlank());
  EXPECT_EQ(AddressField(kAclDestination, 0)->text(), "") << "a blank box shows blank fields";
  Click(FindControl<QLineEdit>(kAclPorts));
  TypeKeys("1");
  Press(kAclAdd);
  const Rows rules = TableRows(FindControl<QTableView>(kAclRuleList));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ((std::vector<std::string>(rules[0].begin() + 3, rules[0].begin() + 6)),
            (std::vector<std::string>{"10.0.0.5", "0.0.0.0", "10"}));
  Press(ID_WIZNEXT);
  EXPECT_NE(testing_support::ReadFile("ACLIpv4rule.ini").find("?10.0.0.5?0.0.0.0?10?"),
            std::string::npos);
  EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), "corvane", "wizard-rule-confirm"));
  Press(kAclApplyToSwitch);
  bool sourceWritten = false;
  bool dscpWritten = false;
  for (const platform::snmp::ReceivedSet& set : test.First().SetLog()) {
    const platform::snmp::Value& value = set.binding.value;
    sourceWritten = sourceWritten || (value.kind == platform::snmp::ValueKind::kIpAddress &&
                                      value.bytes == std::string("\x0a\x00\x00\x05", 4));
    dscpWritten =
        dscpWritten || (value.kind == platform::snmp::ValueKind::kInteger && value.number == 10);
  }
  EXPECT_TRUE(sourceWritten) << "the source address as typed";
  EXPECT_TRUE(dscpWritten) << "the DSCP as typed";
}

TEST_P(PageInputTest, EachTextLandsInItsOwnFieldAndIsStagedAsTyped) {
  const PageCase& page = GetParam();
  std::vector<std::string> messages;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    page.open();
    if (::testing::Test::HasFatalFailure())
      return;
    MessageBoxWatch boxes;
    if (!page.caretGiven)
      Click(AddressField(page.box, 0));
    ASSERT_TRUE(AddressField(page.box, 0)->hasFocus()) << "the caret in the box's first field";
    TypeKeys(page.typed);
    if (page.move == Move::kTab)
      QTest::keyClick(QApplication::activeModalWidget()->windowHandle(), Qt::Key_Tab);
    else if (AddressField(page.next, 0))
      Click(AddressField(page.next, 0));
    else
      Click(Control(page.next));
    EXPECT_EQ(ControlOfWidget(QApplication::focusWidget()), ControlOfWidget(Control(page.next)))
        << "the focus went where the user moved it, and stayed";
    TypeKeys(page.nextTyped);
    EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), "typed-input", page.name));
    ProcessUntil([&] { return boxes.Texts().size() >= page.messages.size(); });
    messages = boxes.Texts();
    page.stage(*this);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_EQ(messages, page.messages);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;
}

const PageCase kPages[] = {
    {"binding-scan-range-click",
     "Tessmar",
     "KRT4220",
     &OpenScanMode,
     tessmar::kFromIpId,
     true,
     "10.0.0.1",
     Move::kClick,
     tessmar::kToIpId,
     "10.0.0.300",
     {kRangeMessage},
     [](PageInputTest&) { StageScanRange("10.0.0.1", "10.0.0.255"); }},
    {"binding-scan-range-tab",
     "Tessmar",
     "KRT4220",
     &OpenScanMode,
     tessmar::kFromIpId,
     true,
     "9.255.255.255",
     Move::kTab,
     tessmar::kToIpId,
     "10.0.0.0",
     {},
     [](PageInputTest&) { StageScanRange("9.255.255.255", "10.0.0.0"); }},
    {"binding-editor-tab",
     "Tessmar",
     "KRT4220",
     &OpenBindingEditor,
     tessmar::kEditorIpId,
     false,
     "192.168.1.7",
     Move::kTab,
     tessmar::kEditorMacId,
     "0011AABBCCDD",
     {},
     &StageBinding},
    {"acl-ipv4-rule-click",
     "Corvane",
     "KVN4520",
     &OpenIpv4RulePage,
     kAclSource,
     false,
     "10.0.0.5",
     Move::kClick,
     kAclDscp,
     "10",
     {},
     &StageIpv4Rule},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageInputTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& row) {
                           std::string name = row.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// ---- device lists -----------------------------------------------------------------------------

struct ListCase {
  const char* deliverable;
  const char* model;
  int tree;
  int list;
  bool chooseSecond;  // a click on the second switch first (a wizard of one switch)
};

void PrintTo(const ListCase& page, std::ostream* out) {
  *out << page.deliverable;
}

class DeviceListTabTest : public QtWizardTest, public ::testing::WithParamInterface<ListCase> {
 protected:
  DeviceListTabTest() : QtWizardTest(GetParam().deliverable, GetParam().model) {}
};

// The submap's node of the map tree, clicked: the list is filled again and
// no row of it is focused or selected.
void ClickSubmapNode(int treeId) {
  auto* tree = FindControl<QTreeWidget>(treeId);
  ASSERT_NE(tree, nullptr);
  const QList<QTreeWidgetItem*> found = tree->findItems("Lab", Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
}

TEST_P(DeviceListTabTest, TabFramesARowAndSelectsNone) {
  const ListCase& page = GetParam();
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    auto* devices = FindControl<QTableView>(page.list);
    ASSERT_NE(devices, nullptr);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    if (page.chooseSecond)
      ClickCell(page.list, 1, 1);
    ClickSubmapNode(page.tree);
    ASSERT_TRUE(ProcessUntil([&] { return devices->model()->rowCount() == 2; }));
    auto* list = Model<CListCtrl>(page.list);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), -1) << "a list filled again has no frame";
    const std::vector<bool> checks = ShownChecks(devices);

    QTest::keyClick(QApplication::activeModalWidget()->windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(devices->hasFocus());
    EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 0) << "the frame, for the keys";
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), -1) << "no row the user did not choose";
    EXPECT_NE(devices->model()->data(devices->model()->index(0, 1), Qt::BackgroundRole),
              QVariant(QApplication::palette().brush(QPalette::Highlight)))
        << "none drawn selected";
    EXPECT_EQ(ShownChecks(devices), checks);
    EXPECT_TRUE(SaveScreenshot(*QApplication::activeModalWidget(), std::string("typed-input"),
                               std::string(page.deliverable) + "-device-list-tab"));
    if (!page.chooseSecond) {
      // The space bar selects the framed row and the page checks it.
      QTest::keyClick(QApplication::activeModalWidget()->windowHandle(), Qt::Key_Space);
      EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 0);
      EXPECT_EQ(ShownChecks(devices), (std::vector<bool>{true, false}));
    } else {
      // On to the binding table page: its survey reads the chosen switch.
      Press(ID_WIZNEXT);
      Press(ID_WIZNEXT);
      EXPECT_EQ(Caption(), kBindingCaption);
      EXPECT_TRUE(ProcessUntil([&] { return Second().RequestCount() > 0; }));
      EXPECT_EQ(First().RequestCount(), 0) << "never the framed row's switch";
    }
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;
}

const ListCase kLists[] = {
    {"Tessmar", "KRT4220", tessmar::kMapTreeId, tessmar::kDeviceListId, true},
    {"Mervel", "KRT4210", static_cast<int>(framework::kMapTreeId),
     static_cast<int>(framework::kDeviceListId), false},
};

INSTANTIATE_TEST_SUITE_P(Wizards, DeviceListTabTest, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& row) {
                           return std::string(row.param.deliverable);
                         });

}  // namespace
}  // namespace testing_wizard_runs
