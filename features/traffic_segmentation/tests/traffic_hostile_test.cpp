// The page against hostile switches: the hostile cases every page is put
// through (framework/feature_page/testing/hostile_switch.h); a switch on
// loopback whose answers are well formed but wrong
// (testing/switches/hostile_agent.h): what it shows of the table it walks,
// and what Apply writes and reports; and one silent switch among several.
#include <cctype>
#include <memory>
#include <ostream>
#include <thread>

#include "features/traffic_segmentation/tests/traffic_page_fixture.h"
#include "framework/feature_page/testing/gated_transport.h"
#include "platform/snmp/network_transport.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/testing/readers_end_limit.h"
#include "testing/switches/hostile_agent.h"
#include "testing/switches/simulated_switch.h"

namespace mervel::testing_page {
namespace {

using framework::testing_page::HostileCase;
using framework::testing_page::HostileCaseRow;
using platform::snmp::PduType;
using testing_switches::HostileAgent;
using testing_switches::HostileAnswer;
using Rows = std::vector<std::vector<std::string>>;
using Sent = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kAddress = "127.0.0.43";
constexpr const char* kModel = "KRT4310";  // 4-byte bitmaps, rows counted
constexpr const char* kSource = "1.3.6.1.4.1.171.11.69.1.2.13.1.1.1";
constexpr const char* kForwarding = "1.3.6.1.4.1.171.11.69.1.2.13.1.1.2";
constexpr const char* kSaveOid = "1.3.6.1.4.1.171.12.1.2.6.0";
constexpr const char* kSaveValue = "5";
constexpr int kPorts = 3;
// The row bound of the walks against an endless table: the walk's end is
// the same at any bound, and a short one is walked at once.
constexpr std::size_t kWalkRowBound = 64;

// Port p forwards to port p alone: a bitmap of another row shows.
std::vector<TableRow> OwnPortTable() {
  std::vector<TableRow> rows;
  for (int port = 1; port <= kPorts; ++port)
    rows.push_back({port, Bytes({0x80 >> (port - 1), 0, 0, 0})});
  return rows;
}

Rows OwnPortRows(int ports) {
  Rows rows;
  for (int port = 1; port <= ports; ++port)
    rows.push_back({std::to_string(port), std::to_string(port)});
  return rows;
}

// Apply's SET of row `port` with the bitmap `hex`.
std::pair<std::string, std::string> Write(int port, std::string hex) {
  return {std::string(kForwarding) + "." + std::to_string(port), std::move(hex)};
}

const std::pair<std::string, std::string> kSave = {kSaveOid, kSaveValue};
const Sent kOwnPortWrites = {Write(1, "80000000"), Write(2, "40000000"), Write(3, "20000000")};

Sent WithSave(Sent sent) {
  sent.push_back(kSave);
  return sent;
}

// The page's chosen switch is a hostile agent on loopback, reached over the
// network.
class TrafficOnLoopbackTest : public TrafficPageTest {
 protected:
  void Start(HostileAnswer answer) {
    ASSERT_NE(port_, 0);
    agent_ = std::make_unique<HostileAgent>(kAddress, port_, answer);
    ASSERT_TRUE(agent_->ok());
    FillTable(agent_->objects(), kModel, OwnPortTable());
  }

  // Waits (at most 10 s) until the agent has had `count` GetNextRequests.
  // The page is not pumped meanwhile: a walk posts nothing before its end.
  [[nodiscard]] bool WaitForWalkRequests(int count) const {
    constexpr auto kCheck = std::chrono::milliseconds(5);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (agent_->RequestCount(PduType::kGetNext) < count) {
      if (std::chrono::steady_clock::now() >= deadline)
        return false;
      std::this_thread::sleep_for(kCheck);
    }
    return true;
  }

  std::uint16_t port_ = testing_switches::FreeSwitchPort({kAddress});
  platform::snmp::ScopedTransport network_{
      std::make_shared<platform::snmp::NetworkTransport>(port_)};
  std::unique_ptr<HostileAgent> agent_;
};

using Messages = std::vector<std::string>;

struct PageCase {
  HostileAnswer answer;
  Rows shown;
  const char* status;
  Sent written;
  Messages messages;

  friend void PrintTo(const PageCase& c, std::ostream* out) {
    *out << testing_switches::NameOf(c.answer);
  }
};

const PageCase kCases[] = {
    {HostileAnswer::kHonest, OwnPortRows(kPorts), "Succeed", WithSave(kOwnPortWrites), {}},
    // Row 2 came with row 3's bitmap: each bitmap stays in its own row, so
    // rows 2 and 3 have none. A bitmap that was not read is never written.
    {HostileAnswer::kMisalignedColumns,
     {{"1", "1"}, {"2", ""}, {"3", ""}},
     "Succeed",
     {Write(1, "80000000"), kSave},
     {}},
    // INTEGER bitmaps are no bitmaps: no forwarding ports shown, none
    // written; with nothing to send, the switch is neither written nor saved.
    {HostileAnswer::kWrongValueKind,
     {{"1", ""}, {"2", ""}, {"3", ""}},
     "Fail",
     {},
     {kNothingSentText}},
    // SET answers that do not echo the request are none: the switch fails at
    // its first row, and is neither written further nor told to save.
    {HostileAnswer::kOtherOids, OwnPortRows(kPorts), "Fail", {Write(1, "80000000")}, {}},
    {HostileAnswer::kNoBindings, OwnPortRows(kPorts), "Fail", {Write(1, "80000000")}, {}},
    {HostileAnswer::kExtraBinding, OwnPortRows(kPorts), "Fail", {Write(1, "80000000")}, {}},
    {HostileAnswer::kQueuedNextId, OwnPortRows(kPorts), "Succeed", WithSave(kOwnPortWrites), {}},
    // Numbers wider than their fields make an answer none: the table was not
    // read to its end, nothing of it could be sent, and nothing is.
    {HostileAnswer::kWideRequestId, {}, "Fail", {}, {kNothingReadText, kNothingSentText}},
    {HostileAnswer::kWideErrorIndex, {}, "Fail", {}, {kNothingReadText, kNothingSentText}},
    // A refusal whose low 32 bits read as success is no answer either.
    {HostileAnswer::kWideErrorStatus, OwnPortRows(kPorts), "Fail", {Write(1, "80000000")}, {}},
    // Source ports of 2^32 + p are no ports: nothing is read.
    {HostileAnswer::kWideInteger, {}, "Fail", {}, {kNothingReadText, kNothingSentText}},
};

class TrafficHostileTest : public TrafficOnLoopbackTest,
                           public ::testing::WithParamInterface<PageCase> {};

TEST_P(TrafficHostileTest, ShowsAndWritesOnlyWhatAnswersItsRequests) {
  const PageCase& expected = GetParam();
  Start(expected.answer);
  const auto rows = static_cast<int>(expected.shown.size());
  Run({Record(kAddress, kModel)}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, expected.shown.size(), rows));
    EXPECT_EQ(PortRows(run), expected.shown);
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{expected.status}));
  });
  EXPECT_EQ(Sets(agent_->objects()), expected.written);
  EXPECT_EQ(ui_.MessageTexts(), expected.messages);
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(HostileAnswers, TrafficHostileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PageCase>& param) {
                           std::string name = testing_switches::NameOf(param.param.answer);
                           std::erase_if(name, [](char c) { return !std::isalnum(c); });
                           return name;
                         });

// Bitmaps answered as INTEGERs are not read, so those rows are not written;
// the rows the user gives forwarding ports are, and the switch, read again,
// holds them and still holds the others as they were.
TEST_F(TrafficOnLoopbackTest, ARowWhoseBitmapWasNotReadIsWrittenOnlyOnceTheUserSetsIt) {
  Start(HostileAnswer::kWrongValueKind);
  Run({Record(kAddress, kModel)}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, kPorts, kPorts));
    ASSERT_TRUE(run.TypeText(kEdit, "1-3"));
    ASSERT_TRUE(run.PickCombo(kFrom, "2"));
    ASSERT_TRUE(run.PickCombo(kTo, "3"));
    ASSERT_TRUE(run.ClickButton(kUpdate));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"}));
  });
  EXPECT_EQ(Sets(agent_->objects()), (Sent{Write(2, "E0000000"), Write(3, "E0000000"), kSave}));
  const auto bitmapOf = [&](int port) {
    return agent_->objects()
        .Get(*platform::snmp::ParseOid(std::string(kForwarding) + "." + std::to_string(port)))
        .value_or(platform::snmp::Value{})
        .bytes;
  };
  EXPECT_EQ(bitmapOf(1), Bytes({0x80, 0, 0, 0}));
  EXPECT_EQ(bitmapOf(2), Bytes({0xE0, 0, 0, 0}));
  EXPECT_EQ(bitmapOf(3), Bytes({0xE0, 0, 0, 0}));
  ExpectNoUiErrors();
}

// A switch that never ends its table: while the walk goes on (held past the
// table's own rows) nothing of it is shown, and Apply writes nothing and says
// so; once the walk passes the bound it counts as failed, and the page stays
// as for a switch that does not answer: it says so, and Apply then finds
// nothing it could send, writes and saves nothing and says why.
TEST_F(TrafficOnLoopbackTest, AnEndlessTableIsNeverShownNorWrittenBack) {
  const platform::snmp::ScopedAccessOptions shortWalks({.walkRowBound = kWalkRowBound});
  const auto gate = std::make_shared<framework::testing_page::GatedTransport>(
      std::make_shared<platform::snmp::NetworkTransport>(port_), kAddress, PduType::kGetNext,
      2 * kPorts);
  const platform::snmp::ScopedTransport gated(gate);
  Start(HostileAnswer::kEndlessColumn);
  const int walkRequests =
      static_cast<int>(platform::snmp::CurrentAccessOptions()->walkRowBound) + 1;
  Run({Record(kAddress, kModel)}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForWalkRequests(2 * kPorts));
    ASSERT_TRUE(gate->WaitUntilHeld());
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kStillReadingText}));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{""}));

    gate->Open();
    ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Fail"}));
    EXPECT_TRUE(PortRows(run).empty());
    EXPECT_EQ(page.m_nPortCount, 0);
    EXPECT_TRUE(run.ComboEntries(kFrom).empty());
  });
  EXPECT_TRUE(Sets(agent_->objects()).empty()) << "not even the save request";
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{kStillReadingText, kNothingReadText, kNothingSentText}));
  EXPECT_EQ(agent_->RequestCount(PduType::kGetNext), walkRequests);
  ExpectNoUiErrors();
}

// Another KRT4310, of two ports that each forward to ports 1-3.
std::vector<TableRow> OtherPortTable() {
  return {{1, Bytes({0xE0, 0, 0, 0})}, {2, Bytes({0xE0, 0, 0, 0})}};
}

// The table of a KRT4310 whose port p forwards to port p alone; port 2's
// bitmap goes missing, the walk falls silent after two rows.
const framework::testing_page::HostilePage kHostilePage = {
    .record = Record("10.3.0.1", kModel),
    .shape = {.featureObjects = {kSource, kForwarding},
              .missingCell = std::string(kForwarding) + ".2",
              .silentWalkColumn = kSource,
              .walkAnswers = 2},
    .fill = [](platform::snmp::MemorySwitch& target) { FillTable(target, kModel, OwnPortTable()); },
    .shown =
        [](const ModalDriver& run) {
          std::vector<std::string> shown;
          for (const auto& row : PortRows(run))
            shown.push_back(row[0] + ": " + row[1]);
          return shown;
        },
    .fillClicked =
        [](platform::snmp::MemorySwitch& target) { FillTable(target, kModel, OtherPortTable()); },
};

using Shown = std::vector<std::string>;
const Shown kNoRows = {};
const Sent kOtherPortWrites = WithSave({Write(1, "E0000000"), Write(2, "E0000000")});

const HostileCaseRow kHostileCases[] = {
    {HostileCase::kHonest, {"Succeed"}, WithSave(kOwnPortWrites), {}},
    // Nothing read: nothing to send, no switch written or saved.
    {HostileCase::kSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, kNoRows},
    {HostileCase::kFeatureSilent, {"Fail"}, {}, {kNothingReadText, kNothingSentText}, kNoRows},
    // Port 2's bitmap missing: its row is left alone, the others go out.
    {HostileCase::kCellMissing,
     {"Succeed"},
     {Write(1, "80000000"), Write(3, "20000000"), kSave},
     {},
     Shown{"1: 1", "2: ", "3: 3"}},
    // Source ports that are no INTEGERs, bitmaps that are no OCTET STRINGs:
    // nothing is shown, no row can go out.
    {HostileCase::kOtherKind,
     {"Fail"},
     {},
     {kNothingReadText, kNothingSentText},
     Shown{": ", ": ", ": "}},
    // Two rows of three: listed, said, and the two rows read go out.
    {HostileCase::kWalkSilentAfter,
     {"Succeed"},
     {Write(1, "80000000"), Write(2, "40000000"), kSave},
     {kTableCutShortText},
     Shown{"1: 1", "2: 2"}},
    {HostileCase::kApplyDuringRead, {"Succeed"}, WithSave(kOwnPortWrites), {kStillReadingText}},
    // Back and Next while the reads are held: the switch is read again at
    // once for the new visit, and nothing of the earlier one reaches it.
    {HostileCase::kBackAndNextDuringRead, {"Succeed"}, WithSave(kOwnPortWrites), {}},
    // Every row refused, every row still sent; no save.
    {HostileCase::kSetsRefused, {"Fail"}, kOwnPortWrites, {}},
    // The first row goes unanswered: nothing more.
    {HostileCase::kSetsUnanswered, {"Fail"}, {Write(1, "80000000")}, {}},
    // The second switch clicked while the first one's table is read: the
    // page shows the second switch's rows, and both switches get them
    // (before: the first switch's rows, written to both). The first one
    // keeps its port 3.
    {HostileCase::kOtherSwitchClickedDuringRead,
     {"Succeed", "Succeed"},
     kOtherPortWrites,
     {},
     Shown{"1: 1-3", "2: 1-3"},
     kOtherPortWrites},
};

FEATURE_PAGE_HOSTILE_CASES(TrafficPageTest, kHostilePage, kHostileCases);

// Three switches on loopback, the second silent, with the options' short
// time-out: the others take every row and are saved, the silent one gets
// its first row alone, and fails after that one time-out. The time-out
// leaves an honest agent room to answer on a busy machine.
TEST_F(TrafficOnLoopbackTest, ASilentSwitchAmongSeveralCostsOneTimeOut) {
  constexpr const char* kFirst = "127.0.0.46";
  constexpr const char* kSilent = "127.0.0.47";
  constexpr const char* kLast = "127.0.0.48";
  constexpr auto kShortTimeOut = std::chrono::milliseconds(1000);
  const std::uint16_t port = testing_switches::FreeSwitchPort({kFirst, kSilent, kLast});
  ASSERT_NE(port, 0);
  const platform::snmp::ScopedTransport network(
      std::make_shared<platform::snmp::NetworkTransport>(port));
  const platform::snmp::ScopedAccessOptions shortTimeOut({.timeout = kShortTimeOut});
  HostileAgent first(kFirst, port, HostileAnswer::kHonest);
  const testing_switches::SilentAgent silent(kSilent, port);
  HostileAgent last(kLast, port, HostileAnswer::kHonest);
  ASSERT_TRUE(first.ok() && silent.ok() && last.ok());
  FillTable(first.objects(), kModel, OwnPortTable());
  FillTable(last.objects(), kModel, OwnPortTable());

  Run({Record(kFirst, kModel), Record(kSilent, kModel), Record(kLast, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, kPorts, kPorts));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail", "Succeed"}));
      });
  EXPECT_EQ(Sets(first.objects()), WithSave(kOwnPortWrites));
  EXPECT_EQ(Sets(last.objects()), WithSave(kOwnPortWrites));
  ASSERT_TRUE(silent.WaitForReceived(1, std::chrono::seconds(1)));
  EXPECT_EQ(silent.ReceivedCount(), 1) << "one request, one time-out";
  EXPECT_TRUE(ui_.MessageTexts().empty());
  ExpectNoUiErrors();
}

// Closing the page stops its reader, which ends the walk at the next row.
TEST_F(TrafficOnLoopbackTest, ClosingThePageEndsAnEndlessWalk) {
  Start(HostileAnswer::kEndlessColumn);
  Run({Record(kAddress, kModel)},
      [&](ModalDriver&, CTrafficApply&) { ASSERT_TRUE(WaitForWalkRequests(2 * kPorts)); });
  // The page does not wait for its reader: the reader ends its walk at the
  // next row, on its own. Once it has ended, nothing asks the switch again.
  ASSERT_TRUE(platform::ui::WaitForReaderThreads(platform::ui::kReadersEndLimit));
  EXPECT_LT(agent_->RequestCount(PduType::kGetNext),
            static_cast<int>(platform::snmp::CurrentAccessOptions()->walkRowBound));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace mervel::testing_page
