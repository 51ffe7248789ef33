// A filter entry the person added and deleted before any Apply carried it
// concerns no switch: it leaves the list, and no switch is asked to destroy
// it, so a switch's own entry under that index stays as it is. Added again,
// it is an entry added as any other. Once an Apply has carried it, a
// deletion goes to every switch that took it (screening_carried_rows_test:
// only to those). Checked by the SETs that reached each switch and by
// reading the switches again.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "features/dhcp_screening/tests/screening_page_fixture.h"

namespace wentar::testing_page {
namespace {

using framework::testing_page::Concat;
using framework::testing_page::RowOid;

constexpr const char* kModel = "KRT4220";
constexpr const char* kFirst = "10.8.0.1";
constexpr const char* kSecond = "10.8.0.2";
// F3: server 10.0.0.7, client AABBCCDDEEFF. The second switch holds its own,
// notInService on port 32; both hold entry 1 alike, which the page lists.
const std::string kIndex3 = "10.0.0.7.170.187.204.221.238.255";
const std::vector<std::string> kOwnF3 = {"0A000007", "AABBCCDDEEFF", "00000001", "2"};
const std::vector<std::string> kNoF3(4, "-");

const Sent kPortWrites = {{RowOid(kPortStateColumn, "1"), "2"}};
const Sent kSave = {{kSaveOid, "5"}};
const Sent kApplied = Concat({kPortWrites, kSave});
const Sent kWholeF3 = {{RowOid(kPortMapColumn, kIndex3), "C0000000"},
                       {RowOid(kRowStatusColumn, kIndex3), "4"}};
const Sent kF3Ports = {{RowOid(kPortMapColumn, kIndex3), "C0000000"}};
const Sent kDestroyF3 = {{RowOid(kRowStatusColumn, kIndex3), "6"}};

using Script = std::function<void(ModalDriver&)>;

struct AddedCase {
  const char* name;
  std::vector<const char*> steps;  // "add", "delete" (F3 clicked first), "apply"
  Sent firstSent;
  Sent secondSent;
  std::vector<std::string> firstF3;   // read again: IP, MAC, map, status
  std::vector<std::string> secondF3;  // the same
  int pending;                        // rows left in the pending deletions

  friend void PrintTo(const AddedCase& c, std::ostream* out) { *out << c.name; }
};

const AddedCase kAddedCases[] = {
    // Before: both switches got F3's destroy, and the second lost its own.
    {"AddedAndDeleted", {"add", "delete", "apply"}, kApplied, kApplied, kNoF3, kOwnF3, 0},
    // Before: both got its destroy, then the entry whole; the second's own
    // F3 came back active.
    {"AddedDeletedAndAddedAgain",
     {"add", "delete", "add", "apply"},
     Concat({kPortWrites, kWholeF3, kSave}),
     Concat({kPortWrites, kF3Ports, kSave}),
     {"0A000007", "AABBCCDDEEFF", "C0000000", "1"},
     {"0A000007", "AABBCCDDEEFF", "C0000000", "2"},
     0},
    // An Apply carried it to both (the second held its own with other
    // ports, which the page wrote over): its deletion goes to both.
    {"AddedAppliedAndDeleted",
     {"add", "apply", "delete", "apply"},
     Concat({kPortWrites, kWholeF3, kSave, kPortWrites, kDestroyF3, kSave}),
     Concat({kPortWrites, kF3Ports, kSave, kPortWrites, kDestroyF3, kSave}),
     kNoF3,
     kNoF3,
     1},
};

class ScreeningAddedEntries : public ScreeningPageTest,
                              public ::testing::WithParamInterface<AddedCase> {};

TEST_P(ScreeningAddedEntries, TouchNoSwitchUntilAnApplyCarriesThem) {
  const AddedCase& c = GetParam();
  const FilterEntry entry1 = Filter("10.90.90.1", "00A0C9010203", "E8000000");
  FilterEntry ownF3 = Filter("10.0.0.7", "AABBCCDDEEFF", "00000001");
  ownF3.rowStatus = 2;
  const auto& first = AddSwitch(
      kFirst, kModel, {.portStates = PortStates(1), .filters = {entry1}, .filterRows = true});
  const auto& second =
      AddSwitch(kSecond, kModel,
                {.portStates = PortStates(1), .filters = {entry1, ownF3}, .filterRows = true});
  Run({Record(kFirst, kModel), Record(kSecond, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 1, 1));
        for (const std::string step : c.steps) {
          SCOPED_TRACE(step);
          if (step == "add") {
            ASSERT_TRUE(AddFilter(run, "10.0.0.7", "aabbccddeeff", "1-2"));
            EXPECT_EQ(run.ListRows(kFilterList).size(), 2u);
          } else if (step == "delete") {
            ASSERT_TRUE(run.ClickListCell(kFilterList, 1, 0));
            ASSERT_TRUE(run.ClickButton(kDelete));
            EXPECT_EQ(run.ListRows(kFilterList).size(), 1u);
          } else {
            ASSERT_TRUE(run.ClickButton(kApply));
            EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
          }
        }
        EXPECT_EQ(run.ListRows(kPendingList).size(), static_cast<std::size_t>(c.pending));
      });
  EXPECT_EQ(Sets(first), c.firstSent);
  EXPECT_EQ(Sets(second), c.secondSent);
  const auto f3 = [&](const char* ip) {
    return framework::testing_page::RowCells(
        *agent_->Find(ip), {kServerIpColumn, kMacColumn, kPortMapColumn, kRowStatusColumn},
        {kIndex3});
  };
  EXPECT_EQ(f3(kFirst), c.firstF3) << "read again";
  EXPECT_EQ(f3(kSecond), c.secondF3) << "read again";
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreeningAddedEntries, ::testing::ValuesIn(kAddedCases),
                         [](const ::testing::TestParamInfo<AddedCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace wentar::testing_page
