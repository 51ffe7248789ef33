// The rule of whose rows the binding list holds, without windows: the rows
// a carried or restored list holds back on a switch that cannot hold them
// and where they come back, and what a read says it drops of rows restored
// from a file. A small stand-in of the page shows the list as the page would.
#include "binding/list_ownership.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tessmar {
namespace {

using Texts = std::vector<std::string>;

const ChosenSwitch kWide = {"10.0.0.1", "private", "public", "KRT4220"};    // 52 ports
const ChosenSwitch kNarrow = {"10.0.0.2", "private", "public", "KRT4110"};  // 28 ports
const ChosenSwitch kTen = {"10.0.0.4", "private", "public", "KRT4110"};     // 10 ports

const BindingEntry kFirst = {"10.0.0.1", "001122334401", "1", "", "ARP"};
const BindingEntry kSecond = {"10.0.0.2", "001122334402", "2-3", "", "ACL"};
const BindingEntry kNinth = {"10.0.0.9", "0011223344FF", "4,40", "", "ARP"};
const BindingEntry kTwentieth = {"10.0.0.20", "001122334420", "15", "", "ARP"};
const BindingEntry kFiftieth = {"10.0.0.50", "001122334450", "40", "", "ARP"};
const std::vector<BindingEntry> kFile = {kFirst, kSecond, kNinth, kTwentieth, kFiftieth};

// The page as far as the rule goes: the list it shows, and the steps that
// change it.
struct ListPage {
  ListOwnership ownership;
  std::vector<BindingEntry> shown;

  // Shown for `to` in another survey: its own list, here empty.
  void ShowFor(const ChosenSwitch& to) {
    shown.clear();
    ownership.Read(to, 0, {});
  }
  // Restore on the switch shown, of `portCount` ports (0: not read yet).
  void Restore(const std::vector<BindingEntry>& rows, int portCount = 52) {
    shown = rows;
    ownership.Restored(0);
    CountRead(portCount);
  }
  // Shown for `to`, whose port count is then read.
  void Carry(const ChosenSwitch& to, int portCount) {
    for (const RejoiningRow& row : ownership.Carried(to, shown))
      shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(row.at), row.entry);
    CountRead(portCount);
  }
  // The switch's count known: the list not checked yet meets it.
  void CountRead(int portCount) {
    if (portCount == 0 || !ownership.PortsUnchecked())
      return;
    const std::vector<std::size_t> held = ownership.PortsChecked(shown, portCount);
    for (auto row = held.rbegin(); row != held.rend(); ++row)
      shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(*row));
  }
  // Add puts its row at the top.
  void Add(const BindingEntry& entry) {
    shown.insert(shown.begin(), entry);
    ownership.Listed(entry.ip);
  }
  void Delete(const std::string& ip) {
    std::erase_if(shown, [&](const BindingEntry& row) { return row.ip == ip; });
  }
  // Next, Apply to Switch having run `applyRuns` times.
  void Next(int applyRuns) { ownership.Saved(applyRuns, shown); }
};

Texts Addresses(const std::vector<BindingEntry>& rows) {
  Texts addresses;
  for (const BindingEntry& row : rows)
    addresses.push_back(row.ip);
  return addresses;
}

// A list restored on the 52-port switch, then `play`: the addresses shown,
// held back, and in the person's list (Backup's) afterwards.
struct HeldCase {
  const char* name;
  std::vector<BindingEntry> file;
  std::function<void(ListPage&)> play;
  Texts shown;
  Texts held;
  Texts persons;
  friend void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }
};

const HeldCase kHeldCases[] = {
    {"HeldBackOnTheNarrowSwitch",
     kFile,
     [](ListPage& page) { page.Carry(kNarrow, 28); },
     {"10.0.0.1", "10.0.0.2", "10.0.0.20"},
     {"10.0.0.9", "10.0.0.50"},
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"}},
    {"BackOnTheSwitchItWasRestoredOn",
     kFile,
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.Carry(kWide, 52);
     },
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"},
     {},
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"}},
    // Each count checks every row: the ten-port switch holds back the rows
    // above 10, the 52-port one gets every row back, in its place.
    {"FiftyTwoTwentyEightTenFiftyTwo",
     kFile,
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.Carry(kTen, 10);
       EXPECT_EQ(Addresses(page.shown), (Texts{"10.0.0.1", "10.0.0.2"}));
       page.Carry(kWide, 52);
     },
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"},
     {},
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"}},
    {"TheFirstRowComesBackFirst",
     {kFiftieth, kFirst, kSecond},
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.Carry(kWide, 52);
     },
     {"10.0.0.50", "10.0.0.1", "10.0.0.2"},
     {},
     {"10.0.0.50", "10.0.0.1", "10.0.0.2"}},
    // A row the person sorted elsewhere takes the row that followed it along.
    {"AfterItsRowWhereverItStands",
     kFile,
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.shown = {kTwentieth, kSecond, kFirst};
       page.Carry(kWide, 52);
     },
     {"10.0.0.20", "10.0.0.50", "10.0.0.2", "10.0.0.9", "10.0.0.1"},
     {},
     {"10.0.0.20", "10.0.0.50", "10.0.0.2", "10.0.0.9", "10.0.0.1"}},
    // The row it followed deleted: after the last row.
    {"AfterTheLastRowWhenItsRowIsGone",
     kFile,
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.Delete("10.0.0.2");
       page.Carry(kWide, 52);
     },
     {"10.0.0.1", "10.0.0.20", "10.0.0.50", "10.0.0.9"},
     {},
     {"10.0.0.1", "10.0.0.20", "10.0.0.50", "10.0.0.9"}},
    {"AddedAtAHeldAddressReplacesIt",
     kFile,
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.Add({"10.0.0.9", "0011223344AA", "5", "", "ARP"});
     },
     {"10.0.0.9", "10.0.0.1", "10.0.0.2", "10.0.0.20"},
     {"10.0.0.50"},
     {"10.0.0.9", "10.0.0.1", "10.0.0.2", "10.0.0.20", "10.0.0.50"}},
    {"DeletedAfterwardsItDoesNotComeBack",
     kFile,
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.Add({"10.0.0.9", "0011223344AA", "5", "", "ARP"});
       page.Delete("10.0.0.9");
       page.Carry(kWide, 52);
     },
     {"10.0.0.1", "10.0.0.2", "10.0.0.20", "10.0.0.50"},
     {},
     {"10.0.0.1", "10.0.0.2", "10.0.0.20", "10.0.0.50"}},
    {"ARestoreReplacesThem",
     kFile,
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.Restore({kSecond}, 28);
       page.Carry(kWide, 52);
     },
     {"10.0.0.2"},
     {},
     {"10.0.0.2"}},
    // Restore on a switch that cannot hold every row of the file holds them
    // back there as a carried list does, for the switches that can.
    {"RestoredOnTheNarrowSwitch",
     kFile,
     [](ListPage& page) {
       page.ShowFor(kNarrow);
       page.Restore(kFile, 28);
     },
     {"10.0.0.1", "10.0.0.2", "10.0.0.20"},
     {"10.0.0.9", "10.0.0.50"},
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"}},
    {"RestoredOnTheNarrowSwitchCarriedToTheWide",
     kFile,
     [](ListPage& page) {
       page.ShowFor(kNarrow);
       page.Restore(kFile, 28);
       page.Carry(kWide, 52);
     },
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"},
     {},
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"}},
    // Restored before the switch's count is read: every row listed until
    // the count checks them.
    {"RestoredBeforeTheCountIsRead",
     kFile,
     [](ListPage& page) {
       page.ShowFor(kNarrow);
       page.Restore(kFile, 0);
       EXPECT_TRUE(page.ownership.PortsUnchecked());
       EXPECT_EQ(page.shown, kFile);
       page.CountRead(28);
     },
     {"10.0.0.1", "10.0.0.2", "10.0.0.20"},
     {"10.0.0.9", "10.0.0.50"},
     {"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.20", "10.0.0.50"}},
    // The file's rows take the place of the rows held back before.
    {"ARestoreHoldsBackTheFilesRowsInstead",
     kFile,
     [](ListPage& page) {
       page.Carry(kNarrow, 28);
       page.Restore({kSecond, kFiftieth}, 28);
     },
     {"10.0.0.2"},
     {"10.0.0.50"},
     {"10.0.0.2", "10.0.0.50"}},
    {"EveryRowHeldBack",
     {kNinth, kFiftieth},
     [](ListPage& page) { page.Carry(kNarrow, 28); },
     {},
     {"10.0.0.9", "10.0.0.50"},
     {"10.0.0.9", "10.0.0.50"}},
};

class HeldRowsRuleTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldRowsRuleTest, HeldBackRowsStayWithThePersonsList) {
  const HeldCase& c = GetParam();
  ListPage page;
  page.ownership.Read(kWide, 0, {});
  page.Restore(c.file);
  c.play(page);
  EXPECT_EQ(Addresses(page.shown), c.shown);
  EXPECT_EQ(Addresses(page.ownership.HeldBack()), c.held);
  EXPECT_EQ(Addresses(page.ownership.PersonsList(page.shown)), c.persons);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldRowsRuleTest, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& param) {
                           return std::string(param.param.name);
                         });

// What a read says it drops, after `play` on a list read from the 52-port
// switch (Apply to Switch ran `applyRuns` times when the read comes, the
// last run not writing the entries at `applyLeft`).
struct DroppedCase {
  const char* name;
  std::function<void(ListPage&)> play;
  ChosenSwitch read;
  int applyRuns;
  Texts applyLeft;
  DroppedRows::Told told;
  ChosenSwitch listsSwitch;
  Texts notWritten;
  friend void PrintTo(const DroppedCase& c, std::ostream* out) { *out << c.name; }
};

const auto kRestore = [](ListPage& page) { page.Restore(kFile); };

const DroppedCase kDroppedCases[] = {
    {"ASwitchsOwnList", [](ListPage&) {}, kWide, 0, {}, DroppedRows::Told::kNothing, kWide, {}},
    {"RestoredReadHere", kRestore, kWide, 0, {}, DroppedRows::Told::kRestoredRows, kWide, {}},
    {"RestoredReadElsewhere",
     kRestore,
     kNarrow,
     0,
     {},
     DroppedRows::Told::kRestoredRows,
     kWide,
     {}},
    {"RestoredAndJoinedReadHere",
     [](ListPage& page) {
       page.Restore(kFile);
       page.ownership.Joined();
     },
     kWide,
     0,
     {},
     DroppedRows::Told::kRestoredRows,
     kWide,
     {}},
    {"SavedNotApplied",
     [](ListPage& page) {
       page.Restore(kFile);
       page.Next(0);
     },
     kWide,
     0,
     {},
     DroppedRows::Told::kRestoredRows,
     kWide,
     {}},
    {"SavedAndApplied",
     [](ListPage& page) {
       page.Restore(kFile);
       page.Next(0);
     },
     kNarrow,
     1,
     {},
     DroppedRows::Told::kNothing,
     kWide,
     {}},
    {"AppliedWithRowsHeldBack",
     [](ListPage& page) {
       page.Restore(kFile);
       page.Carry(kNarrow, 28);
       page.Next(2);
     },
     kWide,
     3,
     {},
     DroppedRows::Told::kNotWritten,
     kNarrow,
     {"10.0.0.9", "10.0.0.50"}},
    {"RestoredAfterAnApply",
     [](ListPage& page) {
       page.Restore(kFile);
       page.Next(0);
       page.ownership.Read(kWide, 1, {});
       page.Restore(kFile);
       page.Next(1);
     },
     kWide,
     1,
     {},
     DroppedRows::Told::kRestoredRows,
     kWide,
     {}},
    // An Apply wrote it to another switch than the one it went to since.
    {"CarriedAfterAnApply",
     [](ListPage& page) {
       page.Restore(kFile);
       page.Next(0);
       page.Carry(kNarrow, 28);
     },
     kNarrow,
     1,
     {},
     DroppedRows::Told::kRestoredRows,
     kNarrow,
     {}},
    // The switch stopped the Apply: the rows it did not write are named,
    // not those it wrote, nor an address the list does not hold.
    {"AppliedWithRowsNotWritten",
     [](ListPage& page) {
       page.Restore(kFile);
       page.Next(0);
     },
     kNarrow,
     1,
     {"10.0.0.77", "10.0.0.50", "10.0.0.2"},
     DroppedRows::Told::kNotWritten,
     kWide,
     {"10.0.0.2", "10.0.0.50"}},
    // Held back and not written, in the order of the person's list.
    {"HeldBackAndNotWritten",
     [](ListPage& page) {
       page.Restore(kFile);
       page.Carry(kNarrow, 28);
       page.Next(2);
     },
     kWide,
     3,
     {"10.0.0.1"},
     DroppedRows::Told::kNotWritten,
     kNarrow,
     {"10.0.0.1", "10.0.0.9", "10.0.0.50"}},
    // What an Apply before the last Next did not write is no concern of
    // the list that Next saved and no Apply got.
    {"NotWrittenBeforeTheLastNext",
     [](ListPage& page) {
       page.Restore(kFile);
       page.Next(1);
     },
     kWide,
     1,
     {"10.0.0.1"},
     DroppedRows::Told::kRestoredRows,
     kWide,
     {}},
};

class DroppedRowsRuleTest : public ::testing::TestWithParam<DroppedCase> {};

TEST_P(DroppedRowsRuleTest, AReadSaysWhatNoApplyGot) {
  const DroppedCase& c = GetParam();
  ListPage page;
  page.ownership.Read(kWide, 0, {});
  c.play(page);
  const DroppedRows dropped = page.ownership.Read(c.read, c.applyRuns, c.applyLeft);
  EXPECT_EQ(dropped.told, c.told);
  EXPECT_EQ(dropped.listsSwitch, c.listsSwitch);
  EXPECT_EQ(Addresses(dropped.notWritten), c.notWritten);
  EXPECT_TRUE(page.ownership.HeldBack().empty()) << "dropped with the list";
  EXPECT_EQ(page.ownership.Read(c.read, c.applyRuns, c.applyLeft).told, DroppedRows::Told::kNothing)
      << "said once";
}

INSTANTIATE_TEST_SUITE_P(Cases, DroppedRowsRuleTest, ::testing::ValuesIn(kDroppedCases),
                         [](const ::testing::TestParamInfo<DroppedCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tessmar
