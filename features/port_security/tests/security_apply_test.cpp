// "Apply to Switch": every port row as one request of three bindings, then
// the trap/log state, then the save request of a switch that took them all;
// the status column, the progress bar and the values on the wire.
#include "features/port_security/tests/security_page_fixture.h"
#include "platform/ui/gdi.h"

namespace velloc::testing_page {
namespace {

using Sent = std::vector<std::pair<std::string, std::string>>;
using Requests = std::vector<std::vector<std::string>>;

// The port security entry of KRT4210; Column appends a column and a port to it.
constexpr const char* kKrt4210Entry = "1.3.6.1.4.1.171.11.64.1.2.14.1.1";
constexpr const char* kKrt4210TrapLog = "1.3.6.1.4.1.171.11.64.1.2.14.2.0";
// The save OID this test file expects for KRT4210, always sent with value "3".
constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";

// Builds entry.column.port. For example, Column(4, 2) is the entry followed by ".4.2", the admin
// state of port 2.
std::string Column(int column, int port) {
  return std::string(kKrt4210Entry) + "." + std::to_string(column) + "." + std::to_string(port);
}

// The bindings of port `port` in the order Apply sends them: admin state,
// maximum learning, lock mode.
Sent PortWrites(int port, const std::string& admin, const std::string& maxLearning,
                const std::string& lock) {
  // The same order Apply binds them in: admin state (.4), maximum learning (.2), lock mode (.3).
  return {{Column(4, port), admin}, {Column(2, port), maxLearning}, {Column(3, port), lock}};
}

// What a KRT4210 holding Ports(ports) receives: every port as read, the
// trap/log state and the save request.
Sent DefaultWrites(int ports, const std::string& trapLog) {
  Sent sent;
  for (int port = 1; port <= ports; ++port) {
    // Each port of Ports is expected to send admin "3", maximum "1" and lock "4" unchanged.
    const Sent row = PortWrites(port, "3", "1", "4");
    sent.insert(sent.end(), row.begin(), row.end());
  }
  // The trap/log state follows all ports, and the save comes last.
  sent.emplace_back(kKrt4210TrapLog, trapLog);
  sent.emplace_back(kSaveOid, "3");
  return sent;
}

// Port 2 sends what it read; port 3 sends only its maximum learning, since both of its named cells
// are "other"; port 4 sends the values edited on the page.
TEST_F(SecurityPageTest, EveryPortGoesOutAsOneRequestThenTheTrapLogStateThenTheSave) {
  SwitchTables tables{.ports = Ports(4), .trapLog = 2};
  tables.ports[1] = {2, 2, 33, 2};  // Enabled, Permanent
  tables.ports[2] = {3, 1, 7, 9};   // other, other: never written back
  const auto& target = RunOn("KRT4210", tables, [&](ModalDriver& run, CTrafficApply&) {
    // The edit covers ports 4 to 4 only and is expected on the wire as "2", "60" and "3".
    UpdateRange(run, "4", "4", "Enabled", "60", "DeleteOnTimeout");
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  Sent expected;
  // Port 3 contributes a single binding, maximum learning "7".
  for (const Sent& row : {PortWrites(1, "3", "1", "4"), PortWrites(2, "2", "33", "2"),
                          Sent{{Column(2, 3), "7"}}, PortWrites(4, "2", "60", "3")}) {
    expected.insert(expected.end(), row.begin(), row.end());
  }
  expected.emplace_back(kKrt4210TrapLog, "2");
  expected.emplace_back(kSaveOid, "3");
  EXPECT_EQ(Sets(target), expected);

  Requests requests;
  for (int port = 1; port <= 4; ++port) {
    // Port 3's request holds one binding; every other port's request holds three.
    if (port == 3)
      requests.push_back({Column(2, port)});
    else
      requests.push_back({Column(4, port), Column(2, port), Column(3, port)});
  }
  requests.push_back({kKrt4210TrapLog});
  requests.push_back({kSaveOid});
  EXPECT_EQ(recorder_->SetRequests("10.4.0.1"), requests) << "one request per port";
  ExpectNoUiErrors();
}

// A clicked radio overrides whatever was read; with no click, the state read is sent back only
// when a radio names it.
TEST_F(SecurityPageTest, TheTrapLogStateSentIsTheCheckedRadiosOrTheOneRead) {
  struct Case {
    int held;          // what the switch holds
    bool read;         // false: the read gets no answer
    int clicked;       // 0: no click
    const char* sent;  // null: none
  };
  const Case cases[] = {
      {2, true, 0, "2"},         {3, true, 0, "3"},
      {3, false, 0, nullptr},  // nothing read, nothing chosen: nothing sent
      {1, true, 0, nullptr},   // a state neither radio names: not sent back
      {3, false, kEnabled, "2"}, {2, true, kDisabled, "3"},
      {3, true, kEnabled, "2"},
  };
  int host = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held << " " << c.read << " " << c.clicked);
    // Each case uses a fresh address so that recorded requests do not mix between cases.
    const std::string ip = "10.8.0." + std::to_string(++host);
    const auto& target = AddSwitch(ip, "KRT4210", {.ports = Ports(1), .trapLog = c.held});
    // The trap/log read gets no answer, so the page has no state unless a radio is clicked.
    if (!c.read)
      recorder_->Silence(ip, kKrt4210TrapLog);
    const SwitchTables seen{.ports = Ports(1),
                            .trapLog = c.read ? std::optional<int>(c.held) : std::nullopt};
    RunRead(ip, "KRT4210", seen, [&](ModalDriver& run, CTrafficApply&) {
      if (c.clicked) {
        ASSERT_TRUE(run.ClickButton(c.clicked));
      }
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    });
    // Port 1 and the save are expected in every case; only the trap/log write varies.
    Sent expected = PortWrites(1, "3", "1", "4");
    if (c.sent)
      expected.emplace_back(kKrt4210TrapLog, c.sent);
    expected.emplace_back(kSaveOid, "3");
    EXPECT_EQ(Sets(target), expected);
  }
  ExpectNoUiErrors();
}

// The silent switch fails on its first request, while the other two still receive every port, the
// trap/log state and the save.
TEST_F(SecurityPageTest, ASilentSwitchFailsAndTheOthersAreStillWrittenAndSaved) {
  const SwitchTables tables{.ports = Ports(5), .trapLog = 3};
  const auto& first = AddSwitch("10.2.0.1", "KRT4210", tables);
  auto& silent = AddSwitch("10.2.0.2", "KRT4210", tables);
  silent.SetSilent(true);
  const auto& third = AddSwitch("10.2.0.3", "KRT4210", tables);
  // The count is taken before the run, so exactly one wait cursor show is expected for the whole
  // Apply over three switches.
  const int waitCursorsBefore = platform::ui::WaitCursorShowCount();

  Run({Record("10.2.0.1", "KRT4210"), Record("10.2.0.2", "KRT4210"), Record("10.2.0.3", "KRT4210")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, tables));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
        // The progress bar reaches 100 and is then hidden.
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
        EXPECT_FALSE(run.IsVisible(kProgress));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.2.0.1") << "Apply changes only the status";
      });
  EXPECT_EQ(Sets(first), DefaultWrites(5, "3"));
  EXPECT_EQ(Sets(third), DefaultWrites(5, "3"));
  // Only one request is recorded for the silent switch.
  EXPECT_EQ(recorder_->SetRequests("10.2.0.2").size(), 1u)
      << "its first request goes unanswered: nothing more, and no save request";
  EXPECT_EQ(platform::ui::WaitCursorShowCount(), waitCursorsBefore + 1);
  EXPECT_FALSE(platform::ui::IsWaitCursorShown());
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, ARefusedRequestFailsTheSwitchWithoutStoppingTheOthers) {
  struct Case {
    const char* what;
    std::string refused;
  };
  // Column(3, 2) is port 2's lock mode, so that switch's second request is refused.
  const Case cases[] = {{"a port", Column(3, 2)},
                        {"the trap/log state", kKrt4210TrapLog},
                        {"the save request", kSaveOid}};
  int host = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string ip = "10.7.0." + std::to_string(++host);
    const SwitchTables tables{.ports = Ports(3)};
    // The refused OID is parsed first; each case covers one step of the sequence.
    AddSwitch(ip, "KRT4210", tables).Refuse(platform::snmp::ParseOid(c.refused).value());
    RunRead(ip, "KRT4210", tables, [&](ModalDriver& run, CTrafficApply&) {
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
      EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
    });
    // Every port and the trap/log state; the save only when all succeeded.
    EXPECT_EQ(recorder_->SetRequests(ip).size(), c.refused == kSaveOid ? 5u : 4u);
  }
  ExpectNoUiErrors();
}

// KVN4620 is expected to save through its own OID with value "4", after the same port and trap/log
// writes as other models.
TEST_F(SecurityPageTest, KVN4620SavesThroughItsOwnObject) {
  const auto& target =
      RunOn("KVN4620", {.ports = Ports(1), .trapLog = 2}, [&](ModalDriver& run, CTrafficApply&) {
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
      });
  const std::string entry = "1.3.6.1.4.1.171.11.70.5.2.7.1.1";
  // Admin, maximum and lock of port 1 come first, then the trap/log state, then the save.
  EXPECT_EQ(Sets(target), (Sent{{entry + ".4.1", "3"},
                                {entry + ".2.1", "1"},
                                {entry + ".3.1", "4"},
                                {"1.3.6.1.4.1.171.11.70.5.2.7.3.0", "2"},
                                {"1.3.6.1.4.1.171.12.1.2.18.4.0", "4"}}));
  ExpectNoUiErrors();
}

// A port index of 0 is no port, so that row gives an empty request that is never sent; the switch
// fails, so no save follows.
TEST_F(SecurityPageTest, ARowWhosePortIsNoPortIsNotSentAndFailsTheSwitch) {
  const std::string ip = "10.6.0.1";
  const SwitchTables tables{.ports = Ports(3)};
  auto& target = AddSwitch(ip, "KRT4210", tables);
  // Port 2's index column reads 0, which is no port.
  target.Put(framework::testing_page::O(Column(1, 2)), framework::testing_page::Integer(0));
  RunRead(ip, "KRT4210", tables, [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
  });
  const Requests sent = recorder_->SetRequests(ip);
  ASSERT_EQ(sent.size(), 3u) << "ports 1 and 3 and the trap/log state; no save";
  // Port 2 is skipped, so the second request is port 3's, beginning with its admin state.
  EXPECT_EQ(sent[1].front(), Column(4, 3));
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, AMaximumLearningEntryIsSentAsTheNumberItStartsWith) {
  const std::string ip = "10.6.0.2";
  const SwitchTables tables{.ports = Ports(3)};
  const auto& target = AddSwitch(ip, "KRT4210", tables);
  RunRead(ip, "KRT4210", tables, [&](ModalDriver& run, CTrafficApply&) {
    // "12x" passes the maximum learning check because its leading number, 12, is within 64.
    UpdateRange(run, "2", "2", "Enabled", "12x", "Permanent");
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  const Sent sent = Sets(target);
  ASSERT_GE(sent.size(), 6u);
  // Index 4 is port 2's maximum learning: port 1 fills indexes 0 to 2, and port 2's admin state is
  // index 3.
  EXPECT_EQ(sent[4], (Sent::value_type{Column(2, 2), "12"}));
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, ASwitchWithoutPortsGetsTheTrapLogStateAndTheSave) {
  // With no ports, only the trap/log write and the save are expected.
  const auto& target = RunOn("KRT4210", {.trapLog = 2}, [&](ModalDriver& run, CTrafficApply&) {
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  EXPECT_EQ(Sets(target), (Sent{{kKrt4210TrapLog, "2"}, {kSaveOid, "3"}}));
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, AModelWithoutOidsGetsNothingAndFails) {
  AddSwitch("10.2.0.1", "KVN-4410", {});
  AddSwitch("10.2.0.2", "KVN-4410", {});
  Run({Record("10.2.0.1", "KVN-4410"), Record("10.2.0.2", "KVN-4410")},
      [&](ModalDriver& run, CTrafficApply&) {
        // Pending messages are pumped before Apply is clicked.
        run.Pump();
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail", "Fail"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  // A model without OIDs is expected to fail without any request reaching the switch.
  EXPECT_EQ(recorder_->RequestCount("10.2.0.1"), 0);
  EXPECT_EQ(recorder_->RequestCount("10.2.0.2"), 0);
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace velloc::testing_page
