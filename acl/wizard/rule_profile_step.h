// CACLStep4: page 5 of the ACL wizard, "Add Rules:Select Profile". It reads
// the chosen switch's profiles of the wizard's mode, synchronously on the UI
// thread (the page does not answer while the switch is read), shows a
// clicked profile's details, and on Next hands the clicked profile's fields
// on to ACLWizardState and opens the rule page of its type. Next before any
// click says so (message 142) and stays.
//
// Each activation rebuilds the device box (first device), the data lists'
// columns, the OID table and the rows; a change of device reads the other
// switch with the first device's model. A read that could not reach a
// table's end lists what was read and says so. The clicked profile survives until
// the next click, also over Back and a new activation.
//
// UI thread. The sheet must outlive the page; the page owns no threads.
#pragma once

#include <string>

#include "acl/models/acl_oid_table.h"
#include "acl/switch/profile_readers.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/profile_list_page.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

inline constexpr UINT kRuleProfilePageDialog = 210;

class CACLStep4 : public CProfileListPage {
  DECLARE_DYNAMIC(CACLStep4)
 public:
  explicit CACLStep4(CACLWizard& sheet);
  ~CACLStep4() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  // Loads the model's tables for the mode and reads the switch into the
  // lists; a model the tables do not list reads nothing and keeps the rows.
  void ReadChosenSwitch() override;
  void OnProfileClicked() override;

 private:
  [[nodiscard]] CListCtrl& RowsOf(ProfileKind kind);
  void StoreSelectedProfile();
};

}  // namespace corvane
