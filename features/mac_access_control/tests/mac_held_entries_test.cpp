// Each chosen switch gets the MAC database entries listed as it holds them:
// one that lacks an entry gets it whole; one that holds it gets its VLAN
// name alone where the names differ (a name padded with zero bytes is the
// same name), nothing where they match, and never its row status; one whose
// answer tells neither gets nothing of it and fails, and a message box
// after the Apply names it. Each case is checked by the SETs that reached
// each switch and by reading the switches again.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "features/mac_access_control/tests/mac_page_fixture.h"

namespace macauth::testing_page {
namespace {

using framework::testing_page::Concat;
using framework::testing_page::O;
using framework::testing_page::RowOid;

constexpr const char* kModel = "KRT4220";
constexpr const char* kFirst = "10.7.0.1";
constexpr const char* kSecond = "10.7.0.2";
const std::string kStaff = "0.17.34.51.68.85";  // 001122334455
const std::string kAdded = "0.0.0.0.0.170";     // 0000000000AA
constexpr const char* kStaffHex = "7374616666";

MacRow Entry(const std::string& macBytes, const std::string& vlanName, int rowStatus = 1) {
  return {macBytes, vlanName, rowStatus};
}
MacRow StaffEntry(const std::string& vlanName = "staff", int rowStatus = 1) {
  return Entry(Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), vlanName, rowStatus);
}

const Sent kHead = {{RowOid(kPortStateColumn, "1"), "1"}, {kAdminOid, "2"}, {kMethodOid, "1"}};
const Sent kSave = {{kSaveOid, "5"}};

Sent WholeEntry(const std::string& index, const char* nameHex) {
  return {{RowOid(kVlanColumn, index), nameHex}, {RowOid(kRowStatusColumn, index), "4"}};
}

class MacHeldEntriesTest : public MacPageTest {
 protected:
  platform::snmp::MemorySwitch& AddHolding(const std::string& ip, std::vector<MacRow> macs,
                                           bool strict = true) {
    auto& target = AddSwitch(ip, LocalDatabase(std::move(macs)));
    if (strict)
      target.RefuseRecreation(O(kRowStatusColumn));
    return target;
  }

  // Every column of the rows at `indexes` on the switch at `ip` ("-" where
  // it holds nothing), as a SET log writes values.
  std::vector<std::string> EntryCells(const std::string& ip,
                                      const std::vector<std::string>& indexes) const {
    return framework::testing_page::RowCells(*agent_->Find(ip),
                                             {kMacColumn, kVlanColumn, kRowStatusColumn}, indexes);
  }
};

// What the second switch holds of the staff entry, which the first switch,
// the switch read, holds in VLAN staff.
struct HeldCase {
  const char* name;
  std::optional<MacRow> held;  // none: the second switch lacks it
  bool strict;
  Sent sent;                           // what the second switch gets of it
  std::vector<std::string> heldAfter;  // its staff entry read again: MAC, name, status
  bool nameAsNumber = false;           // its staff entry's name answered as an INTEGER
  // Shown after the Apply; the second switch fails where one is.
  std::vector<std::string> messages = {};

  friend void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<std::string> Cells(const std::string& nameHex, const std::string& status) {
  return {"001122334455", nameHex, status};
}

const HeldCase kHeldCases[] = {
    // Two switches configured alike (before: the second refused the entry
    // and failed, unsaved).
    {"HeldAlikeByAStrictSwitch", StaffEntry(), true, {}, Cells(kStaffHex, "1")},
    {"TheSameNamePadded",
     StaffEntry(std::string("staff\0\0\0", 8)),
     true,
     {},
     Cells("7374616666000000", "1")},
    // Before: made active and its name overwritten by createAndGo.
    {"NotInServiceInAnotherVlanOnALenientSwitch",
     StaffEntry("guests", 2),
     false,
     {{RowOid(kVlanColumn, kStaff), kStaffHex}},
     Cells(kStaffHex, "2")},
    {"Lacking", std::nullopt, true, WholeEntry(kStaff, kStaffHex), Cells(kStaffHex, "1")},
    // A name answered as a number: the page cannot tell what it would
    // change, and says so (before: the switch failed without a word).
    {"ANameOfAnotherKind",
     StaffEntry(),
     true,
     {},
     Cells("7", "1"),
     true,
     {"These MAC database entries were not written, so their switches were not saved:\n"
      "\n"
      "Switch 10.7.0.2:\n"
      "- The entry of MAC 001122334455: the switch's answer did not say what it holds of this "
      "entry."}},
};

class MacHeldCases : public MacHeldEntriesTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(MacHeldCases, EachSwitchGetsAnEntryAsItHoldsIt) {
  const HeldCase& c = GetParam();
  const auto& first = AddHolding(kFirst, {StaffEntry()});
  std::vector<MacRow> held;
  if (c.held)
    held.push_back(*c.held);
  auto& second = AddHolding(kSecond, held, c.strict);
  if (c.nameAsNumber)
    second.Put(O(RowOid(kVlanColumn, kStaff)), framework::testing_page::Integer(7));
  const bool succeeds = c.messages.empty();
  Run({Record(kFirst, kModel), Record(kSecond, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 1, 1));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run),
                  (std::vector<std::string>{"Succeed", succeeds ? "Succeed" : "Fail"}));
      });
  EXPECT_EQ(Sets(first), Concat({kHead, kSave})) << "the switch read keeps its entry";
  EXPECT_EQ(Sets(second), Concat({kHead, c.sent, succeeds ? kSave : Sent{}}));
  EXPECT_EQ(EntryCells(kFirst, {kStaff}), Cells(kStaffHex, "1"));
  EXPECT_EQ(EntryCells(kSecond, {kStaff}), c.heldAfter) << "read again";
  EXPECT_EQ(ui_.MessageTexts(), c.messages);
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, MacHeldCases, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& param) {
                           return std::string(param.param.name);
                         });

// An entry the person adds that the second switch holds already in another
// VLAN, and Apply pressed twice: the first switch makes it once, the second
// takes the name alone, and the second Apply sends no entry at all (before:
// the second switch refused it both times, the first the second time).
TEST_F(MacHeldEntriesTest, AnEntryAddedIsMadeOnlyWhereItIsLackingAndOnlyOnce) {
  const auto& first = AddHolding(kFirst, {});
  const auto& second = AddHolding(kSecond, {Entry(Bytes({0, 0, 0, 0, 0, 0xAA}), "guests")});
  Run({Record(kFirst, kModel), Record(kSecond, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 1, 0));
        ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
        ASSERT_TRUE(run.TypeText(kMacEditId, "0000000000aa"));
        ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
        for (int apply = 0; apply < 2; ++apply) {
          ASSERT_TRUE(run.ClickButton(kApply));
          EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"})) << apply;
        }
      });
  const Sent again = Concat({kHead, kSave});
  EXPECT_EQ(Sets(first), Concat({kHead, WholeEntry(kAdded, kStaffHex), kSave, again}));
  EXPECT_EQ(Sets(second),
            Concat({kHead, {{RowOid(kVlanColumn, kAdded), kStaffHex}}, kSave, again}));
  for (const char* ip : {kFirst, kSecond}) {
    EXPECT_EQ(EntryCells(ip, {kAdded}), (std::vector<std::string>{"0000000000AA", kStaffHex, "1"}))
        << "read again: " << ip;
  }
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace macauth::testing_page
