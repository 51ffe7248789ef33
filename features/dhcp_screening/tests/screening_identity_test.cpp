// A filter entry is the switch's row under the index it was read under:
// a row whose server IP or MAC disagree with its index is neither listed
// nor written, and an entry the person neither added nor changed is not
// sent back to the switch it was read from (a switch keeping the row-status
// rules refuses createAndGo of a row it holds), while another chosen switch
// that lacks it gets it whole (screening_held_entries_test.cpp: one that
// holds it). Each case is checked by the SETs that reached each switch and
// by reading the switch again.
#include <string>
#include <vector>

#include "features/dhcp_screening/tests/screening_page_fixture.h"
#include "framework/feature_page/testing/hostile_switch.h"

namespace wentar::testing_page {
namespace {

using framework::testing_page::Concat;
using framework::testing_page::kTableCutShortText;
using framework::testing_page::O;
using framework::testing_page::RowOid;

constexpr const char* kModel = "KRT4220";  // the globals are shown, not written
constexpr const char* kFirst = "10.4.0.1";
constexpr const char* kSecond = "10.4.0.2";
// Two entries as the switches hold them: 1-3,5 and 7,20-22.
const std::string kIndex1 = "10.90.90.1.0.160.201.1.2.3";
const std::string kIndex2 = "192.168.1.254.0.17.34.51.68.255";

FilterEntry Entry1() {
  return Filter("10.90.90.1", "00A0C9010203", "E8000000");
}
FilterEntry Entry2() {
  return Filter("192.168.1.254", "0011223344FF", "02001C00");
}

Sent PortWrites(int ports) {
  Sent sent;
  for (int port = 1; port <= ports; ++port)
    sent.emplace_back(RowOid(kPortStateColumn, std::to_string(port)), "2");
  return sent;
}

Sent WholeEntry(const std::string& index, const std::string& portMap) {
  return {{RowOid(kPortMapColumn, index), portMap}, {RowOid(kRowStatusColumn, index), "4"}};
}

const Sent kSave = {{kSaveOid, "5"}};

class ScreeningIdentityTest : public ScreeningPageTest {
 protected:
  // The values the switch at `ip` holds in every column of the rows at
  // `indexes` ("-" where it holds nothing), as a SET log would write them.
  std::vector<std::string> EntryCells(const std::string& ip,
                                      const std::vector<std::string>& indexes) const {
    return framework::testing_page::RowCells(
        *agent_->Find(ip), {kServerIpColumn, kMacColumn, kPortMapColumn, kRowStatusColumn},
        indexes);
  }

  // The filter rows the page shows of the switch at `ip`, read again.
  Rows FiltersReadAgain(const std::string& ip, std::size_t ports, std::size_t filters) {
    Rows rows;
    Run({Record(ip, kModel)}, [&](ModalDriver& run, CTrafficApply& page) {
      ASSERT_TRUE(WaitForRead(run, page, ports, filters));
      rows = run.ListRows(kFilterList);
    });
    return rows;
  }
};

// Rows whose server IP or MAC column names another entry than their index
// does, among good rows: before, each was listed with its columns and made
// anew under them on every switch, the switch it came from included.
TEST_F(ScreeningIdentityTest, AnEntryWhoseKeyColumnsDisagreeWithItsIndexIsLeftOutAndLeftAlone) {
  const std::string otherIp = "10.90.90.1.0.17.34.51.68.85";  // server IP column 10.90.90.9
  const std::string otherMac = "10.90.90.2.0.160.201.1.2.3";  // MAC column ...0209
  const std::string longMac = "10.90.90.3.0.160.201.1.2.3";   // MAC column of 8 bytes
  const std::vector<std::string> all = {kIndex1, otherIp, otherMac, longMac, kIndex2};
  AddSwitch(
      kFirst, kModel,
      {.portStates = PortStates(2),
       .filters = {Entry1(),
                   {otherIp, "ipaddress 10.90.90.9", "octets 001122334455", "octets 80000000"},
                   {otherMac, "ipaddress 10.90.90.2", "octets 00A0C9010209", "octets 40000000"},
                   {longMac, "ipaddress 10.90.90.3", "octets 00A0C90102030405", "octets 20000000"},
                   Entry2()},
       .filterRows = true});
  const auto& second =
      AddSwitch(kSecond, kModel, {.portStates = PortStates(2), .filterRows = true});
  const std::vector<std::string> held = EntryCells(kFirst, all);

  Run({Record(kFirst, kModel), Record(kSecond, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 2, 2));
        EXPECT_EQ(run.ListRows(kFilterList), (Rows{{"10.90.90.1", "00A0C9010203", "1-3,5"},
                                                   {"192.168.1.254", "0011223344FF", "7,20-22"}}));
        EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{kTableCutShortText}))
            << "the list is not the switch's whole table";
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
      });
  EXPECT_EQ(Sets(*agent_->Find(kFirst)), Concat({PortWrites(2), kSave}))
      << "nothing of the filter table goes back to the switch it was read from";
  EXPECT_EQ(Sets(second), Concat({PortWrites(2), WholeEntry(kIndex1, "E8000000"),
                                  WholeEntry(kIndex2, "02001C00"), kSave}))
      << "the other switch gets the entries listed, and none of the others";
  EXPECT_EQ(EntryCells(kFirst, all), held) << "read again, every row is as it was";
  EXPECT_EQ(EntryCells(kSecond, {otherIp, otherMac, longMac, "10.90.90.9.0.17.34.51.68.85"}),
            std::vector<std::string>(16, "-"));
  ExpectNoUiErrors();
}

// A switch that keeps the row-status rules refuses createAndGo of a row it
// holds: before, every Apply failed on it once it held a filter entry (its
// port states written, unsaved). Now it keeps its entries as they are (one
// held notInService stays so), takes a changed entry's port map alone, and
// an entry deleted and added again with the same key, its deletion taken
// back, takes its new port map alone too.
TEST_F(ScreeningIdentityTest, AStrictSwitchKeepsItsEntriesAndTakesOnlyWhatThePersonChanged) {
  FilterEntry held = Entry2();
  held.rowStatus = 2;  // notInService
  auto& target =
      AddSwitch(kFirst, kModel,
                {.portStates = PortStates(2), .filters = {Entry1(), held}, .filterRows = true});
  target.RefuseRecreation(O(kRowStatusColumn));
  Run({Record(kFirst, kModel)}, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    // The first entry's ports given again as they are: no change.
    ASSERT_TRUE(AddFilter(run, "10.90.90.1", "00A0C9010203", "1-3,5"));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"})) << "nothing changed";

    // The second entry gets port 9 instead.
    ASSERT_TRUE(AddFilter(run, "192.168.1.254", "0011223344ff", "9"));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"})) << "one entry changed";

    // The first entry deleted, then added again with ports 4-6.
    ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 0));
    ASSERT_TRUE(run.ClickButton(kDelete));
    ASSERT_TRUE(AddFilter(run, "10.90.90.1", "00A0C9010203", "4-6"));
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed"})) << "deleted, added again";
  });
  EXPECT_EQ(Sets(target), Concat({PortWrites(2),
                                  kSave,
                                  PortWrites(2),
                                  {{RowOid(kPortMapColumn, kIndex2), "00800000"}},
                                  kSave,
                                  PortWrites(2),
                                  {{RowOid(kPortMapColumn, kIndex2), "00800000"}},
                                  {{RowOid(kPortMapColumn, kIndex1), "1C000000"}},
                                  kSave}));
  EXPECT_EQ(EntryCells(kFirst, {kIndex1, kIndex2}),
            (std::vector<std::string>{"0A5A5A01", "00A0C9010203", "1C000000", "1", "C0A801FE",
                                      "0011223344FF", "00800000", "2"}))
      << "the entry held notInService stays so";
  EXPECT_EQ(FiltersReadAgain(kFirst, 2, 2),
            (Rows{{"10.90.90.1", "00A0C9010203", "4-6"}, {"192.168.1.254", "0011223344FF", "9"}}));
  ExpectNoUiErrors();
}

// Someone else changes one entry and deletes another on the switch read,
// after the read: the person changes nothing of them, so that switch keeps
// them as it now holds them (before: the one reverted, the other made
// again); the other switch gets both as the page read them.
TEST_F(ScreeningIdentityTest, EntriesChangedOnTheSwitchReadAfterTheReadAreNotRevertedThere) {
  auto& first =
      AddSwitch(kFirst, kModel,
                {.portStates = PortStates(1), .filters = {Entry1(), Entry2()}, .filterRows = true});
  const auto& second =
      AddSwitch(kSecond, kModel, {.portStates = PortStates(1), .filterRows = true});
  const platform::snmp::Request elsewhere{
      .type = platform::snmp::PduType::kSet,
      .community = "private",
      .bindings = {{O(RowOid(kPortMapColumn, kIndex1)),
                    framework::testing_page::Octets(Bytes({0, 0x80, 0, 0}))},
                   {O(RowOid(kRowStatusColumn, kIndex2)), framework::testing_page::Integer(6)}}};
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
            Concat({PortWrites(1), kSave}));
  EXPECT_EQ(Sets(second), Concat({PortWrites(1), WholeEntry(kIndex1, "E8000000"),
                                  WholeEntry(kIndex2, "02001C00"), kSave}));
  EXPECT_EQ(FiltersReadAgain(kFirst, 1, 1), (Rows{{"10.90.90.1", "00A0C9010203", "9"}}))
      << "the change made elsewhere stands, the entry deleted elsewhere stays deleted";
  EXPECT_EQ(FiltersReadAgain(kSecond, 1, 2), (Rows{{"10.90.90.1", "00A0C9010203", "1-3,5"},
                                                   {"192.168.1.254", "0011223344FF", "7,20-22"}}));
  ExpectNoUiErrors();
}

// A click on the second switch makes it the switch read: its entries are
// not sent back to it, and the first switch, now another switch, which
// lacks them, gets them whole.
TEST_F(ScreeningIdentityTest, TheSwitchReadIsTheSwitchLastClicked) {
  const auto& first = AddSwitch(
      kFirst, kModel, {.portStates = PortStates(1), .filters = {Entry1()}, .filterRows = true});
  auto& second = AddSwitch(
      kSecond, kModel, {.portStates = PortStates(1), .filters = {Entry2()}, .filterRows = true});
  second.RefuseRecreation(O(kRowStatusColumn));
  Run({Record(kFirst, kModel), Record(kSecond, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 1, 1));
        ASSERT_TRUE(run.ClickListCell(kStatusList, 1, 0));
        ASSERT_TRUE(WaitForRead(run, page, 1, 1));
        EXPECT_EQ(run.ListRows(kFilterList), (Rows{{"192.168.1.254", "0011223344FF", "7,20-22"}}));
        ASSERT_TRUE(run.ClickButton(kApply));
        EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
      });
  EXPECT_EQ(Sets(first), Concat({PortWrites(1), WholeEntry(kIndex2, "02001C00"), kSave}));
  EXPECT_EQ(Sets(second), Concat({PortWrites(1), kSave}));
  EXPECT_EQ(FiltersReadAgain(kFirst, 1, 2), (Rows{{"10.90.90.1", "00A0C9010203", "1-3,5"},
                                                  {"192.168.1.254", "0011223344FF", "7,20-22"}}));
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace wentar::testing_page
