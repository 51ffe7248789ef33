// What the page reads and shows: the port list, the hidden binding list, the
// trap/log radios, From and To, the range label and the status list; reading
// again for a clicked switch and on every activation.
#include <chrono>

#include "features/port_security/tests/security_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace velloc::testing_page {
namespace {

// Ports 1-6 of a switch whose rows differ from each other.
SwitchTables VariedTables() {
  // Each port row lists the port, the admin state (2 shows "Enabled", 3 "Disabled", anything else
  // "other"), the maximum learning and the lock mode (2 "Permanent", 3 "DeleteOnTimeout", 4
  // "DeleteOnReset", anything else "other"). So {4, 7, 12, 1} shows as "4", "other", "12",
  // "other". Binding rows pair a port with its state, and trapLog 2 checks Enabled.
  return {
      .ports =
          {{1, 2, 5, 2}, {2, 3, 0, 3}, {3, 1, 64, 4}, {4, 7, 12, 1}, {5, 2, 1, 9}, {6, 3, 1, 4}},
      .bindings = {{1, 3}, {2, 2}, {3, 4}},
      .trapLog = 2};
}

TEST_F(SecurityPageTest, ShowsTheFirstSwitchsTablesAndReadsNoOther) {
  AddSwitch("10.1.0.1", "KRT4210", VariedTables());
  // The second switch's Ports(3) rows show as Disabled, 1, DeleteOnReset (see the click test), so
  // a read of it would be easy to tell from the first switch's rows.
  AddSwitch("10.1.0.2", "KRT4210", {.ports = Ports(3)});

  Run({Record("10.1.0.1", "KRT4210"), Record("10.1.0.2", "KRT4210")},
      [&](ModalDriver& run, CTrafficApply& page) {
        // WaitForRead waits until the page shows the given tables, so every check below sees a
        // read that has ended.
        ASSERT_TRUE(WaitForRead(run, page, VariedTables()));
        EXPECT_EQ(run.PageCaption(), "Port Security Settings");
        EXPECT_TRUE(run.Buttons().backEnabled && run.Buttons().finishShown);
        EXPECT_FALSE(run.IsVisible(kProgress));
        // The titles are compared character for character, padding spaces included.
        EXPECT_EQ(run.ListColumnTitles(kPortList),
                  (std::vector<std::string>{" Port  ", "Admin State    ", "MaxLearning Address",
                                            "LockAdress Mode"}));
        EXPECT_EQ(run.ListColumnTitles(kStatusList),
                  (std::vector<std::string>{"Device IP", "Device Name", "Status"}));
        // The status column stays empty until something is applied.
        EXPECT_EQ(run.ListRows(kStatusList),
                  (Rows{{"10.1.0.1", "KRT4210", ""}, {"10.1.0.2", "KRT4210", ""}}));
        EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Enabled", "5", "Permanent"},
                                                 {"2", "Disabled", "0", "DeleteOnTimeout"},
                                                 {"3", "other", "64", "DeleteOnReset"},
                                                 {"4", "other", "12", "other"},
                                                 {"5", "Enabled", "1", "other"},
                                                 {"6", "Disabled", "1", "DeleteOnReset"}}));
        // The port count comes from the six rows read, and it also sizes the From and To lists
        // below.
        EXPECT_EQ(page.m_nPortCount, 6);

        EXPECT_FALSE(run.IsVisible(kBindingList));
        EXPECT_EQ(run.ListColumnTitles(kBindingList),
                  (std::vector<std::string>{"ID", "tessmarstatus"}));
        EXPECT_EQ(run.ListRows(kBindingList), (Rows{{"1", "3"}, {"2", "2"}, {"3", "4"}}));
        // Only the port list takes checkboxes; the binding list stays hidden and is only looked
        // up.
        EXPECT_EQ(page.m_bindingList.GetExtendedStyle() & LVS_EX_CHECKBOXES, 0u);
        EXPECT_NE(page.m_portList.GetExtendedStyle() & LVS_EX_CHECKBOXES, 0u);

        EXPECT_EQ(run.Check(kEnabled), BST_CHECKED);
        EXPECT_EQ(run.Check(kDisabled), BST_UNCHECKED);
        // The entries run from 1 to the port count, here 1 to 6.
        EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 6));
        EXPECT_EQ(run.ComboEntries(kTo), Numbers(1, 6));
        EXPECT_EQ(run.Text(kFrom), "1");
        EXPECT_EQ(run.Text(kTo), "1");
        EXPECT_EQ(run.ComboEntries(kAdmin), (std::vector<std::string>{"Disabled", "Enabled"}));
        EXPECT_EQ(run.ComboEntries(kLock),
                  (std::vector<std::string>{"DeleteOnReset", "DeleteOnTimeout", "Permanent"}));
        // The editor shows port 1, where From and To stand.
        EXPECT_EQ(run.Text(kAdmin), "Enabled");
        EXPECT_EQ(run.Text(kLock), "Permanent");
        EXPECT_EQ(run.Text(kEdit), "5");
        // For KRT4210 the label names a bound of 64.
        EXPECT_EQ(run.Text(kLabel), "Max Learning Address (0-64)");
        // Each group box gets a bold font; a missing font stops the loop at once, before
        // GetLogFont is called on a null font.
        for (const int group : {kTrapLogGroupId, kSettingGroupId, kStatusGroupId}) {
          LOGFONT font;
          ASSERT_NE(run.Control(group)->GetFont(), nullptr) << group;
          run.Control(group)->GetFont()->GetLogFont(&font);
          EXPECT_EQ(font.lfWeight, FW_BOLD) << group;
        }
      });
  // Nothing is sent to the second switch until it is clicked in the status list.
  EXPECT_EQ(recorder_->RequestCount("10.1.0.2"), 0) << "only the first switch is read";
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, TheTrapLogRadiosShowTheStateRead) {
  struct Case {
    std::optional<int> read;  // nothing: the switch lacks the object
    const char* state;
    int enabled;
    int disabled;
  };
  const Case cases[] = {
      {2, "Enabled", BST_CHECKED, BST_UNCHECKED},
      {3, "Disabled", BST_UNCHECKED, BST_CHECKED},
      // A state neither radio stands for checks neither.
      {1, "", BST_UNCHECKED, BST_UNCHECKED},
      {std::nullopt, "", BST_UNCHECKED, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    // -1 stands for the case where the object is missing.
    SCOPED_TRACE(c.read.value_or(-1));
    // KVN4520 has OIDs, so the trap/log read runs; each case starts a fresh run.
    RunOn("KVN4520", {.ports = Ports(2), .trapLog = c.read},
          [&](ModalDriver& run, CTrafficApply& page) {
            EXPECT_EQ(page.m_trapLog.text, c.state);
            EXPECT_EQ(run.Check(kEnabled), c.enabled);
            EXPECT_EQ(run.Check(kDisabled), c.disabled);
          });
  }
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, ModelsWithoutOidsShowNothingAndReadNothing) {
  int host = 0;
  // "kvn4520" differs from the known "KVN4520" only in case, so the model lookup is expected to
  // match case-sensitively.
  for (const char* deviceType : {"KVN-4420", "KVN-4410", "kvn4520", "KRT9999"}) {
    SCOPED_TRACE(deviceType);
    // Each model gets its own IP, so the request count below belongs to that run alone.
    const std::string ip = "10.5.0." + std::to_string(++host);
    AddSwitch(ip, deviceType, {});
    Run({Record(ip, deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      run.Pump();
      EXPECT_TRUE(run.ListRows(kPortList).empty());
      EXPECT_TRUE(run.ComboEntries(kFrom).empty());
      EXPECT_EQ(page.m_pModel, nullptr);
      EXPECT_EQ(run.Text(kLabel), "Max Learning Address (0-64)") << "the template's text";
      // A status list click on such a switch must not start a read either.
      ASSERT_TRUE(run.ClickListCell(kStatusList, 0, 0));
      run.Pump();
    });
    // With no model row found, the page sends no request at all.
    EXPECT_EQ(recorder_->RequestCount(ip), 0);
  }
  ExpectNoUiErrors();
}

// The page is left with Back and entered again with Next, so each activation starts a new read.
TEST_F(SecurityPageTest, EachActivationReadsAgainAndAModelWithoutOidsLeavesNothingBehind) {
  const SwitchTables first = VariedTables();
  const SwitchTables second{.ports = Ports(2), .bindings = {{2, 4}}, .trapLog = 3};
  AddSwitch("10.1.0.1", "KVN4520", first);
  AddSwitch("10.1.0.3", "KVN4520", second);
  AddSwitch("10.1.0.2", "KVN-4420", {});

  Run({Record("10.1.0.1", "KVN4520")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, first));
    // KVN4520's bound is 16, unlike KRT4210's 64.
    EXPECT_EQ(run.Text(kLabel), "Max Learning Address (0-16)");
    // These edits belong to the first switch. The second activation must replace them.
    ASSERT_TRUE(run.TypeText(kEdit, "9"));
    ASSERT_TRUE(run.PickCombo(kAdmin, "Enabled"));

    // choice_ is set before Back and Next, so the next activation picks up the new selection.
    choice_ = {Record("10.1.0.3", "KVN4520")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(WaitForRead(run, page, second));
    EXPECT_EQ(run.ListRows(kStatusList), (Rows{{"10.1.0.3", "KVN4520", ""}}));
    EXPECT_EQ(run.ListRows(kBindingList), (Rows{{"2", "4"}}));
    // The second switch's trap/log value of 3 checks Disabled.
    EXPECT_EQ(run.Check(kDisabled), BST_CHECKED);
    EXPECT_EQ(run.Text(kEdit), "1")
        << "the entry shows port 1 of the switch now read, nothing typed for the earlier one";
    EXPECT_EQ(run.Text(kAdmin), "Disabled");

    choice_ = {Record("10.1.0.2", "KVN-4420")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    run.Pump();
    EXPECT_TRUE(run.ListRows(kPortList).empty());
    EXPECT_TRUE(run.ListRows(kBindingList).empty());
    EXPECT_TRUE(run.ComboEntries(kFrom).empty());
    // The entry empties because no row is left to show.
    EXPECT_EQ(run.Text(kEdit), "") << "no row: the entry is emptied";
    EXPECT_EQ(page.m_nPortCount, 0);
    EXPECT_EQ(page.m_pModel, nullptr);
    // No model row sets the label, so it keeps the text from the last switch that had one.
    EXPECT_EQ(run.Text(kLabel), "Max Learning Address (0-16)") << "the label keeps its text";
  });
  EXPECT_EQ(recorder_->RequestCount("10.1.0.2"), 0);
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, AStatusListClickReadsThatSwitchWithAllThreeReaders) {
  const SwitchTables second{.ports = Ports(3), .bindings = {{3, 2}}, .trapLog = 3};
  AddSwitch("10.1.0.1", "KRT4310", VariedTables());
  AddSwitch("10.1.0.2", "KRT4310", second);

  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, VariedTables()));
        // Clicking row 1, column 0 of the status list makes the second switch the current one.
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        ASSERT_TRUE(WaitForRead(run, page, second));
        // Ports(3) gives every port Disabled, 1 and DeleteOnReset.
        EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Disabled", "1", "DeleteOnReset"},
                                                 {"2", "Disabled", "1", "DeleteOnReset"},
                                                 {"3", "Disabled", "1", "DeleteOnReset"}}));
        EXPECT_EQ(run.ListRows(kBindingList), (Rows{{"3", "2"}}));
        EXPECT_EQ(run.Check(kDisabled), BST_CHECKED);
        EXPECT_EQ(run.Check(kEnabled), BST_UNCHECKED);
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        EXPECT_EQ(page.m_currentSwitch.m_strDeviceType, "KRT4310");
        EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 3));
      });
  ExpectNoUiErrors();
}

TEST_F(SecurityPageTest, AClickWhileThePortReaderRunsReadsTheClickedSwitchAtOnce) {
  AddSwitch("10.1.0.1", "KRT4220", {.ports = Ports(5), .bindings = {{1, 2}, {2, 2}}, .trapLog = 2});
  AddSwitch("10.1.0.2", "KRT4220", {.ports = Ports(3), .bindings = {{1, 4}}, .trapLog = 3});
  // The first switch's table walks wait; its trap/log state (a GetRequest)
  // is answered.
  const auto gate =
      std::make_shared<framework::testing_page::GatedTransport>(recorder_, "10.1.0.1");
  // The gated transport stays in place while `gated` is in scope.
  const platform::snmp::ScopedTransport gated(gate);

  Run({Record("10.1.0.1", "KRT4220"), Record("10.1.0.2", "KRT4220")}, [&](ModalDriver& run,
                                                                          CTrafficApply& page) {
    // The first switch's table walks are held when this returns.
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.WaitUntil([&] { return run.Check(kEnabled) == BST_CHECKED; }));
    ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
    EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
    // Every reader reads the clicked switch while the first one's wait.
    const auto secondRead = [&] {
      return !page.IsReading() && run.ListRows(kPortList).size() == 3 && page.m_nPortCount == 3 &&
             run.ListRows(kBindingList).size() == 1 && run.Check(kEnabled) == BST_UNCHECKED;
    };
    ASSERT_TRUE(run.WaitUntil(secondRead));
    // Opening the gate lets the first switch's walks finish. Their results arrive after the second
    // read and must be dropped.
    gate->Open();
    // The page is pumped only after every reader thread has ended, so late results from the first
    // switch have had their chance to land.
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    EXPECT_TRUE(secondRead()) << "nothing of the first switch reaches the page";
  });
  // The gate is opened again here because a failed ASSERT above returns before the first Open. The
  // held reader threads would otherwise never end.
  gate->Open();
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace velloc::testing_page
