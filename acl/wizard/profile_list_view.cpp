/*
 * Provides the on-screen helpers that the profile-listing pages share. Each column setup first
 * calls RemoveColumns, so it may run at every activation without stacking columns. A click's
 * detail view is built from the hidden data list that matches the profile's view: the rows with
 * the clicked ID are read out and their cells turned into label and value rows.
 */
#include "acl/wizard/profile_list_view.h"

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/resources/resources.h"
#include "platform/ui/list_columns.h"

namespace corvane {

namespace {

constexpr COLORREF kLabelColour = RGB(255, 0, 0);
constexpr COLORREF kValueColour = RGB(0, 0, 0);

// The widest hidden data list's columns; a cell beyond a list reads empty.
constexpr int kMostDataColumns = 25;

ProfileKind KindOfView(DetailView view) {
  switch (view) {
    case DetailView::kEthernet:
      return ProfileKind::kEthernet;
    case DetailView::kIpv4:
      return ProfileKind::kIpv4;
    case DetailView::kIpv6:
      return ProfileKind::kIpv6;
    case DetailView::kPacketOffset:
      return ProfileKind::kPacketOffset;
    case DetailView::kPacketChunk:
      return ProfileKind::kPacketChunk;
  }
  // Reached only for a value outside the enumerators; it falls back to the Ethernet kind.
  return ProfileKind::kEthernet;
}

}  // namespace

int SelectedRow(const CListCtrl& list) {
  POSITION position = list.GetFirstSelectedItemPosition();
  // Only the first selected row counts; any further selected rows are ignored.
  return position ? list.GetNextSelectedItem(position) : -1;
}

ClickedRow ClickedRowOf(const CListCtrl& list) {
  const int row = SelectedRow(list);
  if (row < 0)
    return {};
  return {row, list.GetItemText(row, 0), list.GetItemText(row, 1)};
}

void RemoveColumns(CListCtrl& list) {
  // DeleteColumn returns zero once no column is left, which ends the loop.
  while (list.DeleteColumn(0)) {
  }
}

void SetupProfileList(CListCtrl& list, bool named) {
  // The texts of strings 152 to 155 of the string table.
  static constexpr platform::ui::ColumnLayout kPlain[] = {
      {"ProfileID", 80}, {"ProfileType", 110}, {"Owner", 110}};
  static constexpr platform::ui::ColumnLayout kNamed[] = {
      {"ProfileID", 80}, {"ProfileType", 90}, {"ProfileName", 90}, {"Owner", 60}};
  // The old columns go first, so switching between the named and plain layouts never leaves
  // columns of both.
  RemoveColumns(list);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_FLATSB);
  platform::ui::InsertColumns(list, named ? std::span<const platform::ui::ColumnLayout>(kNamed)
                                          : std::span<const platform::ui::ColumnLayout>(kPlain));
}

void AppendProfileDetails(CListCtrl& details, const std::vector<DetailRow>& rows) {
  for (const DetailRow& detail : rows) {
    // Inserting at the item count appends, which keeps the rows in the order given.
    const int item = details.InsertItem(details.GetItemCount(), detail.label);
    details.SetItemText(item, 1, detail.value);
    details.SetItemColors(item, 0, kLabelColour, CLR_DEFAULT);
    details.SetItemColors(item, 1, kValueColour, CLR_DEFAULT);
  }
}

void SetupHiddenProfileLists(const ProfileLists& lists, const HiddenListColumns& columns,
                             HINSTANCE resources, UINT firstEthernetTitle) {
  if (lists.ethernet != nullptr) {
    RemoveColumns(*lists.ethernet);
    for (int c = 0; c < columns.ethernet; ++c) {
      // Column c takes string firstEthernetTitle + c: with 131 and 10 columns that is strings 131
      // to 140. A string missing from the resources gives an empty title.
      lists.ethernet->InsertColumn(
          c, platform::resources::FindString(resources, firstEthernetTitle + static_cast<UINT>(c))
                 .value_or(std::string()));
    }
  }
  const std::pair<CListCtrl*, int> numbered[] = {{lists.ipv4, columns.ipv4},
                                                 {lists.ipv6, columns.ipv6},
                                                 {lists.packetOffset, columns.packetOffset},
                                                 {lists.packetChunk, columns.packetChunk}};
  for (const auto& [list, count] : numbered) {
    if (list == nullptr)
      continue;
    RemoveColumns(*list);
    // The other lists' columns are titled by their position, so a count of 9 gives "0" to "8".
    for (int c = 0; c < count; ++c)
      list->InsertColumn(c, std::to_string(c));
  }
}

void ShowClickedProfile(CListCtrl& details, const ProfileLists& lists, std::string_view profileId,
                        std::string_view typeText, std::string_view model,
                        const DetailContext& context) {
  details.ShowWindow(SW_SHOW);
  // The list is cleared before the lookup, so an unknown type or a kind without a list leaves it
  // shown but empty.
  details.DeleteAllItems();
  const std::optional<DetailView> view = DetailViewOf(typeText, model, context.accessMode);
  if (!view)
    return;
  const CListCtrl* rows = lists.HiddenOf(KindOfView(*view));
  if (rows == nullptr)
    return;
  for (int row = 0; row < rows->GetItemCount(); ++row) {
    // Every row with the ID contributes, so two rows sharing an ID give two sets of detail rows.
    if (rows->GetItemText(row, 0) != profileId)
      continue;
    std::vector<std::string> fields;
    // Always 25 cells whatever the list's width, so the cells a narrower list lacks reach
    // ProfileDetailRows as empty texts.
    for (int column = 0; column < kMostDataColumns; ++column)
      fields.push_back(rows->GetItemText(row, column));
    AppendProfileDetails(details, ProfileDetailRows(*view, fields, context));
  }
}

void ProfileListSort::OnHeaderClick(CListCtrl& list, int column) {
  // IDs sort as numbers, so "10" comes after "9"; the other columns compare as text.
  sort_.Click(list, column,
              column == 0 ? framework::ColumnKind::kNumber : framework::ColumnKind::kText);
}

}  // namespace corvane
