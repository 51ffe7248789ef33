// What the page reads and shows: the port list, From and To, the filter list
// and the global radios of the first switch; the status list; reading again
// for a clicked switch and on every activation; models without OIDs.
#include <chrono>

#include "features/dhcp_screening/tests/screening_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/ui/gdi.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace wentar::testing_page {
namespace {

// Aliases of the Win32 button check states, so the expected vectors below compare directly with
// what run.Check returns.
constexpr int kChecked = BST_CHECKED;
constexpr int kUnchecked = BST_UNCHECKED;

// The check states of "Enabled", "Disabled", "1 min", "5 mins", "30 mins".
std::vector<int> Radios(const ModalDriver& run) {
  std::vector<int> checks;
  // The loop order fixes the order of the vector: both trap-log radios first, then the three
  // durations. Every expected radio vector in this file is laid out that way.
  for (const int id : {kTrapLogEnabledId, kTrapLogDisabledId, kDuration1MinId, kDuration5MinsId,
                       kDuration30MinsId}) {
    checks.push_back(run.Check(id));
  }
  return checks;
}

TEST_F(ScreeningPageTest, ShowsTheFirstSwitchsPortsFiltersAndGlobals) {
  // The expectations below show ports 1 and 9 as Enabled and ports 3 and 28 as Disabled. Index 3
  // is port 4, overwritten with a value that is neither 1 nor 2.
  std::vector<int> states = PortStates(28, {1, 2, 9});
  states[3] = 3;  // neither enabled nor disabled: "Other"
  // Globals 2 and 3 show as Disabled and 30 mins, so the second and fifth radios are checked
  // below. Map E8000000 has first byte 1110 1000, read from the top bit as ports 1, 2, 3 and 5,
  // shown as 1-3,5. Map C0 gives ports 1 and 2.
  AddSwitch("10.1.0.1", "KRT4220",
            {.portStates = states,
             .globals = std::pair{2, 3},
             .filters = {Filter("10.90.90.1", "00A0C9010203", "E8000000"),
                         // A port map of a single byte: the rest reads as zeros.
                         Filter("192.168.1.254", "0011223344FF", "C0")}});
  AddSwitch("10.1.0.2", "KRT4220", {});

  Run({Record("10.1.0.1", "KRT4220"), Record("10.1.0.2", "KRT4220")},
      [&](ModalDriver& run, CTrafficApply& page) {
        // The two numbers are the port and filter rows awaited: the 28 ports and 2 filters of
        // 10.1.0.1.
        ASSERT_TRUE(WaitForRead(run, page, 28, 2));
        EXPECT_EQ(run.PageCaption(), "DHCP Server Screening");
        EXPECT_TRUE(run.Buttons().backEnabled && run.Buttons().finishShown);
        EXPECT_FALSE(run.IsVisible(kProgress));
        EXPECT_FALSE(run.IsVisible(kPendingList));
        EXPECT_EQ(run.ListColumnTitles(kPortList), (std::vector<std::string>{"Port", "State"}));
        EXPECT_EQ(run.ListColumnTitles(kFilterList),
                  (std::vector<std::string>{"Server IP Address", "Client's MAC Address", "Port"}));
        // The hidden pending list still carries three columns, titled only by number.
        EXPECT_EQ(run.ListColumnTitles(kPendingList), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(run.ListColumnTitles(kStatusList),
                  (std::vector<std::string>{"Device IP", "Device Name", "Status"}));
        EXPECT_EQ(run.ListRows(kStatusList),
                  (Rows{{"10.1.0.1", "KRT4220", ""}, {"10.1.0.2", "KRT4220", ""}}));

        const Rows ports = run.ListRows(kPortList);
        EXPECT_EQ(ports[0], (std::vector<std::string>{"1", "Enabled"}));
        EXPECT_EQ(ports[2], (std::vector<std::string>{"3", "Disabled"}));
        EXPECT_EQ(ports[3], (std::vector<std::string>{"4", "Other"}));
        EXPECT_EQ(ports[8], (std::vector<std::string>{"9", "Enabled"}));
        EXPECT_EQ(ports[27], (std::vector<std::string>{"28", "Disabled"}));
        // From and To offer every port from 1 to 28, and both start at port 1, so State shows the
        // Enabled of port 1.
        EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 28));
        EXPECT_EQ(run.ComboEntries(kTo), Numbers(1, 28));
        EXPECT_EQ(run.Text(kFrom), "1");
        EXPECT_EQ(run.Text(kTo), "1");
        EXPECT_EQ(run.ComboEntries(kState), (std::vector<std::string>{"Disabled", "Enabled"}));
        EXPECT_EQ(run.Text(kState), "Enabled") << "port 1's, where From and To stand";

        EXPECT_EQ(run.ListRows(kFilterList), (Rows{{"10.90.90.1", "00A0C9010203", "1-3,5"},
                                                   {"192.168.1.254", "0011223344FF", "1-2"}}));
        EXPECT_EQ(Radios(run),
                  (std::vector<int>{kUnchecked, kChecked, kUnchecked, kUnchecked, kChecked}));
        EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0) << "only the first switch is read";
        // Each of the three group boxes must have a font set, and that font must be bold.
        // ASSERT_NE stops the test before GetLogFont could be called on a null font.
        for (const int group : {kPortGroupId, kFilterGroupId, kStatusGroupId}) {
          LOGFONT font;
          ASSERT_NE(run.Control(group)->GetFont(), nullptr) << group;
          run.Control(group)->GetFont()->GetLogFont(&font);
          EXPECT_EQ(font.lfWeight, FW_BOLD) << group;
        }
      });
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, GlobalsTheSwitchDoesNotAnswerShowNoChoice) {
  // With globals left unset, the switch gives no trap-log or duration value, and all five radios
  // come out unchecked.
  AddSwitch("10.1.0.1", "KVN4420-10", {.portStates = PortStates(4), .globals = std::nullopt});
  Run({Record("10.1.0.1", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4, 0));
    EXPECT_EQ(Radios(run),
              (std::vector<int>{kUnchecked, kUnchecked, kUnchecked, kUnchecked, kUnchecked}))
        << "nothing of what the page opened with";
  });
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, AStatusListClickReadsThatSwitch) {
  AddSwitch(
      "10.1.0.1", "KRT4210",
      {.portStates = PortStates(6), .filters = {Filter("10.90.90.1", "00A0C9010203", "E8000000")}});
  AddSwitch("10.1.0.2", "KRT4210",
            {.portStates = PortStates(3, {2}),
             .globals = std::pair{2, 1},
             .filters = {Filter("10.0.0.7", "AABBCCDDEEFF", "00000001"),
                         Filter("10.0.0.8", "AABBCCDDEEFF", "80000000")}});

  Run({Record("10.1.0.1", "KRT4210"), Record("10.1.0.2", "KRT4210")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 6, 1));
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        ASSERT_TRUE(WaitForRead(run, page, 3, 2));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        EXPECT_EQ(run.ListRows(kPortList),
                  (Rows{{"1", "Disabled"}, {"2", "Enabled"}, {"3", "Disabled"}}));
        // Map 00000001 sets the lowest bit of the fourth byte, which is port 32; map 80000000 sets
        // the top bit of the first byte, which is port 1. Globals 2 and 1 check Disabled and 1
        // min.
        EXPECT_EQ(run.ListRows(kFilterList),
                  (Rows{{"10.0.0.7", "AABBCCDDEEFF", "32"}, {"10.0.0.8", "AABBCCDDEEFF", "1"}}));
        EXPECT_EQ(Radios(run),
                  (std::vector<int>{kUnchecked, kChecked, kChecked, kUnchecked, kUnchecked}));
        EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 3));
      });
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, AClickWhileThePortReaderRunsReadsTheClickedSwitchAtOnce) {
  AddSwitch(
      "10.1.0.1", "KRT4220",
      {.portStates = PortStates(5), .filters = {Filter("10.90.90.1", "00A0C9010203", "E8000000")}});
  AddSwitch("10.1.0.2", "KRT4220",
            {.portStates = PortStates(3),
             .globals = std::pair{2, 1},
             .filters = {Filter("10.0.0.7", "AABBCCDDEEFF", "00000001")}});
  const auto gate = std::make_shared<framework::testing_page::GatedTransport>(agent_, "10.1.0.1");
  const platform::snmp::ScopedTransport gated(gate);

  Run({Record("10.1.0.1", "KRT4220"), Record("10.1.0.2", "KRT4220")},
      [&](ModalDriver& run, CTrafficApply& page) {
        // Waiting until a request to the first switch is actually held makes the click below land
        // while that reader is still running.
        ASSERT_TRUE(gate->WaitUntilHeld());
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        // Every reader reads the clicked switch while the first one's wait.
        EXPECT_TRUE(WaitForRead(run, page, 3, 1));
        EXPECT_EQ(run.ListRows(kFilterList)[0][0], "10.0.0.7");
        // The read of the first switch is released only once the second switch is shown. After its
        // threads end within kReadersEndLimit, Pump delivers whatever they posted, and the lists
        // must still be those of 10.1.0.2.
        gate->Open();
        ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
        run.Pump();
        EXPECT_EQ(run.ListRows(kPortList).size(), 3u);
        EXPECT_EQ(run.ListRows(kFilterList).size(), 1u)
            << "nothing of the first switch reaches the page";
        EXPECT_EQ(run.ListRows(kFilterList)[0][0], "10.0.0.7");
      });
  // Opened again after Run, so a held reader is released even when an assertion ended the run
  // before the gate was opened.
  gate->Open();
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, EachActivationReadsAgainAndAModelWithoutOidsReadsNothing) {
  AddSwitch(
      "10.1.0.1", "KVN4420-10",
      {.portStates = PortStates(5), .filters = {Filter("10.90.90.1", "00A0C9010203", "E8000000")}});
  AddSwitch("10.1.0.3", "KVN4420-10", {.portStates = PortStates(2)});
  AddSwitch("10.1.0.2", "KRT4310", {});

  Run({Record("10.1.0.1", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 5, 1));
    // choice_ is the selection the device page hands over. Back then Next activates the page
    // again, and it must read the new switch's 2 ports and no filters.
    choice_ = {Record("10.1.0.3", "KVN4420-10")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(WaitForRead(run, page, 2, 0));
    EXPECT_EQ(run.ListRows(kStatusList), (Rows{{"10.1.0.3", "KVN4420-10", ""}}));

    choice_ = {Record("10.1.0.2", "KRT4310")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    run.Pump();
    EXPECT_TRUE(run.ListRows(kPortList).empty());
    EXPECT_TRUE(run.ListRows(kFilterList).empty());
    EXPECT_TRUE(run.ComboEntries(kFrom).empty());
    EXPECT_EQ(page.m_nPortCount, 0);
    EXPECT_EQ(page.m_pModel, nullptr);
    ASSERT_TRUE(run.ClickListCell(kStatusList, 0, 0));
    run.Pump();
    EXPECT_TRUE(run.ListRows(kPortList).empty()) << "a model without OIDs gets no reads";
  });
  EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0);
  ExpectNoUiErrors();
}

TEST_F(ScreeningPageTest, AFailedPortWalkLeavesNoPortsAndRefusesEveryTwoDigitFilterPort) {
  // The switch answers nothing at all: no ports, no filters. With no port
  // count a port of two digits is refused; one digit is never compared.
  AddSwitch("10.1.0.1", "KVN4420-10", {}).SetSilent(true);
  Run({Record("10.1.0.1", "KVN4420-10")}, [&](ModalDriver& run, CTrafficApply& page) {
    // The failed read reports kNothingReadText. Clearing that message leaves only the port error
    // to compare after the next add.
    ASSERT_TRUE(WaitForRead(run, page, 0, 0));
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{framework::testing_page::kNothingReadText}));
    ui_.ClearMessageBoxes();
    EXPECT_EQ(run.Text(kFrom), "");
    // The refused add leaves the filter list empty, so the row expected after adding port 1 is the
    // only one.
    ASSERT_TRUE(AddFilter(run, "10.0.0.1", "00A0C9010203", "10"));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kInputPortError}));
    EXPECT_TRUE(run.ListRows(kFilterList).empty());
    ASSERT_TRUE(AddFilter(run, "10.0.0.1", "00A0C9010203", "1"));
    EXPECT_EQ(run.ListRows(kFilterList),
              (std::vector<std::vector<std::string>>{{"10.0.0.1", "00A0C9010203", "1"}}));
  });
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace wentar::testing_page
