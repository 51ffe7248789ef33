// The binding list belongs to the switch it was read from: however the
// person goes back and forth on the device page, the binding table page
// shown for another switch reads that one, and Apply writes a switch only
// what was read from it. A list restored from a file is the person's and
// goes to the switch chosen, until something read from a switch joins it;
// the page says when it reads such a list again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "binding/binding_step.h"
#include "binding/survey_mode_step.h"
#include "binding/tests/global_page_fixture.h"
#include "binding/tests/holding_transport.h"
#include "framework/feature_page/model_table.h"

namespace tessmar::tests {
namespace {

// Two KRT4220 in one submap: the console's 10.0.0.1, and 10.0.0.2 whose
// table binds 10.0.0.1 to another MAC and holds 10.0.0.77 besides.
class TwoTablesTest : public GlobalPageTest {
 protected:
  static constexpr const char* kSecondSwitch = "10.0.0.2";

  void SetUp() override {
    GlobalPageTest::SetUp();
    ServeDevices(kLab, {{1, "KRT4220", "10.0.0.1"}, {2, "KRT4220", kSecondSwitch}});
    OfferType("KRT4220", "KRT4220");
    first_ = &AddSwitch("10.0.0.1", "KRT4220");
    switch_ = &AddSwitch(kSecondSwitch, "KRT4220");
    model_ = framework::FindModelWithOids(BindingModels(), "KRT4220");
    Put(*switch_, kTable + std::string("2.10.0.0.1"),
        Octets(std::string("\x00\xAA\xBB\xCC\xDD\x01", 6)));
    PutBinding(*switch_, 77, std::string("\x00\x11\x22\x33\x44\x77", 6),
               std::string("\x08\0\0\0\0\0\0\0", 8));
  }

  // The binding list as the page shows it, address and MAC of each row.
  static Texts Listed(ModalDriver& run) {
    Texts rows;
    for (const auto& row : run.ListRows(kBindingListId))
      rows.push_back(row[kBindingIp] + " " + row[kBindingMac]);
    return rows;
  }

  platform::snmp::MemorySwitch* first_ = nullptr;
};

const Texts kFirstTable = {"10.0.0.1 001122334401", "10.0.0.2 001122334402",
                           "10.0.0.9 0011223344FF"};
const Texts kSecondTable = {"10.0.0.1 00AABBCCDD01", "10.0.0.2 001122334402",
                            "10.0.0.9 0011223344FF", "10.0.0.77 001122334477"};

// The way the person went: the first switch's table listed; Back, Back, the
// second chosen; Next, Back (the device page's Next against the one
// before no longer tells anything), Next, Next: the page lists the second
// switch's table, and Apply leaves it as it is.
TEST_F(TwoTablesTest, TheSecondSwitchGetsItsOwnList) {
  const std::vector<BindingEntry> before = ReadBack(kSecondSwitch);
  const std::vector<BindingEntry> firstBefore = ReadBack("10.0.0.1");
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Listed(run), kFirstTable);
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActivePage(), page);
    ASSERT_TRUE(WaitForBindingPage(run, *page));
    EXPECT_EQ(page->m_switch.ip, kSecondSwitch);
    EXPECT_EQ(Listed(run), kSecondTable);
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)), Texts{});
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(), Texts{kApplied});
  EXPECT_TRUE(first_->SetLog().empty());
  EXPECT_EQ(ReadBack(kSecondSwitch), before);
  EXPECT_EQ(ReadBack("10.0.0.1"), firstBefore);
}

// A list restored from a file stays when the person goes on with another
// switch, and is what Apply writes there: the second switch's rows the
// file lacks go, 10.0.0.1 takes the file's MAC.
TEST_F(TwoTablesTest, ARestoredListGoesToTheSwitchChosen) {
  const std::string backup = settings_.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {kFirst, kSecond}));
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, kManually);
    ASSERT_NE(page, nullptr);
    ui_.QueueFileAnswer(backup);
    ASSERT_TRUE(run.ClickButton(kRestoreId));
    ASSERT_TRUE(ShowTheBindingPageFor(run, 1));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(page->m_switch.ip, kSecondSwitch);
    EXPECT_EQ(Listed(run), (Texts{"10.0.0.1 001122334401", "10.0.0.2 001122334402"}));
    EXPECT_EQ(page->m_nPortCount, 52) << "the second switch's count";
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.1=6", "T.3.10.0.0.9=6", "T.3.10.0.0.77=6"},
                      Created("10.0.0.1", "001122334401", "8000000000000000", "1"),
                      {"T.5.10.0.0.1=2"}}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_TRUE(first_->SetLog().empty());
  EXPECT_EQ(
      ReadBack(kSecondSwitch),
      (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "1", "Active", "ARP"}, kHeldSecond}));
}

using Restore = std::function<void()>;

// A list restored on the first switch, which holds 10.0.0.66 besides
// (port 3, a binding the second lacks), then shown for the second. What
// joined the list on the first decides whose list it is there.
struct RestoredCase {
  const char* name;
  int mode;
  // On the first switch's page, the gate holding its table walk (armed in
  // Manually): the person restores the backup (`restore`, once the port
  // count is known) and whatever else the case does; the first switch's
  // list is then `firstList`.
  std::function<void(ModalDriver&, CTessmarSTEP3&, GateTransport&, const Restore& restore)> play;
  Texts firstList;
  // The list on the second, and the binding SETs Apply sends it.
  Texts secondList;
  Texts sets;
  std::vector<BindingEntry> secondAfter;  // empty: as before
  // The list, which held the restored rows, read again for the second
  // switch: said once.
  bool readAgain;
  friend void PrintTo(const RestoredCase& c, std::ostream* out) { *out << c.name; }
};

class RestoredListTest : public TwoTablesTest, public ::testing::WithParamInterface<RestoredCase> {
 protected:
  void SetUp() override {
    TwoTablesTest::SetUp();
    PutBinding(*first_, 66, std::string("\x00\x11\x22\x33\x44\x66", 6),
               std::string("\x20\0\0\0\0\0\0\0", 8));
  }
};

const std::string kReadAgain =
    "The binding list, with the rows restored from a file, was the list shown for switch "
    "10.0.0.1; it is read again from the switch chosen, 10.0.0.2. Restore the file again to list "
    "its rows for this switch.";

const Texts kRestored = {"10.0.0.1 001122334401", "10.0.0.2 001122334402"};
const Texts kFirstJoined = {"10.0.0.1 001122334401", "10.0.0.2 001122334402",
                            "10.0.0.9 0011223344FF", "10.0.0.66 001122334466"};

// The restored list applied to the second switch: its rows the file lacks
// go, 10.0.0.1 takes the file's MAC.
const Texts kRestoredOnSecond =
    Joined({{"T.3.10.0.0.1=6", "T.3.10.0.0.9=6", "T.3.10.0.0.77=6"},
            Created("10.0.0.1", "001122334401", "8000000000000000", "1"),
            {"T.5.10.0.0.1=2"}});
const std::vector<BindingEntry> kSecondAfterRestored = {
    {"10.0.0.1", "001122334401", "1", "Active", "ARP"}, kHeldSecond};

const RestoredCase kRestoredCases[] = {
    // The first switch's table still being read at Restore: its rows join.
    {"RestoredWhileTheTableIsRead",
     kManually,
     [](ModalDriver& run, CTessmarSTEP3& page, GateTransport& gate, const Restore& restore) {
       restore();
       gate.Open();
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
     },
     kFirstJoined,
     kSecondTable,
     {},
     {},
     true},
    // The read failed; Restore, then Refresh as the message says.
    {"RefreshAfterAFailedRead",
     kManually,
     [](ModalDriver& run, CTessmarSTEP3& page, GateTransport& gate, const Restore& restore) {
       gate.Open(false);
       // Manually offers Refresh once the read has failed.
       ASSERT_TRUE(run.WaitUntil([&] { return run.IsEnabled(kSurveyRefreshId); }));
       restore();
       ASSERT_TRUE(run.ClickButton(kSurveyRefreshId));
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
     },
     kFirstJoined,
     kSecondTable,
     {},
     {},
     true},
    // A scanned entry of the first switch copied over with ">>".
    {"ScannedEntryCopied",
     kAutoScan,
     [](ModalDriver& run, CTessmarSTEP3&, GateTransport&, const Restore& restore) {
       restore();
       const auto scanned = run.ListRows(kScannedListId);
       const auto at = std::find_if(scanned.begin(), scanned.end(),
                                    [](const auto& row) { return row[kScannedIp] == "10.0.0.20"; });
       ASSERT_NE(at, scanned.end());
       ASSERT_TRUE(run.ClickListCell(kScannedListId, static_cast<int>(at - scanned.begin()), 1));
       ASSERT_TRUE(run.ClickButton(kTransferId));
     },
     Joined({kRestored, {"10.0.0.20 001122334406"}}),
     kSecondTable,
     {},
     {},
     true},
    // The table's rows joined, and the person deleted them again: the list
    // holds the restored rows alone, but is the first switch's.
    {"JoinedRowsDeletedAgain",
     kManually,
     [](ModalDriver& run, CTessmarSTEP3& page, GateTransport& gate, const Restore& restore) {
       restore();
       gate.Open();
       ASSERT_TRUE(run.WaitUntil([&] { return !page.IsReading(); }));
       for (int deleted = 0; deleted < 2; ++deleted) {
         ASSERT_TRUE(run.ClickListCell(kBindingListId, 2, kBindingIp));
         ASSERT_TRUE(run.ClickButton(kDeleteId));
       }
     },
     kRestored,
     kSecondTable,
     {},
     {},
     true},
    // The read failed, and nothing joined: the list is still the person's,
    // and goes to the second switch; the first's failed read is no concern
    // of the second's Next.
    {"FailedReadNothingJoined", kManually,
     [](ModalDriver& run, CTessmarSTEP3&, GateTransport& gate, const Restore& restore) {
       gate.Open(false);
       // Manually offers Refresh once the read has failed.
       ASSERT_TRUE(run.WaitUntil([&] { return run.IsEnabled(kSurveyRefreshId); }));
       restore();
     },
     kRestored, kRestored, kRestoredOnSecond, kSecondAfterRestored, false},
    // The read cut by Back before anything of it joined: the list is still
    // the person's, and goes to the second switch.
    {"ReadCutBeforeItJoined", kManually,
     [](ModalDriver&, CTessmarSTEP3&, GateTransport&, const Restore& restore) { restore(); },
     kRestored, kRestored, kRestoredOnSecond, kSecondAfterRestored, false},
};

// Back, Back, the second switch, Next, Next, Apply: the second switch gets
// none of the first's rows, and the first nothing at all; a list read again
// drops the restored rows, and says so once.
TEST_P(RestoredListTest, ARestoredListThatTookInASwitchsRowsIsThatSwitchs) {
  const RestoredCase& c = GetParam();
  const std::string backup = settings_.Path() + "/backup.ini";
  ASSERT_TRUE(WriteBackup(backup, {kFirst, kSecond}));
  const std::vector<BindingEntry> before = ReadBack(kSecondSwitch);
  const std::vector<BindingEntry> firstBefore = ReadBack("10.0.0.1");
  const auto gate = std::make_shared<GateTransport>(
      agent_,
      RequestsTo("10.0.0.1", "1.3.6.1.4.1.171.12.23.4.1.1", platform::snmp::PduType::kGetNext),
      c.mode == kManually);
  transport_.emplace(gate);
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP3* page = OpenBindingPage(run, c.mode, nullptr, nullptr, false);
    ASSERT_NE(page, nullptr);
    if (c.mode == kManually)
      ASSERT_TRUE(gate->WaitUntilHeld());
    else
      ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    const auto restore = [&] {
      ASSERT_TRUE(run.WaitUntil([&] { return page->m_nPortCount != 0; }))
          << "the port count, which the restored rows meet at once";
      ui_.QueueFileAnswer(backup);
      ASSERT_TRUE(run.ClickButton(kRestoreId));
    };
    c.play(run, *page, *gate, restore);
    EXPECT_EQ(Listed(run), c.firstList);
    ASSERT_TRUE(run.PressBack());
    ASSERT_TRUE(run.PressBack());
    gate->Open(false);
    ASSERT_TRUE(run.ClickListCell(kDeviceListId, 1, 1));
    ASSERT_TRUE(run.PressNext());
    ASSERT_TRUE(run.PressNext());
    ASSERT_EQ(run.ActivePage(), page);
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(page->m_switch.ip, kSecondSwitch);
    EXPECT_EQ(Listed(run), c.secondList);
    EXPECT_EQ(run.IsEnabled(kSurveyRefreshId), c.mode != kManually)
        << "Manually offers Refresh only for a failed read of the switch shown";
    ASSERT_NE(OpenGlobalPage(run, std::nullopt), nullptr);
    EXPECT_EQ(BindingSets(Apply(run)), c.sets);
    EXPECT_TRUE(run.PressCancel());
  });
  const Texts said = ui_.MessageTexts();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), kApplied);
  EXPECT_EQ(std::count(said.begin(), said.end(), kReadAgain), c.readAgain ? 1 : 0);
  EXPECT_TRUE(first_->SetLog().empty());
  EXPECT_EQ(ReadBack("10.0.0.1"), firstBefore);
  EXPECT_EQ(ReadBack(kSecondSwitch), c.secondAfter.empty() ? before : c.secondAfter);
}

INSTANTIATE_TEST_SUITE_P(Joined, RestoredListTest, ::testing::ValuesIn(kRestoredCases),
                         &CaseName<RestoredCase>);

}  // namespace
}  // namespace tessmar::tests
