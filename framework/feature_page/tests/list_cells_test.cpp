// The cells of a page's list: where each cell comes from, kept with its row,
// and the gaps of the reading they tell.
#include "framework/feature_page/list_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/device_page/list_sort.h"
#include "platform/ui/list_columns.h"

namespace framework {
namespace {

constexpr int kPort = 0;
constexpr int kName = 1;

class ListCellsTest : public testing::Test {
 protected:
  ListCellsTest() {
    constexpr platform::ui::ColumnLayout kColumns[] = {{"Port", 40}, {"Name", 100}};
    platform::ui::InsertColumns(list_, kColumns);
  }
  int AddRow(const Cell& port, const Cell& name) {
    const int row = list_.InsertItem(list_.GetItemCount(), {});
    cells_.Put(row, kPort, port);
    cells_.Put(row, kName, name);
    return row;
  }

  CListCtrl list_;
  ReadingGaps reading_;
  ListCells cells_{list_, reading_};
};

TEST_F(ListCellsTest, EachCellKeepsWhereItComesFromAndThePersonsTextIsSet) {
  const std::string padded("staff\0\0\0", 8);
  const Cell name = ReadTextCell(WalkRow{padded}, 0);
  const int row = AddRow(ReadCell(WalkRow{"3"}, 0), name);
  EXPECT_EQ(list_.GetItemText(row, kName), "staff");
  EXPECT_EQ(cells_.At(row, kName), name) << "the bytes as read are kept";
  EXPECT_FALSE(reading_.Any());

  // The person's text is theirs; a text alike leaves the cell as read.
  cells_.Take(row, kPort, "3");
  EXPECT_EQ(cells_.At(row, kPort), (Cell{.text = "3", .state = CellState::kRead}));
  cells_.Take(row, kName, "lobby");
  EXPECT_EQ(list_.GetItemText(row, kName), "lobby");
  EXPECT_EQ(cells_.At(row, kName).text, "lobby");
  EXPECT_EQ(cells_.At(row, kName).state, CellState::kSet);
  EXPECT_EQ(cells_.At(row, kPort), (Cell{.text = "3", .state = CellState::kRead}));

  // A row the cells never saw, and a column never put: not read.
  const int bare = list_.InsertItem(list_.GetItemCount(), "9");
  EXPECT_EQ(cells_.At(bare, kPort), (Cell{.text = "9"}));
  EXPECT_EQ(cells_.At(row, 5), Cell{});
}

TEST_F(ListCellsTest, ACellNotReadIsAGapOfTheReading) {
  (void)AddRow(ReadCell(WalkRow{"1"}, 0), Cell{.text = "Other", .state = CellState::kUnnamed});
  EXPECT_FALSE(reading_.Any()) << "a state the page cannot name was read";
  (void)AddRow(ReadCell(WalkRow{"2"}, 0), Cell{});
  EXPECT_TRUE(reading_.Any());
}

TEST_F(ListCellsTest, CellsMoveWithTheirRowsAndGoWithClear) {
  (void)AddRow(SetCell("2"), Cell{});
  (void)AddRow(SetCell("1"), ReadCell(WalkRow{"one"}, 0));
  SortListByColumn(list_, kPort, ColumnKind::kNumber, true);
  EXPECT_EQ(cells_.At(0, kName), (Cell{.text = "one", .state = CellState::kRead}));
  EXPECT_EQ(cells_.At(1, kName), Cell{});
  list_.DeleteItem(0);
  EXPECT_EQ(cells_.At(0, kPort), SetCell("2"));

  list_.DeleteAllItems();
  cells_.Clear();
  const int row = list_.InsertItem(0, "4");
  EXPECT_EQ(cells_.At(row, kPort), (Cell{.text = "4"}));
  cells_.Put(7, kPort, SetCell("x"));  // no such row: nothing
  EXPECT_EQ(list_.GetItemCount(), 1);
}

// A row read from a table addressed by index keeps the index it was read
// under, whatever the person sets in it and wherever the row moves; a row
// the person added has none.
TEST_F(ListCellsTest, ARowKeepsTheIndexItWasReadUnder) {
  struct Row {
    Cell port;
    Cell name;
    std::string readIndex;
    bool operator==(const Row&) const = default;
  };
  const int read = AddRow(ReadCell(WalkRow{"2"}, 0), ReadCell(WalkRow{"two"}, 0));
  cells_.PutReadIndex(read, "10.2");
  (void)AddRow(SetCell("1"), SetCell("one"));
  cells_.Put(read, kName, SetCell("lobby"));
  SortListByColumn(list_, kPort, ColumnKind::kNumber, true);
  EXPECT_EQ(
      cells_.IndexedRows<Row>(kPort, kName),
      (std::vector<Row>{{SetCell("1"), SetCell("one"), ""},
                        {{.text = "2", .state = CellState::kRead}, SetCell("lobby"), "10.2"}}));
  cells_.PutReadIndex(9, "1.1");  // no such row: nothing
  list_.DeleteAllItems();
  cells_.Clear();
  EXPECT_EQ(cells_.ReadIndex(list_.InsertItem(0, "2")), "");
}

TEST(ReadingGaps, AnIncompleteRunIsAGapAndTheFirstTableCutShortIsSaidOnce) {
  ReadingGaps reading;
  EXPECT_FALSE(reading.TakeReadEnd(ReadKind::kTable, ReadEnd::kWhole));
  EXPECT_FALSE(reading.Any());
  EXPECT_FALSE(reading.TakeReadEnd(ReadKind::kScalars, ReadEnd::kIncomplete));
  EXPECT_TRUE(reading.Any());
  EXPECT_TRUE(reading.TakeReadEnd(ReadKind::kTable, ReadEnd::kIncomplete));
  EXPECT_FALSE(reading.TakeReadEnd(ReadKind::kTable, ReadEnd::kIncomplete)) << "said once";
  reading.Begin();
  EXPECT_FALSE(reading.Any());
  EXPECT_TRUE(reading.TakeReadEnd(ReadKind::kTable, ReadEnd::kIncomplete)) << "a new reading";
}

}  // namespace
}  // namespace framework
