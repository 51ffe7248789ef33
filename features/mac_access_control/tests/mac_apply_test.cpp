// "Apply to Switch": the requests in order with their bytes, the method that
// decides on the MAC database, the save rule, the status column and the
// progress bar.
#include "features/mac_access_control/tests/mac_page_fixture.h"

namespace macauth::testing_page {
namespace {

// The instance OID of a port's state: the column followed by the port number, so State(2) is the
// column plus ".2".
std::string State(int port) {
  return kPortStateColumn + ("." + std::to_string(port));
}

TEST_F(MacPageTest, TheLocalMethodWritesPortsGlobalsAndTheDatabaseRowsSet) {
  // Port states 1, 2 and 3 read as Enabled, Disabled and Other; admin 2 is enabled, method 1 is
  // local.
  const auto& target =
      AddSwitch("10.2.0.1", {.portStates = {1, 2, 3},
                             .globals = std::pair{2, 1},
                             .macs = {{Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"}}});
  Run({Record("10.2.0.1", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3, 1));
    ASSERT_TRUE(run.ClickButton(kAdminDisabledRadioId));
    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "guests"));
    // Typed in lower case, the MAC still becomes the index of its bytes in decimal: a0 is 160 and
    // c9 is 201.
    ASSERT_TRUE(run.TypeText(kMacEditId, "00a0c9010203"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    ASSERT_TRUE(run.TypeText(kMacEditId, "001122334455"));
    // Deleting an entry that was read sends row status 6 under its read index, where 11, 22, 33,
    // 44 and 55 are 17, 34, 51, 68 and 85.
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Delete"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
    EXPECT_FALSE(run.IsVisible(kProgress));
    EXPECT_EQ(run.ListRows(kMacListId).size(), 2u) << "a deleted row read stays listed";
  });
  const std::string added = ".0.160.201.1.2.3";
  const std::string deleted = ".0.17.34.51.68.85";
  // The port and global requests come first, then the MAC rows in list order (the row read before
  // the row added), and the save comes last; the method is sent unchanged because it was read.
  EXPECT_EQ(Sets(target), (Sent{{State(1), "1"},  // Enabled
                                {State(2), "2"},  // Disabled; "Other" is not written
                                {kAdminOid, "1"},
                                {kMethodOid, "1"},
                                {kRowStatusColumn + deleted, "6"},
                                {kVlanColumn + added, "677565737473"},
                                {kRowStatusColumn + added, "4"},
                                {kSaveOid, "5"}}));
  ExpectNoUiErrors();
}

// The entry read goes to the other switch, which lacks it, with its name's
// bytes as read; the switch it was read from keeps it as it is.
TEST_F(MacPageTest, VlanNamesPaddedWithZeroBytesAreShownAsTextAndWrittenAsRead) {
  // The name "staff" followed by three zero bytes, eight bytes in all.
  const std::string padded("staff\0\0\0", 8);
  const MacSwitch content = {.portStates = {1},
                             .globals = std::pair{2, 1},
                             .macs = {{Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), padded}},
                             .vlans = {{1, "default"}, {10, padded}}};
  const auto& first = AddSwitch("10.2.0.1", content);
  const auto& second = AddSwitch("10.2.0.2", {.portStates = {1}, .globals = std::pair{2, 1}});
  Run({Record("10.2.0.1", "KRT4310"), Record("10.2.0.2", "KRT4310")}, [&](ModalDriver& run,
                                                                          CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 1, 1, 2));
    // The combo and the list show the name without its zero bytes.
    EXPECT_EQ(run.ComboEntries(kVlanNameComboId), (std::vector<std::string>{"default", "staff"}));
    EXPECT_EQ(run.ListRows(kMacListId), (Rows{{"001122334455", "staff", "Create"}}));
    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
    ASSERT_TRUE(run.TypeText(kMacEditId, "00A0C9010203"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
  });
  const std::string read = ".0.17.34.51.68.85";
  const std::string added = ".0.160.201.1.2.3";
  const Sent head = {{State(1), "1"}, {kAdminOid, "2"}, {kMethodOid, "1"}};
  // The one added gets the name the list shows.
  const Sent addedEntry = {{kVlanColumn + added, "7374616666"}, {kRowStatusColumn + added, "4"}};
  const Sent save = {{kSaveOid, "5"}};
  // The first switch already holds the entry that was read and nothing about it changed, so it
  // gets only the added entry, whose name has the five bytes picked in the combo.
  EXPECT_EQ(Sets(first), framework::testing_page::Concat({head, addedEntry, save}));
  // The second switch lacks the entry that was read, so it gets it whole, with the name's eight
  // bytes exactly as they were read.
  EXPECT_EQ(Sets(second),
            framework::testing_page::Concat(
                {head,
                 {{kVlanColumn + read, "7374616666000000"}, {kRowStatusColumn + read, "4"}},
                 addedEntry,
                 save}));
  ExpectNoUiErrors();
}

// With the RADIUS method, the MAC entry that was read is never written back.
TEST_F(MacPageTest, TheRadiusMethodSendsNoDatabaseRow) {
  const auto& target = AddSwitch("10.2.0.1", {.portStates = {2},
                                              .globals = std::pair{1, 1},
                                              .macs = {{Bytes({1, 2, 3, 4, 5, 6}), "staff"}}});
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 1, 1));
    ASSERT_TRUE(run.ClickButton(kAdminEnabledRadioId));
    ASSERT_TRUE(run.ClickButton(kRadiusRadioId));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  EXPECT_EQ(Sets(target),
            (Sent{{State(1), "2"}, {kAdminOid, "2"}, {kMethodOid, "2"}, {kSaveOid, "5"}}));
  ExpectNoUiErrors();
}

TEST_F(MacPageTest, AFailingSwitchGetsEveryRequestButNoSaveAndTheOthersAreWritten) {
  const MacSwitch content = {.portStates = {1, 1, 1}, .globals = std::pair{2, 2}};
  const auto& first = AddSwitch("10.2.0.1", content);
  auto& refusing = AddSwitch("10.2.0.2", content);
  // The switch refuses the SET of port 2's state; it still receives every later request but no
  // save.
  refusing.Refuse(platform::snmp::ParseOid(State(2)).value());
  auto& silent = AddSwitch("10.2.0.3", content);
  // A switch that never answers.
  silent.SetSilent(true);
  const auto& last = AddSwitch("10.2.0.4", content);
  Run({Record("10.2.0.1", "KRT4310"), Record("10.2.0.2", "KRT4310"), Record("10.2.0.3", "KRT4310"),
       Record("10.2.0.4", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 3, 0));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run),
                  (std::vector<std::string>{"Succeed", "Fail", "Fail", "Succeed"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
        // Apply moves on to each switch without changing which switch the page shows.
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.2.0.1") << "Apply changes only the status";
      });
  const Sent written = {{State(1), "1"},  {State(2), "1"},   {State(3), "1"},
                        {kAdminOid, "2"}, {kMethodOid, "2"}, {kSaveOid, "5"}};
  EXPECT_EQ(Sets(first), written);
  EXPECT_EQ(Sets(last), written);
  EXPECT_EQ(Sets(refusing), Sent(written.begin(), written.end() - 1)) << "all but the save";
  // The first request goes unanswered, so no further request reaches this switch.
  EXPECT_EQ(silent.RequestCount(), 1)
      << "its first request goes unanswered: nothing more, and no save request";
  ExpectNoUiErrors();
}

// A port number that cannot form an index gives an empty request, which is never sent and fails
// the switch.
TEST_F(MacPageTest, APortThatIsNoNumberIsNotSentAndFailsTheSwitch) {
  auto& target = AddSwitch("10.2.0.1", {.portStates = {1, 2}});
  // The switch names its second port -7: no index can be made of it.
  target.Put(framework::testing_page::O("1.3.6.1.4.1.171.12.35.3.1.1.1.2"),
             framework::testing_page::Integer(-7));
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 0));
    // The port is listed exactly as the switch gives it.
    EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Enabled"}, {"-7", "Disabled"}}));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
  });
  // Port 1 and the globals still go out, but the failure means no save is sent.
  EXPECT_EQ(Sets(target), (Sent{{State(1), "1"}, {kAdminOid, "2"}, {kMethodOid, "2"}}));
  ExpectNoUiErrors();
}

// With no port rows, the progress bar must still reach 100.
TEST_F(MacPageTest, ASwitchWithoutPortsGetsTheGlobalsAndTheSave) {
  const auto& target = AddSwitch("10.2.0.1", {.globals = std::pair{2, 2}});
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 0, 0));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
  });
  // Method 2 is RADIUS, so no MAC request follows the globals.
  EXPECT_EQ(Sets(target), (Sent{{kAdminOid, "2"}, {kMethodOid, "2"}, {kSaveOid, "5"}}));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace macauth::testing_page
