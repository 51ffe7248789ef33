// The device selection page in its wizard, driven as a user drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "framework/wizard/tests/wizard_fixture.h"
#include "platform/ui/gdi.h"
#include "platform/ui/model.h"

namespace framework::testing_wizard {
namespace {

using platform::ui::ModalDriver;
using platform::ui::MouseButton;
using Checks = std::vector<bool>;

// Both community cells of every row show this text, while the records handed to the feature page
// keep the real community strings.
constexpr const char* kMask = "********";

// Keeps record order, so a comparison checks both which devices reached the feature page and in
// what order.
std::vector<std::string> Ips(const std::vector<CDeviceRecord>& records) {
  std::vector<std::string> ips;
  for (const auto& r : records)
    ips.push_back(r.m_strIP);
  return ips;
}

// Rows come top to bottom as displayed, so the result follows any sort. at() throws on a short
// row, which fails the test instead of reading past the row's end.
std::vector<std::string> ListColumn(ModalDriver& run, int column) {
  std::vector<std::string> texts;
  for (const auto& row : run.ListRows(kList))
    texts.push_back(row.at(static_cast<std::size_t>(column)));
  return texts;
}

// All setup is WizardTest's: the console's map, the served device lists, the offered types and the
// test resource module.
class DevicePage : public WizardTest {};

// Both variants open on the same submap and show the same page; they differ in the device-list
// method they call and in whether the list is saved to the work directory.
TEST_F(DevicePage, OpensOnTheOpenedSubmapWithTheConsolesDeviceChecked) {
  for (const auto variant : {SelectionVariant::kA, SelectionVariant::kB}) {
    const bool variantA = variant == SelectionVariant::kA;
    SCOPED_TRACE(variantA ? "variant A" : "variant B");
    // Removing any earlier save lets the check after the run see only this run's write.
    std::filesystem::remove(std::filesystem::path(workDir_.Path()) / "RListDeviceFromGroup.xml");
    // Requests pile up across both loop passes, so the count is taken as a difference from here.
    const std::size_t requestsBefore = DeviceListRequests().size();
    Run(variant, kBuildingA, [&](ModalDriver& run) {
      EXPECT_EQ(run.Title(), "Test Sheet");
      EXPECT_EQ(run.PageCaption(), kDevicePageCaption);
      const auto buttons = run.Buttons();
      EXPECT_TRUE(buttons.nextShown && buttons.nextEnabled);
      EXPECT_FALSE(buttons.backEnabled);
      EXPECT_FALSE(buttons.finishShown);
      EXPECT_FALSE(buttons.helpShown);
      // 205 is the wizardIcon of the fixture's constants; both the sheet and the device page carry
      // it.
      EXPECT_EQ(platform::ui::DescribeIcon(run.Sheet()->GetIcon(TRUE)).id, 205u);
      EXPECT_EQ(platform::ui::DescribeIcon(run.ActivePage()->GetIcon(TRUE)).id, 205u);
      // 232 is the group box of the test dialog; asserting first keeps the font read below from
      // dereferencing null.
      ASSERT_NE(run.Control(232), nullptr);
      const auto font = platform::ui::FontOf(*run.Control(232));
      ASSERT_TRUE(font) << "the group box has the caption font";
      EXPECT_EQ(font->lfHeight, 16);
      EXPECT_EQ(font->lfWeight, FW_BOLD);
      EXPECT_STREQ(font->lfFaceName, "Arial");
      EXPECT_EQ(run.TreeSelection(kTree), "Building A");
      EXPECT_EQ(run.ListColumnTitles(kList),
                (std::vector<std::string>{"", "Device Name", "Device Type   ", "Device IP",
                                          "Read Community ", "Write Community", "Device ID"}));
      const auto rows = run.ListRows(kList);
      ASSERT_EQ(rows.size(), 3u);
      EXPECT_EQ(rows[0], (std::vector<std::string>{"", "sw-10", "KVN4520", "10.0.0.10", kMask,
                                                   kMask, "10"}));
      // Only the row whose address matches the console's selected device starts checked, and it is
      // also the selected row.
      EXPECT_EQ(run.ListChecks(kList), (Checks{true, false, false}));
      EXPECT_EQ(run.ListSelection(kList), 0);
      auto* list = run.ControlAs<CListCtrl>(kList);
      ASSERT_NE(list, nullptr);
      // Row 2 is the device served with id 100 in Building A.
      EXPECT_EQ(list->GetItemData(2), 100u) << "item data is the device id";
      EXPECT_TRUE(run.PressCancel());
    });
    const auto requests = DeviceListRequests();
    // Opening the page costs exactly one device-list request, for the opened submap.
    ASSERT_EQ(requests.size(), requestsBefore + 1);
    // Variant A asks by GetSubmapDevices and variant B by QuerySubmapDevices.
    EXPECT_EQ(requests.back().method, variantA ? "GetSubmapDevices" : "QuerySubmapDevices");
    EXPECT_EQ(requests.back().submapId, kBuildingA);
    // Only the variant A run leaves RListDeviceFromGroup.xml in the work directory.
    EXPECT_EQ(SavedDeviceListExists(), variantA);
  }
  ExpectNoUiErrors();
}

// Id -1 selects no tree item and sends no request; id 0 selects the root and loads the one device
// served for id 0.
TEST_F(DevicePage, OpenedIdMinusOneShowsNoDevicesAndZeroLoadsTheRoot) {
  Run(SelectionVariant::kA, -1, [&](ModalDriver& run) {
    EXPECT_EQ(run.TreeSelection(kTree), "");
    EXPECT_TRUE(run.ListRows(kList).empty());
    // Seven items: the root, the Campus domain and its five submaps.
    EXPECT_EQ(run.TreeItems(kTree).size(), 7u) << "the map is shown all the same";
    EXPECT_TRUE(run.PressCancel());
  });
  // The -1 run asked for no devices at all.
  EXPECT_TRUE(DeviceListRequests().empty());
  Run(SelectionVariant::kA, 0, [&](ModalDriver& run) {
    EXPECT_EQ(run.TreeSelection(kTree), kRootCaption);
    EXPECT_EQ(ListColumn(run, 1), (std::vector<std::string>{"sw-200"}));
    EXPECT_TRUE(run.PressCancel());
  });
  // Only the run opened on id 0 sent a request.
  ASSERT_EQ(DeviceListRequests().size(), 1u);
  EXPECT_EQ(DeviceListRequests()[0].submapId, 0);
  ExpectNoUiErrors();
}

// Opening on -1 leaves the list empty, so every list in this test comes from a tree click.
TEST_F(DevicePage, ClickingASubmapLoadsItsDevicesWithoutCheckingTheConsolesDevice) {
  Run(SelectionVariant::kA, -1, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickTreeItem(kTree, SubmapPath("Big")));
    // Big serves twelve devices, and all twelve are listed.
    EXPECT_EQ(run.ListRows(kList).size(), 12u);
    ASSERT_TRUE(run.ClickTreeItem(kTree, SubmapPath("Building A")));
    // Rows appear in the order they were served, not sorted by address.
    EXPECT_EQ(ListColumn(run, 3),
              (std::vector<std::string>{"10.0.0.10", "10.0.0.9", "10.0.0.100"}));
    EXPECT_EQ(run.ListChecks(kList), (Checks{false, false, false}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// For each case the page shows the message whose string id the constants name, and the wizard
// stays on the device page.
TEST_F(DevicePage, NextRefusesABadChoiceWithTheModulesMessage) {
  // Clearing the console's selection leaves every row unchecked, so only the clicks of each case
  // decide the choice.
  SelectInConsole(std::nullopt);
  const struct {
    const char* what;
    const char* submap;
    std::vector<int> rowsToCheck;
    const char* message;
  } cases[] = {
      {"empty list", "Empty", {}, kNoDevice},
      {"nothing checked", "Building A", {}, kNoDevice},
      {"types that differ only in case", "Mixed", {0, 1}, kMixedTypes},
      {"mixed types before an unoffered type", "Unoffered", {0, 1}, kMixedTypes},
      {"type not offered", "Unoffered", {1}, kNotOffered},
  };
  for (const auto& c : cases) {
    // Message boxes pile up across cases, so each case starts from none.
    ui_.ClearMessageBoxes();
    const Activations seen = Run(SelectionVariant::kA, -1, [&](ModalDriver& run) {
      ASSERT_TRUE(run.ClickTreeItem(kTree, SubmapPath(c.submap)));
      for (int row : c.rowsToCheck)
        ASSERT_TRUE(run.ClickListCheckBox(kList, row));
      // The answer dismisses the message box that the refused Next raises.
      ui_.QueueAnswer(IDOK);
      EXPECT_TRUE(run.PressNext());
      EXPECT_EQ(run.ActiveIndex(), 0) << "stays on the page";
      EXPECT_TRUE(run.PressCancel());
    });
    // No activations means the feature page was never shown.
    EXPECT_TRUE(seen.empty()) << c.what;
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{c.message})) << c.what;
  }
  ExpectNoUiErrors();
}

// Unoffered's row 0 has the lowercase spelling of the offered type. It passes here, while Mixed
// shows that two spellings differing only in case count as different types for the same-type rule.
TEST_F(DevicePage, ALowerCaseTypeIsAcceptedAgainstAnUpperCaseOffer) {
  const Activations seen = Run(SelectionVariant::kA, kUnoffered, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 0));
    EXPECT_TRUE(run.PressNext());
    EXPECT_EQ(run.PageCaption(), kFeaturePageCaption);
    const auto buttons = run.Buttons();
    EXPECT_TRUE(buttons.backEnabled && buttons.finishShown && buttons.finishEnabled);
    EXPECT_TRUE(run.PressFinish());
  });
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].size(), 1u);
  // The record keeps the device's own lowercase type spelling.
  EXPECT_EQ(seen[0][0], (CDeviceRecord{"10.0.6.1", "public", "private", "kvn4520"}));
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

// With variant B the console's device is still checked at open, so Next goes straight to the
// feature page.
TEST_F(DevicePage, RecordsCarryTheCommunitiesTheListMasks) {
  const Activations seen = Run(SelectionVariant::kB, kBuildingA, [&](ModalDriver& run) {
    for (const auto& row : run.ListRows(kList)) {
      EXPECT_EQ(row[4], kMask);
      EXPECT_EQ(row[5], kMask);
    }
    EXPECT_TRUE(run.PressNext());
    EXPECT_TRUE(run.PressFinish());
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::vector<CDeviceRecord>{{"10.0.0.10", "read-10", "write-10", "KVN4520"}}));
  ExpectNoUiErrors();
}

// Big has twelve devices. With variant A the feature page sees no more than the first ten checked
// rows; variant B passes eleven and twelve.
TEST_F(DevicePage, CheckedRowsBeyondTheSheetsRoomAreLeftOut) {
  const struct {
    SelectionVariant variant;
    int checked;
    std::size_t records;
  } cases[] = {
      {SelectionVariant::kA, 11, 10},
      {SelectionVariant::kA, 12, 10},
      {SelectionVariant::kB, 11, 11},
      {SelectionVariant::kB, 12, 12},
  };
  for (const auto& c : cases) {
    ui_.ClearMessageBoxes();
    const Activations seen = Run(c.variant, kBig, [&](ModalDriver& run) {
      // Rows are checked from the top, so the kept records are always the first ones in list
      // order.
      for (int row = 0; row < c.checked; ++row)
        ASSERT_TRUE(run.ClickListCheckBox(kList, row));
      EXPECT_TRUE(run.PressNext());
      EXPECT_EQ(run.ActiveIndex(), 1);
      EXPECT_TRUE(run.PressFinish());
    });
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].size(), c.records) << c.checked;
    for (std::size_t i = 0; i < c.records; ++i)
      EXPECT_EQ(seen[0][i].m_strIP, "10.0.1." + std::to_string(i + 1)) << "list order";
    EXPECT_TRUE(ui_.MessageBoxes().empty()) << "no message for the rows left out";
  }
  ExpectNoUiErrors();
}

// Records follow the list's displayed order at the time of Next, so a sort between two Nexts
// reverses what the feature page sees.
TEST_F(DevicePage, SortingChangesTheOrderOfTheRecords) {
  const Activations seen = Run(SelectionVariant::kA, kBuildingA, [&](ModalDriver& run) {
    // 10.0.0.10 is checked as the console's device; check 10.0.0.100 too.
    ASSERT_TRUE(run.ClickListCheckBox(kList, 2));
    // Addresses sort as numbers, first ascending.
    ASSERT_TRUE(run.ClickHeader(kList, 3));
    EXPECT_EQ(ListColumn(run, 3),
              (std::vector<std::string>{"10.0.0.9", "10.0.0.10", "10.0.0.100"}));
    EXPECT_EQ(run.ListChecks(kList), (Checks{false, true, true})) << "checks move with rows";
    auto* list = run.ControlAs<CListCtrl>(kList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemData(0), 9u) << "rows keep their device ids";
    EXPECT_EQ(list->GetItemData(2), 100u);
    EXPECT_TRUE(run.PressNext());
    // Each Next shows the feature page once more, adding one activation to the result.
    EXPECT_TRUE(run.PressBack());
    // Each click flips the direction, whatever column was clicked before.
    ASSERT_TRUE(run.ClickHeader(kList, 3));
    EXPECT_EQ(ListColumn(run, 3),
              (std::vector<std::string>{"10.0.0.100", "10.0.0.10", "10.0.0.9"}));
    EXPECT_TRUE(run.PressNext());
    EXPECT_TRUE(run.PressBack());
    // '1' sorts before '9', and sw-10 comes before sw-100 as its prefix.
    ASSERT_TRUE(run.ClickHeader(kList, 1));  // names, byte-wise, ascending again
    EXPECT_EQ(ListColumn(run, 1), (std::vector<std::string>{"sw-10", "sw-100", "sw-9"}));
    ASSERT_TRUE(run.ClickHeader(kList, 6));  // ids as numbers, descending
    EXPECT_EQ(ListColumn(run, 6), (std::vector<std::string>{"100", "10", "9"}));
    EXPECT_TRUE(run.PressCancel());
  });
  // One activation per Next: the first in ascending address order, the second in descending order.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(Ips(seen[0]), (std::vector<std::string>{"10.0.0.10", "10.0.0.100"}));
  EXPECT_EQ(Ips(seen[1]), (std::vector<std::string>{"10.0.0.100", "10.0.0.10"}));
  EXPECT_EQ(seen[1][0].m_strReadCommunity, "read-100") << "the first record, read by the feature";
  ExpectNoUiErrors();
}

// Each step starts from the checks the step before it left, so the steps run in order.
TEST_F(DevicePage, PressesToggleByTheirButtonAndColumn) {
  // No row is checked at open, so every check below comes from a press.
  SelectInConsole(std::nullopt);
  Run(SelectionVariant::kA, kBuildingA, [&](ModalDriver& run) {
    const struct {
      const char* what;
      std::function<bool()> press;
      Checks after;
    } steps[] = {
        {"right press on a cell",
         [&] { return run.ClickListCell(kList, 1, 2, MouseButton::kRight); },
         {false, true, false}},
        {"right press again",
         [&] { return run.ClickListCell(kList, 1, 4, MouseButton::kRight); },
         {false, false, false}},
        {"right press in column 0",
         [&] { return run.ClickListCell(kList, 2, 0, MouseButton::kRight); },
         {false, false, true}},
        {"left press beyond column 0",
         [&] { return run.ClickListCell(kList, 0, 3); },
         {true, false, true}},
        {"left press on the check box toggles once",
         [&] { return run.ClickListCheckBox(kList, 0); },
         {false, false, true}},
        {"left press elsewhere in column 0 is the list's own, once",
         [&] { return run.ClickListCell(kList, 1, 0); },
         {false, true, true}},
        {"press below the rows",
         [&] { return run.ClickListBelowRows(kList); },
         {false, true, true}},
    };
    // A failing step names itself through its what text.
    for (const auto& step : steps) {
      EXPECT_TRUE(step.press()) << step.what;
      EXPECT_EQ(run.ListChecks(kList), step.after) << step.what;
    }
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// The space bar toggles the row the list's keys act on: the one with the
// focus frame, which it selects first; with no such row it does nothing.
TEST_F(DevicePage, TheSpaceBarTogglesTheFramedRowOnly) {
  // With no console device no row is selected, so the first space press finds no row.
  SelectInConsole(std::nullopt);
  Run(SelectionVariant::kA, kBuildingA, [&](ModalDriver& run) {
    // -1 is the list's value for no selection.
    ASSERT_EQ(run.ListSelection(kList), -1);
    EXPECT_TRUE(run.PressKey(kList, VK_SPACE));
    EXPECT_EQ(run.ListChecks(kList), (Checks{false, false, false})) << "no selection, no change";
    ASSERT_TRUE(run.ClickListCell(kList, 2, 3, MouseButton::kRight));  // selects and checks row 2
    ASSERT_EQ(run.ListSelection(kList), 2);
    ASSERT_EQ(run.ListChecks(kList), (Checks{false, false, true}));
    EXPECT_TRUE(run.PressKey(kList, VK_SPACE));
    EXPECT_EQ(run.ListChecks(kList), (Checks{false, false, false}));
    EXPECT_TRUE(run.PressKey(kList, 'A'));
    EXPECT_EQ(run.ListChecks(kList), (Checks{false, false, false})) << "other keys do nothing";
    EXPECT_TRUE(run.PressKey(kList, VK_SPACE));
    EXPECT_EQ(run.ListChecks(kList), (Checks{false, false, true}));
    ASSERT_TRUE(run.ClickListBelowRows(kList));  // clears the selection; the frame stays
    ASSERT_EQ(run.ListSelection(kList), -1);
    EXPECT_TRUE(run.PressKey(kList, VK_SPACE));
    // The space press selects the framed row before toggling it.
    EXPECT_EQ(run.ListSelection(kList), 2) << "the framed row";
    EXPECT_EQ(run.ListChecks(kList), (Checks{false, false, false}));
    EXPECT_TRUE(run.PressCancel());
  });
  ExpectNoUiErrors();
}

// Back returns to a device page that still holds the rows in their sorted order and their checks;
// the second Next reads the checks as they are then.
TEST_F(DevicePage, BackKeepsRowsAndChecksAndASecondNextTakesTheNewChoice) {
  const Activations seen = Run(SelectionVariant::kA, kBuildingA, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickListCheckBox(kList, 2));
    ASSERT_TRUE(run.ClickHeader(kList, 6));
    const auto rows = run.ListRows(kList);
    const auto checks = run.ListChecks(kList);
    EXPECT_TRUE(run.PressNext());
    EXPECT_TRUE(run.PressBack());
    EXPECT_EQ(run.PageCaption(), kDevicePageCaption);
    EXPECT_EQ(run.ListRows(kList), rows);
    EXPECT_EQ(run.ListChecks(kList), checks);
    EXPECT_TRUE(run.Buttons().nextEnabled);
    EXPECT_FALSE(run.Buttons().backEnabled);
    ASSERT_TRUE(run.ClickListCheckBox(kList, 1));  // 10.0.0.10 after the id sort: unchecked
    EXPECT_TRUE(run.PressNext());
    EXPECT_TRUE(run.PressFinish());
  });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(Ips(seen[0]), (std::vector<std::string>{"10.0.0.10", "10.0.0.100"}));
  EXPECT_EQ(Ips(seen[1]), (std::vector<std::string>{"10.0.0.100"})) << "the count went down";
  EXPECT_EQ(DeviceListRequests().size(), 1u) << "Back reloads nothing";
  ExpectNoUiErrors();
}

// Each pass clicks and sorts differently from the opening state, yet the next pass still sees the
// served order and only the console's device checked.
TEST_F(DevicePage, EachRunStartsFresh) {
  for (int runNumber = 0; runNumber < 2; ++runNumber) {
    Run(SelectionVariant::kB, kBuildingA, [&](ModalDriver& run) {
      EXPECT_EQ(ListColumn(run, 3),
                (std::vector<std::string>{"10.0.0.10", "10.0.0.9", "10.0.0.100"}));
      EXPECT_EQ(run.ListChecks(kList), (Checks{true, false, false}));
      ASSERT_TRUE(run.ClickListCheckBox(kList, 2));
      ASSERT_TRUE(run.ClickHeader(kList, 3));
      EXPECT_TRUE(run.PressNext());
      EXPECT_TRUE(run.PressFinish());
    });
  }
  // Two passes, two modal runs of the wizard.
  EXPECT_EQ(ui_.ModalRunCount(), 2);
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace framework::testing_wizard
