// Rows of a list control sorted by a column: what moves with a row, and the
// header-click sort's direction.
#include "framework/device_page/list_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/list_columns.h"

namespace framework {
namespace {

// Three rows with item data 1000 to 1002 and only row 1 checked, so each row's data and check show
// where it went after a sort.
class ListSortTest : public testing::Test {
 protected:
  ListSortTest() {
    constexpr platform::ui::ColumnLayout kColumns[] = {{"ID", 40}, {"IP", 100}};
    platform::ui::InsertColumns(list_, kColumns);
    const char* rows[][2] = {{"10", "10.0.0.10"}, {"9", "10.0.0.2"}, {"100", "9.0.0.1"}};
    for (int row = 0; row < 3; ++row) {
      list_.InsertItem(row, rows[row][0]);
      list_.SetItemText(row, 1, rows[row][1]);
      list_.SetItemData(row, static_cast<DWORD_PTR>(1000 + row));
    }
    list_.SetCheck(1, TRUE);
  }
  CListCtrl list_;

  std::vector<std::string> Texts(int column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < list_.GetItemCount(); ++row)
      texts.push_back(list_.GetItemText(row, column));
    return texts;
  }
  std::vector<DWORD_PTR> ItemData() const {
    std::vector<DWORD_PTR> data;
    for (int row = 0; row < list_.GetItemCount(); ++row)
      data.push_back(list_.GetItemData(row));
    return data;
  }
};

TEST_F(ListSortTest, RowsMoveWholeWithTheirItemDataAndChecks) {
  SortListByColumn(list_, 1, ColumnKind::kAddress, true);
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"9.0.0.1", "10.0.0.2", "10.0.0.10"}));
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"100", "9", "10"}));
  EXPECT_EQ(ItemData(), (std::vector<DWORD_PTR>{1002, 1001, 1000}));
  EXPECT_FALSE(list_.GetCheck(0));
  EXPECT_TRUE(list_.GetCheck(1));
  EXPECT_FALSE(list_.GetCheck(2));

  // An order that does not fit the rows moves nothing.
  const std::vector<std::size_t> tooShort = {1, 0};
  // Two entries for three rows, so ArrangeListRows returns before touching any item data.
  ArrangeListRows(list_, tooShort);
  EXPECT_EQ(ItemData(), (std::vector<DWORD_PTR>{1002, 1001, 1000}));
}

TEST_F(ListSortTest, EachHeaderClickFlipsTheOrderWhateverTheColumn) {
  ColumnClickSort sort;
  // The first click flips the initial false to true, so it sorts ascending by value: 9, 10, 100.
  sort.Click(list_, 0, ColumnKind::kNumber);
  EXPECT_TRUE(sort.Ascending());
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"9", "10", "100"}));
  sort.Click(list_, 0, ColumnKind::kNumber);
  EXPECT_FALSE(sort.Ascending());
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"100", "10", "9"}));
  // Another column does not start over: the order flips again.
  sort.Click(list_, 0, ColumnKind::kText);
  EXPECT_EQ(sort.Column(), 0);
  // The third click is ascending again, now by bytes, so "100" sorts between "10" and "9".
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"10", "100", "9"}));
  sort.Click(list_, 1, ColumnKind::kText);
  EXPECT_EQ(sort.Column(), 1);
  EXPECT_FALSE(sort.Ascending());
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"9.0.0.1", "10.0.0.2", "10.0.0.10"}));
}

}  // namespace
}  // namespace framework
