// "Apply to Switch": the port states, globals, deletions and filter entries
// on the wire, in order, to every chosen switch; the save rule, the status
// column and the progress bar; requests that cannot be encoded.
#include "features/dhcp_screening/tests/screening_page_fixture.h"
#include "platform/ui/gdi.h"

namespace wentar::testing_page {
namespace {

using framework::testing_page::Concat;
using framework::testing_page::RowOid;

// A filter index is the server IP's four numbers, then the MAC's six bytes in decimal:
// 00A0C9010203 gives 0.160.201.1.2.3.
const std::string kIndex1 = "10.90.90.1.0.160.201.1.2.3";
const std::string kIndex2 = "192.168.1.254.0.17.34.51.68.255";

// Each switch gets `ports` port states, all disabled but port 2, and the same two filter entries,
// so a page read of either lists both alike and their Apply writes none of them back.
SwitchTables TwoFilters(int ports) {
  return {.portStates = PortStates(ports, {2}),
          .filters = {Filter("10.90.90.1", "00A0C9010203", "E8000000"),
                      Filter("192.168.1.254", "0011223344FF", "02001C00")}};
}

// The port states of `ports` ports as read (2 enabled).
Sent PortStateWrites(int ports) {
  Sent sent;
  // Every port read is sent back, changed or not; here port 2 carries "1" (enabled) and the others
  // "2".
  for (int port = 1; port <= ports; ++port)
    sent.emplace_back(RowOid(kPortStateColumn, std::to_string(port)), port == 2 ? "1" : "2");
  return sent;
}

// An entry the page creates goes in one request: its port map first, then row status 4
// (createAndGo).
Sent FilterWrites(const std::string& index, const std::string& portMap) {
  return {{RowOid(kPortMapColumn, index), portMap}, {RowOid(kRowStatusColumn, index), "4"}};
}

TEST_F(ScreeningPageTest, AppliesPortsGlobalsDeletionsAndFiltersInOrderThenSaves) {
  const auto& first = AddSwitch("10.2.0.1", "KVN4420-10", TwoFilters(6));
  const auto& second = AddSwitch("10.2.0.2", "KVN4420-10", TwoFilters(6));
  const int waitCursorsBefore = platform::ui::WaitCursorShowCount();

  Run({Record("10.2.0.1", "KVN4420-10"), Record("10.2.0.2", "KVN4420-10")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 6, 2));
        // With the range ending at port 3 and state Enabled, the update turns ports 1 to 3
        // enabled; port 2 already was, which is why only ports[0] and ports[2] change below.
        ASSERT_TRUE(run.PickCombo(kTo, "3"));
        ASSERT_TRUE(run.PickCombo(kState, "Enabled"));
        ASSERT_TRUE(run.ClickButton(kUpdate));
        ASSERT_TRUE(run.ClickButton(kTrapLogDisabledId));
        ASSERT_TRUE(run.ClickButton(kDuration1MinId));
        ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 0));
        ASSERT_TRUE(run.ClickButton(kDelete));
        // Ports 2 and 4-6 set bits 0x40, 0x10, 0x08 and 0x04 of the first map byte: 0x5C, hence
        // "5C000000" in the four-byte map.
        ASSERT_TRUE(AddFilter(run, "172.16.0.9", "001122aabbcc", "2,4-6"));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
        // The bar ends at 100 once the filter phase is sent, and is hidden after the Apply.
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
        EXPECT_FALSE(run.IsVisible(kProgress));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.2.0.1") << "Apply changes only the status";
        // The deleted entry stays in the pending list after the Apply; only a fresh read of the
        // switch clears it.
        EXPECT_EQ(run.ListRows(kPendingList).size(), 1u);
        EXPECT_TRUE(ui_.MessageBoxes().empty());
      });
  Sent ports = PortStateWrites(6);
  ports[0].second = ports[2].second = "1";
  const Sent sent = Concat({
      ports,
      {{kTrapLogOid, "2"}, {kDurationOid, "1"}},
      {{RowOid(kRowStatusColumn, kIndex1), "6"}},
      FilterWrites("172.16.0.9.0.17.34.170.187.204", "5C000000"),
      {{kSaveOid, "5"}},
  });
  EXPECT_EQ(Sets(first), sent) << "the entry the first switch holds, untouched, stays as it is";
  EXPECT_EQ(Sets(second), sent) << "the second switch holds that entry alike";
  // The wait cursor is shown once for the whole Apply, not once per switch.
  EXPECT_EQ(platform::ui::WaitCursorShowCount(), waitCursorsBefore + 1);
  EXPECT_FALSE(platform::ui::IsWaitCursorShown());
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, OtherModelsShowTheGlobalsButDoNotWriteThem) {
  struct Case {
    const char* deviceType;
    const char* saveValue;
  };
  // These models take no global writes, and they save with different values: "5" for KRT4220, "3"
  // for KRT4210.
  for (const Case& c : {Case{"KRT4220", "5"}, Case{"KRT4210", "3"}}) {
    SCOPED_TRACE(c.deviceType);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    SwitchTables tables = TwoFilters(3);
    // Trap/log 2 and duration 3 read as the Disabled and 30 mins radios (kTrapLogNames,
    // kDurationNames).
    tables.globals = std::pair{2, 3};
    const auto& target = AddSwitch("10.2.0.1", c.deviceType, tables);
    Run({Record("10.2.0.1", c.deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 3, 2));
      EXPECT_EQ(run.Check(kTrapLogDisabledId), BST_CHECKED);
      EXPECT_EQ(run.Check(kDuration30MinsId), BST_CHECKED);
      ASSERT_TRUE(run.ClickButton(kTrapLogEnabledId));
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    });
    // The radio change is not sent; only the port states read and the save reach the switch.
    EXPECT_EQ(Sets(target), Concat({PortStateWrites(3), {{kSaveOid, c.saveValue}}}));
  }
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, DeletionsStayPendingUntilTheSwitchIsReadAgain) {
  const auto& target = AddSwitch("10.2.0.1", "KRT4220", TwoFilters(1));
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 1, 2));
    ASSERT_TRUE(run.ClickListCell(kFilterList, 1, 0));
    ASSERT_TRUE(run.ClickButton(kDelete));
    ASSERT_TRUE(run.ClickButton(kApply));
    // A second Apply sends the same destroy again, since the entry is still pending.
    ASSERT_TRUE(run.ClickButton(kApply));
    choice_ = {Record("10.2.0.1", "KRT4220")};
    // Going back and forward again makes the page read the same switch once more.
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    // The switch keeps its row (status 6 only marks it), so it is read again.
    ASSERT_TRUE(WaitForRead(run, page, 1, 2));
    EXPECT_TRUE(run.ListRows(kPendingList).empty());
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  const Sent once =
      Concat({PortStateWrites(1), {{RowOid(kRowStatusColumn, kIndex2), "6"}}, {{kSaveOid, "5"}}});
  const Sent afterReentry = Concat({PortStateWrites(1), {{kSaveOid, "5"}}});
  // The third Apply, after the read, sends no destroy: the pending list was emptied.
  EXPECT_EQ(Sets(target), Concat({once, once, afterReentry}));
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, ASilentSwitchFailsAndTheOthersAreStillWrittenAndSaved) {
  const auto& first = AddSwitch("10.2.0.1", "KRT4220", TwoFilters(2));
  auto& silent = AddSwitch("10.2.0.2", "KRT4220", TwoFilters(2));
  // A silent switch answers nothing, so its very first SET already times out and fails it.
  silent.SetSilent(true);
  const auto& third = AddSwitch("10.2.0.3", "KRT4220", TwoFilters(2));
  Run({Record("10.2.0.1", "KRT4220"), Record("10.2.0.2", "KRT4220"), Record("10.2.0.3", "KRT4220")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 2, 2));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  // Neither entry changed, so the others get only the port states and the save.
  EXPECT_EQ(Sets(first), Concat({PortStateWrites(2), {{kSaveOid, "5"}}}));
  EXPECT_EQ(Sets(third), Concat({PortStateWrites(2), {{kSaveOid, "5"}}}))
      << "it holds the entries alike";
  EXPECT_EQ(silent.RequestCount(), 1)
      << "its first request goes unanswered: nothing more, and no save request";
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, ARefusedOrSilentSaveShowsFail) {
  // Both a refused save and one that goes unanswered must show Fail, even though every SET before
  // it succeeded.
  for (const bool silentSave : {false, true}) {
    SCOPED_TRACE(silentSave ? "no answer" : "refused");
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    auto& target = AddSwitch("10.2.0.1", "KRT4220", {.portStates = PortStates(1)});
    if (!silentSave)
      target.Refuse(framework::testing_page::O(kSaveOid));
    Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 1, 0));
      // The switch stops answering just before it is asked to save.
      if (silentSave)
        target.SetSilent(true);
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
    });
  }
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, ARefusedSetSendsTheRestButNoSave) {
  auto& target = AddSwitch("10.2.0.1", "KRT4220", TwoFilters(3));
  // Refusing port 2's state makes the switch fail; the progress bar still ends at 100.
  target.Refuse(framework::testing_page::O(RowOid(kPortStateColumn, "2")));
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3, 2));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
  });
  // The port writes after the refused one are still sent, but no save follows.
  EXPECT_EQ(Sets(target), PortStateWrites(3));
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, ValuesThatCannotIndexARowAreNotSentAndFailTheSwitch) {
  // A port index of 0 cannot index a row; a server IP column holding octets
  // instead of an address is not read, so its entry is not listed (said as a
  // table not read whole) and left alone.
  auto& target = AddSwitch(
      "10.2.0.1", "KRT4220",
      {.portStates = PortStates(2), .filters = {Filter("10.90.90.1", "00A0C9010203", "E8000000")}});
  // Port index 0 shows as "0" in the list; its request cannot be indexed, so it stays empty and
  // fails the switch.
  target.Put(framework::testing_page::O(RowOid(kPortIndexColumn, "2")),
             framework::testing_page::Integer(0));
  // Octets where an IPv4 address is expected make the server IP cell not read, so
  // IndexedFilterRowOf drops the row and the table read counts as cut short.
  target.Put(framework::testing_page::O(RowOid(kServerIpColumn, kIndex1)),
             framework::testing_page::Octets("ten"));
  Run({Record("10.2.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 0));
    EXPECT_EQ(run.ListRows(kPortList)[1][0], "0");
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
  });
  // Only port 1's write is sent; the unindexed port 2 request is skipped and the save withheld.
  EXPECT_EQ(Sets(target), (Sent{{RowOid(kPortStateColumn, "1"), "2"}}))
      << "no request with a bad index, and no save";
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{framework::testing_page::kTableCutShortText}));
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, AModelWithoutOidsGetsNothingAndFails) {
  // BuildScreeningRequests returns no requests for a model without OIDs, and the switch is not
  // read either.
  const auto& first = AddSwitch("10.2.0.1", "KVN4520", {});
  const auto& second = AddSwitch("10.2.0.2", "KVN4520", {});
  Run({Record("10.2.0.1", "KVN4520"), Record("10.2.0.2", "KVN4520")},
      [&](ModalDriver& run, CTrafficApply&) {
        // Pumping messages is enough here: there is no read to wait for.
        run.Pump();
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail", "Fail"}));
        // Failing every switch still runs the bar to 100.
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  EXPECT_EQ(first.RequestCount(), 0);
  EXPECT_EQ(second.RequestCount(), 0);
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, ASwitchWithNothingToWriteGetsOnlyTheSaveRequest) {
  // No ports, no filters and no global scalars: a model without global writes then has nothing to
  // send.
  const auto& target = AddSwitch("10.2.0.1", "KRT4210", {.globals = std::nullopt});
  Run({Record("10.2.0.1", "KRT4210")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 0, 0));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  // Even an empty Apply is followed by the save, with this model's value "3".
  EXPECT_EQ(Sets(target), (Sent{{kSaveOid, "3"}}));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace wentar::testing_page
