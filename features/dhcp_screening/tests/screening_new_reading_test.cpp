// A new reading keeps nothing of the one before (a click on the other
// switch in the status list, on the same one again, or Back and Next):
// - a filter entry deleted during the earlier reading is no longer pending:
//   the list read shows it as present, and Apply neither destroys it on the
//   switch shown nor anywhere else. Before, a click in the status list kept
//   the deletion: Apply destroyed the entry on the switch shown and made it
//   again on the other one, "Succeed";
// - both editors are put back (the first port state; server IP, client MAC
//   and ports emptied): Update with no edit leaves port 1, disabled on both
//   switches, as read, and Add is refused. Before, a click in the status
//   list left row 3's state (Enabled) and the clicked entry in the editors
//   while From and To stood on port 1: Update, Add and Apply enabled port 1
//   and made the entry on both switches, "Succeed".
// Each case is checked by each switch's SET log and by reading both again.
#include <string>
#include <vector>

#include "features/dhcp_screening/tests/screening_page_fixture.h"

namespace wentar::testing_page {
namespace {

using namespace framework::testing_page;

constexpr const char* kModel = "KRT4220";  // the globals are shown, not written
constexpr const char* kFirstIp = "10.3.0.1";
// Two entries: 1-3,5 and 7,20-22.
const std::string kIndex1 = "10.90.90.1.0.160.201.1.2.3";
const std::string kIndex2 = "192.168.1.254.0.17.34.51.68.255";
FilterEntry Entry1() {
  return Filter("10.90.90.1", "00A0C9010203", "E8000000");
}
FilterEntry Entry2() {
  return Filter("192.168.1.254", "0011223344FF", "02001C00");
}

// The port states of `states` as read.
Sent PortWrites(const std::vector<int>& states) {
  Sent sent;
  for (std::size_t i = 0; i < states.size(); ++i)
    sent.emplace_back(RowOid(kPortStateColumn, std::to_string(i + 1)), std::to_string(states[i]));
  return sent;
}

// An entry made on a switch that was not read.
Sent WholeEntry(const std::string& index, const std::string& portMap) {
  return {{RowOid(kPortMapColumn, index), portMap}, {RowOid(kRowStatusColumn, index), "4"}};
}

const Sent kSave = {{kSaveOid, "5"}};

// The row editors: port 3 of the first switch enabled, port 2 of the
// second; the first switch's entry clicked.
const std::vector<int> kFirstPorts = PortStates(3, {3});
const std::vector<int> kSecondPorts = PortStates(3, {2});

class ScreeningNewReadingTest : public ScreeningPageTest {
 protected:
  EditedPage Edited() {
    return {
        .record = Record(kFirstIp, kModel),
        .fill =
            [this](platform::snmp::MemorySwitch& target) {
              FillSwitch(target, kModel, {.portStates = kFirstPorts, .filters = {Entry1()}});
            },
        .fillOther =
            [this](platform::snmp::MemorySwitch& target) {
              FillSwitch(target, kModel, {.portStates = kSecondPorts});
            },
        .edit =
            [](ModalDriver& run) {
              ASSERT_TRUE(run.ClickListCell(kPortList, 2, 1));
              ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 0));
            },
        .afterRead =
            [](ModalDriver& run) {
              ASSERT_TRUE(run.ClickButton(kUpdate));
              ASSERT_TRUE(run.ClickButton(kAdd));
            },
        .editors =
            [](const ModalDriver& run) {
              return std::vector<std::string>{run.Text(kState), run.Text(kServerIp), run.Text(kMac),
                                              run.Text(kPorts)};
            },
        .untouched = {"Disabled", "", "", ""},
    };
  }
};

const Sent kFirstAsRead = Concat({PortWrites(kFirstPorts), kSave});
const Sent kSecondAsRead = Concat({PortWrites(kSecondPorts), kSave});

const NewReadingRow kNewReadings[] = {
    {NewReading::kOtherSwitchClicked, {kInvalidIpMessage}, kSecondAsRead, kSecondAsRead},
    {NewReading::kSameSwitchClicked,
     {kInvalidIpMessage},
     kFirstAsRead,
     Concat({PortWrites(kFirstPorts), WholeEntry(kIndex1, "E8000000"), kSave})},
    {NewReading::kBackAndNext,
     {kInvalidIpMessage},
     kFirstAsRead,
     Concat({PortWrites(kFirstPorts), WholeEntry(kIndex1, "E8000000"), kSave})},
};

FEATURE_PAGE_NEW_READING_CASES(ScreeningNewReading, ScreeningNewReadingTest, Edited(),
                               kNewReadings);

// The pending deletion: two switches holding both entries as switches keep
// rows; the person deletes the first entry of the first switch's reading,
// then begins a new reading. The same switch read again is chosen alone.

class ScreeningPendingDeletionTest : public ScreeningPageTest,
                                     public ::testing::WithParamInterface<NewReading> {
 protected:
  // The values the switch at `ip` holds in every column of both entries.
  std::vector<std::string> EntryCells(const std::string& ip) const {
    return RowCells(*agent_->Find(ip),
                    {kServerIpColumn, kMacColumn, kPortMapColumn, kRowStatusColumn},
                    {kIndex1, kIndex2});
  }
};

TEST_P(ScreeningPendingDeletionTest, ADeletionGoesWithTheReadingItWasMadeIn) {
  const bool otherSwitch = GetParam() == NewReading::kOtherSwitchClicked;
  std::vector<framework::CDeviceRecord> chosen = {Record(kFirstIp, kModel)};
  if (otherSwitch)
    chosen.push_back(ClickedRecord(chosen.front()));
  for (const framework::CDeviceRecord& record : chosen)
    AddSwitch(record.m_strIP, kModel,
              {.portStates = PortStates(2), .filters = {Entry1(), Entry2()}, .filterRows = true});
  const std::vector<std::string> held = EntryCells(kFirstIp);
  const Rows listed = {{"10.90.90.1", "00A0C9010203", "1-3,5"},
                       {"192.168.1.254", "0011223344FF", "7,20-22"}};

  Run(chosen, [&](ModalDriver& run, CTrafficApply& page) {
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 0));
    ASSERT_TRUE(run.ClickButton(kDelete));
    ASSERT_EQ(run.ListRows(kPendingList).size(), 1u);
    BeginNewReading(run, GetParam(), chosen);
    ASSERT_TRUE(WaitForRead(run, page, 2, 2));
    EXPECT_EQ(run.ListRows(kFilterList), listed);
    EXPECT_TRUE(run.ListRows(kPendingList).empty()) << "nothing of the earlier reading is pending";
    ASSERT_TRUE(run.ClickButton(kApply));
    EXPECT_EQ(StatusColumn(run), std::vector<std::string>(chosen.size(), "Succeed"));
  });
  // Both switches hold the entries listed as listed: each gets its port
  // states and the save, nothing of its entries.
  const Sent asRead = Concat({PortWrites(PortStates(2)), kSave});
  for (const framework::CDeviceRecord& record : chosen)
    EXPECT_EQ(Sets(*agent_->Find(record.m_strIP)), asRead) << record.m_strIP;
  for (const framework::CDeviceRecord& record : chosen)
    EXPECT_EQ(EntryCells(record.m_strIP), held) << "read again, " << record.m_strIP;
  EXPECT_TRUE(ui_.MessageTexts().empty());
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreeningPendingDeletionTest,
                         ::testing::Values(NewReading::kOtherSwitchClicked,
                                           NewReading::kSameSwitchClicked,
                                           NewReading::kBackAndNext),
                         [](const ::testing::TestParamInfo<NewReading>& param) {
                           std::string name = NameOf(param.param);
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace wentar::testing_page
