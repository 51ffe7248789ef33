// Cells shown as a choice: a value not read or not named shows no entry,
// and only what the person then chooses is theirs.
#include "framework/feature_page/choice_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace framework {
namespace {

// Each radio button is created under one of these ids (see the CButton::Create calls below), and
// kRadios pairs each id with the text that TakeRadios returns as a set cell once that radio is
// checked.
constexpr int kEnabled = 202;
constexpr int kDisabled = 203;
constexpr RadioChoice kRadios[] = {{kEnabled, "Enabled"}, {kDisabled, "Disabled"}};

// kRead matches the second combo entry and the second radio; kOther is a state the page cannot
// name, and its text matches no entry.
const Cell kRead{.text = "Disabled", .state = CellState::kRead};
const Cell kOther{.text = "Other", .state = CellState::kUnnamed};

TEST(ChoiceCells, AComboShowsOnlyACellItCanSend) {
  CComboBox combo;
  combo.AddString("Enabled");
  combo.AddString("Disabled");
  // "Disabled" was added second, so showing kRead selects index 1.
  ShowCellInChoice(combo, kRead);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(TakeChoice(combo, kRead), kRead) << "unchanged: still as read";
  // Once the person picks index 0, TakeChoice no longer returns the cell as read; it returns a set
  // cell holding the chosen entry's text.
  combo.SetCurSel(0);
  EXPECT_EQ(TakeChoice(combo, kRead), SetCell("Enabled"));

  EXPECT_EQ(ChosenEntry(combo), "Enabled");

  // Both an unread cell and an unnamed one leave the combo with no selection (-1). TakeChoice then
  // hands back the cell untouched, and only after the person selects index 1 does it return
  // SetCell("Disabled").
  for (const Cell& cell : {Cell{}, kOther}) {
    ShowCellInChoice(combo, cell);
    EXPECT_EQ(combo.GetCurSel(), -1) << "no entry";
    EXPECT_EQ(ChosenEntry(combo), std::nullopt);
    EXPECT_EQ(TakeChoice(combo, cell), cell) << "nothing chosen: not the person's";
    combo.SetCurSel(1);
    EXPECT_EQ(TakeChoice(combo, cell), SetCell("Disabled"));
  }
}

// Matching is exact, case included: "Staff" selects index 1, "staff" selects index 0, and "GUESTS"
// matches none of the three entries.
TEST(ChoiceCells, AComboShowsTheEntryOfItsCellsTextCaseAndAll) {
  CComboBox combo;
  for (const char* name : {"staff", "Staff", "guests"})
    combo.AddString(name);
  for (const char* name : {"Staff", "staff"}) {
    ShowCellInChoice(combo, {.text = name, .state = CellState::kRead});
    EXPECT_EQ(ChosenEntry(combo), name);
  }
  ShowCellInChoice(combo, {.text = "GUESTS", .state = CellState::kRead});
  EXPECT_EQ(ChosenEntry(combo), std::nullopt);
}

// Entries that arrive after what the combo stands for: a global's value, or
// nothing yet.
TEST(ChoiceCells, EntriesArrivedShowTheValueUnlessOneWasChosen) {
  struct Case {
    const char* name;
    int chosenBefore;  // the entry chosen as the last entries arrive; -1 none
    std::optional<Cell> value;
    std::optional<std::string> shown;
  };
  // With no selection, a listed value is shown, while an unlisted or unread value shows nothing.
  // With no value at all, the first entry "Enabled" is shown. An entry already chosen before
  // "Disabled" arrives stays chosen.
  const Case cases[] = {
      {"a value listed", -1, kRead, "Disabled"},
      {"a value not listed", -1, Cell{.text = "Other", .state = CellState::kRead}, std::nullopt},
      {"a value not read", -1, Cell{}, std::nullopt},
      {"no value", -1, std::nullopt, "Enabled"},
      {"an entry chosen", 0, kRead, "Enabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComboBox combo;
    combo.AddString("Enabled");
    // Passing -1 clears the selection, so only the "an entry chosen" case holds a selection when
    // the second entry arrives.
    combo.SetCurSel(c.chosenBefore);
    combo.AddString("Disabled");
    ShowArrivedEntries(combo, c.value);
    EXPECT_EQ(ChosenEntry(combo), c.shown);
  }
}

TEST(ChoiceCells, RadiosShowOnlyACellTheyCanSend) {
  CWnd dialog;
  ASSERT_TRUE(dialog.Create(0, CRect(), nullptr, 0));
  CButton enabled;
  CButton disabled;
  ASSERT_TRUE(enabled.Create(BS_AUTORADIOBUTTON, CRect(), &dialog, kEnabled));
  ASSERT_TRUE(disabled.Create(BS_AUTORADIOBUTTON, CRect(), &dialog, kDisabled));

  // kRead's text "Disabled" checks only the kDisabled button and unchecks kEnabled; TakeRadios
  // then returns the cell as read.
  ShowCellInRadios(dialog, kRadios, kRead);
  EXPECT_EQ(enabled.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(disabled.GetCheck(), BST_CHECKED);
  EXPECT_EQ(TakeRadios(dialog, kRadios, kRead), kRead);

  // Either cell unchecks both radios and comes back unchanged until the person checks a radio.
  for (const Cell& cell : {Cell{}, kOther}) {
    ShowCellInRadios(dialog, kRadios, cell);
    EXPECT_EQ(enabled.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(disabled.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(TakeRadios(dialog, kRadios, cell), cell);
    enabled.SetCheck(BST_CHECKED);
    EXPECT_EQ(TakeRadios(dialog, kRadios, cell), SetCell("Enabled"));
  }
}

}  // namespace
}  // namespace framework
