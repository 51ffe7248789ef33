// Each chosen switch gets the filter entries listed as it holds them: one
// that lacks an entry gets it whole; one that holds it gets its port map
// alone where the ports differ (in the width it holds the map in), nothing
// where they match, and never its row status; one whose answer tells
// neither gets nothing of it and fails; one that does not answer fails and
// is written no further. Each case is checked by the SETs that reached each
// switch and by reading the switches again.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "features/dhcp_screening/tests/screening_page_fixture.h"

namespace wentar::testing_page {
namespace {

using framework::testing_page::Concat;
using framework::testing_page::O;
using framework::testing_page::RowOid;

constexpr const char* kModel = "KRT4220";  // the globals are shown, not written
constexpr const char* kFirst = "10.6.0.1";
constexpr const char* kSecond = "10.6.0.2";
// Entries as the switches hold them: 1-3,5; 7,20-22; 32.
const std::string kIndex1 = "10.90.90.1.0.160.201.1.2.3";
const std::string kIndex2 = "192.168.1.254.0.17.34.51.68.255";
const std::string kIndex3 = "10.0.0.7.170.187.204.221.238.255";

FilterEntry Entry1(const std::string& portMapHex = "E8000000", int rowStatus = 1) {
  FilterEntry entry = Filter("10.90.90.1", "00A0C9010203", portMapHex);
  entry.rowStatus = rowStatus;
  return entry;
}
FilterEntry Entry2() {
  return Filter("192.168.1.254", "0011223344FF", "02001C00");
}
FilterEntry Entry3() {
  return Filter("10.0.0.7", "AABBCCDDEEFF", "00000001");
}

const Sent kPortWrites = {{RowOid(kPortStateColumn, "1"), "2"}};
const Sent kSave = {{kSaveOid, "5"}};

Sent WholeEntry(const std::string& index, const std::string& portMap) {
  return {{RowOid(kPortMapColumn, index), portMap}, {RowOid(kRowStatusColumn, index), "4"}};
}

class ScreeningHeldEntriesTest : public ScreeningPageTest {
 protected:
  // A switch at `ip` with one port and `filters` in a table that keeps its
  // rows as switches do; `strict`: it refuses createAndGo of a row it holds.
  platform::snmp::MemorySwitch& AddHolding(const std::string& ip,
                                           const std::vector<FilterEntry>& filters,
                                           bool strict = true) {
    auto& target = AddSwitch(ip, kModel,
                             {.portStates = PortStates(1), .filters = filters, .filterRows = true});
    if (strict)
      target.RefuseRecreation(O(kRowStatusColumn));
    return target;
  }

  // Every column of the rows at `indexes` on the switch at `ip` ("-" where
  // it holds nothing), as a SET log writes values.
  std::vector<std::string> EntryCells(const std::string& ip,
                                      const std::vector<std::string>& indexes) const {
    return framework::testing_page::RowCells(
        *agent_->Find(ip), {kServerIpColumn, kMacColumn, kPortMapColumn, kRowStatusColumn},
        indexes);
  }

  // Runs the page on both switches, the first read with `filters` entries,
  // then `script`.
  void RunOnBoth(std::size_t filters, const std::function<void(ModalDriver&)>& script) {
    Run({Record(kFirst, kModel), Record(kSecond, kModel)},
        [&](ModalDriver& run, CTrafficApply& page) {
          ASSERT_TRUE(WaitForRead(run, page, 1, filters));
          script(run);
        });
  }
};

// The second switch's entry 1, and what it gets of it; both switches hold
// entry 2 alike, and the first, the switch read, keeps its entries so.
struct HeldCase {
  const char* name;
  std::optional<FilterEntry> held;  // none: the second switch lacks it
  bool strict;
  Sent sent;                           // what the second switch gets of it
  bool succeeds;                       // the second switch's status
  std::vector<std::string> heldAfter;  // its entry 1 read again: IP, MAC, map, status
  bool mapAsNumber = false;            // its entry 1's map answered as an INTEGER

  friend void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<std::string> Cells(const std::string& map, const std::string& status) {
  return {"0A5A5A01", "00A0C9010203", map, status};
}

const HeldCase kHeldCases[] = {
    // Two switches configured alike (before: the second refused each entry
    // and failed, its port states written, unsaved).
    {"HeldAlikeByAStrictSwitch", Entry1(), true, {}, true, Cells("E8000000", "1")},
    {"TheSamePortsInAWiderMap",
     Entry1("E800000000000000"),
     true,
     {},
     true,
     Cells("E800000000000000", "1")},
    // Before: made active and its map overwritten by createAndGo.
    {"NotInServiceWithOtherPortsOnALenientSwitch",
     Entry1("10000000", 2),
     false,
     {{RowOid(kPortMapColumn, kIndex1), "E8000000"}},
     true,
     Cells("E8000000", "2")},
    {"OtherPortsAndPort33InAWiderMap",
     Entry1("1000000080000000"),
     true,
     {{RowOid(kPortMapColumn, kIndex1), "E800000000000000"}},
     true,
     Cells("E800000000000000", "1")},
    {"Lacking", std::nullopt, true, WholeEntry(kIndex1, "E8000000"), true, Cells("E8000000", "1")},
    // A map answered as a number: the page cannot tell what it would change.
    {"AMapOfAnotherKind", Entry1(), true, {}, false, Cells("7", "1"), true},
};

class ScreeningHeldCases : public ScreeningHeldEntriesTest,
                           public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ScreeningHeldCases, EachSwitchGetsAnEntryAsItHoldsIt) {
  const HeldCase& c = GetParam();
  const auto& first = AddHolding(kFirst, {Entry1(), Entry2()});
  std::vector<FilterEntry> held = {Entry2()};
  if (c.held)
    held.insert(held.begin(), *c.held);
  auto& second = AddHolding(kSecond, held, c.strict);
  if (c.mapAsNumber)
    second.Put(O(RowOid(kPortMapColumn, kIndex1)), framework::testing_page::Integer(7));
  const std::vector<std::string> firstHeld = EntryCells(kFirst, {kIndex1, kIndex2});
  const std::vector<std::string> entry2Held = EntryCells(kSecond, {kIndex2});

  RunOnBoth(2, [&](ModalDriver& run) {
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run),
              (std::vector<std::string>{"Succeed", c.succeeds ? "Succeed" : "Fail"}));
  });
  EXPECT_EQ(Sets(first), Concat({kPortWrites, kSave})) << "the switch read keeps its entries";
  EXPECT_EQ(Sets(second), Concat({kPortWrites, c.sent, c.succeeds ? kSave : Sent{}}))
      << "entry 2, held alike, is not sent";
  EXPECT_EQ(EntryCells(kFirst, {kIndex1, kIndex2}), firstHeld);
  EXPECT_EQ(EntryCells(kSecond, {kIndex1}), c.heldAfter) << "read again";
  EXPECT_EQ(EntryCells(kSecond, {kIndex2}), entry2Held);
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreeningHeldCases, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& param) {
                           return std::string(param.param.name);
                         });

// An entry the person adds that the second switch holds already, and Apply
// pressed twice: the first switch makes it once, the second takes its new
// ports alone, and the second Apply sends no entry at all (before: the
// second switch refused it both times, and the first refused it the second
// time, each "Fail").
TEST_F(ScreeningHeldEntriesTest, AnEntryAddedIsMadeOnlyWhereItIsLackingAndOnlyOnce) {
  const auto& first = AddHolding(kFirst, {Entry1()});
  const auto& second = AddHolding(kSecond, {Entry1(), Entry3()});
  RunOnBoth(1, [&](ModalDriver& run) {
    ASSERT_TRUE(AddFilter(run, "10.0.0.7", "aabbccddeeff", "1-2"));
    for (int apply = 0; apply < 2; ++apply) {
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"})) << apply;
    }
  });
  const Sent again = Concat({kPortWrites, kSave});
  EXPECT_EQ(Sets(first), Concat({kPortWrites, WholeEntry(kIndex3, "C0000000"), kSave, again}));
  EXPECT_EQ(Sets(second),
            Concat({kPortWrites, {{RowOid(kPortMapColumn, kIndex3), "C0000000"}}, kSave, again}));
  for (const char* ip : {kFirst, kSecond}) {
    EXPECT_EQ(EntryCells(ip, {kIndex1, kIndex3}),
              (std::vector<std::string>{"0A5A5A01", "00A0C9010203", "E8000000", "1", "0A000007",
                                        "AABBCCDDEEFF", "C0000000", "1"}))
        << "read again: " << ip;
  }
  ExpectNoUiErrors();
}

// The second switch's answer to the question about entry 1, bent: no
// answer, or an error status; everything else passes on.
class BentQuestion : public platform::snmp::Transport {
 public:
  BentQuestion(std::shared_ptr<platform::snmp::Transport> inner, std::optional<long> status)
      : inner_(std::move(inner)), status_(status) {}

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    const bool question = ip == kSecond && request.type == platform::snmp::PduType::kGet &&
                          request.bindings.front().oid == O(RowOid(kRowStatusColumn, kIndex1));
    if (!question)
      return inner_->Exchange(ip, request, timeout);
    if (!status_)
      return std::nullopt;
    return platform::snmp::Response{
        .errorStatus = *status_, .errorIndex = 1, .bindings = request.bindings};
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  std::optional<long> status_;
};

// The second switch lacks both entries. Its question about entry 1 goes
// unanswered: that is its unanswered request, so it fails and gets nothing
// more. Answered with an error status, the question tells nothing: entry 1
// is withheld, entry 2 still made, and the switch fails unsaved.
TEST_F(ScreeningHeldEntriesTest, AQuestionUnansweredEndsTheSwitchAndOneRefusedWithholdsTheEntry) {
  struct Case {
    const char* name;
    std::optional<long> status;
    Sent sent;
  };
  const Case cases[] = {
      {"unanswered", std::nullopt, kPortWrites},
      {"genErr", platform::snmp::kGenErr, Concat({kPortWrites, WholeEntry(kIndex2, "02001C00")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agent_ = std::make_shared<platform::snmp::MemoryAgent>();
    const auto& first = AddHolding(kFirst, {Entry1(), Entry2()});
    const auto& second = AddHolding(kSecond, {});
    const platform::snmp::ScopedTransport scope(std::make_shared<BentQuestion>(agent_, c.status));
    RunOnBoth(2, [&](ModalDriver& run) {
      ASSERT_TRUE(run.ClickButton(kApply));
      EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Fail"}));
      EXPECT_EQ(run.ControlAs<CProgressCtrl>(kProgress)->GetPos(), 100);
    });
    EXPECT_EQ(Sets(first), Concat({kPortWrites, kSave}));
    EXPECT_EQ(Sets(second), c.sent) << "no save";
    EXPECT_EQ(EntryCells(kSecond, {kIndex1}), std::vector<std::string>(4, "-"));
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace wentar::testing_page
