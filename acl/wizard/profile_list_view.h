// What the ACL pages that list profiles share on screen: the profile list's
// columns, the detail list of the clicked profile and the profile list's
// header-click sort.
//
// Threads: UI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "acl/wizard/profile_details.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

// The selected row of `list`; -1 without a selection.
[[nodiscard]] int SelectedRow(const CListCtrl& list);

// The row a click on a profile (or rule) list selected and its first two
// cells: a profile's ID and type (a rule's profile ID and access ID). Row
// -1 and empty cells when the click selected nothing.
struct ClickedRow {
  int row = -1;
  std::string first;
  std::string second;
};
[[nodiscard]] ClickedRow ClickedRowOf(const CListCtrl& list);

// Removes every column of `list` (its rows keep their texts).
void RemoveColumns(CListCtrl& list);

// Replaces the columns of a profile list: "ProfileID", "ProfileType", with
// `named` also "ProfileName", and "Owner". The rows are left as they are.
void SetupProfileList(CListCtrl& list, bool named);

// Appends `rows` to `details`: labels in red, values in black on the window
// colour (the window layer draws no cell frames).
void AppendProfileDetails(CListCtrl& details, const std::vector<DetailRow>& rows);

// Appends the details of every row of `rows` (a page's hidden data list of
// the view's kind) whose ID column equals `profileId`, its first
// `columns` cells as the fields.
void AppendMatchingProfileDetails(CListCtrl& details, const CListCtrl& rows,
                                  std::string_view profileId, int columns, DetailView view,
                                  const DetailContext& context);

// A profile list's sort: each header click sorts by that column, the ID
// column (0) by number and the others as text, the order flipping on every
// click (the first click sorts ascending). Rows are told apart by their item
// data, which must be unique within the list.
class ProfileListSort {
 public:
  void OnHeaderClick(CListCtrl& list, int column);

 private:
  static int Compare(LPARAM left, LPARAM right, LPARAM sort);

  const CListCtrl* list_ = nullptr;
  int column_ = 0;
  bool ascending_ = false;
};

}  // namespace corvane
