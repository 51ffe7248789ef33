// "Apply to switch": every row to every chosen switch, the save rule, the
// status column, the progress bar and the bytes on the wire.
#include "features/traffic_segmentation/tests/traffic_page_fixture.h"
#include "framework/conversions/hex_bytes.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/ui/gdi.h"

namespace mervel::testing_page {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Sent = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kKrt4310Source = "1.3.6.1.4.1.171.11.69.1.2.13.1.1.1";
constexpr const char* kKrt4310Forwarding = "1.3.6.1.4.1.171.11.69.1.2.13.1.1.2";
constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";

// What a KRT4310 with a full table of `ports` receives: every row as it was
// read, then the save request.
Sent FullTableWrites(int ports) {
  const std::string all = framework::BytesToHex(FullTable(ports, 4).front().bitmap);
  Sent sent;
  for (int port = 1; port <= ports; ++port)
    sent.emplace_back(kKrt4310Forwarding + ("." + std::to_string(port)), all);
  sent.emplace_back(kSaveOid, "5");
  return sent;
}

TEST_F(TrafficPageTest, ASilentSwitchFailsAndTheOthersAreStillWrittenAndSaved) {
  const auto& first = AddSwitch("10.2.0.1", "KRT4310", FullTable(8, 4));
  auto& silent = AddSwitch("10.2.0.2", "KRT4310", FullTable(8, 4));
  silent.SetSilent(true);
  const auto& third = AddSwitch("10.2.0.3", "KRT4310", FullTable(8, 4));
  const int waitCursorsBefore = platform::ui::WaitCursorShowCount();

  Run({Record("10.2.0.1", "KRT4310"), Record("10.2.0.2", "KRT4310"), Record("10.2.0.3", "KRT4310")},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 8, 8));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
        EXPECT_FALSE(run.IsVisible(kProgress));
        EXPECT_EQ(page.m_currentSwitch.m_strIP, "10.2.0.1") << "Apply changes only the status";
        EXPECT_EQ(PortRows(run).size(), 8u);
      });
  EXPECT_EQ(Sets(first), FullTableWrites(8));
  EXPECT_EQ(Sets(third), FullTableWrites(8));
  EXPECT_EQ(silent.RequestCount(), 1)
      << "its first row goes unanswered: nothing more, and no save request";
  EXPECT_EQ(platform::ui::WaitCursorShowCount(), waitCursorsBefore + 1);
  EXPECT_FALSE(platform::ui::IsWaitCursorShown());
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, OneRefusedSetOfTenSendsAllTenAndNoSave) {
  auto& target = AddSwitch("10.2.0.1", "KRT4310", FullTable(10, 4));
  target.Refuse(platform::snmp::ParseOid(std::string(kKrt4310Forwarding) + ".4").value());
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 10, 10));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
  });
  Sent expected = FullTableWrites(10);
  expected.pop_back();  // no save
  EXPECT_EQ(Sets(target), expected);
  EXPECT_FALSE(target.SetLog()[3].applied);
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, ASourcePortThatIsNoNumberIsNotWrittenAndFailsTheSwitch) {
  auto& target = AddSwitch("10.2.0.1", "KRT4310", FullTable(3, 4));
  // The switch names its second source port -2: as an index it would name
  // another object.
  target.Put(framework::testing_page::O(std::string(kKrt4310Source) + ".2"),
             framework::testing_page::Integer(-2));
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 3, 3));
    EXPECT_EQ(PortRows(run)[1][0], "-2");
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
    EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
  });
  Sent expected = FullTableWrites(3);
  expected.pop_back();                   // no save
  expected.erase(expected.begin() + 1);  // source port -2
  EXPECT_EQ(Sets(target), expected);
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, ARefusedSaveRequestShowsFail) {
  auto& target = AddSwitch("10.2.0.1", "KRT4310", FullTable(2, 4));
  target.Refuse(platform::snmp::ParseOid(kSaveOid).value());
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
  });
  EXPECT_EQ(Sets(target), FullTableWrites(2));
  ExpectNoUiErrors();
}

// An updated row goes out in the width its bitmap was read in, whatever
// width the page makes for the model (KVN4620: 96 bytes, read in 8; a
// KRT4310 answering 8 bytes where the page makes 4).
TEST_F(TrafficPageTest, UpdatedRowsGoOutInTheWidthTheirBitmapsWereReadIn) {
  struct Case {
    const char* deviceType;
    std::size_t readWidth;  // bytes the switch holds
    std::string forwardingColumn;
    std::string saveOid;
    std::string saveValue;
    std::string sent;  // hex of the bitmap sent for "1-3"
  };
  const std::string e0 = "E0";
  const Case cases[] = {
      {"KRT4310", 4, kKrt4310Forwarding, kSaveOid, "5", "E0000000"},
      {"KRT4310", 8, kKrt4310Forwarding, kSaveOid, "5", e0 + std::string(14, '0')},
      {"KRT4220", 8, "1.3.6.1.4.1.171.11.105.1.2.14.1.1.2", kSaveOid, "5",
       e0 + std::string(14, '0')},
      {"KVN4620", 8, "1.3.6.1.4.1.171.11.70.5.2.14.1.1.2", "1.3.6.1.4.1.171.12.1.2.18.4.0", "3",
       e0 + std::string(14, '0')},
      {"KVN4520", 96, "1.3.6.1.4.1.171.11.70.1.2.14.1.1.2", kSaveOid, "5",
       e0 + std::string(190, '0')},
  };
  constexpr int kPorts = 28;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.deviceType << " " << c.readWidth);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const platform::snmp::ScopedTransport transport(agent_);
    const auto& target = AddSwitch("10.2.0.1", c.deviceType, FullTable(kPorts, c.readWidth));
    Run({Record("10.2.0.1", c.deviceType)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, kPorts, kPorts));
      ASSERT_TRUE(run.TypeText(kEdit, "1-3"));
      ASSERT_TRUE(run.PickCombo(kTo, "2"));
      ASSERT_TRUE(run.ClickButton(kUpdate));
      EXPECT_EQ(PortRows(run)[1], (std::vector<std::string>{"2", "1-3"}));
      EXPECT_EQ(PortRows(run)[2], (std::vector<std::string>{"3", "1-28"}));
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
    });
    const Sent sent = Sets(target);
    ASSERT_EQ(sent.size(), kPorts + 1u) << "every row, then the save request";
    EXPECT_EQ(sent[0], (std::pair{c.forwardingColumn + ".1", c.sent}));
    EXPECT_EQ(sent[1], (std::pair{c.forwardingColumn + ".2", c.sent}));
    EXPECT_EQ(sent[kPorts - 1].first, c.forwardingColumn + ".28");
    EXPECT_EQ(sent[kPorts], (std::pair{c.saveOid, c.saveValue}));
  }
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, AModelWithoutOidsGetsNothingAndFails) {
  const auto& first = AddSwitch("10.2.0.1", "KVN-4420", {});
  const auto& second = AddSwitch("10.2.0.2", "KVN-4420", {});
  Run({Record("10.2.0.1", "KVN-4420"), Record("10.2.0.2", "KVN-4420")},
      [&](ModalDriver& run, CTrafficApply&) {
        run.Pump();
        EXPECT_TRUE(PortRows(run).empty());
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail", "Fail"}));
        EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
      });
  EXPECT_EQ(first.RequestCount(), 0);
  EXPECT_EQ(second.RequestCount(), 0);
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, EveryRowIsWrittenOnceWhenTheLastSourcePortExceedsTheRowCount) {
  // 28 rows whose last source port is 30: the 32-byte reader counts 30
  // ports, but there are 28 rows to write, and no request without a port.
  std::vector<TableRow> table = FullTable(28, 96);
  table.back().port = 30;
  const auto& target = AddSwitch("10.2.0.1", "KVN4520", table);
  Run({Record("10.2.0.1", "KVN4520")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 28, 30));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  const Sent sent = Sets(target);
  ASSERT_EQ(sent.size(), 29u);
  EXPECT_EQ(sent[26].first, "1.3.6.1.4.1.171.11.70.1.2.14.1.1.2.27");
  EXPECT_EQ(sent[27].first, "1.3.6.1.4.1.171.11.70.1.2.14.1.1.2.30");
  EXPECT_EQ(sent[28].first, kSaveOid);
  ExpectNoUiErrors();
}

// A row whose bitmap was not read (a row the sparse table lacks it in, or an
// INTEGER in its place) shows no forwarding ports and is never written; a
// row whose source port was not read (a text in its place) has no port to
// be written to, and fails nothing; a row the user updated is written, and
// so is every row read. Read again, the switch holds what it held in the
// rows that were not written.
TEST_F(TrafficPageTest, OnlyRowsWhoseForwardingPortsWereReadOrSetAreWritten) {
  using framework::testing_page::Integer;
  using framework::testing_page::O;
  using framework::testing_page::Octets;
  const std::string all = FullTable(1, 4).front().bitmap;
  auto& target =
      AddSwitch("10.2.0.1", "KRT4310", {{1, all}, {2, all}, {4, all}, {5, all}, {6, all}});
  target.Put(O(std::string(kKrt4310Forwarding) + ".2"), Integer(255));
  target.Put(O(std::string(kKrt4310Source) + ".3"), Integer(3));  // no bitmap
  target.Put(O(std::string(kKrt4310Source) + ".6"), Octets("6"));
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 6, 6));
    const std::string everyPort = PortRows(run)[0][1];
    EXPECT_EQ(PortRows(run), (Rows{{"1", everyPort},
                                   {"2", ""},
                                   {"3", ""},
                                   {"4", everyPort},
                                   {"5", everyPort},
                                   {"", everyPort}}));
    ASSERT_TRUE(run.TypeText(kEdit, "1-3"));
    ASSERT_TRUE(run.PickCombo(kFrom, "4"));
    ASSERT_TRUE(run.PickCombo(kTo, "6"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  const std::string row = std::string(kKrt4310Forwarding) + ".";
  const std::string allHex = framework::BytesToHex(all);
  EXPECT_EQ(
      Sets(target),
      (Sent{
          {row + "1", allHex}, {row + "4", "E0000000"}, {row + "5", "E0000000"}, {kSaveOid, "5"}}));
  EXPECT_EQ(target.Get(O(row + "2")), Integer(255));
  EXPECT_EQ(target.Get(O(row + "3")), std::nullopt);
  EXPECT_EQ(target.Get(O(row + "6")), Octets(all));
  EXPECT_TRUE(ui_.MessageTexts().empty());
  ExpectNoUiErrors();
}

// While the read runs, the rows are not the switch's yet: Apply writes
// nothing and says so. Once the read has ended, Apply writes.
TEST_F(TrafficPageTest, ApplyDuringTheReadWritesNothingAndSaysSo) {
  const auto& target = AddSwitch("10.2.0.1", "KRT4310", FullTable(3, 4));
  const auto gate = std::make_shared<framework::testing_page::GatedTransport>(agent_, "10.2.0.1");
  const platform::snmp::ScopedTransport gated(gate);
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kStillReadingText}));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{""}));
    EXPECT_FALSE(run.IsVisible(kProgress));
    EXPECT_TRUE(Sets(target).empty());

    gate->Open();
    ASSERT_TRUE(WaitForRead(run, page, 3, 3));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  gate->Open();
  EXPECT_EQ(Sets(target), FullTableWrites(3));
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kStillReadingText}));
  ExpectNoUiErrors();
}

TEST_F(TrafficPageTest, ASwitchWithoutRowsGetsOnlyTheSaveRequest) {
  const auto& target = AddSwitch("10.2.0.1", "KRT4310", {});
  Run({Record("10.2.0.1", "KRT4310")}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 0, 0));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  EXPECT_EQ(Sets(target), (Sent{{kSaveOid, "5"}}));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace mervel::testing_page
