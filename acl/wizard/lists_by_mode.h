// Pending lists a page shares between the two ACL modes (the profile
// definition pages' lists, the rule pages' profile copies): they show the
// rows of one mode at a time, and the other mode's rows wait aside until
// the page shows that mode again. So a row entered in one mode is never
// listed, staged or applied in the other, and a change of mode loses none.
//
// UI thread; the lists belong to the page.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "acl/staging/staging_files.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

class ListsByMode {
 public:
  // Makes `lists` (the same lists in the same order at every call) show the
  // rows of `aclMode`: when they last showed the other mode, its rows, every
  // column, are put aside and those of `aclMode` put back.
  void Show(int aclMode, std::span<CListCtrl* const> lists);
  // The rows `lists` (those of Show) hold in `aclMode`, list after list,
  // every column: those shown, or those put aside.
  [[nodiscard]] std::vector<StagingRow> RowsOf(int aclMode,
                                               std::span<CListCtrl* const> lists) const;

 private:
  int shown_ = 0;  // the mode the lists show; 0 before the first Show
  // By ACLWizardState::ModeIndex, per list, the rows put aside.
  std::array<std::vector<std::vector<StagingRow>>, 2> aside_;
};

}  // namespace corvane
