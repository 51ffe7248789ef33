// The binding wizard on a simulated KRT4220, read back: a binding the user
// adds from the survey and one the user deletes, applied to the switch, are
// what a new run's survey finds in the switch's binding table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/binding_step.h"
#include "binding/global_step.h"
#include "binding/port_step.h"
#include "testing/wizard_runs/plugin_on_switches.h"

namespace testing_wizard_runs {
namespace {

using platform::ui::ModalDriver;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kBindingCaption = "Tessmar-Binding Table Generation";
constexpr const char* kPortCaption = "IP-MAC Binding Port Settings";
constexpr const char* kGlobalCaption = "Global Parameter Settings";
constexpr const char* kTable = "1.3.6.1.4.1.171.12.23.4.1.1.";

// The fixture's bindings: 10.0.0.9 binds ports 4 and 40 (the model's
// 8-byte bitmap).
const Rows kFixtureBindings = {{"10.0.0.1", "001122334401", "1", "Active", "ARP"},
                               {"10.0.0.2", "001122334402", "2-3", "InActive", "ACL"},
                               {"10.0.0.9", "0011223344FF", "4,40", "Active", "ARP"}};

class BindingReadBackTest : public PlugInOnSwitchesTest {
 protected:
  BindingReadBackTest() : PlugInOnSwitchesTest("Tessmar", "KRT4220") {}

  // Next to the binding page of this run; its survey ended.
  static tessmar::CTessmarSTEP3* SurveyedBindingPage(ModalDriver& run) {
    if (!NextToPage(run, kBindingCaption))
      return nullptr;
    auto* page = dynamic_cast<tessmar::CTessmarSTEP3*>(run.ActivePage());
    EXPECT_NE(page, nullptr);
    if (page == nullptr || !run.WaitUntil([&] { return !page->IsReading(); }))
      return nullptr;
    return page;
  }

  // Next through the port page to the global page, each read, then Apply to
  // Switch and Finish.
  static void ApplyFromGlobalPage(ModalDriver& run) {
    ASSERT_TRUE(NextToPage(run, kPortCaption));
    auto* ports = dynamic_cast<tessmar::CTessmarSTEP34*>(run.ActivePage());
    ASSERT_NE(ports, nullptr);
    ASSERT_TRUE(run.WaitUntil([&] { return !ports->IsReading(); }));
    ASSERT_TRUE(NextToPage(run, kGlobalCaption));
    auto* global = dynamic_cast<tessmar::CTessmarSTEP4*>(run.ActivePage());
    ASSERT_NE(global, nullptr);
    ASSERT_TRUE(run.WaitUntil([&] { return !global->IsReading(); }));
    ASSERT_TRUE(run.ClickButton(tessmar::kApplyId));
    EXPECT_TRUE(run.PressFinish());
  }
};

TEST_F(BindingReadBackTest, ABindingAppliedIsSurveyedAgainAndADeletedOneIsNot) {
  ASSERT_TRUE(StartSwitches({}));
  // 10.0.0.3 (port 3) from the survey joins the table as an ARP binding;
  // 10.0.0.9 leaves it.
  ui_.ExpectModal([&](ModalDriver& run) {
    ASSERT_NE(SurveyedBindingPage(run), nullptr);
    ASSERT_EQ(run.ListRows(tessmar::kBindingListId), kFixtureBindings);
    const Rows scanned = run.ListRows(tessmar::kScannedListId);
    ASSERT_GE(scanned.size(), 3u);
    ASSERT_EQ(scanned[2][tessmar::kScannedIp], "10.0.0.3");
    ASSERT_TRUE(run.ClickListCheckBox(tessmar::kScannedListId, 2));
    ASSERT_TRUE(run.ClickButton(tessmar::kTransferId));
    ASSERT_TRUE(run.ClickListCell(tessmar::kBindingListId, 3, 0));
    ASSERT_TRUE(run.PickCombo(tessmar::kEditorModeId, "ARP"));
    ASSERT_TRUE(run.ClickButton(tessmar::kEntryUpdateId));
    ASSERT_TRUE(run.ClickListCell(tessmar::kBindingListId, 2, 0));
    ASSERT_TRUE(run.ClickButton(tessmar::kDeleteId));
    ApplyFromGlobalPage(run);
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  const std::vector<testing_switches::SetRecord> log = first_->SetLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0],
            (testing_switches::SetRecord{std::string(kTable) + "3.10.0.0.9", "INTEGER", "6"}))
      << "the deleted binding destroyed first";

  // A new run surveys the switch again; the added row's status is what the
  // switch gives a new row.
  ui_.ExpectModal([&](ModalDriver& run) {
    ASSERT_NE(SurveyedBindingPage(run), nullptr);
    EXPECT_EQ(run.ListRows(tessmar::kBindingListId),
              (Rows{kFixtureBindings[0],
                    kFixtureBindings[1],
                    {"10.0.0.3", "001122334403", "3", "Active", "ARP"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(RunCommand(), E_NOTIMPL);
  EXPECT_TRUE(second_->SetLog().empty()) << "the wizard serves its one switch";
}

}  // namespace
}  // namespace testing_wizard_runs
