// What the page reads and shows: the port list, From and To, the global
// settings, the status list; the models without a mode object; types the
// table does not list; re-reading for a clicked switch.
#include <chrono>
#include <mutex>

#include "features/loopback_detection/tests/loopback_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/ui/gdi.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace kastrin::testing_page {
namespace {

TEST_F(LoopbackPageTest, ShowsTheFirstSwitchsPortsAndGlobalSettings) {
  // Port 5's state code 7 is neither kEnabled nor kDisabled, so its row reads "Other"; loop status
  // codes 1, 2, 3 and 4 show Normal, Loop, Error and None, and 0 also shows None. The globals
  // differ from GlobalRow's defaults, so the wait below can tell this switch's values from
  // defaults.
  AddSwitch("10.1.0.1", "KRT4210", {{1, 1, 1}, {2, 2, 2}, {3, 1, 3}, {4, 2, 4}, {5, 7, 0}},
            {.state = 1, .interval = 15, .recoverTime = 300, .mode = 1});
  // The second switch has three default ports; the RequestCount check below shows that it is never
  // asked while the first switch is shown.
  AddSwitch("10.1.0.2", "KRT4210", PortTable(3));

  Run({Record("10.1.0.1", "KRT4210"), Record("10.1.0.2", "KRT4210")}, [&](ModalDriver& run,
                                                                          CTrafficApply& page) {
    // Waits for five port rows and an interval of "15", this switch's value rather than the
    // default "10".
    ASSERT_TRUE(WaitForRead(run, page, 5, "15"));
    EXPECT_EQ(run.PageCaption(), "Loopback Detection Settings");
    EXPECT_TRUE(run.Buttons().backEnabled && run.Buttons().finishShown);
    // Reading alone leaves the progress bar hidden.
    EXPECT_FALSE(run.IsVisible(kProgress));
    EXPECT_EQ(run.ListColumnTitles(kPortList),
              (std::vector<std::string>{"Port", "Loopback Detection State", "Loop Status"}));
    EXPECT_EQ(run.ListColumnTitles(kStatusListId),
              (std::vector<std::string>{"Device IP", "Device Name", "Status"}));
    EXPECT_EQ(run.ListRows(kStatusListId),
              (Rows{{"10.1.0.1", "KRT4210", ""}, {"10.1.0.2", "KRT4210", ""}}));
    EXPECT_EQ(run.ListRows(kPortList), (Rows{{"1", "Enabled", "Normal"},
                                             {"2", "Disabled", "Loop"},
                                             {"3", "Enabled", "Error"},
                                             {"4", "Disabled", "None"},
                                             {"5", "Other", "None"}}));
    // From and To each list one entry per port row, 1 through 5, and both start on the first
    // entry.
    EXPECT_EQ(run.ComboEntries(kFromPortId), Numbers(1, 5));
    EXPECT_EQ(run.ComboEntries(kToPortId), Numbers(1, 5));
    EXPECT_EQ(run.Text(kFromPortId), "1");
    EXPECT_EQ(run.Text(kToPortId), "1");
    EXPECT_EQ(run.ComboEntries(kGlobalStateId), (std::vector<std::string>{"Enabled", "Disabled"}));
    EXPECT_EQ(run.ComboEntries(kModeId), (std::vector<std::string>{"Port Based", "VLAN Based"}));
    // The port state combo lists Disabled first, which is the reverse of the global state combo's
    // order.
    EXPECT_EQ(run.ComboEntries(kPortStateId), (std::vector<std::string>{"Disabled", "Enabled"}));
    EXPECT_EQ(run.Text(kGlobalStateId), "Enabled");
    EXPECT_EQ(run.Text(kIntervalEditId), "15");
    EXPECT_EQ(run.Text(kRecoverTimeEditId), "300");
    // Mode code 1 selects "VLAN Based", the second entry, so the combo's order does not follow the
    // codes.
    EXPECT_EQ(run.Text(kModeId), "VLAN Based");
    EXPECT_TRUE(run.IsEnabled(kModeId));
    EXPECT_EQ(run.Text(kPortStateId), "Enabled") << "port 1's, where From and To stand";
    EXPECT_EQ(page.m_strSaveValue, "3");
    EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0) << "only the first switch is read";
    // Each of the three group boxes must have a font, checked before GetLogFont fills the LOGFONT,
    // and that font must be bold.
    for (const int group : {kStatusGroupId, kGlobalGroupId, kPortGroupId}) {
      LOGFONT font;
      ASSERT_NE(run.Control(group)->GetFont(), nullptr) << group;
      run.Control(group)->GetFont()->GetLogFont(&font);
      EXPECT_EQ(font.lfWeight, FW_BOLD) << group;
    }
  });
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, GlobalCodesOutsideTheEntriesSelectNothing) {
  // State code 3 and mode code 5 match no combo entry, so both combos select nothing; recover time
  // 0 still shows as a number.
  AddSwitch("10.1.0.1", "KVN4520", PortTable(2),
            {.state = 3, .interval = 7, .recoverTime = 0, .mode = 5});
  Run({Record("10.1.0.1", "KVN4520")}, [&](ModalDriver& run, CTrafficApply& page) {
    // The interval edit shows the switch's "7", which proves the globals were read even though two
    // of them name nothing.
    ASSERT_TRUE(WaitForRead(run, page, 2, "7"));
    EXPECT_EQ(run.Text(kGlobalStateId), "");
    EXPECT_EQ(run.Text(kModeId), "");
    EXPECT_EQ(run.Text(kRecoverTimeEditId), "0");
  });
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, ModelsWithoutAModeObjectReadThreeGlobalsAndDisableTheMode) {
  for (const char* type : {"KRT4110", "KRT4110P", "KRT4120", "KRT4120P"}) {
    SCOPED_TRACE(type);
    // Each pass gets a new agent, because every model's switch reuses the address 10.1.0.1.
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    // The OIDs of every GetRequest (reader thread).
    std::mutex mutex;
    std::vector<std::vector<std::string>> gets;
    // The ScopedTransport sends this pass's requests through ObservedTransport. The observer runs
    // on the reader thread, so it takes the mutex to append while the test reads gets afterwards.
    const platform::snmp::ScopedTransport transport(std::make_shared<ObservedTransport>(
        agent_, [&](const std::string&, const platform::snmp::Request& request) {
          // Only GetRequests are recorded, so the single entry expected below shows that the port
          // table is read by other PDU types.
          if (request.type == platform::snmp::PduType::kGet) {
            std::vector<std::string> oids;
            for (const auto& binding : request.bindings)
              oids.push_back(platform::snmp::FormatOid(binding.oid));
            const std::lock_guard lock(mutex);
            gets.push_back(std::move(oids));
          }
          // Returning true passes every answer on to the page unchanged.
          return true;
        }));
    // mode keeps its default of 2, but these models get no mode object, so the combo cannot show
    // it.
    AddSwitch("10.1.0.1", type, PortTable(4), {.state = 2, .interval = 20, .recoverTime = 120});
    Run({Record("10.1.0.1", type)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 4, "20"));
      EXPECT_FALSE(run.IsEnabled(kModeId));
      EXPECT_EQ(run.Text(kModeId), "Port Based") << "the entry activation selected stays";
      EXPECT_EQ(run.Text(kGlobalStateId), "Disabled");
      EXPECT_EQ(run.Text(kRecoverTimeEditId), "120");
    });
    // The expected OIDs come from the model table itself. The check is that exactly one GetRequest
    // was sent, holding state, interval and recover time in that order and no mode OID.
    const LoopbackOids oids = OidsOf(*framework::FindModelRow(LoopbackModels(), type));
    // Reads gets under the same mutex the observer takes.
    const std::lock_guard lock(mutex);
    EXPECT_EQ(gets, (std::vector<std::vector<std::string>>{
                        {oids.globalState, oids.interval, oids.recoverTime}}));
  }
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, FromAndToCountTheRowsWhateverThePortsAre) {
  // Ports 2, 4 and 9 give From and To entries 1 to 3: the combos count rows rather than port
  // numbers, and m_nPortCount holds that count.
  AddSwitch("10.1.0.1", "KRT4310", {{2, 1, 1}, {4, 2, 1}, {9, 1, 2}});
  Run({Record("10.1.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3));
    EXPECT_EQ(run.ComboEntries(kFromPortId), Numbers(1, 3));
    EXPECT_EQ(run.ComboEntries(kToPortId), Numbers(1, 3));
    EXPECT_EQ(page.m_nPortCount, 3);
  });
  ExpectNoUiErrors();
}

// Globals not read show no entry, the mode included: the entry activation
// selected is none the switch holds.
TEST_F(LoopbackPageTest, AFailedGlobalReadShowsNoGlobalSetting) {
  // With present false the switch holds no global objects, so every global read fails.
  AddSwitch("10.1.0.1", "KVN4540", PortTable(3), {.present = false});
  Run({Record("10.1.0.1", "KVN4540")}, [&](ModalDriver& run, CTrafficApply& page) {
    // An empty interval is the expected value, because no global value comes back.
    ASSERT_TRUE(WaitForRead(run, page, 3, ""));
    run.Pump();
    EXPECT_EQ(run.Text(kGlobalStateId), "");
    EXPECT_EQ(run.Text(kIntervalEditId), "");
    EXPECT_EQ(run.Text(kRecoverTimeEditId), "");
    EXPECT_EQ(run.Text(kModeId), "");
  });
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, AStatusListClickReadsThatSwitch) {
  AddSwitch("10.1.0.1", "KVN4420-10", PortTable(4));
  // Every field differs from the first switch's default globals, so the checks after the click can
  // only pass with this switch's values.
  AddSwitch("10.1.0.2", "KVN4420-10", {{1, 2, 2}, {2, 1, 1}},
            {.state = 2, .interval = 99, .recoverTime = 0, .mode = 1});
  Run({Record("10.1.0.1", "KVN4420-10"), Record("10.1.0.2", "KVN4420-10")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 4));
        // Clicking row 1, column 0 selects 10.1.0.2. The wait that follows needs its two rows and
        // interval "99", so the page has read it anew.
        ASSERT_TRUE(run.ClickListCell(kStatusListId, 1, 0));
        ASSERT_TRUE(WaitForRead(run, page, 2, "99"));
        EXPECT_EQ(run.ListRows(kPortList),
                  (Rows{{"1", "Disabled", "Loop"}, {"2", "Enabled", "Normal"}}));
        EXPECT_EQ(run.Text(kGlobalStateId), "Disabled");
        // Mode code 1 again shows as "VLAN Based".
        EXPECT_EQ(run.Text(kModeId), "VLAN Based");
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        EXPECT_EQ(page.m_currentSwitch.m_strDeviceType, "KVN4420-10");
      });
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, AClickWhileThePortReaderRunsReadsTheClickedSwitchAtOnce) {
  AddSwitch("10.1.0.1", "KRT4310", PortTable(5));
  AddSwitch("10.1.0.2", "KRT4310", PortTable(3), {.interval = 77});
  const auto gate = std::make_shared<framework::testing_page::GatedTransport>(agent_, "10.1.0.1");
  const platform::snmp::ScopedTransport gated(gate);

  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310")}, [&](ModalDriver& run,
                                                                          CTrafficApply& page) {
    // Waits until a request is held, so the click lands while the first reader still runs.
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.ClickListCell(kStatusListId, 1, 0));
    EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
    // The clicked switch is read while the first one's reader still waits.
    EXPECT_TRUE(WaitForRead(run, page, 3, "77"));
    // Releasing the gate lets the first reader finish; the bounded wait then requires every reader
    // thread to end before the list is checked.
    gate->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    EXPECT_EQ(run.ListRows(kPortList).size(), 3u) << "nothing of the first switch reaches the page";
  });
  // Opened again after Run, because a failed ASSERT inside the script returns before the Open
  // above and would leave the first reader held.
  gate->Open();
  ExpectNoUiErrors();
}

TEST_F(LoopbackPageTest, ATypeTheTableDoesNotListReadsNothingAndKeepsNothingOfAnEarlierModel) {
  AddSwitch("10.1.0.1", "KRT4120", PortTable(5));
  // KVN4620 is not in the model table, so FillSwitch puts nothing into this switch.
  AddSwitch("10.1.0.2", "KVN4620", {});

  Run({Record("10.1.0.1", "KRT4120")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 5));
    EXPECT_FALSE(run.IsEnabled(kModeId));
    // The device page's choice is replaced, so going Back and then Next activates the page again
    // for the unlisted type only.
    choice_ = {Record("10.1.0.2", "KVN4620")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    run.Pump();
    EXPECT_TRUE(run.ListRows(kPortList).empty());
    EXPECT_TRUE(run.ComboEntries(kFromPortId).empty());
    EXPECT_EQ(page.m_nPortCount, 0);
    // No model and default OIDs: nothing of KRT4120's row survives the switch of type.
    EXPECT_EQ(page.m_pModel, nullptr);
    EXPECT_EQ(page.m_oids, LoopbackOids{});
    EXPECT_FALSE(run.IsEnabled(kModeId)) << "the mode combo keeps its state";
    EXPECT_EQ(run.Text(kIntervalEditId), "") << "nothing of the earlier switch stands";
    EXPECT_EQ(run.Text(kRecoverTimeEditId), "") << "activation empties the recover time";
    // Clicking the only status row for the unlisted switch still shows no ports.
    ASSERT_TRUE(run.ClickListCell(kStatusListId, 0, 0));
    run.Pump();
    EXPECT_TRUE(run.ListRows(kPortList).empty());
  });
  // No request reached the unlisted switch, neither on activation nor on the click.
  EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0);
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace kastrin::testing_page
