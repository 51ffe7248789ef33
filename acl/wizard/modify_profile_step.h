// CACLModifyProfile: page 12 of the ACL wizard, "Modify Profile". It lists
// the profiles a chosen switch holds (read in the background by the model's
// profile reader of the wizard's mode), shows a profile's fields when its
// row is clicked, and destroys profiles on the switch: the selected row
// ("Delete") or every listed row ("Delete All"), each in a SetRequest of its
// own with a pause after it. A row leaves the list only when the switch
// took its destroy; with no row selected Delete sends nothing, nor does it
// for a row whose ID is not the index the switch gave the row or lies
// outside the model's IDs; Delete All ends at a destroy the switch does not
// answer and then says how many rows were not deleted and why. A read that
// could not reach a table's end lists what was read and says so.
//
// Each activation (also in passing) rebuilds the device box, loads the
// model's OIDs for the mode and reads the switch into emptied lists; a
// change of device does the same for the other switch. Rows of a run that a
// newer start replaced never reach the lists.
//
// UI thread. The sheet must outlive the page; the page's reader is
// superseded when it goes (nothing of it reaches the page; it waits for
// none).
#pragma once

#include <optional>
#include <utility>

#include "acl/models/acl_oid_table.h"
#include "acl/switch/profile_list_reader.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/profile_list_page.h"
#include "acl/wizard/switch_rows.h"
#include "framework/switch_access/switch_io.h"

namespace corvane {

inline constexpr UINT kModifyProfilePageDialog = 229;

class CACLModifyProfile : public CProfileListPage {
  DECLARE_DYNAMIC(CACLModifyProfile)
 public:
  explicit CACLModifyProfile(CACLWizard& sheet);
  ~CACLModifyProfile() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  // Starts the reader into emptied lists.
  void ReadChosenSwitch() override;
  void OnProfileClicked() override;

  void OnDeleteProfile();
  void OnDeleteAll();

  DECLARE_MESSAGE_MAP()

 private:
  // The destroy of profile-list row `row`; nothing when its type, ID or
  // index addresses no object of its own.
  [[nodiscard]] std::optional<framework::SetRequest> DeleteRequestOf(int row) const;

  ProfileListReader reader_;  // last: superseded before the rest goes
};

}  // namespace corvane
