// Editing the binding table page's binding list: Add and Update with their
// checks, ">>" from the scanned list, Delete, sorts, and a model without a
// binding mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/binding_step.h"
#include "binding/tests/binding_page_fixture.h"

namespace tessmar::tests {
namespace {

TEST_F(BindingPageTest, AddChecksTheEntryAndAllPortsTakesThePortCount) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    struct Step {
      const char* ip;
      const char* mac;
      const char* ports;
      UINT message;  // 0: added
    };
    const Step steps[] = {
        {"1.2.3.4", "0011aabbccdd", "1,3-5", 0},
        {"10.0.0.7", "0011AABBCCDG", "1", kInvalidMacMessage},
        {"0.0.0.0", "0011AABBCCDD", "1", kInvalidIpAddressMessage},
        {"10.0.0.7", "0011AABBCCDD", "5-3", kPortInputError},
        {"10.0.0.7", "0011AABBCCDD", "29", kPortInputError},
        {"10.0.0.7", "0011AABBCCDD", "1-28", 0},
        {"10.0.0.7", "0011AABBCCEE", "2", 0},  // an IP already there: nothing, no message
    };
    for (const Step& s : steps) {
      ASSERT_TRUE(run.TypeText(kEditorIpId, s.ip));
      ASSERT_TRUE(run.TypeText(kEditorMacId, s.mac));
      ASSERT_TRUE(run.TypeText(kEditorPortId, s.ports));
      if (s.message)
        ui_.QueueAnswer(IDOK);
      ASSERT_TRUE(run.ClickButton(kAddId));
    }
    const Rows bindings = run.ListRows(kBindingListId);
    ASSERT_EQ(bindings.size(), 5u);
    EXPECT_EQ(bindings[0], (std::vector<std::string>{"10.0.0.7", "0011AABBCCDD", "1-28", "", ""}));
    EXPECT_EQ(bindings[1], (std::vector<std::string>{"1.2.3.4", "0011aabbccdd", "1,3-5", "", ""}))
        << "a seven-character address is an address; the MAC kept as typed";
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{
                  TessmarString(kInvalidMacMessage), TessmarString(kInvalidIpAddressMessage),
                  TessmarString(kPortInputError), TessmarString(kPortInputError)}));

    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.8"));
    ASSERT_TRUE(run.TypeText(kEditorMacId, "0011AABBCCFF"));
    ASSERT_TRUE(run.ClickButton(kAllPortsId));
    ASSERT_TRUE(run.ClickButton(kAddId));
    EXPECT_EQ(run.ListRows(kBindingListId)[0][2], "1-28");
    EXPECT_TRUE(run.PressCancel());
  });
}

// Refresh reads the scanned entries again and keeps the binding list with
// the user's edits; the binding list sorts by address, then ports as
// numbers, each header's second click descending.
TEST_F(BindingPageTest, RefreshKeepsTheBindingListAndHeadersSortIt) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kAutoScan);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 2, 0));
    ASSERT_TRUE(run.ClickButton(kDeleteId));
    ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(run.ListRows(kScannedListId).size(), 23u);
    ASSERT_EQ(run.ListRows(kBindingListId).size(), 2u) << "the deletion kept";

    page->m_bindingList.SetItemText(0, kBindingIp, "10.0.0.10");
    auto column = [&](int c) {
      std::vector<std::string> texts;
      for (const auto& row : run.ListRows(kBindingListId))
        texts.push_back(row[static_cast<std::size_t>(c)]);
      return texts;
    };
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));
    EXPECT_EQ(column(kBindingIp), (std::vector<std::string>{"10.0.0.2", "10.0.0.10"}));
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));
    EXPECT_EQ(column(kBindingIp), (std::vector<std::string>{"10.0.0.10", "10.0.0.2"}));
    EXPECT_TRUE(run.PressCancel());
  });
}

// ">>" leaves out the checked rows that are no binding entries, and says how
// many: 10.0.0.5 (an ARP MAC of 5 bytes, no forwarding port) and 10.0.0.10
// (its forwarding port -5); 10.0.0.1 and 10.0.0.2 are in the table already.
TEST_F(BindingPageTest, TransferLeavesOutRowsThatAreNoEntries) {
  UseModel("KRT4310");
  switch_->Put(*platform::snmp::ParseOid("1.3.6.1.2.1.4.22.1.2.1.10.0.0.5"),
               Octets(std::string("\x00\x11\x22\x33\x44", 5)));
  switch_->Put(*platform::snmp::ParseOid("1.3.6.1.2.1.17.4.3.1.2.0.17.34.51.68.4"), Integer(-5));
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kScanMode, "10.0.0.1", "10.0.0.10"), nullptr);
    EXPECT_EQ(run.ListRows(kScannedListId)[3], Scanned("", "", "10.0.0.5", ""));
    EXPECT_EQ(run.ListRows(kScannedListId)[4], Scanned("001122334404", "-5", "10.0.0.10", ""));
    ASSERT_TRUE(run.ClickButton(kSelectAllId));
    ASSERT_TRUE(run.ClickButton(kTransferId));
    Rows expected = kSwitchBindings;
    expected.push_back({"10.0.0.3", "001122334403", "3", "", ""});
    EXPECT_EQ(run.ListRows(kBindingListId), expected);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{
                "2 checked row(s) are not valid IP-MAC-port binding entries and were left out."}));
}

// Manually offers no DNS, also once the port count has ended; a header
// click keeps the selected row the one Update changes.
TEST_F(BindingPageTest, ManuallyKeepsDnsOffAndUpdateFollowsASortedRow) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nPortCount, 28) << "the port count has ended";
    EXPECT_FALSE(run.IsEnabled(kDnsId));

    ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, 0));  // 10.0.0.1
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));
    ASSERT_TRUE(run.ClickHeader(kBindingListId, kBindingIp));  // descending: 10.0.0.1 last
    ASSERT_TRUE(run.TypeText(kEditorPortId, "7"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId).back(),
              (std::vector<std::string>{"10.0.0.1", "001122334401", "7", "Active", "ARP"}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(ui_.MessageTexts().empty()) << "no \"Please select item!\"";
}

// A click on a binding row selects it for the editor and leaves its check
// box as it is; a click on the box itself ticks it.
TEST_F(BindingPageTest, ABindingRowClickDoesNotTickItsBox) {
  UseModel("KRT4310");
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenBindingPage(run, kManually), nullptr);
    for (const int column : {kBindingIp, kBindingMac}) {
      ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, column));
      EXPECT_EQ(run.ListChecks(kBindingListId), (std::vector<bool>{false, false, false}))
          << "column " << column;
      EXPECT_EQ(run.Text(kEditorMacId), "001122334402");
    }
    ASSERT_TRUE(run.ClickListCheckBox(kBindingListId, 1));
    EXPECT_EQ(run.ListChecks(kBindingListId), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(run.PressCancel());
  });
}

// A model without a binding mode (KVN4420-10) lists none: its Mode combo
// is not offered, a clicked row's Mode shows no entry, and neither Update
// (Manually or not) nor Add puts a mode in the list, whatever the combo
// holds (a list carried from another model's switch leaves it as it was).
TEST_F(BindingPageTest, AModelWithoutAModeListsNone) {
  UseModel("KVN4420-10");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(run.IsEnabled(kEditorModeId));
    const auto comboHolds = [&](const char* mode) {
      page->m_editorMode.SetCurSel(page->m_editorMode.FindStringExact(-1, mode));
    };
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 1, kBindingIp));
    EXPECT_EQ(run.Text(kEditorModeId), "");
    ASSERT_TRUE(run.TypeText(kEditorMacId, "0011223344AB"));
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId)[1],
              (std::vector<std::string>{"10.0.0.2", "0011223344AB", "2-3", "", ""}));
    comboHolds("ACL");
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId)[1][kBindingMode], "");
    ASSERT_TRUE(run.TypeText(kEditorIpId, "10.0.0.30"));
    ASSERT_TRUE(run.TypeText(kEditorPortId, "5"));
    comboHolds("ARP");
    ASSERT_TRUE(run.ClickButton(kAddId));
    EXPECT_EQ(run.ListRows(kBindingListId)[0],
              (std::vector<std::string>{"10.0.0.30", "0011223344AB", "5", "", ""}));

    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickButton(223));  // Auto Scan
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActivePage(), page);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_FALSE(run.IsEnabled(kEditorModeId));
    ASSERT_TRUE(run.ClickListCell(kBindingListId, 0, kBindingIp));
    EXPECT_EQ(run.Text(kEditorModeId), "");
    comboHolds("ACL");
    ASSERT_TRUE(run.ClickButton(kEntryUpdateId));
    EXPECT_EQ(run.ListRows(kBindingListId)[0][kBindingMode], "");
    EXPECT_TRUE(run.PressCancel());
  });
}

}  // namespace
}  // namespace tessmar::tests
