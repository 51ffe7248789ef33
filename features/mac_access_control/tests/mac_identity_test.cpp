// A MAC database entry is the switch's row under the index it was read
// under: a row whose MAC disagrees with its index is neither listed nor
// written, and an entry the person neither added nor changed is not sent
// back to the switch it was read from (a switch keeping the row-status
// rules refuses createAndGo of a row it holds), while another chosen switch
// that lacks it gets it whole (mac_held_entries_test.cpp: one that holds
// it). Each case is checked by the SETs that reached each switch and by
// reading the switch again.
#include <string>
#include <vector>

#include "features/mac_access_control/tests/mac_page_fixture.h"

namespace macauth::testing_page {
namespace {

using framework::testing_page::Concat;
using framework::testing_page::kTableCutShortText;
using framework::testing_page::O;
using framework::testing_page::RowOid;

constexpr const char* kModel = "KRT4220";
constexpr const char* kFirst = "10.5.0.1";
constexpr const char* kSecond = "10.5.0.2";
// Entries of 001122334455 in "staff" and 00A0C9010203 in "guests".
const std::string kStaff = "0.17.34.51.68.85";
const std::string kGuests = "0.160.201.1.2.3";
constexpr const char* kStaffHex = "7374616666";
constexpr const char* kGuestsHex = "677565737473";

MacRow StaffEntry() {
  return {Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), "staff"};
}
MacRow GuestsEntry() {
  return {Bytes({0x00, 0xA0, 0xC9, 0x01, 0x02, 0x03}), "guests"};
}

const Sent kHead = {{RowOid(kPortStateColumn, "1"), "1"}, {kAdminOid, "2"}, {kMethodOid, "1"}};
const Sent kSave = {{kSaveOid, "5"}};

Sent WholeEntry(const std::string& index, const char* nameHex) {
  return {{RowOid(kVlanColumn, index), nameHex}, {RowOid(kRowStatusColumn, index), "4"}};
}

class MacIdentityTest : public MacPageTest {
 protected:
  // The values the switch at `ip` holds in every column of the rows at
  // `indexes` ("-" where it holds nothing), as a SET log would write them.
  std::vector<std::string> EntryCells(const std::string& ip,
                                      const std::vector<std::string>& indexes) const {
    return framework::testing_page::RowCells(*agent_->Find(ip),
                                             {kMacColumn, kVlanColumn, kRowStatusColumn}, indexes);
  }

  // The MAC rows the page shows of the switch at `ip`, read again.
  Rows EntriesReadAgain(const std::string& ip, std::size_t macs) {
    Rows rows;
    Run({Record(ip, kModel)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, 1, macs));
      rows = run.ListRows(kMacListId);
    });
    return rows;
  }
};

// Rows whose MAC column names another entry than their index does, among
// good rows: before, each was listed with its column and made anew under it
// on every switch, the switch it came from included.
TEST_F(MacIdentityTest, AnEntryWhoseMacDisagreesWithItsIndexIsLeftOutAndLeftAlone) {
  const std::string other = "0.0.0.0.0.1";  // MAC column 000000000009
  const std::string shortMac = "0.0.0.0.0.2";
  const std::string longMac = "0.0.0.0.0.3";
  const std::vector<std::string> all = {other, shortMac, longMac, kStaff, kGuests};
  AddSwitch(kFirst, LocalDatabase({{Bytes({0, 0, 0, 0, 0, 9}), "staff", 1, other},
                                   {Bytes({0, 0}), "staff", 1, shortMac},
                                   {Bytes({0, 0, 0, 0, 0, 3, 0}), "staff", 1, longMac},
                                   StaffEntry(),
                                   GuestsEntry()}));
  const auto& second = AddSwitch(kSecond, LocalDatabase({}));
  const std::vector<std::string> held = EntryCells(kFirst, all);

  Run({Record(kFirst, kModel), Record(kSecond, kModel)}, [&](ModalDriver& run,
                                                             CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 1, 2));
    EXPECT_EQ(run.ListRows(kMacListId),
              (Rows{{"001122334455", "staff", "Create"}, {"00A0C9010203", "guests", "Create"}}));
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kTableCutShortText}))
        << "the list is not the switch's whole table";
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
  });
  EXPECT_EQ(Sets(*agent_->Find(kFirst)), Concat({kHead, kSave}))
      << "nothing of the database goes back to the switch it was read from";
  EXPECT_EQ(Sets(second),
            Concat({kHead, WholeEntry(kStaff, kStaffHex), WholeEntry(kGuests, kGuestsHex), kSave}))
      << "the other switch gets the entries listed, and none of the others";
  EXPECT_EQ(EntryCells(kFirst, all), held) << "read again, every row is as it was";
  EXPECT_EQ(EntryCells(kSecond, {other, shortMac, longMac, "0.0.0.0.0.9"}),
            std::vector<std::string>(12, "-"));
  ExpectNoUiErrors();
}

// A switch that keeps the row-status rules refuses createAndGo of a row it
// holds: before, every Apply with the local method failed on it once it held
// an entry. Now it keeps its entries as they are (one held notInService
// stays so), takes a changed entry's VLAN name alone, and an entry deleted
// goes by the index it was read under.
TEST_F(MacIdentityTest, AStrictSwitchKeepsItsEntriesAndTakesOnlyWhatThePersonChanged) {
  MacRow held = GuestsEntry();
  held.rowStatus = 2;  // notInService
  auto& target = AddSwitch(kFirst, LocalDatabase({StaffEntry(), held}));
  target.RefuseRecreation(O(kRowStatusColumn));
  Run({Record(kFirst, kModel)}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 1, 2));
    // The staff entry given its own name and action again: no change.
    ASSERT_TRUE(run.ClickListCell(kMacListId, 0, 0));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"})) << "nothing changed";

    // The guests entry moves to VLAN staff.
    ASSERT_TRUE(run.ClickListCell(kMacListId, 1, 0));
    ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"})) << "one entry changed";

    // The staff entry deleted.
    ASSERT_TRUE(run.ClickListCell(kMacListId, 0, 0));
    ASSERT_TRUE(run.PickCombo(kRowActionComboId, "Delete"));
    ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"})) << "one entry deleted";
  });
  const Sent moved = {{RowOid(kVlanColumn, kGuests), kStaffHex}};
  EXPECT_EQ(Sets(target), Concat({kHead,
                                  kSave,
                                  kHead,
                                  moved,
                                  kSave,
                                  kHead,
                                  {{RowOid(kRowStatusColumn, kStaff), "6"}},
                                  moved,
                                  kSave}));
  EXPECT_EQ(EntryCells(kFirst, {kStaff, kGuests}),
            (std::vector<std::string>{"-", "-", "-", "00A0C9010203", kStaffHex, "2"}))
      << "the entry held notInService stays so";
  EXPECT_EQ(EntriesReadAgain(kFirst, 1), (Rows{{"00A0C9010203", "staff", "Create"}}));
  ExpectNoUiErrors();
}

// Someone else moves one entry to another VLAN and deletes another on the
// switch read, after the read: the person changes nothing of them, so that
// switch keeps them as it now holds them (before: the one reverted, the
// other made again); the other switch gets both as the page read them.
TEST_F(MacIdentityTest, EntriesChangedOnTheSwitchReadAfterTheReadAreNotRevertedThere) {
  auto& first = AddSwitch(kFirst, LocalDatabase({StaffEntry(), GuestsEntry()}));
  const auto& second = AddSwitch(kSecond, LocalDatabase({}));
  const platform::snmp::Request elsewhere{
      .type = platform::snmp::PduType::kSet,
      .community = "private",
      .bindings = {{O(RowOid(kVlanColumn, kStaff)), framework::testing_page::Octets("guests")},
                   {O(RowOid(kRowStatusColumn, kGuests)), framework::testing_page::Integer(6)}}};
  std::size_t setsBefore = 0;
  Run({Record(kFirst, kModel), Record(kSecond, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 1, 2));
        ASSERT_TRUE(first.Answer(elsewhere).has_value());
        setsBefore = Sets(first).size();
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
      });
  const Sent received = Sets(first);
  EXPECT_EQ(Sent(received.begin() + static_cast<std::ptrdiff_t>(setsBefore), received.end()),
            Concat({kHead, kSave}));
  EXPECT_EQ(Sets(second),
            Concat({kHead, WholeEntry(kStaff, kStaffHex), WholeEntry(kGuests, kGuestsHex), kSave}));
  EXPECT_EQ(EntriesReadAgain(kFirst, 1), (Rows{{"001122334455", "guests", "Create"}}))
      << "the change made elsewhere stands, the entry deleted elsewhere stays deleted";
  EXPECT_EQ(EntriesReadAgain(kSecond, 2),
            (Rows{{"001122334455", "staff", "Create"}, {"00A0C9010203", "guests", "Create"}}));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace macauth::testing_page
