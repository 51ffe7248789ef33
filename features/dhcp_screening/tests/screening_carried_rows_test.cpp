// A filter entry the person added and deleted before any Apply carried it
// concerns no switch: it leaves the list, and no switch is asked to destroy
// it; added again, it is an entry added as any other. Once carried, it is
// destroyed only on the switches that took it from the page (added again
// while its deletion is pending, it comes back): B's own entry
// under its index stays wherever the page wrote nothing of it there, and
// the box after the Apply names B with why
// (framework/feature_page/testing/carried_rows.h). F3:
// server 10.90.90.3, client 00A0C9010204, added on ports 1-2 and 25; B
// holds its own F3 notInService, on ports 1-8 (or as the page writes it, or
// in a map of 3 bytes, which cannot hold port 25); edited, the entry takes
// B's own ports 1-8 (its deletion pending, it is added again with them).
#include <optional>
#include <string>
#include <vector>

#include "features/dhcp_screening/tests/screening_page_fixture.h"
#include "framework/feature_page/testing/carried_rows.h"

namespace wentar::testing_page {
namespace {

using framework::testing_page::BoxLine;
using framework::testing_page::CarriedRowCaseName;
using framework::testing_page::CarriedRowCases;
using framework::testing_page::CarriedRowPage;
using framework::testing_page::OwnRow;
using framework::testing_page::RowOid;
using framework::testing_page::SetPart;

constexpr const char* kModel = "KRT4220";  // the globals are shown, not written
constexpr int kPorts = 25;
const std::string kIndex = "10.90.90.3.0.160.201.1.2.4";
constexpr const char* kPagesMap = "C0000080";  // ports 1-2 and 25, in 4 bytes

const char* OwnMap(OwnRow own) {
  switch (own) {
    case OwnRow::kDiffers:
      return "FF000000";
    case OwnRow::kAlike:
      return kPagesMap;
    case OwnRow::kWithheld:
      return "FF0000";
  }
  return "";
}

std::string Box(BoxLine line, const std::string& ip) {
  const std::string filter = "- The filter of server 10.90.90.3 and client 00A0C9010204: ";
  const std::string switchLine = "\n\nSwitch " + ip + ":\n";
  switch (line) {
    case BoxLine::kWithheld:
      return "These filters were not written, so their switches were not saved:" + switchLine +
             filter +
             "the switch holds this filter's port map in 3 bytes, which cannot hold port 25.";
    case BoxLine::kNothingWritten:
      return "These filters were deleted, but their deletion was not sent to these switches:" +
             switchLine + filter +
             "the page wrote nothing of this filter to this switch, so no deletion was sent there.";
    case BoxLine::kUnanswered:
      return "These filters were deleted, but their deletion was not sent to these switches:" +
             switchLine + filter +
             "the switch did not answer when this filter was sent, so it may hold it, and no "
             "deletion was sent there.";
  }
  return "";
}

class ScreeningCarriedRows : public framework::testing_page::CarriedRowsTest<ScreeningPageTest> {
 protected:
  CarriedRowPage Page() {
    Sent head;
    for (int port = 1; port <= kPorts; ++port)
      head.push_back({RowOid(kPortStateColumn, std::to_string(port)), "2"});
    return {
        .model = kModel,
        .fill =
            [this](platform::snmp::MemorySwitch& target, std::optional<OwnRow> own) {
              SwitchTables tables{.portStates = PortStates(kPorts), .filterRows = true};
              if (own) {
                FilterEntry f3 = Filter("10.90.90.3", "00A0C9010204", OwnMap(*own));
                f3.rowStatus = 2;
                tables.filters.push_back(f3);
              }
              FillSwitch(target, kModel, tables);
              target.RefuseRecreation(framework::testing_page::O(kRowStatusColumn));
            },
        .add =
            [](ModalDriver& run) {
              ASSERT_TRUE(AddFilter(run, "10.90.90.3", "00a0c9010204", "1-2,25"));
            },
        .remove =
            [](ModalDriver& run) {
              ASSERT_EQ(run.ListRows(kFilterList).size(), 1u);
              ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 0));
              ASSERT_TRUE(run.ClickButton(kDelete));
              EXPECT_TRUE(run.ListRows(kFilterList).empty());
            },
        .edit =
            [](ModalDriver& run) {
              // A filter whose deletion is pending is taken back by Add alone.
              if (!run.ListRows(kFilterList).empty()) {
                ASSERT_TRUE(run.ClickListCell(kFilterList, 0, 0));
              }
              ASSERT_TRUE(AddFilter(run, "10.90.90.3", "00a0c9010204", "1-8"));
              const Rows rows = run.ListRows(kFilterList);
              ASSERT_EQ(rows.size(), 1u);
              EXPECT_EQ(rows[0].at(kFilterColumnPorts), "1-8");
            },
        .pending = [](const ModalDriver& run) { return run.ListRows(kPendingList).size(); },
        .rowIndex = kIndex,
        .sets = {{SetPart::kHead, head},
                 {SetPart::kWhole,
                  {{RowOid(kPortMapColumn, kIndex), kPagesMap},
                   {RowOid(kRowStatusColumn, kIndex), "4"}}},
                 {SetPart::kColumns, {{RowOid(kPortMapColumn, kIndex), kPagesMap}}},
                 {SetPart::kEdited, {{RowOid(kPortMapColumn, kIndex), OwnMap(OwnRow::kDiffers)}}},
                 {SetPart::kEditedWhole,
                  {{RowOid(kPortMapColumn, kIndex), OwnMap(OwnRow::kDiffers)},
                   {RowOid(kRowStatusColumn, kIndex), "4"}}},
                 {SetPart::kDestroy, {{RowOid(kRowStatusColumn, kIndex), "6"}}},
                 {SetPart::kSave, {{kSaveOid, "5"}}}},
        .rowCells =
            [](const platform::snmp::MemorySwitch& target) {
              return framework::testing_page::RowCells(
                  target, {kServerIpColumn, kMacColumn, kPortMapColumn, kRowStatusColumn},
                  {kIndex});
            },
        .own = {{OwnRow::kDiffers, {"0A5A5A03", "00A0C9010204", "FF000000", "2"}},
                {OwnRow::kAlike, {"0A5A5A03", "00A0C9010204", kPagesMap, "2"}},
                {OwnRow::kWithheld, {"0A5A5A03", "00A0C9010204", "FF0000", "2"}}},
        .ownWritten = {"0A5A5A03", "00A0C9010204", kPagesMap, "2"},
        .pagesRow = {"0A5A5A03", "00A0C9010204", kPagesMap, "1"},
        .box = &Box,
    };
  }
};

TEST_P(ScreeningCarriedRows, ADeletionGoesOnlyWhereThePageWroteTheEntry) {
  RunCarriedRowCase(Page());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreeningCarriedRows, ::testing::ValuesIn(CarriedRowCases()),
                         CarriedRowCaseName);

}  // namespace
}  // namespace wentar::testing_page
