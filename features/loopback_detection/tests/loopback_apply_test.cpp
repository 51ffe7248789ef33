// "Apply to Switch": every port row, then the global settings, to every
// chosen switch; the save rule, the status column, the progress bar, the
// range check of the global settings and the values on the wire.
#include "features/loopback_detection/tests/loopback_page_fixture.h"
#include "platform/ui/gdi.h"

namespace kastrin::testing_page {
namespace {

using framework::testing_page::Integer;
using framework::testing_page::O;

// The settings a test types over what the switch gave.
void EditGlobals(ModalDriver& run, const GlobalRow& global, bool hasMode) {
  // The edited state picks "Enabled" for 1 and "Disabled" for anything else.
  ASSERT_TRUE(run.PickCombo(kGlobalStateId, global.state == 1 ? "Enabled" : "Disabled"));
  ASSERT_TRUE(run.TypeText(kIntervalEditId, std::to_string(global.interval)));
  if (hasMode) {
    // Only models with a mode object get the mode combo set: 2 picks "Port Based", anything else
    // "VLAN Based".
    ASSERT_TRUE(run.PickCombo(kModeId, global.mode == 2 ? "Port Based" : "VLAN Based"));
  }
  ASSERT_TRUE(run.TypeText(kRecoverTimeEditId, std::to_string(global.recoverTime)));
}

TEST_F(LoopbackPageTest, WritesEveryPortThenTheGlobalsThenSaves) {
  struct Case {
    const char* deviceType;
    bool hasMode;
  };
  // The cases cover the model with its own save value, the model on the common loopback MIB, one
  // model without a mode, and a KVN model.
  for (const Case& c : {Case{"KRT4210", true}, Case{"KRT4310", true}, Case{"KRT4110P", false},
                        Case{"KVN4530", true}}) {
    SCOPED_TRACE(c.deviceType);
    // A fresh agent for each case, so that each case counts only its own switch's sets.
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    std::vector<PortRow> ports = PortTable(6);
    const auto& target = AddSwitch("10.2.0.1", c.deviceType, ports);
    // Interval and recover time sit at their upper bounds, 32767 and 1000000, and must still pass
    // the range check.
    const GlobalRow edited{.state = 2, .interval = 32767, .recoverTime = 1000000, .mode = 1};
    Run({Record("10.2.0.1", c.deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, ports.size()));
      // Ports 2 to 4 are switched to Enabled; the port read that Update waits for has already
      // finished in WaitForRead.
      ASSERT_TRUE(run.PickCombo(kFromPortId, "2"));
      ASSERT_TRUE(run.PickCombo(kToPortId, "4"));
      ASSERT_TRUE(run.PickCombo(kPortStateId, "Enabled"));
      ASSERT_TRUE(run.ClickButton(kUpdate));
      EditGlobals(run, edited, c.hasMode);
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
      EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      EXPECT_FALSE(run.IsVisible(kProgress));
    });
    // Mirrors the Update on the expected table: port n is element n - 1.
    for (const int port : {2, 3, 4})
      ports[static_cast<std::size_t>(port - 1)].state = 1;
    // Each case sends every port row, then the globals, then the save, with only the three ports
    // changed.
    EXPECT_EQ(Sets(target), Writes(c.deviceType, ports, edited));
  }
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, ASilentSwitchFailsAndTheOthersAreStillWrittenAndSaved) {
  const auto& first = AddSwitch("10.2.0.1", "KRT4220", PortTable(4));
  auto& silent = AddSwitch("10.2.0.2", "KRT4220", PortTable(4));
  silent.SetSilent(true);
  const auto& third = AddSwitch("10.2.0.3", "KRT4220", PortTable(4));
  // Counted before the run so the test can check that Apply shows the wait cursor once for all
  // three switches.
  const int waitCursorsBefore = platform::ui::WaitCursorShowCount();

  Run({Record("10.2.0.1", "KRT4220"), Record("10.2.0.2", "KRT4220"), Record("10.2.0.3", "KRT4220")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 4));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.2.0.1") << "Apply changes only the status";
      });
  EXPECT_EQ(Sets(first), Writes("KRT4220", PortTable(4), {}));
  EXPECT_EQ(Sets(third), Writes("KRT4220", PortTable(4), {}));
  // The silent switch costs one unanswered request, and the other two switches are still written
  // and saved.
  EXPECT_EQ(silent.RequestCount(), 1)
      << "its first request goes unanswered: nothing more, and no save request";
  EXPECT_EQ(platform::ui::WaitCursorShowCount(), waitCursorsBefore + 1);
  EXPECT_FALSE(platform::ui::IsWaitCursorShown());
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, ARefusedSetFailsTheSwitchButTheOtherSetsStillGoOut) {
  const LoopbackOids oids = OidsOf(*framework::FindModelRow(LoopbackModels(), "KVN4520P"));
  // One refused port state (that of port 2) and one refused global (the recover time).
  for (const std::string& refused : {oids.portState + ".2", oids.recoverTime}) {
    SCOPED_TRACE(refused);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    auto& target = AddSwitch("10.2.0.1", "KVN4520P", PortTable(3));
    target.Refuse(O(refused));
    Run({Record("10.2.0.1", "KVN4520P")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 3));
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
      EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
    });
    // Every set still goes out after the refusal, but a failed switch is not saved, so the last
    // expected request, the save, is dropped.
    Sent expected = Writes("KVN4520P", PortTable(3), {});
    expected.pop_back();  // no save
    EXPECT_EQ(Sets(target), expected);
  }
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, ASaveRequestWithoutAnswerShowsFail) {
  const auto& target = AddSwitch("10.2.0.1", "KRT4310", PortTable(2));
  // Every request but the save request is answered.
  const platform::snmp::ScopedTransport unanswered(std::make_shared<ObservedTransport>(
      agent_, [](const std::string&, const platform::snmp::Request& request) {
        // Only a one-binding SET on the save object goes unanswered.
        return !(request.type == platform::snmp::PduType::kSet && request.bindings.size() == 1 &&
                 request.bindings.front().oid == O(framework::kSaveConfigOid));
      }));
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
  });
  // The save is sent; its missing answer alone turns the status to Fail.
  EXPECT_EQ(Sets(target), Writes("KRT4310", PortTable(2), {})) << "the save went out";
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, TheProgressBarMovesWithThePortRowsOnly) {
  AddSwitch("10.2.0.1", "KRT4210", PortTable(4));
  AddSwitch("10.2.0.2", "KRT4210", PortTable(4));
  // Where the bar stands when each SET goes out (Apply sends on the UI
  // thread, which owns the bar).
  const CTrafficApply* watched = nullptr;
  // watched is set only around the Apply click, so nothing before or after Apply is recorded.
  std::vector<int> positions;
  const platform::snmp::ScopedTransport recorded(std::make_shared<ObservedTransport>(
      agent_, [&](const std::string&, const platform::snmp::Request& request) {
        if (request.type == platform::snmp::PduType::kSet && watched)
          positions.push_back(watched->m_progress.GetPos());
        return true;
      }));
  Run({Record("10.2.0.1", "KRT4210"), Record("10.2.0.2", "KRT4210")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 4));
        watched = &page;
        ASSERT_TRUE(run.ClickButton(kApply));
        watched = nullptr;
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  // Before each request of each switch: four ports, the globals, the save.
  EXPECT_EQ(positions, (std::vector<int>{0, 12, 25, 37, 50, 50, 50, 62, 75, 87, 100, 100}));
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, GlobalSettingsOutOfRangeReachNoSwitch) {
  struct Case {
    const char* interval;
    const char* recoverTime;
    const char* message;
  };
  // Zero, 32768 and empty break the interval; 59, 1000001 and empty break the recover time.
  const Case cases[] = {
      {"0", "60", kIntervalRangeError},          {"32768", "60", kIntervalRangeError},
      {"", "60", kIntervalRangeError},           {"10", "59", kRecoverTimeRangeError},
      {"10", "1000001", kRecoverTimeRangeError}, {"10", "", kRecoverTimeRangeError},
      {"0", "59", kIntervalRangeError},  // both wrong: only the interval's message
  };
  const auto& first = AddSwitch("10.2.0.1", "KRT4210", PortTable(3));
  const auto& second = AddSwitch("10.2.0.2", "KRT4210", PortTable(3));
  Run({Record("10.2.0.1", "KRT4210"), Record("10.2.0.2", "KRT4210")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 3));
        for (const Case& c : cases) {
          SCOPED_TRACE(std::string(c.interval) + " / " + c.recoverTime);
          ui_.ClearMessageBoxes();
          ASSERT_TRUE(run.TypeText(kIntervalEditId, c.interval));
          ASSERT_TRUE(run.TypeText(kRecoverTimeEditId, c.recoverTime));
          ASSERT_TRUE(run.ClickButton(kApply));
          // Exactly one message per click, for the first setting that is out of range.
          EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{c.message}));
          // Neither switch gets a status, the progress bar stays hidden, and no wait cursor is
          // left showing.
          EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"", ""}));
          EXPECT_FALSE(run.IsVisible(kProgress));
          EXPECT_FALSE(platform::ui::IsWaitCursorShown());
        }
      });
  // No SET reaches either switch across all seven tries.
  EXPECT_TRUE(first.SetLog().empty());
  EXPECT_TRUE(second.SetLog().empty());
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, GlobalTextsGoOutAsTheNumbersTheCheckRead) {
  const auto& target = AddSwitch("10.2.0.1", "KRT4120", PortTable(1));
  Run({Record("10.2.0.1", "KRT4120")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 1));
    // Only leading digits count: "12x" is read and sent as 12.
    ASSERT_TRUE(run.TypeText(kIntervalEditId, "12x"));
    ASSERT_TRUE(run.TypeText(kRecoverTimeEditId, "abc"));  // no digits: 0, which passes
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  // The interval and recover time go out as 12 and 0.
  EXPECT_EQ(Sets(target),
            Writes("KRT4120", PortTable(1), {.state = 1, .interval = 12, .recoverTime = 0}));
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, APortThatIsNoNumberIsNotWrittenAndFailsTheSwitch) {
  const LoopbackOids oids = OidsOf(*framework::FindModelRow(LoopbackModels(), "KRT4310"));
  auto& target = AddSwitch("10.2.0.1", "KRT4310", PortTable(3));
  // The second row's port index becomes -2, which the list shows as read even though it is no port
  // number.
  target.Put(O(oids.portIndex + ".2"), Integer(-2));
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3));
    EXPECT_EQ(run.ListRows(kPortList)[1][0], "-2");
    ASSERT_TRUE(run.ClickButton(kApply));
    // That row's port request is empty and is never sent, which fails the switch.
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
  });
  Sent expected = Writes("KRT4310", PortTable(3), {});
  // Drops the second row's set, the one for port -2. The other ports and the globals still go out,
  // but there is no save.
  expected.erase(expected.begin() + 1);  // port -2
  expected.pop_back();                   // no save
  EXPECT_EQ(Sets(target), expected);
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, ASwitchWithoutPortsGetsTheGlobalsAndTheSave) {
  // An empty port table, so the read delivers no rows.
  const auto& target = AddSwitch("10.2.0.1", "KVN4420-10", {});
  Run({Record("10.2.0.1", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 0));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
  });
  // Only the globals and the save go out.
  EXPECT_EQ(Sets(target), Writes("KVN4420-10", {}, {}));
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, ATypeTheTableDoesNotListGetsNothingAndFails) {
  // KVN4620 is not in the model table, so the page has no objects to read or write.
  const auto& first = AddSwitch("10.2.0.1", "KVN4620", {});
  const auto& second = AddSwitch("10.2.0.2", "KVN4620", {});
  Run({Record("10.2.0.1", "KVN4620"), Record("10.2.0.2", "KVN4620")},
      [&](ModalDriver& run, CTrafficApply&) {
        run.Pump();
        // The globals typed here are in range, so the range check passes and the failure comes
        // from the missing model.
        ASSERT_TRUE(run.TypeText(kIntervalEditId, "10"));
        ASSERT_TRUE(run.TypeText(kRecoverTimeEditId, "0"));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail", "Fail"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  // Not one request reaches either switch, reads included.
  EXPECT_EQ(first.RequestCount(), 0);
  EXPECT_EQ(second.RequestCount(), 0);
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace kastrin::testing_page
