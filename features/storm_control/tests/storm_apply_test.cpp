// "Apply to Switch": every port row and the trap setting to every chosen
// switch, the save rule, the status column, the progress bar and the values
// on the wire.
#include "features/storm_control/tests/storm_page_fixture.h"
#include "platform/ui/gdi.h"

namespace ondrel::testing_page {
namespace {

using framework::testing_page::Integer;
using framework::testing_page::O;

// What a KRT4220 (threshold in column .2, saved with "5") with `ports`
// usual ports receives: every row as read, the trap setting, the save.
Sent UsualWrites(int ports, const std::string& trap) {
  // Port rows come first, in port order, then the trap value, then the save value. The tests
  // compare whole sequences, so the order matters.
  Sent sent;
  for (int port = 1; port <= ports; ++port) {
    const Sent row = UsualPortWrites(port);
    sent.insert(sent.end(), row.begin(), row.end());
  }
  sent.emplace_back(kTrapOid, trap);
  sent.emplace_back(kSaveOid, "5");
  return sent;
}

// Three switches where the middle one never answers: the first and third are still written in
// full, only the middle one shows Fail, and the progress bar ends at 100 and hidden.
TEST_F(StormPageTest, ASilentSwitchFailsAndTheOthersAreStillWrittenAndSaved) {
  const auto& first = AddSwitch("10.2.0.1", "KRT4220", UsualPorts(4));
  auto& silent = AddSwitch("10.2.0.2", "KRT4220", UsualPorts(4));
  silent.SetSilent(true);
  const auto& third = AddSwitch("10.2.0.3", "KRT4220", UsualPorts(4));
  // Taken before Apply, so the test can check that the whole Apply shows the wait cursor exactly
  // once and takes it away again.
  const int waitCursorsBefore = platform::ui::WaitCursorShowCount();

  Run({Record("10.2.0.1", "KRT4220"), Record("10.2.0.2", "KRT4220"), Record("10.2.0.3", "KRT4220")},
      [&](ModalDriver& run, CTrafficApply& page) {
        // The two numbers are the row count and the last port shown: UsualPorts(4) gives rows 1 to
        // 4, while ports 1, 2, 3 and 26 give 4 and 26 further down.
        ASSERT_TRUE(WaitForRead(run, page, 4, 4));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
        EXPECT_FALSE(run.IsVisible(kProgress));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.2.0.1") << "Apply changes only the status";
        EXPECT_EQ(run.ListRows(kPortList).size(), 4u);
      });
  // Nothing is edited, so each answering switch gets its rows and its read trap value "2" back as
  // they were, followed by the save.
  EXPECT_EQ(Sets(first), UsualWrites(4, "2"));
  EXPECT_EQ(Sets(third), UsualWrites(4, "2"));
  // Apply stops on this switch after its first request goes unanswered.
  EXPECT_EQ(silent.RequestCount(), 1)
      << "its first request goes unanswered: nothing more, and no save request";
  EXPECT_EQ(platform::ui::WaitCursorShowCount(), waitCursorsBefore + 1);
  EXPECT_FALSE(platform::ui::IsWaitCursorShown());
  ExpectNoUiErrors();
}

TEST_F(StormPageTest, ARefusedPortOrTrapSettingSendsEverythingButTheSave) {
  // One pass with the interval cell of port 3 refused and one with the trap OID refused. Each pass
  // makes a fresh agent and transport, so no switch of one pass carries into the next.
  for (const std::string& refused : {ColumnOid(8, 3), std::string(kTrapOid)}) {
    SCOPED_TRACE(refused);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    auto& target = AddSwitch("10.2.0.1", "KRT4220", UsualPorts(5));
    // The refused binding fails its request, but the page still sends every other request; only
    // the save is withheld.
    target.Refuse(O(refused));
    Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 5, 5));
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
      EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
    });
    Sent expected = UsualWrites(5, "2");
    expected.pop_back();  // no save
    EXPECT_EQ(Sets(target), expected);
  }
  ExpectNoUiErrors();
}

// Every row and the trap setting are accepted, so the Fail comes from the refused save alone.
TEST_F(StormPageTest, ARefusedSaveRequestShowsFail) {
  auto& target = AddSwitch("10.2.0.1", "KRT4220", UsualPorts(2));
  target.Refuse(O(kSaveOid));
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
  });
  EXPECT_EQ(Sets(target), UsualWrites(2, "2"));
  ExpectNoUiErrors();
}

TEST_F(StormPageTest, EditedRowsAndTheTrapSettingGoOutInTheModelsColumns) {
  struct Case {
    const char* deviceType;
    int thresholdColumn;
    const char* saveOid;
    const char* saveValue;
  };
  // The threshold goes to column .10 on KRT4210 and to .2 on the others. KVN4620 saves with its
  // own OID and the value "4".
  const Case cases[] = {
      {"KRT4210", 10, kSaveOid, "3"},
      {"KVN4620", 2, "1.3.6.1.4.1.171.12.1.2.18.4.0", "4"},
      {"KRT4110", 2, kSaveOid, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    // Three ports with threshold 4000, and a trap value of 4, which the page reads as "Both".
    const auto& target = AddSwitch("10.2.0.1", c.deviceType, UsualPorts(3, 4000), 4);
    Run({Record("10.2.0.1", c.deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 3, 3, "Both"));
      // The entries then go to port 2 alone: the expected writes show ports 1 and 3 as read.
      ASSERT_TRUE(run.PickCombo(kFrom, "2"));
      ASSERT_TRUE(run.PickCombo(kType, "Multicast+Unknown unicast"));
      ASSERT_TRUE(run.PickCombo(kAction, "Shutdown"));
      ASSERT_TRUE(run.TypeText(kCountDown, "30"));
      ASSERT_TRUE(run.TypeText(kInterval, "9"));
      // 65536 lies inside each case's threshold range (512-1024000, 0-255000 and 64-1000000), so
      // Update takes it.
      ASSERT_TRUE(run.TypeText(kThreshold, "65536"));
      ASSERT_TRUE(run.ClickButton(kUpdate));
      ASSERT_TRUE(run.PickCombo(kTrap, "StormCleared"));
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    });
    const auto port = [&](int p, const std::string& b, const std::string& m, const std::string& u,
                          const std::string& action, const std::string& value,
                          const std::string& countDown, const std::string& interval) {
      return Sent{{ColumnOid(3, p), b},
                  {ColumnOid(4, p), m},
                  {ColumnOid(5, p), u},
                  {ColumnOid(6, p), action},
                  {ColumnOid(c.thresholdColumn, p), value},
                  {ColumnOid(7, p), countDown},
                  {ColumnOid(8, p), interval}};
    };
    Sent expected;
    // Port 2's "Multicast+Unknown unicast" goes out as 1, 2, 2 and its Shutdown as 1. Ports 1 and
    // 3 go back as read: Broadcast (2, 1, 1), Drop (2), 4000, 0 and 5.
    for (const Sent& row : {port(1, "2", "1", "1", "2", "4000", "0", "5"),
                            port(2, "1", "2", "2", "1", "65536", "30", "9"),
                            port(3, "2", "1", "1", "2", "4000", "0", "5")}) {
      expected.insert(expected.end(), row.begin(), row.end());
    }
    // "StormCleared" is written as "3".
    expected.emplace_back(kTrapOid, "3");
    expected.emplace_back(c.saveOid, c.saveValue);
    EXPECT_EQ(Sets(target), expected);
  }
  ExpectNoUiErrors();
}

TEST_F(StormPageTest, EveryRowIsWrittenOnceWhateverTheLastPortNumber) {
  // Four rows whose last port is 26: the page writes the four rows, no
  // request for ports it does not show.
  std::vector<TablePort> ports = UsualPorts(3);
  ports.push_back({.port = 26});
  const auto& target = AddSwitch("10.2.0.1", "KRT4220", ports);
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    // There are four rows, and the last port is 26.
    ASSERT_TRUE(WaitForRead(run, page, 4, 26));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  Sent expected;
  for (const int port : {1, 2, 3, 26}) {
    const Sent row = UsualPortWrites(port);
    expected.insert(expected.end(), row.begin(), row.end());
  }
  expected.emplace_back(kTrapOid, "2");
  expected.emplace_back(kSaveOid, "5");
  EXPECT_EQ(Sets(target), expected);
  ExpectNoUiErrors();
}

TEST_F(StormPageTest, ARowWithoutAPortNumberFailsTheSwitchUnsent) {
  const auto& target = AddSwitch("10.2.0.1", "KRT4220", UsualPorts(2));
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    // A port cell no switch would take as an index.
    page.m_portList.SetItemText(1, kPortColumnPort, "2a");
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
  });
  // Row 1 is sent, row 2 gives no request and the trap setting still goes out. The switch then
  // shows Fail and is not saved.
  Sent expected = UsualPortWrites(1);
  expected.emplace_back(kTrapOid, "2");
  EXPECT_EQ(Sets(target), expected) << "the other row and the trap setting, no save";
  ExpectNoUiErrors();
}

TEST_F(StormPageTest, AnUnknownTypeKeepsTheSwitchsFlags) {
  std::vector<TablePort> ports = UsualPorts(2);
  ports[1].multicast = 3;  // no storm type the page knows
  const auto& target = AddSwitch("10.2.0.1", "KRT4220", ports);
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    // The flags 2/3/1 name no type, so the type cell shows the unnamed text.
    EXPECT_EQ(run.ListRows(kPortList)[1][kPortColumnType], "Other");
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  Sent expected = UsualPortWrites(1);
  const Sent second = UsualPortWrites(2);
  // Skipping the first three writes of port 2 drops its flag bindings, which lead UsualPortWrites.
  // The switch keeps its own multicast value 3, while the action, threshold, count down and
  // interval still go out.
  expected.insert(expected.end(), second.begin() + 3, second.end());
  expected.emplace_back(kTrapOid, "2");
  expected.emplace_back(kSaveOid, "5");
  EXPECT_EQ(Sets(target), expected);
  ExpectNoUiErrors();
}

TEST_F(StormPageTest, ASwitchWithoutPortsGetsTheTrapSettingAndTheSave) {
  // No ports and a trap value of 1, which the page reads as "None".
  const auto& target = AddSwitch("10.2.0.1", "KRT4220", {}, 1);
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 0, 0, "None"));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  // Even with no rows, the trap setting and the save go out.
  EXPECT_EQ(Sets(target), (Sent{{kTrapOid, "1"}, {kSaveOid, "5"}}));
  ExpectNoUiErrors();
}

// KVN-4420 is listed but has no OIDs, so no request reaches either switch, not even a read. Both
// show Fail, and the bar still ends at 100.
TEST_F(StormPageTest, AModelWithoutOidsGetsNothingAndFails) {
  const auto& first = agent_->AddSwitch("10.2.0.1");
  const auto& second = agent_->AddSwitch("10.2.0.2");
  Run({Record("10.2.0.1", "KVN-4420"), Record("10.2.0.2", "KVN-4420")},
      [&](ModalDriver& run, CTrafficApply&) {
        // There is no read to wait for here, so the page is only pumped before Apply.
        run.Pump();
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail", "Fail"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  EXPECT_EQ(first.RequestCount(), 0);
  EXPECT_EQ(second.RequestCount(), 0);
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace ondrel::testing_page
