// The ACL wizard's first pages as a user meets them: the device page's
// checks and records, the mode and operation pages, and the profile-ID page
// that is only passed through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acl/wizard/choice_page.h"
#include "acl/wizard/profile_id_step.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "platform/ui/gdi.h"

namespace corvane::tests {
namespace {

// The case table expects these texts exactly, and each refused Next raises exactly one box with
// one of them.
constexpr const char* kNotServed = "Havent't developed the ACL function for the device!";
constexpr const char* kMixed = "Please select the same device type!";
constexpr const char* kNoDevice = "Please select the device !";

// Keeps record order, so comparing the result checks both which devices the page stored and the
// order it stored them in.
std::vector<std::string> Ips(std::span<const framework::CDeviceRecord> records) {
  std::vector<std::string> ips;
  for (const auto& record : records)
    ips.push_back(record.m_strIP);
  return ips;
}

// Inclusive on both ends, so Numbers(1, 200) gives the 200 strings "1" through "200"; an empty
// vector if first is greater than last.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> numbers;
  for (int n = first; n <= last; ++n)
    numbers.push_back(std::to_string(n));
  return numbers;
}

class DevicePage : public AclWizardTest {};

// Building A opens with only its first row checked; switching to Big lists 12 devices.
TEST_F(DevicePage, OpensOnTheOpenedSubmapWithTheConsolesDeviceChecked) {
  Run(kBuildingA, [&](ModalDriver& run) {
    EXPECT_EQ(run.Title(), "ACL");
    EXPECT_EQ(run.PageCaption(), "ACL: Device List");
    EXPECT_EQ(platform::ui::DescribeIcon(run.Sheet()->GetIcon(TRUE)).id, 206u);
    EXPECT_FALSE(run.Buttons().helpShown);
    EXPECT_EQ(run.TreeSelection(kTree), "Building A");
    EXPECT_EQ(run.ListColumnTitles(kList),
              (std::vector<std::string>{"", "Device Name", "Device Type", "Device IP",
                                        "Read Community", "Write Community", "Device ID"}));
    EXPECT_EQ(run.ListChecks(kList), (std::vector<bool>{true, false, false}));
    // Control 232 is checked only for its bold font here.
    const auto font = platform::ui::FontOf(*run.Control(232));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lfWeight, FW_BOLD);

    // A click on the tree and on a column header reach the page by
    // Corvane's ids.
    ASSERT_TRUE(run.ClickTreeItem(kTree, {"0", "Campus", "Big"}));
    EXPECT_EQ(run.ListRows(kList).size(), 12u);
    // Two clicks on the Device ID header leave the ids descending, so the top row's id reads "12".
    ASSERT_TRUE(run.ClickHeader(kList, 6));
    ASSERT_TRUE(run.ClickHeader(kList, 6));
    EXPECT_EQ(run.ListRows(kList).front().at(6), "12") << "device ids, descending";

    // Back from the mode page keeps the choice.
    ASSERT_TRUE(run.ClickTreeItem(kTree, {"0", "Campus", "Building A"}));
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kModePage);
    // Back from the mode page must show the same checks that were in place when Next was pressed.
    ASSERT_TRUE(run.PressBack());
    EXPECT_EQ(run.ListChecks(kList), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

TEST_F(DevicePage, RefusesInTheOrderOfTheWalkAndStoresTheRowsBeforeTheRefusal) {
  struct Case {
    const char* name;
    LONG submap;
    std::vector<int> rows;  // checked from top to bottom
    const char* message;    // nullptr: accepted
    std::vector<std::string> stored;
  };
  const Case cases[] = {
      {"three of one served type",
       kBuildingA,
       {0, 1, 2},
       nullptr,
       {"10.0.0.10", "10.0.0.9", "10.0.0.100"}},
      {"the registry's letter case differs", kCases, {0}, nullptr, {"10.0.4.1"}},
      {"a later type differs in case only", kCases, {0, 1}, kMixed, {"10.0.4.1"}},
      {"served, then not served", kCases, {0, 2}, kMixed, {"10.0.4.1"}},
      {"not served first, served later", kCases, {2, 3}, kNotServed, {}},
      {"the first served, three types", kCases, {3, 0, 2}, kMixed, {"10.0.4.1"}},
      {"nothing checked", kCases, {}, kNoDevice, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.ClearMessageBoxes();
    Run(c.submap, [&](ModalDriver& run) {
      // Unchecks the console's device so that only the case's rows end up checked; that is why the
      // first case stores exactly rows 0, 1 and 2.
      if (c.submap == kBuildingA) {
        ASSERT_TRUE(run.ClickListCheckBox(kList, 0));  // the console's device starts checked
      }
      for (const int row : c.rows)
        ASSERT_TRUE(run.ClickListCheckBox(kList, row));
      // A refusal shows one message box, which this queued IDOK closes; accepted cases queue no
      // answer.
      if (c.message)
        ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.PressNext());
      EXPECT_EQ(ui_.MessageTexts(),
                c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
      // A refusal keeps the wizard on the device page; acceptance moves it to the mode page.
      EXPECT_EQ(run.ActiveIndex(), c.message ? kDevicePage : kModePage);
      EXPECT_EQ(Ips(SheetOf(run).Devices()), c.stored);
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

TEST_F(DevicePage, TakesTheFirstTenCheckedDevicesInListOrder) {
  Run(kBig, [&](ModalDriver& run) {
    for (int row = 0; row < 12; ++row)
      ASSERT_TRUE(run.ClickListCheckBox(kList, row));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.ActiveIndex(), kModePage);
    const auto devices = SheetOf(run).Devices();
    ASSERT_EQ(devices.size(), 10u);
    EXPECT_EQ(devices.front().m_strIP, "10.0.1.1");
    EXPECT_EQ(devices.back().m_strIP, "10.0.1.10");
    EXPECT_EQ(devices.front().m_strReadCommunity, "read-1");
    EXPECT_EQ(devices.front().m_strWriteCommunity, "write-1");
    EXPECT_EQ(devices.front().m_strDeviceType, "KRT4110");
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

class ChoicePages : public AclWizardTest {};

// The mode chosen on page one decides the four operation captions on page two. Coming back to page
// two resets both applied flags.
TEST_F(ChoicePages, TheModeDecidesTheOperationTextsAndPageTwoClearsTheAppliedFlags) {
  const std::vector<std::string> accessTexts = {"Create Profile", "Create Rule", "Modify Profile",
                                                "Modify Rule"};
  const std::vector<std::string> cpuTexts = {"Create CPU Profile", "Create CPU Rule",
                                             "Modify CPU Profile", "Modify CPU Rule"};
  const auto operationTexts = [](ModalDriver& run) {
    std::vector<std::string> texts;
    for (const int radio : {kChoiceRadio1, kChoiceRadio2, kChoiceRadio3, kChoiceRadio4})
      texts.push_back(run.Text(radio));
    return texts;
  };
  // A title must match its text and also be bold, 16 units high and in Arial.
  const auto isTitle = [](ModalDriver& run, int id, const char* text) {
    const auto font = platform::ui::FontOf(*run.Control(id));
    return run.Text(id) == text && font && font->lfWeight == FW_BOLD && font->lfHeight == 16 &&
           std::string(font->lfFaceName) == "Arial";
  };
  Run(kBuildingA, [&](ModalDriver& run) {
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.PageCaption(), "Access Control List");
    EXPECT_TRUE(isTitle(run, 232, "ACL"));
    EXPECT_EQ(run.Check(kChoiceRadio1), BST_CHECKED);
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(run.PageCaption(), "Please change the title");
    EXPECT_TRUE(isTitle(run, 232, "Create"));
    EXPECT_TRUE(isTitle(run, 233, "Modify"));
    EXPECT_EQ(operationTexts(run), accessTexts);

    // The chosen operation stays chosen; the texts follow the mode.
    ASSERT_TRUE(run.ClickButton(kChoiceRadio3));
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(kChoiceRadio2));
    ASSERT_TRUE(run.PressNext());
    EXPECT_EQ(operationTexts(run), cpuTexts);
    EXPECT_EQ(run.Check(kChoiceRadio3), BST_CHECKED);

    ACLWizardState& state = SheetOf(run).State();
    // Both flags are set before Next. They survive the move to the Modify Profile page and are
    // cleared only when Back returns to the operation page.
    state.MarkProfilesApplied(state.m_nAclMode);
    state.MarkRulesApplied(state.m_nAclMode);
    ASSERT_TRUE(run.PressNext());  // Modify Profile
    EXPECT_EQ(run.ActiveIndex(), kModifyProfilePage);
    EXPECT_TRUE(state.m_bProfilesApplied && state.m_bRulesApplied);
    ASSERT_TRUE(run.PressBack());  // through the add-profile page to page 2
    EXPECT_EQ(run.ActiveIndex(), kOperationPage);
    EXPECT_FALSE(state.m_bProfilesApplied);
    EXPECT_FALSE(state.m_bRulesApplied);
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

class ProfileIdPage : public AclWizardTest {};

// Going Back from a profile definition page skips the profile-ID page, yet that page still fills
// its ID list for the current mode without the used IDs. Access mode offers 1 to 200 without 3 and
// 150; CPU mode offers 1 to 6 without 3.
TEST_F(ProfileIdPage, OffersTheModesFreeIdsWhenPassedThrough) {
  const struct {
    int mode;
    AclPage definitionPage;
    std::vector<std::string> offered;
  } cases[] = {
      {kAccessProfileMode, kEthernetProfilePage,
       [] {
         std::vector<std::string> ids = Numbers(1, 200);
         // Erasing the higher index first keeps the lower index valid. If index 2 ("3") were
         // erased first, "150" would shift down to index 148.
         ids.erase(ids.begin() + 149);  // 150
         ids.erase(ids.begin() + 2);    // 3
         return ids;
       }()},
      {kCpuProfileMode, kIpv4ProfilePage, {"1", "2", "4", "5", "6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Run(kBuildingA, [&](ModalDriver& run) {
      CACLWizard& sheet = SheetOf(run);
      sheet.State().m_nAclMode = c.mode;
      sheet.State().m_nUsedProfileIds[0] = 3;
      sheet.State().m_nUsedProfileIds[1] = 150;
      // 300 lies outside both offered ranges, so marking it used removes nothing.
      sheet.State().m_nUsedProfileIds[7] = 300;  // not on offer: nothing to remove

      // The wizard jumps straight to the mode's definition page; the following Back lands on the
      // add-profile page, not on page 4.
      ASSERT_TRUE(sheet.SetActivePage(c.definitionPage));
      run.Pump();
      ASSERT_TRUE(run.PressBack());
      EXPECT_EQ(run.ActiveIndex(), kAddProfilePage) << "page 4 is passed through";
      // The skipped page is read directly to see what it prepared while being passed through.
      auto& page = PageOf<CACLStep3>(run, kProfileIdPage);
      std::vector<std::string> offered;
      for (int i = 0; i < page.m_profileIds.GetCount(); ++i) {
        std::string text;
        page.m_profileIds.GetLBText(i, text);
        offered.push_back(text);
      }
      EXPECT_EQ(offered, c.offered);
      EXPECT_EQ(page.m_nAclMode, c.mode);
      EXPECT_EQ(page.m_tagModes.GetCurSel(), 0);
      EXPECT_TRUE(page.m_tagModes.GetStyle() & WS_VISIBLE);
      EXPECT_FALSE(page.m_protocols.GetStyle() & WS_VISIBLE);
      // Filling the offer list only reads the used IDs; the state still holds 3 in slot 0.
      EXPECT_EQ(sheet.State().m_nUsedProfileIds[0], 3) << "the shared state is left alone";
      EXPECT_TRUE(run.PressCancel());
    });
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
