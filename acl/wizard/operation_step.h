// CACLselect: page 2 of the ACL wizard, the operation: create a profile (radio
// 207), create a rule (208), modify profiles (209) or modify rules (301), in
// the mode chosen on page 1. Every activation clears both applied flags of
// ACLWizardState; the page posts no wizard buttons (every road into it
// leaves Back and Next).
//
// UI thread. The sheet must outlive the page.
#pragma once

#include "acl/wizard/choice_page.h"

namespace corvane {

inline constexpr UINT kOperationPageDialog = 216;

class CACLselect : public CACLChoicePage {
  DECLARE_DYNAMIC(CACLselect)
 public:
  explicit CACLselect(CACLWizard& sheet);
  ~CACLselect() override;

 protected:
  // Radio 207 checked, the choice 1, the group titles "Create" and "Modify".
  BOOL OnInitDialog() override;
  // Clears the applied flags; the radio texts of the current mode (the
  // chosen button stays as it was left).
  BOOL OnSetActive() override;
  // The page of the chosen operation.
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

  DECLARE_MESSAGE_MAP()

 private:
  void SetTitleFont();
};

}  // namespace corvane
