// CACLStep1: page 1 of the ACL wizard, the ACL mode: "Access Profile List"
// (radio 207, the access profile ACL) or "CPU Access Profile List" (208).
// Next stores the choice as ACLWizardState::m_nAclMode; what was staged in
// either mode stays staged in it.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include "acl/wizard/choice_page.h"

namespace corvane {

inline constexpr UINT kModePageDialog = 204;

class CACLStep1 : public CACLChoicePage {
  DECLARE_DYNAMIC(CACLStep1)
 public:
  explicit CACLStep1(CACLWizard& sheet);
  ~CACLStep1() override;

 protected:
  // Radio 207 checked, the choice 1.
  BOOL OnInitDialog() override;
  // Back and Next; the title "ACL" in the page's bold font.
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

 private:
  void SetTitleFont();
};

}  // namespace corvane
