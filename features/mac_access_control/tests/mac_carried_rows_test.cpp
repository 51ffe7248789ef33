// A MAC database entry the person added and deleted (Update with "Delete")
// before any Apply carried it concerns no switch: its row leaves the list,
// and no switch is asked to destroy it; added again, it is an entry added
// as any other. Once carried, it is destroyed only on the switches that
// took it from the page: B's own entry for the address stays wherever the
// page wrote nothing of it there, and the box after the Apply names B with
// why (framework/feature_page/testing/carried_rows.h). The entry: 001122334466
// in VLAN guests; B holds its own notInService, in VLAN staff (or guests,
// or with a VLAN name of another kind, which tells nothing); edited, the
// entry takes B's own VLAN staff.
#include <optional>
#include <string>
#include <vector>

#include "features/mac_access_control/tests/mac_page_fixture.h"
#include "framework/feature_page/testing/carried_rows.h"

namespace macauth::testing_page {
namespace {

using framework::testing_page::BoxLine;
using framework::testing_page::CarriedRowCaseName;
using framework::testing_page::CarriedRowCases;
using framework::testing_page::CarriedRowPage;
using framework::testing_page::O;
using framework::testing_page::OwnRow;
using framework::testing_page::RowOid;
using framework::testing_page::SetPart;

constexpr const char* kModel = "KRT4220";
const std::string kIndex = "0.17.34.51.68.102";
constexpr const char* kGuestsHex = "677565737473";
constexpr const char* kStaffHex = "7374616666";
constexpr int kVlanOfAnotherKind = 20;

std::string Box(BoxLine line, const std::string& ip) {
  const std::string entry = "- The entry of MAC 001122334466: ";
  const std::string switchLine = "\n\nSwitch " + ip + ":\n";
  const std::string notDeleted =
      "These MAC database entries were deleted, but their deletion was not sent to these "
      "switches:";
  switch (line) {
    case BoxLine::kWithheld:
      return "These MAC database entries were not written, so their switches were not saved:" +
             switchLine + entry + "the switch's answer did not say what it holds of this entry.";
    case BoxLine::kNothingWritten:
      return notDeleted + switchLine + entry +
             "the page wrote nothing of this entry to this switch, so no deletion was sent there.";
    case BoxLine::kUnanswered:
      return notDeleted + switchLine + entry +
             "the switch did not answer when this entry was sent, so it may hold it, and no "
             "deletion was sent there.";
  }
  return "";
}

// The person's entry in the editor: the address, the VLAN name and the
// action, then Update.
void UpdateEntry(ModalDriver& run, const char* action) {
  ASSERT_TRUE(run.TypeText(kMacEditId, "001122334466"));
  ASSERT_TRUE(run.PickCombo(kRowActionComboId, action));
  ASSERT_TRUE(run.ClickButton(kUpdateMacButtonId));
}

class MacCarriedRows : public framework::testing_page::CarriedRowsTest<MacPageTest> {
 protected:
  CarriedRowPage Page() {
    return {
        .model = kModel,
        .fill =
            [this](platform::snmp::MemorySwitch& target, std::optional<OwnRow> own) {
              const std::string mac = Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x66});
              std::vector<MacRow> macs;
              if (own)
                macs.push_back({mac, *own == OwnRow::kAlike ? "guests" : "staff", 2});
              FillSwitch(target, LocalDatabase(macs));
              if (own == OwnRow::kWithheld) {
                target.Put(O(std::string(kVlanColumn) + "." + kIndex),
                           framework::testing_page::Integer(kVlanOfAnotherKind));
              }
              target.RefuseRecreation(O(kRowStatusColumn));
            },
        .add =
            [](ModalDriver& run) {
              ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "guests"));
              UpdateEntry(run, kActionCreate);
            },
        .remove =
            [](ModalDriver& run) {
              ASSERT_EQ(run.ListRows(kMacListId).size(), 1u);
              ASSERT_TRUE(run.ClickListCell(kMacListId, 0, 0));
              UpdateEntry(run, kActionDelete);
            },
        .edit =
            [](ModalDriver& run) {
              ASSERT_TRUE(run.ClickListCell(kMacListId, 0, 0));
              ASSERT_TRUE(run.PickCombo(kVlanNameComboId, "staff"));
              UpdateEntry(run, kActionCreate);
              EXPECT_EQ(run.ListRows(kMacListId).at(0).at(kMacColumnVlan), "staff");
            },
        .pending =
            [](const ModalDriver& run) {
              std::size_t deleted = 0;
              for (const std::vector<std::string>& row : run.ListRows(kMacListId))
                deleted += row.at(kMacColumnAction) == kActionDelete ? 1 : 0;
              return deleted;
            },
        .rowIndex = kIndex,
        .sets =
            {{SetPart::kHead,
              {{RowOid(kPortStateColumn, "1"), "1"}, {kAdminOid, "2"}, {kMethodOid, "1"}}},
             {SetPart::kWhole,
              {{RowOid(kVlanColumn, kIndex), kGuestsHex}, {RowOid(kRowStatusColumn, kIndex), "4"}}},
             {SetPart::kColumns, {{RowOid(kVlanColumn, kIndex), kGuestsHex}}},
             {SetPart::kEdited, {{RowOid(kVlanColumn, kIndex), kStaffHex}}},
             {SetPart::kEditedWhole,
              {{RowOid(kVlanColumn, kIndex), kStaffHex}, {RowOid(kRowStatusColumn, kIndex), "4"}}},
             {SetPart::kDestroy, {{RowOid(kRowStatusColumn, kIndex), "6"}}},
             {SetPart::kSave, {{kSaveOid, "5"}}}},
        .rowCells =
            [](const platform::snmp::MemorySwitch& target) {
              return framework::testing_page::RowCells(
                  target, {kMacColumn, kVlanColumn, kRowStatusColumn}, {kIndex});
            },
        .own = {{OwnRow::kDiffers, {"001122334466", kStaffHex, "2"}},
                {OwnRow::kAlike, {"001122334466", kGuestsHex, "2"}},
                {OwnRow::kWithheld, {"001122334466", std::to_string(kVlanOfAnotherKind), "2"}}},
        .ownWritten = {"001122334466", kGuestsHex, "2"},
        .pagesRow = {"001122334466", kGuestsHex, "1"},
        .box = &Box,
    };
  }
};

TEST_P(MacCarriedRows, ADeletionGoesOnlyWhereThePageWroteTheEntry) {
  RunCarriedRowCase(Page());
}

INSTANTIATE_TEST_SUITE_P(Cases, MacCarriedRows, ::testing::ValuesIn(CarriedRowCases()),
                         CarriedRowCaseName);

}  // namespace
}  // namespace macauth::testing_page
