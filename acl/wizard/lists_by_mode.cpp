/*
 * Moves the rows of a page's lists in and out of aside_ when the ACL mode changes. It also answers
 * for a mode's rows, either from the lists or from aside_.
 */
#include "acl/wizard/lists_by_mode.h"

#include <utility>

#include "acl/wizard/staging_lists.h"
#include "acl/wizard/wizard_state.h"

namespace corvane {

void ListsByMode::Show(int aclMode, std::span<CListCtrl* const> lists) {
  // Nothing moves on the first Show or when the mode is unchanged. Resizing gives a mode never put
  // aside one empty entry per list.
  if (shown_ != 0 && shown_ != aclMode) {
    std::vector<std::vector<StagingRow>>& left = aside_[ACLWizardState::ModeIndex(shown_)];
    std::vector<std::vector<StagingRow>>& back = aside_[ACLWizardState::ModeIndex(aclMode)];
    left.clear();
    back.resize(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
      CListCtrl& list = *lists[i];
      // Each list is read before FillList overwrites it with the rows of the mode coming back.
      left.push_back(ListRows(list, static_cast<std::size_t>(list.GetColumns())));
      FillList(list, back[i]);
    }
    back.clear();
  }
  shown_ = aclMode;
}

std::vector<StagingRow> ListsByMode::RowsOf(int aclMode, std::span<CListCtrl* const> lists) const {
  std::vector<StagingRow> rows;
  // The lists hold the asked mode's rows when that mode is shown, or when nothing was ever put
  // aside.
  if (shown_ == 0 || shown_ == aclMode) {
    for (CListCtrl* list : lists) {
      std::vector<StagingRow> listed =
          ListRows(*list, static_cast<std::size_t>(list->GetColumns()));
      rows.insert(rows.end(), listed.begin(), listed.end());
    }
    return rows;
  }
  for (const std::vector<StagingRow>& aside : aside_[ACLWizardState::ModeIndex(aclMode)])
    rows.insert(rows.end(), aside.begin(), aside.end());
  return rows;
}

}  // namespace corvane
