// Update: the maximum learning check per model, the rows of the range, the
// refusal of ports whose binding is enabled; clicks on the port list and the
// From/To pair.
#include <set>

#include "features/port_security/tests/security_page_fixture.h"

namespace velloc::testing_page {
namespace {

using platform::ui::MouseButton;

TEST_F(SecurityPageTest, MaxLearningIsCheckedAgainstTheModelsBound) {
  struct Case {
    const char* deviceType;
    int bound;
  };
  const Case cases[] = {{"KVN4420-10", 64}, {"KVN4520", 16},    {"KVN4620", 16}, {"KRT4110", 16},
                        {"KRT4210", 64},    {"KRT4310", 65535}, {"KRT4220", 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    RunOn(c.deviceType, {.ports = Ports(2)}, [&](ModalDriver& run, CTrafficApply&) {
      const std::string bound = std::to_string(c.bound);
      EXPECT_EQ(run.Text(kLabel), "Max Learning Address (0-" + bound + ")");
      struct Entry {
        std::string text;
        bool taken;
        std::string cell;
      };
      // A taken entry fills the cell with the number the check read.
      const Entry entries[] = {
          {"0", true, "0"},   {bound, true, bound}, {std::to_string(c.bound + 1), false, ""},
          {"", false, ""},    {"-1", false, ""},    {"abc", true, "0"},
          {"12x", true, "12"}};
      for (const Entry& e : entries) {
        ui_.ClearMessageBoxes();
        const std::vector<std::string> before = run.ListRows(kPortList)[0];
        UpdateRange(run, "1", "1", "Disabled", e.text, "Permanent");
        if (e.taken) {
          EXPECT_TRUE(Messages().empty()) << e.text;
          EXPECT_EQ(run.ListRows(kPortList)[0],
                    (std::vector<std::string>{"1", "Disabled", e.cell, "Permanent"}));
        } else {
          EXPECT_EQ(Messages(), std::vector<std::string>{kMaxLearningError}) << e.text;
          EXPECT_EQ(run.ListRows(kPortList)[0], before) << e.text;
        }
      }
    });
  }
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, UpdateGivesTheRowsOfTheRangeTheSettings) {
  RunOn("KRT4310", {.ports = Ports(6)}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(run.PickCombo(kFrom, "5"));
    ASSERT_TRUE(run.PickCombo(kTo, "2"));  // To below From: From follows
    EXPECT_EQ(run.Text(kFrom), "2");
    ASSERT_TRUE(run.PickCombo(kFrom, "4"));  // From above To: To follows
    EXPECT_EQ(run.Text(kTo), "4");
    UpdateRange(run, "2", "4", "Enabled", "1000", "Permanent");
    const Rows rows = run.ListRows(kPortList);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const bool inRange = row >= 1 && row <= 3;
      EXPECT_EQ(rows[row], inRange ? (std::vector<std::string>{std::to_string(row + 1), "Enabled",
                                                               "1000", "Permanent"})
                                   : (std::vector<std::string>{std::to_string(row + 1), "Disabled",
                                                               "1", "DeleteOnReset"}))
          << "row " << row;
    }

    // From above To (as code could set them) updates nothing.
    page.m_fromPort.SetCurSel(4);
    page.m_toPort.SetCurSel(2);
    ASSERT_TRUE(run.TypeText(kEdit, "7"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(run.ListRows(kPortList), rows);
  });
  EXPECT_TRUE(Messages().empty());
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, PortsWhoseBindingIsEnabledAreRefusedByTheirPortNumbers) {
  struct Case {
    const char* what;
    SwitchTables tables;
    std::string to;              // ports 1 to this are enabled
    std::set<int> refusedPorts;  // ports of the range left disabled
    std::string message;         // empty: none
  };
  const std::string refused = std::string(" port ") + kBindingRefused;
  const Case cases[] = {
      {"ports 2 and 3 bound strictly and loosely",
       {.ports = Ports(6), .bindings = {{1, 3}, {2, 2}, {3, 4}, {4, 1}, {5, 3}, {6, 3}}},
       "4",
       {2, 3},
       "2 3 " + refused},
      {"fewer binding rows than ports, and a port the security table lacks",
       {.ports = Ports(6), .bindings = {{3, 2}, {9, 2}}},
       "6",
       {3},
       "3 " + refused},
      {"no binding rows", {.ports = Ports(6)}, "6", {}, ""},
      {"binding disabled everywhere",
       {.ports = Ports(3), .bindings = {{1, 3}, {2, 1}, {3, 5}}},
       "3",
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.ClearMessageBoxes();
    RunOn("KVN4420-10", c.tables, [&](ModalDriver& run, CTrafficApply&) {
      UpdateRange(run, "1", c.to, "Enabled", "5", "DeleteOnReset");
      const int last = std::stoi(c.to);
      const Rows rows = run.ListRows(kPortList);
      for (const auto& row : rows) {
        const int port = std::stoi(row[0]);
        const bool enabled = port <= last && !c.refusedPorts.contains(port);
        EXPECT_EQ(row[1], enabled ? "Enabled" : "Disabled") << "port " << port;
      }
      EXPECT_EQ(Messages(), c.message.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.message});
    });
  }
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, AnEnabledPortOutsideTheRangeIsRefusedToo) {
  SwitchTables tables{.ports = Ports(4), .bindings = {{4, 2}}};
  tables.ports[3].adminState = 2;  // port 4 enabled as read
  RunOn("KRT4220", tables, [&](ModalDriver& run, CTrafficApply&) {
    UpdateRange(run, "1", "1", "Disabled", "3", "Permanent");
    EXPECT_EQ(run.ListRows(kPortList)[3][1], "Disabled");
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string("4  port ") + kBindingRefused});

    // A bound port that is disabled is not named again.
    ui_.ClearMessageBoxes();
    UpdateRange(run, "2", "3", "Enabled", "3", "Permanent");
    EXPECT_TRUE(Messages().empty());
  });
  ExpectNoUiErrors();
}

// A clicked row shows in the admin state and lock mode combos only what its
// cells name: no entry for "other" nor for a state not read, none of the
// row clicked before either (also after a keyboard move). Update leaves a
// column alone whose combo shows no entry, and Apply writes only what was
// read or entered: the switch keeps the rest, read again.
TEST_F(SecurityPageTest, AClickedRowShowsOnlyWhatItsCellsNameAndUpdateSetsOnlyWhatIsChosen) {
  using framework::testing_page::O;
  SwitchTables tables{.ports = Ports(4)};
  tables.ports[1] = {2, 2, 33, 3};  // Enabled, DeleteOnTimeout
  tables.ports[2] = {3, 1, 7, 9};   // other, other
  const std::string ip = "10.5.0.9";
  auto& target = AddSwitch(ip, "KRT4210", tables);
  const std::string entry = "1.3.6.1.4.1.171.11.64.1.2.14.1.1";
  // Port 4's admin state comes of another kind: not read.
  target.Put(O(entry + ".4.4"), framework::testing_page::Octets("x"));

  RunRead(ip, "KRT4210", tables, [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.ClickListCell(kPortList, 1, 1));
    EXPECT_EQ(run.Text(kAdmin), "Enabled");
    EXPECT_EQ(run.Text(kLock), "DeleteOnTimeout");
    ASSERT_TRUE(run.PressKey(kPortList, VK_DOWN));
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
    EXPECT_EQ(run.Text(kAdmin), "");
    EXPECT_EQ(run.Text(kLock), "");
    ASSERT_TRUE(run.TypeText(kEdit, "12"));
    ASSERT_TRUE(run.ClickButton(kUpdate));

    ASSERT_TRUE(run.ClickListCell(kPortList, 3, 1));
    EXPECT_EQ(run.Text(kAdmin), "");
    EXPECT_EQ(run.Text(kLock), "DeleteOnReset");
    ASSERT_TRUE(run.TypeText(kEdit, "5"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Disabled", "1", "DeleteOnReset"},
                                             {"2", "Enabled", "33", "DeleteOnTimeout"},
                                             {"3", "other", "12", "other"},
                                             {"4", "", "5", "DeleteOnReset"}}));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  const auto column = [&](int c, int port) {
    return entry + "." + std::to_string(c) + "." + std::to_string(port);
  };
  EXPECT_EQ(Sets(target), (std::vector<std::pair<std::string, std::string>>{
                              {column(4, 1), "3"},
                              {column(2, 1), "1"},
                              {column(3, 1), "4"},
                              {column(4, 2), "2"},
                              {column(2, 2), "33"},
                              {column(3, 2), "3"},
                              {column(2, 3), "12"},
                              {column(2, 4), "5"},
                              {column(3, 4), "4"},
                              {"1.3.6.1.4.1.171.11.64.1.2.14.2.0", "3"},
                              {"1.3.6.1.4.1.171.12.1.2.6.0", "3"}}));

  // Read again: the states the page could not name or read are the switch's.
  tables.ports[2].maxLearning = 12;
  tables.ports[3].maxLearning = 5;
  RunRead(ip, "KRT4210", tables, [&](ModalDriver& run, CTrafficApply&) {
    EXPECT_EQ(run.ListRows(kPortList)[2], (std::vector<std::string>{"3", "other", "12", "other"}));
    EXPECT_EQ(run.ListRows(kPortList)[3],
              (std::vector<std::string>{"4", "", "5", "DeleteOnReset"}));
  });
  EXPECT_EQ(target.Get(O(column(4, 3))), framework::testing_page::Integer(1));
  EXPECT_EQ(target.Get(O(column(3, 3))), framework::testing_page::Integer(9));
  EXPECT_EQ(target.Get(O(column(4, 4))), framework::testing_page::Octets("x"));
  EXPECT_TRUE(Messages().empty());
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, ClickingRowsFillsTheControlsAndSetsTheRange) {
  SwitchTables tables{.ports = Ports(10)};
  tables.ports[1] = {2, 2, 33, 3};  // Enabled, DeleteOnTimeout
  tables.ports[2] = {3, 1, 7, 9};   // other, other
  RunOn("KRT4210", tables, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(run.ClickListCell(kPortList, 1, 1));
    EXPECT_EQ(run.Text(kFrom), "2");
    EXPECT_EQ(run.Text(kTo), "2");
    EXPECT_EQ(run.Text(kAdmin), "Enabled");
    EXPECT_EQ(run.Text(kLock), "DeleteOnTimeout");
    EXPECT_EQ(run.Text(kEdit), "33");
    EXPECT_EQ(page.m_strMaxLearning, "33");

    // "other" names no entry: neither combo shows one, not the previous
    // row's either.
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
    EXPECT_EQ(run.Text(kFrom), "3");
    EXPECT_EQ(run.Text(kAdmin), "");
    EXPECT_EQ(run.Text(kLock), "");
    EXPECT_EQ(run.Text(kEdit), "7");

    // Rows next to each other: From the first, To the last; the rest stays,
    // also what was typed meanwhile.
    ASSERT_TRUE(run.TypeText(kEdit, "12"));
    ASSERT_TRUE(run.ClickListCell(kPortList, 5, 1, MouseButton::kLeft, false, MK_SHIFT));
    EXPECT_EQ(run.Text(kFrom), "3");
    EXPECT_EQ(run.Text(kTo), "6");
    EXPECT_EQ(run.Text(kEdit), "12");

    // Rows apart: no range.
    ASSERT_TRUE(run.ClickListCell(kPortList, 8, 1, MouseButton::kLeft, false, MK_CONTROL));
    EXPECT_EQ(run.Text(kFrom), "");
    EXPECT_EQ(run.Text(kTo), "");
  });
  EXPECT_TRUE(Messages().empty());
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace velloc::testing_page
