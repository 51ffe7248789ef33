// A row editor shows only what its row holds: a box its cell's shown text
// (nothing for a value not read or not named), and a combo whose entries
// arrive after the row was shown that row's cell once they are in, unless
// the person chose an entry meanwhile; with no row shown (none was, it left
// the list, the editor was put back) the first entry.
#include "framework/feature_page/row_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/feature_page/choice_cells.h"
#include "platform/ui/list_columns.h"

namespace framework {
namespace {

constexpr int kName = 0;
constexpr int kCount = 1;
constexpr int kCountBoxId = 200;
constexpr UINT kPageDialog = 300;
constexpr FeaturePageLayout kLayout = {.statusGroup = 1, .statusList = 2};

// A page that is never opened: the one the editor registers with.
class CEditedPage : public CFeatureApplyPage {
 public:
  explicit CEditedPage(const CDeviceRecordStore& records)
      : CFeatureApplyPage(kPageDialog, {}, kLayout, records) {}

 protected:
  void SelectModelOids() override {}
  void ClearReadValues() override {}
  void ApplySettings() override {}
};

class RowEditorTest : public testing::Test {
 protected:
  RowEditorTest() {
    constexpr platform::ui::ColumnLayout kColumns[] = {{"Name", 100}, {"Count", 60}};
    platform::ui::InsertColumns(list_, kColumns);
  }
  int AddRow(const Cell& name, const Cell& count) {
    const int row = list_.InsertItem(list_.GetItemCount(), {});
    cells_.Put(row, kName, name);
    cells_.Put(row, kCount, count);
    return row;
  }
  // The names arrive: the combo lists them, and the editor is told.
  void NamesArrive() {
    for (const char* name : {"default", "guests", "staff"})
      names_.AddString(name);
    editor_.ShowArrivedEntries(names_);
  }
  [[nodiscard]] std::string ShownName() const { return ChosenEntry(names_).value_or("(none)"); }

  CDeviceRecordStore records_{1};
  CEditedPage page_{records_};
  CListCtrl list_;
  ReadingGaps reading_;
  ListCells cells_{list_, reading_};
  CComboBox names_;
  std::string count_;
  RowEditor editor_{
      page_,
      cells_,
      {.combos = {{names_, kName}}, .boxes = {{kCountBoxId, count_, kCount, BoxEntry::kNumber}}}};
};

const Cell kStaff{.text = "staff", .state = CellState::kRead};
const Cell kFive{.text = "5", .state = CellState::kRead};

TEST_F(RowEditorTest, ABoxShowsWhatItsCellCanSendAndNothingElse) {
  struct Case {
    const char* name;
    Cell count;
    const char* shown;
  };
  const Case cases[] = {
      {"read", kFive, "5"},
      {"set", SetCell("7"), "7"},
      {"not read", Cell{}, ""},
      {"unnamed", Cell{.text = std::string(kUnnamedStateText), .state = CellState::kUnnamed}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    count_ = "typed";
    editor_.ShowRow(AddRow(kStaff, c.count));
    EXPECT_EQ(count_, c.shown);
  }
}

TEST_F(RowEditorTest, EntriesArrivingLateShowTheRowShownOrTheFirstOne) {
  struct Case {
    const char* name;
    std::function<void()> beforeNames;
    const char* shown;  // once the names are in
  };
  const auto showRow = [this](const Cell& name) { editor_.ShowRow(AddRow(name, kFive)); };
  const auto showRowOf = [&](const Cell& name) { return [&showRow, name] { showRow(name); }; };
  const Case cases[] = {
      {"a row of a name listed", showRowOf(kStaff), "staff"},
      {"a row of a name not listed", showRowOf({.text = "lobby", .state = CellState::kRead}),
       "(none)"},
      {"a row of a name differing in case", showRowOf({.text = "Staff", .state = CellState::kRead}),
       "(none)"},
      {"a row of a name not read", showRowOf(Cell{}), "(none)"},
      {"no row shown", [] {}, "default"},
      {"the row shown gone from the list",
       [&] {
         showRow(kStaff);
         cells_.Remove(0);
       },
       "default"},
      {"another row gone from the list",
       [&] {
         AddRow(kFive, kFive);
         showRow(kStaff);
         cells_.Remove(0);
       },
       "staff"},
      {"the editor put back",
       [&] {
         showRow(kStaff);
         editor_.Reset();
       },
       "default"},
      {"the list read again",
       [&] {
         showRow(kStaff);
         list_.DeleteAllItems();
         cells_.Clear();
         AddRow(kStaff, kFive);
       },
       "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor_.Reset();
    names_.ResetContent();
    list_.DeleteAllItems();
    cells_.Clear();
    c.beforeNames();
    NamesArrive();
    EXPECT_EQ(ShownName(), c.shown);
  }
}

TEST_F(RowEditorTest, AnEntryChosenBeforeTheLastNamesArriveStays) {
  editor_.ShowRow(AddRow(kStaff, kFive));
  names_.AddString("guests");
  names_.SetCurSel(0);
  NamesArrive();
  EXPECT_EQ(ShownName(), "guests");
}

}  // namespace
}  // namespace framework
