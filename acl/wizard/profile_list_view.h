// What the ACL pages that list profiles share on screen: the profile list's
// columns, the hidden data lists' columns, the detail list of the clicked
// profile and the profile list's header-click sort.
//
// Threads: UI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "acl/forms/profile_details.h"
#include "acl/models/model_traits.h"
#include "acl/switch/profile_readers.h"
#include "acl/wizard/profile_lists.h"
#include "framework/device_page/list_sort.h"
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

// Replaces the columns of a profile list: "ProfileID" 80, "ProfileType" 110
// and "Owner" 110, or with `named` "ProfileID" 80, "ProfileType" 90,
// "ProfileName" 90 and "Owner" 60; sets its styles (full-row selection,
// check boxes, flat scroll bars). The rows are left as they are.
void SetupProfileList(CListCtrl& list, bool named);

// Appends `rows` to `details`: labels in red, values in black on the window
// colour (the window layer draws no cell frames).
void AppendProfileDetails(CListCtrl& details, const std::vector<DetailRow>& rows);

// The columns of a page's hidden data lists: the Ethernet list's titled by
// the strings from `firstEthernetTitle` on, the others "0", "1", ... A null
// list of `lists` is left out; the summary list is not touched.
struct HiddenListColumns {
  int ethernet = 10;
  int ipv4 = 22;
  int ipv6 = 9;
  int packetOffset = 9;
  int packetChunk = 15;
};
void SetupHiddenProfileLists(const ProfileLists& lists, const HiddenListColumns& columns,
                             HINSTANCE resources, UINT firstEthernetTitle);

// Shows `details` and fills it anew with the clicked profile's fields: the
// view of `typeText` (DetailViewOf, in the context's mode), from every row
// of that view's hidden list of `lists` whose ID equals `profileId`. A type
// without a view leaves the list empty.
void ShowClickedProfile(CListCtrl& details, const ProfileLists& lists, std::string_view profileId,
                        std::string_view typeText, std::string_view model,
                        const DetailContext& context);

// A profile list's sort: each header click sorts by that column, the ID
// column (0) by number and the others as text, the order flipping on every
// click (the first click sorts ascending); rows keep their item data.
class ProfileListSort {
 public:
  void OnHeaderClick(CListCtrl& list, int column);

 private:
  framework::ColumnClickSort sort_;
};

}  // namespace corvane
