// A MAC database entry the person added and deleted before any Apply
// carried it concerns no switch: Update with "Delete" takes its row off the
// list, and no switch is asked to destroy it, so a switch's own entry for
// the address stays as it is. Added again, it is an entry added as any
// other. Once an Apply has carried it, "Delete" goes to every switch that
// took it (mac_carried_rows_test: only to those). Checked by the SETs that
// reached each switch and by reading the switches again.
#include <ostream>
#include <string>
#include <vector>

#include "features/mac_access_control/tests/mac_page_fixture.h"

namespace macauth::testing_page {
namespace {

using framework::testing_page::Concat;
using framework::testing_page::RowOid;

constexpr const char* kModel = "KRT4220";
constexpr const char* kFirst = "10.9.0.1";
constexpr const char* kSecond = "10.9.0.2";
// The address 0000000000AA: the second switch holds its own entry for it,
// notInService in VLAN guests; the first holds none.
const std::string kIndex = "0.0.0.0.0.170";
constexpr const char* kStaffHex = "7374616666";
const std::vector<std::string> kOwnEntry = {"0000000000AA", "677565737473", "2"};
const std::vector<std::string> kNoEntry(3, "-");

const Sent kHead = {{RowOid(kPortStateColumn, "1"), "1"}, {kAdminOid, "2"}, {kMethodOid, "1"}};
const Sent kSave = {{kSaveOid, "5"}};
const Sent kWhole = {{RowOid(kVlanColumn, kIndex), kStaffHex},
                     {RowOid(kRowStatusColumn, kIndex), "4"}};
const Sent kName = {{RowOid(kVlanColumn, kIndex), kStaffHex}};
const Sent kDestroy = {{RowOid(kRowStatusColumn, kIndex), "6"}};

struct AddedCase {
  const char* name;
  std::vector<const char*> steps;  // "Create" or "Delete" (Update with it), "apply"
  Sent firstSent;
  Sent secondSent;
  std::vector<std::string> firstEntry;   // read again: MAC, VLAN name, status
  std::vector<std::string> secondEntry;  // the same
  Rows listed;                           // the MAC list at the end

  friend void PrintTo(const AddedCase& c, std::ostream* out) { *out << c.name; }
};

const AddedCase kAddedCases[] = {
    // Before: both switches got its destroy, and the second lost its own.
    {"CreatedAndDeleted",
     {"Create", "Delete", "apply"},
     Concat({kHead, kSave}),
     Concat({kHead, kSave}),
     kNoEntry,
     kOwnEntry,
     {}},
    {"CreatedDeletedAndCreatedAgain",
     {"Create", "Delete", "Create", "apply"},
     Concat({kHead, kWhole, kSave}),
     Concat({kHead, kName, kSave}),
     {"0000000000AA", kStaffHex, "1"},
     {"0000000000AA", kStaffHex, "2"},
     {{"0000000000AA", "staff", "Create"}}},
    // An Apply carried it to both (the second held its own in another VLAN,
    // which the page wrote over): "Delete" goes to both.
    {"CreatedAppliedAndDeleted",
     {"Create", "apply", "Delete", "apply"},
     Concat({kHead, kWhole, kSave, kHead, kDestroy, kSave}),
     Concat({kHead, kName, kSave, kHead, kDestroy, kSave}),
     kNoEntry,
     kNoEntry,
     {{"0000000000AA", "staff", "Delete"}}},
};

class MacAddedEntries : public MacPageTest, public ::testing::WithParamInterface<AddedCase> {};

TEST_P(MacAddedEntries, TouchNoSwitchUntilAnApplyCarriesThem) {
  const AddedCase& c = GetParam();
  const auto& first = AddSwitch(kFirst, LocalDatabase({}));
  const auto& second =
      AddSwitch(kSecond, LocalDatabase({{Bytes({0, 0, 0, 0, 0, 0xAA}), "guests", 2}}));
  Run({Record(kFirst, kModel), Record(kSecond, kModel)},
      [&](ModalDriver& run, CTrafficApply& page) {
        ASSERT_TRUE(WaitForRead(run, page, 1, 0));
        for (const std::string step : c.steps) {
          SCOPED_TRACE(step);
          if (step == "apply") {
            ASSERT_TRUE(run.ClickButton(kApply));
            EXPECT_EQ(StatusColumn(run), (std::vector<std::string>{"Succeed", "Succeed"}));
            continue;
          }
          ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
          ASSERT_TRUE(run.TypeText(kMacEditId, "0000000000aa"));
          ASSERT_TRUE(run.PickCombo(kRowActionComboId, step));
          ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
        }
        EXPECT_EQ(run.ListRows(kMacListId), c.listed);
      });
  EXPECT_EQ(Sets(first), c.firstSent);
  EXPECT_EQ(Sets(second), c.secondSent);
  const auto entry = [&](const char* ip) {
    return framework::testing_page::RowCells(*agent_->Find(ip),
                                             {kMacColumn, kVlanColumn, kRowStatusColumn}, {kIndex});
  };
  EXPECT_EQ(entry(kFirst), c.firstEntry) << "read again";
  EXPECT_EQ(entry(kSecond), c.secondEntry) << "read again";
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, MacAddedEntries, ::testing::ValuesIn(kAddedCases),
                         [](const ::testing::TestParamInfo<AddedCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace macauth::testing_page
