// Editing on the page: port states over a From..To range, clicks on the
// port list, the duration radios, and adding, changing, deleting and picking
// filter entries with their checks and messages.
#include "features/dhcp_screening/tests/screening_page_fixture.h"

namespace wentar::testing_page {
namespace {

using platform::ui::MouseButton;

// Each test goes through RunWithSwitch: one switch is set up, the page waits until it has listed
// every port and the switch's one filter entry, then the script drives the controls, and UI errors
// are checked after the page closes.
class ScreeningEntryTest : public ScreeningPageTest {
 protected:
  // A switch of `deviceType` with `ports` ports (2 and 5 enabled) and one
  // filter entry, read before `script` runs.
  void RunWithSwitch(const std::string& deviceType, int ports,
                     const std::function<void(ModalDriver&, CTrafficApply&)>& script) {
    AddSwitch("10.3.0.1", deviceType,
              {.portStates = PortStates(ports, {2, 5}),
               .filters = {Filter("10.90.90.1", "00A0C9010203", "E8000000")}});
    Run({Record("10.3.0.1", deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      // The script runs only once the page lists `ports` rows and exactly one entry; if the wait
      // fails, the ASSERT ends the lambda before the script runs.
      ASSERT_TRUE(WaitForRead(run, page, static_cast<std::size_t>(ports), 1));
      script(run, page);
    });
    ExpectNoUiErrors();
  }
  // Returns the state column in list order, so index i is port i+1: index 6 is port 7.
  std::vector<std::string> States(const ModalDriver& run) const {
    std::vector<std::string> states;
    for (const auto& row : run.ListRows(kPortList))
      states.push_back(row[kPortColumnState]);
    return states;
  }
};

// Ports 2 and 5 start enabled. Update over From 4 to To 6 sets ports 4, 5 and 6 to Enabled, which
// leaves ports 2 and 4-6 enabled, as in `updated`.
TEST_F(ScreeningEntryTest, UpdateGivesTheRangeOfPortsTheChosenState) {
  RunWithSwitch("KVN4420-10", 8, [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.PickCombo(kFrom, "4"));
    ASSERT_TRUE(run.PickCombo(kTo, "6"));
    ASSERT_TRUE(run.PickCombo(kState, "Enabled"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    const std::vector<std::string> updated = {"Disabled", "Enabled", "Disabled", "Enabled",
                                              "Enabled",  "Enabled", "Disabled", "Disabled"};
    EXPECT_EQ(States(run), updated);

    // From follows To back down, To follows From up.
    ASSERT_TRUE(run.PickCombo(kTo, "2"));
    EXPECT_EQ(run.Text(kFrom), "2");
    ASSERT_TRUE(run.PickCombo(kFrom, "7"));
    EXPECT_EQ(run.Text(kTo), "7");
    ASSERT_TRUE(run.PickCombo(kState, "Disabled"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(States(run)[6], "Disabled");
    EXPECT_EQ(States(run)[5], "Enabled");
    EXPECT_TRUE(ui_.MessageBoxes().empty());
  });
}

TEST_F(ScreeningEntryTest, ClicksOnThePortListSetTheRangeAndTheState) {
  RunWithSwitch("KVN4420-10", 8, [&](ModalDriver& run, CTrafficApply&) {
    // One click on row 4 (port 5) sets both ends of the range to 5 and shows that port's state. A
    // shift-click on row 6 stretches the range to 5..7.
    ASSERT_TRUE(run.ClickListCell(kPortList, 4, 1));
    EXPECT_EQ(run.Text(kFrom), "5");
    EXPECT_EQ(run.Text(kTo), "5");
    EXPECT_EQ(run.Text(kState), "Enabled");
    ASSERT_TRUE(run.ClickListCell(kPortList, 6, 0, MouseButton::kLeft, false, MK_SHIFT));
    EXPECT_EQ(run.Text(kFrom), "5");
    EXPECT_EQ(run.Text(kTo), "7");
    EXPECT_EQ(run.Text(kState), "Enabled") << "several rows leave the state alone";

    // A control-click on rows 0 and 2 makes a selection with a gap, and no single From..To range
    // fits it, so both combos are emptied.
    ASSERT_TRUE(run.ClickListCell(kPortList, 0, 1));
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1, MouseButton::kLeft, false, MK_CONTROL));
    EXPECT_EQ(run.Text(kFrom), "");
    EXPECT_EQ(run.Text(kTo), "");
  });
}

// A clicked row shows in the state combo only what its cell names: no entry
// for a state the page cannot name (listed as "Other") nor for one not
// read, none of the row clicked before either. Update then leaves the rows'
// states alone, and Apply writes only the states read or chosen: the switch
// keeps the others, read again.
TEST_F(ScreeningPageTest, AClickedRowShowsOnlyTheStateItsCellNamesAndUpdateSetsOnlyWhatIsChosen) {
  using framework::testing_page::O;
  // Port 3 holds 3, which the page lists as "Other". Port 4 is overwritten with an octet string, a
  // value the page shows as an empty cell.
  auto& target = AddSwitch("10.3.0.9", "KVN4420-10", {.portStates = {1, 2, 3, 1}});
  target.Put(O(std::string(kPortStateColumn) + ".4"), framework::testing_page::Octets("x"));
  const auto states = [](const ModalDriver& run) {
    std::vector<std::string> shown;
    for (const auto& row : run.ListRows(kPortList))
      shown.push_back(row[kPortColumnState]);
    return shown;
  };
  const std::vector<std::string> held = {"Enabled", "Disabled", "Other", ""};
  Run({Record("10.3.0.9", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4, 0));
    ASSERT_TRUE(run.ClickListCell(kPortList, 0, 1));
    EXPECT_EQ(run.Text(kState), "Enabled");
    // Rows 2 and 3 leave the state combo empty, so each Update after them changes no row, as
    // `held` checks.
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
    EXPECT_EQ(run.Text(kState), "");
    ASSERT_TRUE(run.ClickButton(kUpdate));
    ASSERT_TRUE(run.ClickListCell(kPortList, 3, 1));
    EXPECT_EQ(run.Text(kState), "");
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(states(run), held);
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  const std::string state = std::string(kPortStateColumn) + ".";
  // Only ports 1 and 2, whose states were read, are written back. Ports 3 and 4 get no SET, and
  // the globals and the save follow.
  EXPECT_EQ(Sets(target), (Sent{{state + "1", "1"},
                                {state + "2", "2"},
                                {kTrapLogOid, "1"},
                                {kDurationOid, "2"},
                                {kSaveOid, "5"}}));

  Run({Record("10.3.0.9", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4, 0));
    EXPECT_EQ(states(run), held) << "read again";
  });
  // After a second read, port 3 still holds the 3 it held before the Apply.
  EXPECT_EQ(target.Get(O(state + "3")), framework::testing_page::Integer(3));
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

// Clicking one duration radio unchecks the other two and stores its label in m_globals.duration.
// The trap log radios work the same way.
TEST_F(ScreeningEntryTest, ADurationRadioReplacesTheOtherTwo) {
  RunWithSwitch("KVN4420-10", 2, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(run.ClickButton(kDuration30MinsId));
    EXPECT_EQ(run.Check(kDuration30MinsId), BST_CHECKED);
    EXPECT_EQ(run.Check(kDuration5MinsId), BST_UNCHECKED);
    EXPECT_EQ(run.Check(kDuration1MinId), BST_UNCHECKED);
    EXPECT_EQ(page.m_globals.duration, framework::SetCell("30 mins"));
    ASSERT_TRUE(run.ClickButton(kDuration1MinId));
    EXPECT_EQ(run.Check(kDuration30MinsId), BST_UNCHECKED);
    EXPECT_EQ(page.m_globals.duration, framework::SetCell("1 min"));
    ASSERT_TRUE(run.ClickButton(kTrapLogDisabledId));
    EXPECT_EQ(run.Check(kTrapLogEnabledId), BST_UNCHECKED);
  });
}

// The cases run in order on one page, and `expected` grows only when an entry is accepted. A case
// with several bad fields reports only the first in server, MAC, ports order: an empty IP with
// "bad" as the MAC gives the IP message.
TEST_F(ScreeningEntryTest, AddChecksTheServerTheMacAndThePortsInThatOrder) {
  struct Case {
    const char* ip;
    const char* mac;
    const char* ports;
    const char* message;  // null: added
  };
  // The switch has 28 ports, so "29" and "0" fail while "1-28" passes. This list stays within 28
  // however long its text is.
  const std::string longList = "1,3,5,7,9,11,13,15,17,19,21,23,25,27";  // no length limit
  const Case cases[] = {
      {"", "00A0C9010203", "1", kInvalidIpMessage},
      {"", "bad", "", kInvalidIpMessage},
      {"10..0.1", "00A0C9010203", "1", kInvalidIpMessage},
      {"10.0.0.1", "", "1", kInvalidMacMessage},
      {"10.0.0.1", "00A0C901020", "1", kInvalidMacMessage},
      {"10.0.0.1", "00A0C901020G", "", kInvalidMacMessage},
      {"10.0.0.1", "00A0C9010203", "", kInputPortError},
      {"10.0.0.1", "00A0C9010203", "29", kInputPortError},
      {"10.0.0.1", "00A0C9010203", "0", kInputPortError},
      {"10.0.0.1", "00A0C9010203", "5-3", kInputPortError},
      {"10.0.0.1", "00A0C9010203", "1,a", kInputPortError},
      {"10.0.0.1", "00A0C9010203", "1-", kInputPortError},
      {"10.0.0.2", "00a0c9010203", "2-2", nullptr},
      {"10.0.0.3", "00A0C9010203", "1-28", nullptr},
      {"10.0.0.4", "FFFFFFFFFFFF", longList.c_str(), nullptr},
  };
  RunWithSwitch("KVN4420-10", 28, [&](ModalDriver& run, CTrafficApply&) {
    Rows expected = run.ListRows(kFilterList);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.ip) + " " + c.mac + " " + c.ports);
      ui_.ClearMessageBoxes();
      ASSERT_TRUE(AddFilter(run, c.ip, c.mac, c.ports));
      if (c.message) {
        EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{c.message}));
      } else {
        EXPECT_TRUE(ui_.MessageBoxes().empty());
        // An accepted row keeps the text as typed, lowercase MAC and "2-2" included.
        expected.push_back({c.ip, c.mac, c.ports});  // as typed
      }
      EXPECT_EQ(run.ListRows(kFilterList), expected);
    }
    // The box itself turns a field above 255 into 255, with its message:
    // the page takes what the box then shows.
    ui_.ClearMessageBoxes();
    // The IP box itself turns 300 into 255 and shows its own message, so the row added is
    // 10.0.0.255.
    ASSERT_TRUE(AddFilter(run, "10.0.0.300", "00A0C9010203", "1"));
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{
                  "300 is not a valid entry. Please specify a value between 0 and 255."}));
    expected.push_back({"10.0.0.255", "00A0C9010203", "1"});
    EXPECT_EQ(run.ListRows(kFilterList), expected);
  });
}

TEST_F(ScreeningEntryTest, TheMacEntryTakesTwelveCharacters) {
  RunWithSwitch("KVN4420-10", 2, [&](ModalDriver& run, CTrafficApply&) {
    // Typing 14 characters leaves only the first twelve in the MAC box.
    ASSERT_TRUE(run.TypeText(kMac, "00A0C9010203FF"));
    EXPECT_EQ(run.Text(kMac), "00A0C9010203");
  });
}

TEST_F(ScreeningEntryTest, AddingAnEntryForTheSameServerAndClientChangesItsPorts) {
  RunWithSwitch("KVN4420-10", 28, [&](ModalDriver& run, CTrafficApply&) {
    // No row is selected: the entry of that server and client changes.
    ASSERT_EQ(run.ListSelection(kFilterList), -1);
    // The server and client together pick the entry. Same pair means the existing row's ports are
    // replaced and no row is added, and the row keeps its uppercase MAC.
    ASSERT_TRUE(AddFilter(run, "10.90.90.1", "00a0c9010203", "7-9"));
    EXPECT_EQ(run.ListRows(kFilterList), (Rows{{"10.90.90.1", "00A0C9010203", "7-9"}}));

    // Another server with that client is another entry, and it stays the
    // one changed even when a different row is selected.
    ASSERT_TRUE(AddFilter(run, "10.90.90.2", "00A0C9010203", "1"));
    ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 1));
    ASSERT_TRUE(AddFilter(run, "10.90.90.2", "00A0C9010203", "2"));
    EXPECT_EQ(run.ListRows(kFilterList),
              (Rows{{"10.90.90.1", "00A0C9010203", "7-9"}, {"10.90.90.2", "00A0C9010203", "2"}}));
    EXPECT_TRUE(ui_.MessageBoxes().empty());
  });
}

TEST_F(ScreeningEntryTest, AClickOnAFilterEntryFillsTheEntryFields) {
  RunWithSwitch("KVN4420-10", 28, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(AddFilter(run, "172.16.0.9", "001122AABBCC", "2,4-6"));
    // A click on any column of a row fills all three entry fields. Row 0 is the entry read from
    // the switch, and row 1 is the one just added.
    ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 2));
    EXPECT_EQ(run.Text(kServerIp), "10.90.90.1");
    EXPECT_EQ(run.Text(kMac), "00A0C9010203");
    EXPECT_EQ(run.Text(kPorts), "1-3,5");
    EXPECT_FALSE(page.m_serverIpCtrl.IsBlank());
    ASSERT_TRUE(run.ClickListCell(kFilterList, 1, 0));
    EXPECT_EQ(run.Text(kServerIp), "172.16.0.9");
    EXPECT_EQ(run.Text(kPorts), "2,4-6");
  });
}

TEST_F(ScreeningEntryTest, DeleteMovesTheSelectedEntryToThePendingList) {
  RunWithSwitch("KVN4420-10", 28, [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(AddFilter(run, "172.16.0.9", "001122AABBCC", "2,4-6"));
    // With no row selected, Delete does nothing. A selected row leaves the filter list and appears
    // in the pending list, and the other row stays.
    ASSERT_TRUE(run.ClickButton(kDelete));
    EXPECT_EQ(run.ListRows(kFilterList).size(), 2u) << "nothing selected: nothing deleted";
    EXPECT_TRUE(run.ListRows(kPendingList).empty());

    ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 1));
    ASSERT_TRUE(run.ClickButton(kDelete));
    EXPECT_EQ(run.ListRows(kFilterList), (Rows{{"172.16.0.9", "001122AABBCC", "2,4-6"}}));
    EXPECT_EQ(run.ListRows(kPendingList), (Rows{{"10.90.90.1", "00A0C9010203", "1-3,5"}}));
  });
}

}  // namespace
}  // namespace wentar::testing_page
