// The binding wizard's device page, driven as a user drives it.
#include "binding/device_step.h"

#include <gtest/gtest.h>

#include "binding/apply_report.h"
#include "binding/global_step.h"
#include "binding/tests/tessmar_fixture.h"
#include "platform/snmp/tz_snmp_setup.h"
#include "platform/ui/gdi.h"

namespace tessmar::tests {
namespace {

using platform::ui::MouseButton;
using Checks = std::vector<bool>;

// Both community columns show this text for every row; the real communities stay on the page, as
// Chosen() shows in the first test.
constexpr const char* kMask = "********";
// The survey-mode page's caption, trailing space included. Tests compare it exactly to tell that
// Next really left the device page.
constexpr const char* kSurveyCaption = "Tessmar:Client Survey Mode ";

// Adds nothing of its own: Run, ui_, AddSwitch, SetSnmpTimeout and the id constants all come from
// TessmarWizardTest.
class DevicePageTest : public TessmarWizardTest {};

TEST_F(DevicePageTest, OpensOnTheOpenedSubmapWithTheConsolesDeviceAlreadyChosen) {
  // The timeout starts at zero, so the check after Run shows that opening the wizard set it to
  // kTzSnmpTimeoutMs.
  SetSnmpTimeout(0);
  Run(kLab, [&](ModalDriver& run) {
    EXPECT_EQ(run.Title(), "Tessmar");
    EXPECT_EQ(run.PageCaption(), "Tessmar: Device List");
    // GetIcon(TRUE) asks for the sheet's large icon, checked here by its resource id.
    EXPECT_EQ(platform::ui::DescribeIcon(run.Sheet()->GetIcon(TRUE)).id, 206u);
    const auto buttons = run.Buttons();
    EXPECT_TRUE(buttons.nextEnabled);
    EXPECT_FALSE(buttons.backEnabled || buttons.finishShown || buttons.helpShown);
    // The device group's caption must be bold. The ASSERT stops the test before a null font is
    // read.
    const auto font = platform::ui::FontOf(*run.Control(kDeviceGroupId));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lfWeight, FW_BOLD);
    // Run was given kLab, so the tree opens with Lab selected and the list already filled from it.
    EXPECT_EQ(run.TreeSelection(kMapTreeId), "Lab");
    // The titles keep their padding spaces. The first, untitled column carries the check mark.
    EXPECT_EQ(run.ListColumnTitles(kDeviceListId),
              (std::vector<std::string>{"", "Device Name                ", "Device Type      ",
                                        "Device IP                 ", "Read Community ",
                                        "Write Community ", "Device ID"}));
    EXPECT_EQ(run.ListRows(kDeviceListId),
              (std::vector<std::vector<std::string>>{
                  {"", "sw-1", "KVN4420-10", "10.0.0.1", kMask, kMask, "1"},
                  {"", "sw-2", "KRT4220", "10.0.0.2", kMask, kMask, "2"}}));
    // With no click at all, the console's device (sw-1, row 0) is both checked and selected.
    EXPECT_EQ(run.ListChecks(kDeviceListId), (Checks{true, false}));
    EXPECT_EQ(run.ListSelection(kDeviceListId), 0);

    const auto* page = dynamic_cast<CTessmarSTEP1*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    // Chosen() holds the unmasked communities and the device type of the checked row.
    EXPECT_EQ(page->Chosen(), (ChosenSwitch{"10.0.0.1", "private", "public", "KVN4420-10"}));
    EXPECT_TRUE(run.PressNext()) << "no click needed";
    EXPECT_EQ(run.PageCaption(), kSurveyCaption);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(platform::snmp::TzSnmpTimeout(), std::chrono::milliseconds(kTzSnmpTimeoutMs));
  EXPECT_TRUE(platform::snmp::TzSnmpInitialised());
  EXPECT_TRUE(ui_.MessageBoxes().empty());
}

TEST_F(DevicePageTest, NextRefusesNoSwitchAndATypeNotOffered) {
  const struct {
    const char* what;
    const char* submap;
    std::vector<int> rowsClicked;
    bool clickBelowRows;
    const char* message;
  } cases[] = {
      {"nothing chosen", nullptr, {}, false, "Please select the device !"},
      {"a type not offered",
       "Office",
       {1},
       false,
       "Haven't developed the Tessmar function for the device ! "},
      {"a click below the rows forgets the choice", "Lab", {1}, true, "Please select the device !"},
  };
  // Each case runs its own wizard; the message boxes are cleared first so the check after Run sees
  // only this case's.
  for (const auto& c : cases) {
    ui_.ClearMessageBoxes();
    // kNoSubmap leaves the list empty until a tree click, so the first case reaches Next with no
    // row at all.
    Run(kNoSubmap, [&](ModalDriver& run) {
      EXPECT_TRUE(run.ListRows(kDeviceListId).empty()) << "no submap opened";
      if (c.submap) {
        ASSERT_TRUE(run.ClickTreeItem(kMapTreeId, SubmapPath(c.submap)));
      }
      for (const int row : c.rowsClicked)
        ASSERT_TRUE(run.ClickListCell(kDeviceListId, row, 1));
      // The click below the rows comes after the row 1 click, and that earlier choice is dropped.
      if (c.clickBelowRows) {
        ASSERT_TRUE(run.ClickListBelowRows(kDeviceListId));
      }
      // Answers the box that the refused Next raises.
      ui_.QueueAnswer(IDOK);
      EXPECT_TRUE(run.PressNext());
      // A refusal keeps the wizard on page 0.
      EXPECT_EQ(run.ActiveIndex(), 0) << c.what;
      EXPECT_TRUE(run.PressCancel());
    });
    // Exactly one box per case, holding that case's text.
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{c.message}) << c.what;
  }
}

TEST_F(DevicePageTest, OneRowIsChosenByClicksAndTheOfferIgnoresCase) {
  Run(kNoSubmap, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickTreeItem(kMapTreeId, SubmapPath("Lab")));
    // Unlike opening on the console's submap, choosing a submap in the tree checks no row.
    EXPECT_EQ(run.ListChecks(kDeviceListId), (Checks{false, false})) << "a tree click chooses none";
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 2));
    EXPECT_EQ(run.ListChecks(kDeviceListId), (Checks{false, true}));
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 0, 2));
    // Checking row 0 unchecks row 1, so at most one row is marked at a time.
    EXPECT_EQ(run.ListChecks(kDeviceListId), (Checks{true, false})) << "one row at most";
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 0, 2, MouseButton::kRight));
    EXPECT_EQ(run.ListChecks(kDeviceListId), (Checks{false, false}));
    const auto& page = dynamic_cast<const CTessmarSTEP1&>(*run.ActivePage());
    EXPECT_EQ(page.m_strIp, "") << "a switch shown without its mark is not chosen";

    ASSERT_TRUE(run.ClickTreeItem(kMapTreeId, SubmapPath("Office")));
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 0, 1));
    // The type is kept lowercase as read from the list. Next still accepts it, because the offered
    // type is compared without case.
    EXPECT_EQ(page.m_strDeviceType, "kvn4420-10");
    EXPECT_TRUE(run.PressNext()) << "offered as KVN4420-10";
    EXPECT_EQ(run.PageCaption(), kSurveyCaption);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(ui_.MessageBoxes().empty());
}

// A click in the tree refills the list; the chosen switch stays in sight:
// its row is shown checked when the list holds it, and when it does not the
// choice is cleared and Next asks for a switch.
TEST_F(DevicePageTest, ATreeClickKeepsTheChosenSwitchInSight) {
  // checks are the marks expected after all clicks. chosenIp is the m_strIp expected; an empty
  // value means no choice and a refused Next.
  const struct {
    const char* what;
    std::vector<int> rowsClicked;  // in Lab, before the tree clicks
    std::vector<const char*> submaps;
    Checks checks;
    const char* chosenIp;
  } cases[] = {
      {"the console's device, its submap again", {}, {"Lab"}, {true, false}, "10.0.0.1"},
      {"a clicked row, its submap again", {1}, {"Lab"}, {false, true}, "10.0.0.2"},
      {"another submap", {}, {"Office"}, {false, false}, ""},
      {"another submap and back", {1}, {"Office", "Lab"}, {false, false}, ""},
  };
  for (const auto& c : cases) {
    ui_.ClearMessageBoxes();
    Run(kLab, [&](ModalDriver& run) {
      for (const int row : c.rowsClicked)
        ASSERT_TRUE(run.ClickListCell(kDeviceListId, row, 1));
      for (const char* submap : c.submaps)
        ASSERT_TRUE(run.ClickTreeItem(kMapTreeId, SubmapPath(submap)));
      EXPECT_EQ(run.ListChecks(kDeviceListId), c.checks) << c.what;
      const auto* page = dynamic_cast<CTessmarSTEP1*>(run.ActivePage());
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->m_strIp, c.chosenIp) << c.what;
      // Example: "another submap and back" clicks row 1, then Office, then Lab. Its chosenIp is
      // empty because returning to Lab does not bring the choice back.
      const bool chosen = *c.chosenIp != '\0';
      if (!chosen)
        ui_.QueueAnswer(IDOK);
      EXPECT_TRUE(run.PressNext());
      // A kept choice reaches the survey page; a cleared one stays on the device page.
      EXPECT_EQ(run.ActiveIndex(), chosen ? kSurveyModePage : kDevicePage) << c.what;
      EXPECT_TRUE(run.PressCancel());
    });
    EXPECT_EQ(ui_.MessageTexts(), *c.chosenIp
                                      ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Please select the device !"})
        << c.what;
  }
}

// A switch whose row shows no check mark is never the one Next and Apply go
// on with: a right click on the chosen row clears the choice, and Next asks
// for a switch until a row is chosen; a right click on another row leaves
// the choice as it is. Apply then writes the switch chosen, and nothing to
// the one whose mark went.
TEST_F(DevicePageTest, ASwitchShownUncheckedIsNeverTheOneWritten) {
  // The two in-memory switches at the rows' addresses. Their set logs show after Run which one
  // Apply wrote.
  platform::snmp::MemorySwitch& console = AddSwitch("10.0.0.1", "KVN4420-10");
  platform::snmp::MemorySwitch& other = AddSwitch("10.0.0.2", "KRT4220");
  Run(kLab, [&](ModalDriver& run) {
    // Row 1 is unchecked, so a right click on it leaves row 0's mark where it is.
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 2, MouseButton::kRight));
    EXPECT_EQ(run.ListChecks(kDeviceListId), (Checks{true, false})) << "another row";
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 0, 2, MouseButton::kRight));
    EXPECT_EQ(run.ListChecks(kDeviceListId), (Checks{false, false})) << "the chosen row";
    ui_.QueueAnswer(IDOK);
    // Nothing is chosen now, so Next is refused and shows the first of the two expected boxes.
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kDevicePage);

    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 2));
    ASSERT_TRUE(NextTo(run, kGlobalPage));
    const auto* page = dynamic_cast<const CTessmarSTEP4*>(run.ActivePage());
    ASSERT_NE(page, nullptr);
    // Apply is pressed only after the global page has finished reading.
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    ASSERT_TRUE(run.ClickButton(kApplyId));
    EXPECT_TRUE(run.PressCancel());
  });
  // The refusal's text first, then the applied message from Apply.
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{"Please select the device !",
                                                          TessmarString(kAppliedMessage)}));
  // The console's switch lost its mark before Apply and received no set.
  EXPECT_TRUE(console.SetLog().empty()) << "nothing written to the switch without its mark";
  ASSERT_FALSE(other.SetLog().empty());
  // The chosen switch's last set went to this OID.
  EXPECT_EQ(platform::snmp::FormatOid(other.SetLog().back().binding.oid),
            "1.3.6.1.4.1.171.12.1.2.6.0")
      << "the chosen switch saved";
}

}  // namespace
}  // namespace tessmar::tests
