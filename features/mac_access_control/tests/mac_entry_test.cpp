// Editing on the page: the MAC entry check and Update of the MAC database,
// clicks on the MAC list, the method radios, and the port states with From,
// To and clicks on the port list.
#include "features/mac_access_control/tests/mac_page_fixture.h"

namespace macauth::testing_page {
namespace {

using platform::ui::MouseButton;

class MacEntryTest : public MacPageTest {
 protected:
  // A KRT4310 with ports 1-6 (port 3 "Other"), the local method and two MACs.
  void RunOnSwitch(const PageScript& script) {
    AddSwitch("10.3.0.1", {.portStates = {1, 2, 3, 1, 1, 2},
                           .globals = std::pair{2, 1},
                           .macs = {{Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"},
                                    {Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x03}), "guests"}}});
    Run({Record("10.3.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 6, 2));
      script(run, page);
    });
    ExpectNoUiErrors();
  }
};

const Rows kReadMacs = {{"001122334455", "staff", "Create"}, {"00A0C9010203", "guests", "Create"}};

TEST_F(MacEntryTest, ABadMacIsRefusedAndChangesNothing) {
  RunOnSwitch([&](ModalDriver& run, CTrafficApply&) {
    for (const char* typed : {"", "00112233445", "0011223344GG", " 01122334455", "00-11-22-33-4"}) {
      ui_.ClearMessageBoxes();
      ASSERT_TRUE(run.TypeText(kMacEditId, typed));
      ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
      EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{"Invalid MAC Address !"})) << typed;
      EXPECT_EQ(run.ListRows(kMacListId), kReadMacs) << typed;
    }
    ASSERT_TRUE(run.TypeText(kMacEditId, "0011223344556"));
    EXPECT_EQ(run.Text(kMacEditId), "001122334455") << "the entry takes 12 characters";
  });
}

TEST_F(MacEntryTest, UpdateAddsCreatesAndUpdatesTheRowOfTheSameAddress) {
  RunOnSwitch([&](ModalDriver& run, CTrafficApply&) {
    // A new address to delete: nothing to do.
    ASSERT_TRUE(run.TypeText(kMacEditId, "0000000000AA"));
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Delete"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    EXPECT_EQ(run.ListRows(kMacListId), kReadMacs);

    // A new address to create, typed in lower case.
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Create"));
    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
    ASSERT_TRUE(run.TypeText(kMacEditId, "0000000000aa"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    Rows expected = kReadMacs;
    expected.push_back({"0000000000AA", "staff", "Create"});
    EXPECT_EQ(run.ListRows(kMacListId), expected);

    // An address already listed, in another case, with no row selected:
    // that row changes, and no second one appears.
    ASSERT_EQ(run.ListSelection(kMacListId), -1);
    ASSERT_TRUE(run.TypeText(kMacEditId, "00a0c9010203"));
    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "default"));
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Delete"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    expected[1] = {"00A0C9010203", "default", "Delete"};
    EXPECT_EQ(run.ListRows(kMacListId), expected);

    // Another row selected does not take the change: the row of the address
    // typed does.
    ASSERT_TRUE(run.ClickListCell(kMacListId, 0, 0));
    ASSERT_TRUE(run.TypeText(kMacEditId, "0000000000AA"));
    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "guests"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    expected[2] = {"0000000000AA", "guests", "Create"};
    EXPECT_EQ(run.ListRows(kMacListId), expected);

    // The address added, deleted before any Apply: its row goes.
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Delete"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    expected.pop_back();
    EXPECT_EQ(run.ListRows(kMacListId), expected);
    EXPECT_TRUE(ui_.MessageBoxes().empty());
  });
}

TEST_F(MacEntryTest, AClickOnTheMacListFillsTheEntryTheVlanNameAndTheAction) {
  RunOnSwitch([&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(run.ClickListBelowRows(kMacListId));
    EXPECT_EQ(run.Text(kMacEditId), "") << "nothing selected: nothing happens";

    ASSERT_TRUE(run.TypeText(kMacEditId, "00a0c9010203"));
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Delete"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Create"));

    ASSERT_TRUE(run.ClickListCell(kMacListId, 1, 1));
    EXPECT_EQ(run.Text(kMacEditId), "00A0C9010203");
    EXPECT_EQ(page.m_strMac, "00A0C9010203");
    EXPECT_EQ(run.Text(kRowActionComboId), "Delete");
    EXPECT_EQ(run.Text(kVlanNameComboId), "default") << "the row's VLAN name, as Update set it";
    ASSERT_TRUE(run.ClickListCell(kMacListId, 0, 2));
    EXPECT_EQ(run.Text(kVlanNameComboId), "staff") << "the row's VLAN name, as read";
    EXPECT_EQ(run.Text(kRowActionComboId), "Create");
  });
}

// A clicked row shows in the combos only what its cells name: a port row no
// entry for "Other", none of the row clicked before either; a MAC row its
// own VLAN name and action. Update leaves a column alone whose combo shows
// no entry, and Apply writes only what was read or chosen: the switch keeps
// the rest, read again.
TEST_F(MacEntryTest, AClickedRowShowsOnlyWhatItsCellsNameAndUpdateSetsOnlyWhatIsChosen) {
  const auto& target =
      AddSwitch("10.3.0.9", {.portStates = {1, 3, 2},
                             .globals = std::pair{2, 1},
                             .macs = {{Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"},
                                      {Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x03}), "guests"}}});
  const Rows ports = {{"1", "Enabled"}, {"2", "Other"}, {"3", "Disabled"}};
  Run({Record("10.3.0.9", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3, 2));
    ASSERT_TRUE(run.ClickListCell(kPortList, 0, 1));
    EXPECT_EQ(run.Text(kPortStateComboId), "Enabled");
    ASSERT_TRUE(run.ClickListCell(kPortList, 1, 1));
    EXPECT_EQ(run.Text(kPortStateComboId), "");
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(run.ListRows(kPortList), ports);

    EXPECT_EQ(run.Text(kVlanNameComboId), "default");
    ASSERT_TRUE(run.ClickListCell(kMacListId, 1, 0));
    EXPECT_EQ(run.Text(kVlanNameComboId), "guests");
    EXPECT_EQ(run.Text(kRowActionComboId), "Create");
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    EXPECT_EQ(run.ListRows(kMacListId), kReadMacs);
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  // The entries, unchanged, are not sent back to the switch they came from.
  const std::string state = std::string(kPortStateColumn) + ".";
  EXPECT_EQ(Sets(target), (Sent{{state + "1", "1"},
                                {state + "3", "2"},
                                {kAdminOid, "2"},
                                {kMethodOid, "1"},
                                {kSaveOid, "5"}}));

  Run({Record("10.3.0.9", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3, 2));
    EXPECT_EQ(run.ListRows(kPortList), ports) << "read again";
    EXPECT_EQ(run.ListRows(kMacListId), kReadMacs);
  });
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

TEST_F(MacEntryTest, TheMethodRadiosSwitchTheDatabaseControls) {
  RunOnSwitch([&](ModalDriver& run, CTrafficApply& page) {
    EXPECT_TRUE(MacDatabaseEnabled(run));
    ASSERT_TRUE(run.ClickButton(kRadiusRadioId));
    EXPECT_FALSE(MacDatabaseEnabled(run));
    EXPECT_EQ(page.m_globals.method, framework::SetCell("RADIUS"));
    EXPECT_EQ(ShownGlobals(run), (GlobalView{.adminEnabled = true, .methodRadius = true}));
    ASSERT_TRUE(run.ClickButton(kLocalRadioId));
    EXPECT_TRUE(MacDatabaseEnabled(run));
    EXPECT_EQ(page.m_globals.method, framework::SetCell("Local"));
    ASSERT_TRUE(run.ClickButton(kAdminDisabledRadioId));
    EXPECT_EQ(ShownGlobals(run), (GlobalView{.adminEnabled = false, .methodRadius = false}));
  });
}

TEST_F(MacEntryTest, UpdateGivesTheRangeThePortState) {
  RunOnSwitch([&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.PickCombo(kFromPortId, "2"));
    ASSERT_TRUE(run.PickCombo(kToPortId, "4"));
    ASSERT_TRUE(run.PickCombo(kPortStateComboId, "Enabled"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Enabled"},
                                             {"2", "Enabled"},
                                             {"3", "Enabled"},
                                             {"4", "Enabled"},
                                             {"5", "Enabled"},
                                             {"6", "Disabled"}}));
    ASSERT_TRUE(run.PickCombo(kToPortId, "1"));  // To below From: From follows
    EXPECT_EQ(run.Text(kFromPortId), "1");
    ASSERT_TRUE(run.PickCombo(kFromPortId, "6"));  // From above To: To follows
    EXPECT_EQ(run.Text(kToPortId), "6");
    ASSERT_TRUE(run.PickCombo(kPortStateComboId, "Disabled"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(run.ListRows(kPortList).back(), (std::vector<std::string>{"6", "Disabled"}));
    EXPECT_EQ(run.ListRows(kPortList)[4], (std::vector<std::string>{"5", "Enabled"}));
  });
}

TEST_F(MacEntryTest, ClickingPortRowsSetsTheRangeAndTheState) {
  RunOnSwitch([&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.ClickListCell(kPortList, 1, 1));
    EXPECT_EQ(run.Text(kFromPortId), "2");
    EXPECT_EQ(run.Text(kToPortId), "2");
    EXPECT_EQ(run.Text(kPortStateComboId), "Disabled");
    ASSERT_TRUE(run.ClickListCell(kPortList, 3, 1));
    EXPECT_EQ(run.Text(kPortStateComboId), "Enabled");
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
    EXPECT_EQ(run.Text(kFromPortId), "3");
    EXPECT_EQ(run.Text(kPortStateComboId), "") << "\"Other\" names no entry: none is chosen";

    ASSERT_TRUE(run.ClickListCell(kPortList, 4, 1, MouseButton::kLeft, false, MK_SHIFT));
    EXPECT_EQ(run.Text(kFromPortId), "3");
    EXPECT_EQ(run.Text(kToPortId), "5");
    ASSERT_TRUE(run.ClickListCell(kPortList, 0, 1, MouseButton::kLeft, false, MK_CONTROL));
    EXPECT_EQ(run.Text(kFromPortId), "");
    EXPECT_EQ(run.Text(kToPortId), "");
  });
}

}  // namespace
}  // namespace macauth::testing_page
