// What the page reads and shows: the port list, From and To, the status
// list; re-reading for a clicked switch and on every activation.
#include <chrono>

#include "features/traffic_segmentation/tests/traffic_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace mervel::testing_page {
namespace {

using framework::testing_page::GatedTransport;
using Rows = std::vector<std::vector<std::string>>;

TEST_F(TrafficPageTest, ShowsTheFirstSwitchsTableWithPortsOfTheModel) {
  // Every port of every byte the switch gives is shown, beyond the 32 ports
  // a KRT4210's bitmap the page makes holds too.
  std::vector<TableRow> table = FullTable(28, 4);
  // Bitmaps are read most significant bit first, port 1 being 0x80 of byte 1, so 0x0F in byte 1 is
  // ports 5-8 and 0xFF in byte 5 is ports 33-40, shown as "5-8,33-40".
  table[1].bitmap = Bytes({0x0F, 0x00, 0x00, 0x00, 0xFF});
  // A single 0x80 byte is port 1 alone, so a bitmap shorter than the model's 4 bytes still shows
  // what it holds.
  table[2].bitmap = Bytes({0x80});  // a bitmap of one byte
  AddSwitch("10.1.0.1", "KRT4210", table);
  // The second switch is given no rows, which is harmless because only the first selected switch
  // is read on activation.
  AddSwitch("10.1.0.2", "KRT4210", {});

  Run({Record("10.1.0.1", "KRT4210"), Record("10.1.0.2", "KRT4210")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 28, 28));
        EXPECT_EQ(run.PageCaption(), "Traffic Segmentation");
        // Back stays enabled and Finish is shown because this is the wizard's last page, while the
        // progress bar stays hidden until Apply.
        EXPECT_TRUE(run.Buttons().backEnabled && run.Buttons().finishShown);
        EXPECT_FALSE(run.IsVisible(kProgress));
        EXPECT_EQ(run.ListColumnTitles(kPortList),
                  (std::vector<std::string>{"Source Port  ", "Forwarding Ports"}));
        EXPECT_EQ(run.ListColumnTitles(kStatusList),
                  (std::vector<std::string>{"Device IP", "Device Name", "Status"}));
        EXPECT_EQ(run.ListRows(kStatusList),
                  (Rows{{"10.1.0.1", "KRT4210", ""}, {"10.1.0.2", "KRT4210", ""}}));

        const Rows rows = PortRows(run);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "1-28"}));
        EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "5-8,33-40"}));
        EXPECT_EQ(rows[2], (std::vector<std::string>{"3", "1"}));
        EXPECT_EQ(rows[27], (std::vector<std::string>{"28", "1-28"}));
        // From and To list one entry per source-port row read, here 1 to 28, and both start at
        // port 1.
        EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 28));
        EXPECT_EQ(run.ComboEntries(kTo), Numbers(1, 28));
        EXPECT_EQ(run.Text(kFrom), "1");
        EXPECT_EQ(run.Text(kTo), "1");
        // A request count of zero shows the page reads only the first record; other switches are
        // read only when their status row is clicked.
        EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0) << "only the first switch is read";
        // Each of the three group boxes must carry a bold font, and a null font fails the check
        // before GetLogFont is reached.
        for (const int group : {kConfigureGroupId, kForwardingGroupId, kStatusGroupId}) {
          LOGFONT font;
          ASSERT_NE(run.Control(group)->GetFont(), nullptr) << group;
          run.Control(group)->GetFont()->GetLogFont(&font);
          EXPECT_EQ(font.lfWeight, FW_BOLD) << group;
        }
      });
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, WideModelsShowPorts1To64) {
  // In row 1, 0x80 in byte 1 and 0x01 in byte 8 are ports 1 and 64; in row 2, 0x40 in byte 5 is
  // port 33 + 1 = 34.
  AddSwitch("10.1.0.1", "KRT4220",
            {{1, Bytes({0x80, 0, 0, 0, 0, 0, 0, 0x01})}, {2, Bytes({0, 0, 0, 0, 0x40})}});
  Run({Record("10.1.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    EXPECT_EQ(PortRows(run), (Rows{{"1", "1,64"}, {"2", "34"}}));
  });
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, The32ByteReaderCountsPortsByTheLastSourcePort) {
  std::vector<TableRow> table = FullTable(28, 96);
  // The last row's short bitmap is ports 1 and 2 (0xC0) plus 0x20 of byte 4, port 24 + 3 = 27, yet
  // the entry must still show row 1's ports.
  table[27].bitmap = Bytes({0xC0, 0, 0, 0x20});
  AddSwitch("10.1.0.1", "KVN4520", table);
  Run({Record("10.1.0.1", "KVN4520")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 28, 28));
    EXPECT_EQ(PortRows(run)[0], (std::vector<std::string>{"1", "1-28"}));
    EXPECT_EQ(run.Text(kEdit), "1-28")
        << "the entry shows port 1's forwarding ports, where From and To stand, not the last "
           "row's";
    EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 28));
    EXPECT_EQ(run.ComboEntries(kTo), Numbers(1, 28));
    EXPECT_EQ(run.Text(kFrom), "1");
  });
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, AStatusListClickReadsThatSwitchWithTheModelsReader) {
  AddSwitch("10.1.0.1", "KVN4520", FullTable(4, 96));
  // Port 100 lies beyond ports 1-64.
  std::string far(96, '\0');
  far[12] = 0x10;  // port 100
  // Byte 12 covers ports 97-104 and its 0x10 bit is the fourth of them, port 100, so every row of
  // this switch shows "100".
  AddSwitch("10.1.0.2", "KVN4520", {{1, far}, {2, far}, {3, far}});

  Run({Record("10.1.0.1", "KVN4520"), Record("10.1.0.2", "KVN4520")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 4, 4));
        // Clicking column 0 of the second status row makes that switch current and starts a read
        // of its table.
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        ASSERT_TRUE(WaitForRead(run, page, 3, 3));
        EXPECT_EQ(PortRows(run), (Rows{{"1", "100"}, {"2", "100"}, {"3", "100"}}));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        EXPECT_EQ(page.m_currentSwitch.m_strDeviceType, "KVN4520");
        // From is rebuilt from the clicked switch's three rows, not left at the first switch's
        // four.
        EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 3));
      });
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, AClickWhileTheReaderRunsReadsTheClickedSwitchAtOnce) {
  AddSwitch("10.1.0.1", "KRT4310", FullTable(5, 4));
  AddSwitch("10.1.0.2", "KRT4310", FullTable(3, 4));
  // The gate holds the first switch's requests until Open, and ScopedTransport keeps it in place
  // for this test's scope.
  const auto gate = std::make_shared<GatedTransport>(agent_, "10.1.0.1");
  const platform::snmp::ScopedTransport gated(gate);

  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(gate->WaitUntilHeld());
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        // The clicked switch is read while the first one's reader still waits.
        EXPECT_TRUE(WaitForRead(run, page, 3, 3));
        gate->Open();
        // Once every reader thread has ended, Pump delivers anything they posted, so a late result
        // from the first switch would show here as five rows.
        ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
        run.Pump();
        EXPECT_EQ(PortRows(run).size(), 3u) << "nothing of the first switch reaches the page";
      });
  // Opening again after the run releases a request still held if an assertion left the lambda
  // before its own Open.
  gate->Open();
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, EachActivationReadsAgainAndAModelWithoutOidsLeavesNothingBehind) {
  AddSwitch("10.1.0.1", "KRT4310", FullTable(5, 4));
  AddSwitch("10.1.0.3", "KRT4310", FullTable(2, 4));
  AddSwitch("10.1.0.2", "KVN-4420", {});

  Run({Record("10.1.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 5, 5));
    // choice_ is what the device page hands over, so setting it before Back and Next gives the
    // next activation a new switch list.
    choice_ = {Record("10.1.0.3", "KRT4310")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    EXPECT_EQ(run.ListRows(kStatusList), (Rows{{"10.1.0.3", "KRT4310", ""}}));

    choice_ = {Record("10.1.0.2", "KVN-4420")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    // The model has no OIDs, so no read starts and a single Pump is enough to show the cleared
    // state.
    run.Pump();
    EXPECT_TRUE(PortRows(run).empty());
    EXPECT_TRUE(run.ComboEntries(kFrom).empty());
    EXPECT_EQ(page.m_nPortCount, 0);
    // The page keeps no model for such a switch, and a status-list click on it later must not
    // start a read either.
    EXPECT_EQ(page.m_pModel, nullptr);
    ASSERT_TRUE(run.ClickListCell(kStatusList, 0, 0));
    run.Pump();
    EXPECT_TRUE(PortRows(run).empty()) << "a model without OIDs gets no reads";
  });
  EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0);
  ExpectNoUiErrors();
}

// While the second visit's read waits for its switch, nothing of the first
// switch stands (no rows, no port numbers, no port count, nor the ports
// typed for it in the entry); when it comes, no message, and the entry
// shows the new switch's port 1. The page then works on the new switch.
TEST_F(TrafficPageTest, AWaitingReadShowsNothingOfTheEarlierSwitch) {
  AddSwitch("10.1.0.1", "KRT4310", FullTable(28, 4));
  AddSwitch("10.1.0.2", "KRT4310", FullTable(1, 4));
  const auto gate = std::make_shared<GatedTransport>(agent_, "10.1.0.2");
  const platform::snmp::ScopedTransport gated(gate);

  Run({Record("10.1.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 28, 28));
    // These typed ports belong to the first switch and must not remain in the entry once the
    // second visit begins.
    ASSERT_TRUE(run.TypeText(kEdit, "25-28"));
    choice_ = {Record("10.1.0.2", "KRT4310")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    // The second switch's first request is now held, so everything checked below is the page while
    // its read still waits.
    ASSERT_TRUE(gate->WaitUntilHeld());
    run.Pump();
    EXPECT_TRUE(PortRows(run).empty());
    EXPECT_TRUE(run.ComboEntries(kFrom).empty());
    EXPECT_TRUE(run.ComboEntries(kTo).empty());
    EXPECT_EQ(page.m_nPortCount, 0);
    EXPECT_EQ(run.Text(kEdit), "");

    gate->Open();
    ASSERT_TRUE(WaitForRead(run, page, 1, 1));
    // FullTable(1, 4) gives row 1 port 1 alone, so the entry is refilled with "1" from the new
    // switch, not the earlier "25-28".
    EXPECT_EQ(run.Text(kEdit), "1") << "port 1's forwarding ports, of the switch now read";
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{});

    ASSERT_TRUE(run.TypeText(kEdit, "1"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    EXPECT_EQ(PortRows(run), (std::vector<std::vector<std::string>>{{"1", "1"}}));
  });
  // This releases the gate in case the lambda returned early, and the message check after it shows
  // the released read produced no late message.
  gate->Open();
  EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{});
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace mervel::testing_page
