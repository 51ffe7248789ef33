// Entering settings for a range of ports: the range checks and their
// messages, Update, clicks on the port list and the From/To pair.
#include "features/storm_control/tests/storm_page_fixture.h"

namespace ondrel::testing_page {
namespace {

using platform::ui::MouseButton;

class StormEntryTest : public StormPageTest {
 protected:
  // A switch of `deviceType` with ports 1..10; port 2 shuts down every type.
  void RunWithPorts(const char* deviceType, const PageScript& script) {
    std::vector<TablePort> ports = UsualPorts(10);
    ports[1] = {.port = 2,
                .multicast = 2,
                .unknownUnicast = 2,
                .action = 1,
                .threshold = 600,
                .countDown = 10,
                .interval = 20,
                .shutdownForever = 1};
    AddSwitch("10.3.0.1", deviceType, ports);
    Run({Record("10.3.0.1", deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 10, 10));
      script(run, page);
    });
    ExpectNoUiErrors();
  }
  // Types the three entries and presses Update.
  static void Enter(ModalDriver& run, const char* countDown, const char* interval,
                    const char* threshold) {
    ASSERT_TRUE(run.TypeText(kCountDown, countDown));
    ASSERT_TRUE(run.TypeText(kInterval, interval));
    ASSERT_TRUE(run.TypeText(kThreshold, threshold));
    ASSERT_TRUE(run.ClickButton(kUpdate));
  }
  std::vector<std::string> Messages() const { return ui_.MessageTexts(); }
};

TEST_F(StormEntryTest, UpdateShowsTheLastFailingRangeMessageAndChangesNothing) {
  RunWithPorts("KVN4420-10", [&](ModalDriver& run, CTrafficApply&) {
    const Rows before = run.ListRows(kPortList);
    struct Case {
      const char* countDown;
      const char* interval;
      const char* threshold;
      const char* message;  // null: accepted
    };
    const Case cases[] = {
        {"0", "5", "512", nullptr},
        {"", "30", "1024000", nullptr},
        {"5", "5", "512", nullptr},
        {"30", "5", "512", nullptr},
        {"4", "5", "512", "Count Down range is error!"},
        {"31", "5", "512", "Count Down range is error!"},
        {"0", "4", "512", "Time Interval range is error!"},
        {"0", "31", "512", "Time Interval range is error!"},
        {"0", "5", "511", "Threshold range is error!"},
        {"0", "5", "1024001", "Threshold range is error!"},
        {"40", "5", "100", "Threshold range is error!"},
        {"40", "40", "512", "Time Interval range is error!"},
        {"4x", "5", "512", "Count Down range is error!"},  // read as 4
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.countDown) + "/" + c.interval + "/" + c.threshold);
      ui_.ClearMessageBoxes();
      // From above To: an accepted entry changes no row either.
      ASSERT_TRUE(run.PickCombo(kTo, "1"));
      ASSERT_TRUE(run.PickCombo(kFrom, "3"));
      run.ControlAs<CComboBox>(kTo)->SetCurSel(0);
      Enter(run, c.countDown, c.interval, c.threshold);
      if (c.message)
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
      else
        EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(run.ListRows(kPortList), before);
    }
  });
}

TEST_F(StormEntryTest, EachModelChecksTheThresholdAgainstItsOwnRange) {
  struct Case {
    const char* deviceType;
    const char* threshold;
    bool accepted;
  };
  const Case cases[] = {
      {"KVN4520", "0", true},    {"KVN4520", "255000", true},  {"KVN4520", "255001", false},
      {"KRT4110", "63", false},  {"KRT4110", "64", true},      {"KRT4110", "1000000", true},
      {"KRT4210", "511", false}, {"KRT4210", "1024000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.deviceType) + " " + c.threshold);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    ui_.ClearMessageBoxes();
    RunWithPorts(c.deviceType, [&](ModalDriver& run, CTrafficApply&) {
      Enter(run, "0", "5", c.threshold);
      EXPECT_EQ(run.ListRows(kPortList)[0][kPortColumnThreshold],
                c.accepted ? c.threshold : "1000");
    });
    EXPECT_EQ(Messages(), c.accepted ? std::vector<std::string>{}
                                     : std::vector<std::string>{"Threshold range is error!"});
  }
}

TEST_F(StormEntryTest, UpdateGivesTheRowsOfTheRangeTheEnteredSettings) {
  RunWithPorts("KVN4420-10", [&](ModalDriver& run, CTrafficApply&) {
    const Rows before = run.ListRows(kPortList);
    ASSERT_TRUE(run.PickCombo(kFrom, "2"));
    ASSERT_TRUE(run.PickCombo(kTo, "4"));
    ASSERT_TRUE(run.PickCombo(kType, "Broadcast+Multicast"));
    ASSERT_TRUE(run.PickCombo(kAction, "Shutdown"));
    Enter(run, "", "12", "2048");
    const Rows after = run.ListRows(kPortList);
    for (std::size_t row = 0; row < after.size(); ++row) {
      SCOPED_TRACE(row);
      if (row < 1 || row > 3) {
        EXPECT_EQ(after[row], before[row]);
        continue;
      }
      // The count down left empty (taken by the check as 0) sets nothing:
      // each row keeps its own; the shutdown-forever column is never
      // changed.
      EXPECT_EQ(after[row],
                (std::vector<std::string>{before[row][0], "Broadcast+Multicast", "Shutdown", "2048",
                                          before[row][kPortColumnCountDown], "12",
                                          before[row][kPortColumnShutdownForever]}));
    }
    EXPECT_EQ(after[1][kPortColumnShutdownForever], "yes");
  });
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StormEntryTest, ClickingOneRowShowsItsSettings) {
  RunWithPorts("KVN4420-10", [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(run.ClickListCell(kPortList, 1, 1));
    EXPECT_EQ(run.Text(kFrom), "2");
    EXPECT_EQ(run.Text(kTo), "2");
    EXPECT_EQ(run.Text(kType), "Broadcast+Multicast+Unknown unicast");
    EXPECT_EQ(run.Text(kAction), "Shutdown");
    EXPECT_EQ(run.Text(kThreshold), "600");
    EXPECT_EQ(run.Text(kCountDown), "10");
    EXPECT_EQ(run.Text(kInterval), "20");
    EXPECT_EQ(page.m_strThreshold, "600");

    // Port 10 is not taken for port 1, whose text begins it.
    ASSERT_TRUE(run.ClickListCell(kPortList, 9, 2));
    EXPECT_EQ(run.Text(kFrom), "10");
    ASSERT_TRUE(run.ClickListCell(kPortList, 0, 2));
    EXPECT_EQ(run.Text(kFrom), "1");
    EXPECT_EQ(run.Text(kTo), "1");
    EXPECT_EQ(run.Text(kType), "Broadcast");
    EXPECT_EQ(run.Text(kAction), "Drop");
    EXPECT_EQ(run.Text(kCountDown), "0");
  });
  EXPECT_TRUE(Messages().empty());
}

// A clicked row shows in the type and action combos only what its cells
// name: no entry for flags or an action the page cannot name (each listed
// as "Other") or did not read, none of the row clicked before either (also
// after a keyboard move).
// Update leaves a column alone whose control shows no entry (a combo
// without one, an entry left empty), and Apply writes only what was read or
// entered: the switch keeps the rest, read again.
TEST_F(StormPageTest, AClickedRowShowsOnlyWhatItsCellsNameAndUpdateSetsOnlyWhatIsEntered) {
  using framework::testing_page::O;
  using framework::testing_page::Octets;
  std::vector<TablePort> ports = UsualPorts(4);
  ports[1] = {
      .port = 2, .multicast = 2, .action = 1, .threshold = 600, .countDown = 10, .interval = 20};
  ports[2] = {.port = 3, .broadcast = 3, .action = 7, .threshold = 700};  // names neither
  ports[3] = {.port = 4, .threshold = 800};
  auto& target = AddSwitch("10.3.0.9", "KRT4220", ports);
  // Port 4's multicast flag, action and count down come of another kind: not read.
  for (const int column : {4, 6, 7})
    target.Put(O(ColumnOid(column, 4)), Octets("x"));

  Run({Record("10.3.0.9", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4, 4));
    ASSERT_TRUE(run.ClickListCell(kPortList, 1, 1));
    EXPECT_EQ(run.Text(kType), "Broadcast+Multicast");
    EXPECT_EQ(run.Text(kAction), "Shutdown");
    ASSERT_TRUE(run.PressKey(kPortList, VK_DOWN));
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
    EXPECT_EQ(run.Text(kType), "");
    EXPECT_EQ(run.Text(kAction), "");
    EXPECT_EQ(run.Text(kThreshold), "700");
    ASSERT_TRUE(run.TypeText(kThreshold, "900"));
    ASSERT_TRUE(run.ClickButton(kUpdate));

    ASSERT_TRUE(run.ClickListCell(kPortList, 3, 1));
    EXPECT_EQ(run.Text(kType), "");
    EXPECT_EQ(run.Text(kAction), "");
    EXPECT_EQ(run.Text(kCountDown), "");
    ASSERT_TRUE(run.TypeText(kThreshold, "850"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_TRUE(ui_.MessageTexts().empty());
    EXPECT_EQ(run.ListRows(kPortList)[2],
              (std::vector<std::string>{"3", "Other", "Other", "900", "0", "5", "no"}));
    EXPECT_EQ(run.ListRows(kPortList)[3],
              (std::vector<std::string>{"4", "", "", "850", "", "5", "no"}));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  Sent expected = UsualPortWrites(1);
  for (const Sent& part :
       {Sent{{ColumnOid(3, 2), "2"},
             {ColumnOid(4, 2), "2"},
             {ColumnOid(5, 2), "1"},
             {ColumnOid(6, 2), "1"},
             {ColumnOid(2, 2), "600"},
             {ColumnOid(7, 2), "10"},
             {ColumnOid(8, 2), "20"}},
        Sent{{ColumnOid(2, 3), "900"}, {ColumnOid(7, 3), "0"}, {ColumnOid(8, 3), "5"}},
        Sent{{ColumnOid(2, 4), "850"}, {ColumnOid(8, 4), "5"}},
        Sent{{kTrapOid, "2"}, {kSaveOid, "5"}}}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(Sets(target), expected);

  // Read again: the flags, actions and count down the page could not name or
  // read are the switch's still.
  Run({Record("10.3.0.9", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4, 4));
    EXPECT_EQ(run.ListRows(kPortList)[2],
              (std::vector<std::string>{"3", "Other", "Other", "900", "0", "5", "no"}));
    EXPECT_EQ(run.ListRows(kPortList)[3],
              (std::vector<std::string>{"4", "", "", "850", "", "5", "no"}));
  });
  EXPECT_EQ(target.Get(O(ColumnOid(3, 3))), framework::testing_page::Integer(3));
  EXPECT_EQ(target.Get(O(ColumnOid(6, 3))), framework::testing_page::Integer(7));
  EXPECT_EQ(target.Get(O(ColumnOid(6, 4))), Octets("x"));
  ExpectNoUiErrors();
}

TEST_F(StormEntryTest, SelectingSeveralRowsSetsOnlyTheRange) {
  RunWithPorts("KVN4420-10", [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
    ASSERT_TRUE(run.TypeText(kThreshold, "777"));
    // Ports 3, 4, 5 (shift-click): From 3, To 5; the entries stay.
    ASSERT_TRUE(run.ClickListCell(kPortList, 4, 1, MouseButton::kLeft, false, MK_SHIFT));
    EXPECT_EQ(run.Text(kFrom), "3");
    EXPECT_EQ(run.Text(kTo), "5");
    EXPECT_EQ(run.Text(kThreshold), "777");

    // Ports 3 and 5 (control-click): no range.
    ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
    ASSERT_TRUE(run.ClickListCell(kPortList, 4, 1, MouseButton::kLeft, false, MK_CONTROL));
    EXPECT_EQ(run.Text(kFrom), "");
    EXPECT_EQ(run.Text(kTo), "");
    const Rows before = run.ListRows(kPortList);
    Enter(run, "0", "5", "512");
    EXPECT_EQ(run.ListRows(kPortList), before) << "no range, no row";
  });
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StormEntryTest, FromAndToFollowEachOther) {
  RunWithPorts("KVN4420-10", [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.PickCombo(kFrom, "5"));
    EXPECT_EQ(run.Text(kTo), "5") << "To below From follows it";
    ASSERT_TRUE(run.PickCombo(kTo, "8"));
    EXPECT_EQ(run.Text(kFrom), "5");
    ASSERT_TRUE(run.PickCombo(kTo, "3"));
    EXPECT_EQ(run.Text(kFrom), "3") << "From above To follows it";
  });
}

}  // namespace
}  // namespace ondrel::testing_page
