// The pending list of the profile definition pages: the exact-ID duplicate
// test, the row a click shows, the Delete of the selected row.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "acl/wizard/profile_definition_page.h"

namespace corvane::tests {
namespace {

// The first column is headed ProfileID, and each width is in list units. Fill builds the list from
// these before adding rows.
constexpr std::array<PendingColumn, 3> kColumns = {{{"ProfileID", 80}, {"A", 40}, {"B", 40}}};

// Rows are appended in order, so list index 0 is the first row given.
void Fill(CListCtrl& list, std::initializer_list<StagingRow> rows) {
  SetupPendingList(list, kColumns);
  for (const StagingRow& row : rows)
    AppendPendingRow(list, row);
}

// The ID must equal field zero as a whole string. "07", "7 ", "1" (found only in another column)
// and the empty ID all miss.
TEST(PendingProfileList, AnIdIsPendingOnlyWhenAFieldZeroEqualsItExactly) {
  CListCtrl list;
  Fill(list, {{"7", "1", "2"}, {"12", "", "x"}});
  struct Case {
    const char* id;
    bool pending;
  };
  for (const Case c : {Case{"7", true}, Case{"12", true}, Case{"07", false}, Case{"1", false},
                       Case{"7 ", false}, Case{"", false}})
    EXPECT_EQ(IsPendingProfile(list, c.id), c.pending) << '"' << c.id << '"';
}

TEST(PendingProfileList, TheSelectedRowIsShownAndDeletedNothingWithoutASelection) {
  CListCtrl list;
  Fill(list, {{"7", "1", "2"}, {"12", "", "x"}});
  // With no selection, the result is as many empty strings as fields asked for.
  EXPECT_EQ(SelectedRowFields(list, 3), (StagingRow{"", "", ""}));
  DeleteSelectedRow(list);
  EXPECT_EQ(list.GetItemCount(), 2);

  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Asking for four fields of a three-column row pads the fourth with an empty string.
  EXPECT_EQ(SelectedRowFields(list, 4), (StagingRow{"12", "", "x", ""}));
  DeleteSelectedRow(list);
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 0), "7");
}

}  // namespace
}  // namespace corvane::tests
