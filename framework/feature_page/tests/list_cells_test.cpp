// The cells of a page's list: where each cell comes from, kept with its row,
// and the gaps of the reading they tell.
#include "framework/feature_page/list_cells.h"

#include <gtest/gtest.h>

#include <optional>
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

// A row of the list as a page of indexed rows builds it (IndexedRows).
struct IndexedRow {
  Cell port;
  Cell name;
  std::string readIndex;
  CarriedTo carriedTo;
  bool destroySent = false;
  bool operator==(const IndexedRow&) const = default;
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
  const int read = AddRow(ReadCell(WalkRow{"2"}, 0), ReadCell(WalkRow{"two"}, 0));
  cells_.PutReadIndex(read, "10.2");
  (void)AddRow(SetCell("1"), SetCell("one"));
  cells_.Put(read, kName, SetCell("lobby"));
  SortListByColumn(list_, kPort, ColumnKind::kNumber, true);
  EXPECT_EQ(cells_.IndexedRows<IndexedRow>(kPort, kName),
            (std::vector<IndexedRow>{
                {SetCell("1"), SetCell("one"), ""},
                {{.text = "2", .state = CellState::kRead}, SetCell("lobby"), "10.2"}}));
  cells_.PutReadIndex(9, "1.1");  // no such row: nothing
  list_.DeleteAllItems();
  cells_.Clear();
  EXPECT_EQ(cells_.ReadIndex(list_.InsertItem(0, "2")), "");
}

// A row the person added is the page's alone until a switch took it from
// an Apply, or may hold it; a row read never is. Each switch that took it
// joins and stays, whatever later Applies did; one that left its SET
// unanswered may hold it until it takes it. Removing a row takes its cells
// and its record with it, and so does a reading.
TEST_F(ListCellsTest, ARowAddedIsThePagesAloneUntilASwitchTookIt) {
  const int read = AddRow(ReadCell(WalkRow{"1"}, 0), ReadCell(WalkRow{"one"}, 0));
  cells_.PutReadIndex(read, "1");
  const int added = AddRow(SetCell("2"), SetCell("two"));
  const int carried = AddRow(SetCell("3"), SetCell("three"));
  const CarriedTo record{.took = {"10.0.0.1", "10.0.0.2"}, .unanswered = {{"10.0.0.3", {}}}};
  EXPECT_FALSE(cells_.IsPageOnly(read));
  EXPECT_TRUE(cells_.IsPageOnly(added));

  cells_.NoteCarried(added, {});  // an Apply no switch took it from
  EXPECT_TRUE(cells_.IsPageOnly(added));
  cells_.NoteCarried(added, {.unanswered = {"10.0.0.2"}});
  EXPECT_FALSE(cells_.IsPageOnly(added)) << "a switch that did not answer its SET may hold it";
  cells_.NoteCarried(carried, {.took = {"10.0.0.1"}, .unanswered = {"10.0.0.2"}});
  cells_.NoteCarried(carried, {});  // held alike everywhere: nothing sent
  cells_.NoteCarried(carried, {.took = {"10.0.0.2"}, .unanswered = {"10.0.0.1", "10.0.0.3"}});
  EXPECT_EQ(cells_.CarriedOf(carried), record) << "a switch joins once and stays";
  EXPECT_FALSE(cells_.IsPageOnly(carried));
  EXPECT_EQ(cells_.CarriedOf(read), CarriedTo{});
  cells_.NoteCarried(9, {.took = {"10.0.0.1"}});  // no such row: nothing
  cells_.PutCarried(9, record);
  SortListByColumn(list_, kPort, ColumnKind::kNumber, false);
  EXPECT_EQ(cells_.IndexedRows<IndexedRow>(kPort, kName).front(),
            (IndexedRow{SetCell("3"), SetCell("three"), "", record}))
      << "the record moves with its row";

  cells_.Remove(1);  // the row added, between the others
  ASSERT_EQ(list_.GetItemCount(), 2);
  EXPECT_EQ(cells_.At(0, kName), SetCell("three")) << "the rows beside it keep their cells";
  EXPECT_FALSE(cells_.IsPageOnly(0));
  cells_.Remove(5);  // no such row: nothing
  EXPECT_EQ(list_.GetItemCount(), 2);

  // A row moved from another list keeps its record.
  const int moved = AddRow(SetCell("4"), SetCell("four"));
  cells_.PutCarried(moved, record);
  EXPECT_EQ(cells_.CarriedOf(moved), record);

  list_.DeleteAllItems();
  cells_.Clear();
  const int again = AddRow(SetCell("3"), SetCell("three"));
  EXPECT_TRUE(cells_.IsPageOnly(again)) << "a reading forgets where the rows went";
}

// A row whose destroy an Apply sent keeps that mark, a row read its index
// too, whatever the person sets in it: a row read so marked is made again
// wherever it is lacking once its deletion is taken back, and its deletion
// still goes to every switch. A row read whose destroy no Apply sent is
// not marked; a row added keeps its record beside the mark. A row a page
// moves from another list gets it again; a reading forgets it.
TEST_F(ListCellsTest, ARowReadWhoseDestroyWasSentKeepsItsIndexAndIsMarked) {
  const CarriedTo record{.took = {"10.0.0.1"}};
  const int sent = AddRow(ReadCell(WalkRow{"1"}, 0), ReadCell(WalkRow{"one"}, 0));
  cells_.PutReadIndex(sent, "1");
  const int unsent = AddRow(ReadCell(WalkRow{"2"}, 0), ReadCell(WalkRow{"two"}, 0));
  cells_.PutReadIndex(unsent, "2");
  const int added = AddRow(SetCell("3"), SetCell("three"));
  cells_.PutCarried(added, record);
  cells_.NoteDestroySent(sent);
  cells_.NoteDestroySent(added);
  cells_.NoteDestroySent(9);  // no such row: nothing
  EXPECT_FALSE(cells_.DestroySent(9));
  cells_.Take(sent, kName, "lobby");

  const std::vector<IndexedRow> rows = cells_.IndexedRows<IndexedRow>(kPort, kName);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[sent], (IndexedRow{ReadCell(WalkRow{"1"}, 0),
                                    TakenCell(ReadCell(WalkRow{"one"}, 0), "lobby"),
                                    "1",
                                    {},
                                    true}))
      << "its index kept beside the mark";
  EXPECT_FALSE(cells_.IsPageOnly(sent));
  EXPECT_EQ(rows[unsent],
            (IndexedRow{ReadCell(WalkRow{"2"}, 0), ReadCell(WalkRow{"two"}, 0), "2", {}, false}));
  EXPECT_EQ(rows[added], (IndexedRow{SetCell("3"), SetCell("three"), "", record, true}));

  // Moved from another list with its mark.
  const int moved = AddRow(ReadCell(WalkRow{"4"}, 0), ReadCell(WalkRow{"four"}, 0));
  cells_.PutReadIndex(moved, "4");
  cells_.NoteDestroySent(moved);
  EXPECT_TRUE(cells_.DestroySent(moved));
  cells_.Remove(sent);  // the first row: the others move up
  EXPECT_EQ(
      std::vector<bool>({cells_.DestroySent(0), cells_.DestroySent(1), cells_.DestroySent(2)}),
      std::vector<bool>({false, true, true}))
      << "the rows beside a row removed keep their marks";

  list_.DeleteAllItems();
  cells_.Clear();
  const int again = AddRow(ReadCell(WalkRow{"2"}, 0), ReadCell(WalkRow{"two"}, 0));
  cells_.PutReadIndex(again, "2");
  EXPECT_FALSE(cells_.DestroySent(again)) << "a reading forgets the destroys sent";
  EXPECT_EQ(cells_.ReadIndex(again), "2");
}

// One step of a reading: a cell put, or a reader's run ending (with whether
// it was the last still reading) and the word the reading says then.
struct ReadingStep {
  std::optional<CellState> cell;
  ReadKind kind = ReadKind::kTable;
  ReadEnd end = ReadEnd::kWhole;
  bool readingEnded = false;
  ReadingWord said = ReadingWord::kNone;
};

ReadingStep Put(CellState state) {
  return {.cell = state};
}
ReadingStep End(ReadKind kind, ReadEnd end, bool readingEnded, ReadingWord said) {
  return {.kind = kind, .end = end, .readingEnded = readingEnded, .said = said};
}

struct ReadingCase {
  const char* name;
  std::vector<ReadingStep> steps;
  bool gaps;
};

constexpr auto kTable = ReadKind::kTable;
constexpr auto kScalars = ReadKind::kScalars;
constexpr auto kWhole = ReadEnd::kWhole;
constexpr auto kCut = ReadEnd::kIncomplete;
constexpr auto kNone = ReadingWord::kNone;
constexpr auto kCutShort = ReadingWord::kTableCutShort;
constexpr auto kNothing = ReadingWord::kNothingRead;

const ReadingCase kReadingCases[] = {
    {"WholeTablesLackNothing",
     {Put(CellState::kRead), End(kTable, kWhole, false, kNone), End(kScalars, kWhole, true, kNone)},
     false},
    // Tables the switch ended without a row: nothing read, nothing lacking.
    {"EmptyTablesSayNothing",
     {End(kTable, kWhole, false, kNone), End(kTable, kWhole, true, kNone)},
     false},
    // Rows read, their table cut short: said as it ends, while another
    // reader still reads; a second one cut short says nothing more.
    {"ATableCutShortAfterRowsIsSaidAtOnceAndOnce",
     {Put(CellState::kRead), End(kTable, kCut, false, kCutShort), End(kTable, kCut, true, kNone)},
     true},
    // The cut table read nothing, but the scalars that end later did.
    {"ATableCutShortWithoutRowsWaitsForWhatElseIsRead",
     {End(kTable, kCut, false, kNone), Put(CellState::kUnnamed),
      End(kScalars, kWhole, true, kCutShort)},
     true},
    {"ScalarsNotAnsweredAreAGapButNoCutTable",
     {Put(CellState::kRead), End(kTable, kWhole, false, kNone), End(kScalars, kCut, true, kNone)},
     true},
    // Nothing answered: said once the last reader has ended, in place of
    // the cut table.
    {"ASilentSwitchReadNothing",
     {End(kTable, kCut, false, kNone), End(kScalars, kCut, false, kNone),
      End(kTable, kCut, true, kNothing)},
     true},
    // Every value of another kind: the tables ended, nothing could be used.
    {"AnswersThatCannotBeUsedReadNothing",
     {Put(CellState::kNotRead), Put(CellState::kNotRead), End(kTable, kWhole, true, kNothing)},
     true},
    // What the person set is not what the switch gave.
    {"ACellSetIsNoValueRead", {Put(CellState::kSet), End(kScalars, kCut, true, kNothing)}, true},
};

class ReadingGapsTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingGapsTest, SaysOnceWhatTheReadingLacked) {
  ReadingGaps reading;
  for (const ReadingStep& step : GetParam().steps) {
    if (step.cell) {
      reading.NoteCell(Cell{.state = *step.cell});
      continue;
    }
    EXPECT_EQ(reading.TakeReadEnd(step.kind, step.end, step.readingEnded), step.said);
  }
  EXPECT_EQ(reading.Any(), GetParam().gaps);
  reading.Begin();
  EXPECT_FALSE(reading.Any()) << "a new reading lacks nothing yet";
  EXPECT_EQ(reading.TakeReadEnd(kTable, kCut, true), kNothing) << "and says its own word";
}

INSTANTIATE_TEST_SUITE_P(Readings, ReadingGapsTest, ::testing::ValuesIn(kReadingCases),
                         [](const ::testing::TestParamInfo<ReadingCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace framework
