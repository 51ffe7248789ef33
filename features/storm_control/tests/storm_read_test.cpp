// What the page reads and shows: the port list, From and To, the trap
// setting, the per-model threshold label; re-reading for a clicked switch and
// on every activation; models without OIDs.
#include <chrono>

#include "features/storm_control/tests/storm_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/ui/gdi.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"

namespace ondrel::testing_page {
namespace {

using framework::testing_page::GatedTransport;
using framework::testing_page::Integer;
using framework::testing_page::O;

// None first, then each flag alone, then the pairs, then all three flags.
const std::vector<std::string> kTypeEntries = {"None",
                                               "Broadcast",
                                               "Multicast",
                                               "Unknown unicast",
                                               "Broadcast+Multicast",
                                               "Broadcast+Unknown unicast",
                                               "Multicast+Unknown unicast",
                                               "Broadcast+Multicast+Unknown unicast"};

// Ten ports on the first switch, with ports 2 and 5 changed from the defaults; the second switch
// only fills the status list.
TEST_F(StormPageTest, ShowsTheFirstSwitchsPortsAndTrapSetting) {
  std::vector<TablePort> ports = UsualPorts(10);
  // All three flags on, shutdown, shutdown forever 1: shown as every type joined by "+",
  // "Shutdown" and "yes".
  ports[1] = {.port = 2,
              .multicast = 2,
              .unknownUnicast = 2,
              .action = 1,
              .threshold = 512,
              .countDown = 10,
              .interval = 20,
              .shutdownForever = 1};
  // With broadcast off and the other flags left off, no flag is on, so the type shows "None".
  ports[4] = {.port = 5, .broadcast = 1, .countDown = 5, .interval = 30};
  // Trap 3 must show "StormCleared"; the second switch keeps FillSwitch's default of 2.
  AddSwitch("10.1.0.1", "KVN4420-10", ports, 3);
  AddSwitch("10.1.0.2", "KVN4420-10", UsualPorts(3));

  Run({Record("10.1.0.1", "KVN4420-10"), Record("10.1.0.2", "KVN4420-10")}, [&](ModalDriver& run,
                                                                                CTrafficApply&
                                                                                    page) {
    ASSERT_TRUE(WaitForRead(run, page, 10, 10, "StormCleared"));
    EXPECT_EQ(run.PageCaption(), "Broadcast Storm Control");
    EXPECT_TRUE(run.Buttons().backEnabled && run.Buttons().finishShown);
    EXPECT_FALSE(run.IsVisible(kProgress));
    // The titles are compared verbatim as the page spells them.
    EXPECT_EQ(run.ListColumnTitles(kPortList),
              (std::vector<std::string>{"Port", "Strom Control Type", "Action", "Threshold",
                                        "CountDown", "Interval", "Shotdown Forever"}));
    EXPECT_EQ(run.ListColumnTitles(kStatusList),
              (std::vector<std::string>{"Device IP", "Device Name", "Status"}));
    EXPECT_EQ(run.ListRows(kStatusList),
              (Rows{{"10.1.0.1", "KVN4420-10", ""}, {"10.1.0.2", "KVN4420-10", ""}}));

    const Rows rows = run.ListRows(kPortList);
    EXPECT_EQ(rows[0], UsualRow(1));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "Broadcast+Multicast+Unknown unicast",
                                                 "Shutdown", "512", "10", "20", "yes"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"5", "None", "Drop", "1000", "5", "30", "no"}));
    EXPECT_EQ(rows[9], UsualRow(10));

    EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 10));
    EXPECT_EQ(run.ComboEntries(kTo), Numbers(1, 10));
    EXPECT_EQ(run.ComboEntries(kAction), (std::vector<std::string>{"Drop", "Shutdown"}));
    EXPECT_EQ(run.ComboEntries(kType), kTypeEntries);
    EXPECT_EQ(run.ComboEntries(kTrap),
              (std::vector<std::string>{"None", "StormOccurred", "StormCleared", "Both"}));
    EXPECT_EQ(run.Text(kFrom), "1");
    EXPECT_EQ(run.Text(kTo), "1");
    // The editor shows port 1, where From and To stand.
    EXPECT_EQ(run.Text(kAction), "Drop");
    EXPECT_EQ(run.Text(kType), "Broadcast");
    EXPECT_EQ(run.Text(kThreshold), "1000");
    EXPECT_EQ(run.Text(kCountDown), "0");
    EXPECT_EQ(run.Text(kInterval), "5");
    EXPECT_EQ(run.Text(kThresholdLabel), "Threshold (512-1024000)");
    // On entry only the first record of the selection is read.
    EXPECT_EQ(agent_->Find("10.1.0.2")->RequestCount(), 0) << "only the first switch is read";
    // Each group box must carry a font whose weight is bold.
    for (const int group : {kTrafficGroupId, kTrapGroupId, kStatusGroupId}) {
      LOGFONT font;
      ASSERT_NE(run.Control(group)->GetFont(), nullptr) << group;
      run.Control(group)->GetFont()->GetLogFont(&font);
      EXPECT_EQ(font.lfWeight, FW_BOLD) << group;
    }
  });
  ExpectNoUiErrors();
}

// Each model reads 4096 from its own threshold column, and the label and the edit's text limit
// follow that model; the limit is the digit count of the maximum, 1024000 giving 7 and 255000
// giving 6.
TEST_F(StormPageTest, EachModelReadsItsThresholdColumnAndSetsItsRange) {
  struct Case {
    const char* deviceType;
    const char* label;
    UINT digits;
    const char* shutdownForever;  // column 6 of a port the switch holds "no" for
  };
  const Case cases[] = {
      {"KVN4420-10", "Threshold (512-1024000)", 7, "no"},
      {"KVN4520", "Threshold (0-255000)", 6, "no"},
      {"KVN4620", "Threshold (0-255000)", 6, "no"},
      {"KRT4110", "Threshold (64-1000000)", 7, ""},  // its column is not read
      {"KRT4210", "Threshold (512-1024000)", 7, "no"},
      {"KRT4310", "Threshold (0-255000)", 6, "no"},
      {"KRT4220", "Threshold (512-1024000)", 7, "no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType);
    // A fresh agent and transport per case, so no switch of an earlier case can answer.
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    // 4096 lies within every model's range and differs from the 77 below, so a threshold read from
    // the wrong column shows as "77".
    auto& target = AddSwitch("10.1.0.1", c.deviceType, UsualPorts(3, 4096));
    // Column .2 of the models that keep the threshold in .10 holds something else.
    for (int port = 1; port <= 3; ++port) {
      // Only the column-10 models leave column 2 empty after AddSwitch; for the others this keeps
      // the threshold already put there.
      if (!target.Get(O(ColumnOid(2, port))))
        target.Put(O(ColumnOid(2, port)), Integer(77));
    }
    Run({Record("10.1.0.1", c.deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 3, 3));
      const Rows rows = run.ListRows(kPortList);
      EXPECT_EQ(rows[2][kPortColumnThreshold], "4096");
      // The model that does not read column 9 shows an empty cell, though the switch holds 2
      // there.
      EXPECT_EQ(rows[2][kPortColumnShutdownForever], c.shutdownForever);
      EXPECT_EQ(run.Text(kThresholdLabel), c.label);
      EXPECT_EQ(page.m_thresholdEdit.GetLimitText(), c.digits);
    });
  }
  ExpectNoUiErrors();
}

// Ports need not run 1..n: From lists the port numbers read, and the last port number is 26 from
// the last row, not the row count of 4.
TEST_F(StormPageTest, TheLastPortNumberComesFromTheLastRow) {
  std::vector<TablePort> ports = UsualPorts(3);
  ports.push_back({.port = 26});
  AddSwitch("10.1.0.1", "KRT4220", ports, 1);
  Run({Record("10.1.0.1", "KRT4220")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 4, 26, "None"));
    EXPECT_EQ(run.ComboEntries(kFrom), (std::vector<std::string>{"1", "2", "3", "26"}));
  });
  ExpectNoUiErrors();
}

// The trap combo shows the setting of the switch it read, or no entry: a
// value no entry names selects none, and a switch whose setting cannot be
// read shows none, not what an earlier switch held.
TEST_F(StormPageTest, ATrapSettingNotReadOrUnnamedSelectsNoEntry) {
  // Trap 9 names no entry; the second switch holds 1, "None"; the third has no storm control
  // objects.
  auto& target = AddSwitch("10.1.0.1", "KRT4310", UsualPorts(2));
  target.Put(O(kTrapOid), Integer(9));
  AddSwitch("10.1.0.2", "KRT4310", UsualPorts(2), 1);
  agent_->AddSwitch("10.1.0.3");  // no storm control objects at all
  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310"), Record("10.1.0.3", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 2, 2, "")) << "a value outside 1-4 selects none";
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        ASSERT_TRUE(WaitForRead(run, page, 2, 2, "None"));
        ASSERT_TRUE(run.ClickListCell(kStatusList, 2, 0));
        // Two requests reach the third switch: the table walk that finds nothing, and the trap
        // read that goes unanswered.
        ASSERT_TRUE(run.WaitUntil(
            [&] { return agent_->Find("10.1.0.3")->RequestCount() == 2 && !page.IsReading(); }));
        // Pumping lets the page handle the end of the reading before its state is checked.
        run.Pump();
        EXPECT_TRUE(run.ListRows(kPortList).empty());
        EXPECT_TRUE(run.ComboEntries(kFrom).empty());
        EXPECT_EQ(page.m_nPortCount, 0);
        EXPECT_EQ(run.Text(kTrap), "") << "nothing of the earlier switch stands";
      });
  // An empty table is read to its end; the trap setting is not answered:
  // of the third switch, nothing could be read.
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{framework::testing_page::kNothingReadText}));
  ExpectNoUiErrors();
}

// Thresholds 600 and 700 tell the two switches' rows apart; the clicked switch takes the model of
// its own record.
TEST_F(StormPageTest, AStatusListClickReadsThatSwitchWithTheSameModel) {
  AddSwitch("10.1.0.1", "KRT4210", UsualPorts(4, 600), 2);
  AddSwitch("10.1.0.2", "KRT4210", UsualPorts(2, 700), 4);
  Run({Record("10.1.0.1", "KRT4210"), Record("10.1.0.2", "KRT4210")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 4, 4));
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        ASSERT_TRUE(WaitForRead(run, page, 2, 2, "Both"));
        EXPECT_EQ(run.ListRows(kPortList), (Rows{UsualRow(1, 700), UsualRow(2, 700)}));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
        EXPECT_EQ(page.m_currentSwitch.m_strDeviceType, "KRT4210");
        EXPECT_EQ(run.ComboEntries(kFrom), Numbers(1, 2));
      });
  ExpectNoUiErrors();
}

TEST_F(StormPageTest, AClickWhileTheStormReaderRunsReadsTheClickedSwitchAtOnce) {
  AddSwitch("10.1.0.1", "KRT4310", UsualPorts(5));
  AddSwitch("10.1.0.2", "KRT4310", UsualPorts(3));
  // The gate holds requests to the first switch, so its storm reader is still waiting when the
  // other switch is clicked.
  const auto gate = std::make_shared<GatedTransport>(agent_, "10.1.0.1");
  const platform::snmp::ScopedTransport gated(gate);

  Run({Record("10.1.0.1", "KRT4310"), Record("10.1.0.2", "KRT4310")}, [&](ModalDriver& run,
                                                                          CTrafficApply& page) {
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.WaitUntil([&] { return run.Text(kTrap) == "StormOccurred"; }));
    ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
    // The click switches the current switch at once, without waiting for the first reader to end.
    EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.1.0.2");
    // The clicked switch is read while the first one's reader still waits.
    EXPECT_TRUE(WaitForRead(run, page, 3, 3));
    // Once opened, the first switch's reader can finish; every reader thread must end within the
    // limit, and its late result must not replace the clicked switch's three rows.
    gate->Open();
    ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
    run.Pump();
    EXPECT_EQ(run.ListRows(kPortList).size(), 3u) << "nothing of the first switch reaches the page";
  });
  // Opened again after Run as well, so an assertion that ended Run early leaves no request held.
  gate->Open();
  ExpectNoUiErrors();
}

TEST_F(StormPageTest, ModelsWithoutOidsShowNothingAndKeepTheThresholdLabel) {
  // Two types listed without OIDs and one that matches no row, as case matters.
  for (const char* type : {"KVN-4420", "KVN-4410", "krt4310"}) {
    SCOPED_TRACE(type);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    const auto& target = agent_->AddSwitch("10.1.0.1");
    Run({Record("10.1.0.1", type)}, [&](ModalDriver& run, CTrafficApply&) {
      run.Pump();
      EXPECT_TRUE(run.ListRows(kPortList).empty());
      EXPECT_EQ(run.Text(kThresholdLabel), "Threshold (512-1024000)");
      // A status list click on the same switch must not make it read either.
      ASSERT_TRUE(run.ClickListCell(kStatusList, 0, 0));
      run.Pump();
    });
    // Neither entering the page nor the click sent a request to the switch.
    EXPECT_EQ(target.RequestCount(), 0);
  }
  ExpectNoUiErrors();
}

// Each Back and Next reads the current choice_ again; typed values and rows of the earlier visit
// must not remain.
TEST_F(StormPageTest, EachActivationReadsAgainAndAModelWithoutOidsLeavesNothingBehind) {
  AddSwitch("10.1.0.1", "KRT4310", UsualPorts(5));
  AddSwitch("10.1.0.3", "KRT4110", UsualPorts(2), 1);
  const auto& unlisted = agent_->AddSwitch("10.1.0.2");

  Run({Record("10.1.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 5, 5));
    // Typed but never applied; the new visit must show the read value of port 1 instead.
    ASSERT_TRUE(run.TypeText(kThreshold, "2000"));
    // The selection the next activation of the page takes its records from.
    choice_ = {Record("10.1.0.3", "KRT4110")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(WaitForRead(run, page, 2, 2, "None"));
    EXPECT_EQ(run.ListRows(kStatusList), (Rows{{"10.1.0.3", "KRT4110", ""}}));
    EXPECT_EQ(run.Text(kThreshold), "1000")
        << "the entries show port 1 of the switch now read, nothing typed for the earlier one";
    EXPECT_EQ(run.Text(kThresholdLabel), "Threshold (64-1000000)");

    // Listed without OIDs: the rows, From entries, editors, port count and model are cleared,
    // while the label, minimum and maximum keep the values of the model last read.
    choice_ = {Record("10.1.0.2", "KVN-4410")};
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    run.Pump();
    EXPECT_TRUE(run.ListRows(kPortList).empty());
    EXPECT_TRUE(run.ComboEntries(kFrom).empty());
    EXPECT_EQ(run.Text(kThreshold), "") << "no row: the entries are reset";
    EXPECT_EQ(run.Text(kType), "None");
    EXPECT_EQ(page.m_nPortCount, 0);
    EXPECT_EQ(page.m_pModel, nullptr);
    EXPECT_EQ(run.Text(kThresholdLabel), "Threshold (64-1000000)") << "the label keeps its text";
    EXPECT_EQ(page.m_nThresholdMinimum, 64);
    EXPECT_EQ(page.m_nThresholdMaximum, 1000000);
  });
  // The switch of the model without OIDs was never asked.
  EXPECT_EQ(unlisted.RequestCount(), 0);
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace ondrel::testing_page
