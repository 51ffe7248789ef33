/*
 * Routes profile rows into a page's lists. ReadProfilesInto empties every list first, then passes
 * each batch of rows from ReadProfiles to Add. Add appends a row to the summary list and to the
 * hidden list that its kind selects.
 */
#include "acl/wizard/profile_lists.h"

#include <string>
#include <vector>

namespace corvane {

CListCtrl* ProfileLists::HiddenOf(ProfileKind kind) const {
  switch (kind) {
    case ProfileKind::kEthernet:
      return ethernet;
    case ProfileKind::kIpv4:
      return ipv4;
    case ProfileKind::kIpv6:
      return ipv6;
    case ProfileKind::kPacketChunk:
      return packetChunk;
    case ProfileKind::kPacketOffset:
      return packetOffset;
  }
  // A kind outside the five listed ones gets null, so Add then writes only the summary row.
  return nullptr;
}

void ProfileLists::Clear() const {
  for (CListCtrl* list : {summary, ethernet, ipv4, ipv6, packetOffset, packetChunk}) {
    if (list)
      list->DeleteAllItems();
  }
}

void ProfileLists::Add(const ProfileRow& row) const {
  const auto append = [](CListCtrl* list, const std::vector<std::string>& cells) {
    if (!list || cells.empty())
      return;
    // Cell 0 becomes the item's label at the end of the list, and cells 1 onward fill the subitems
    // of the same index. For example, cells {"a","b"} give item text "a" and column 1 text "b".
    const int item = list->InsertItem(list->GetItemCount(), cells[0]);
    for (std::size_t c = 1; c < cells.size(); ++c)
      list->SetItemText(item, static_cast<int>(c), cells[c]);
  };
  append(summary, row.summary);
  append(HiddenOf(row.kind), row.hidden);
}

bool ReadProfilesInto(const ReaderPlan& plan, const ProfileReadTarget& target,
                      const ProfileLists& lists) {
  lists.Clear();
  return ReadProfiles(plan, target, [&](std::vector<ProfileRow>&& rows) {
    for (const ProfileRow& row : rows)
      lists.Add(row);
    return true;
  });
}

}  // namespace corvane
