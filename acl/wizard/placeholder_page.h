// CACLPlaceholderPage: holds the place of an ACL wizard page that is not
// built yet. It shows its template (caption and all), posts its place's
// buttons and moves on Back as the finished page will.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/page_table.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

class CACLPlaceholderPage : public CPropertyPage {
  DECLARE_DYNAMIC(CACLPlaceholderPage)
 public:
  // `row` is static data (AclPages()).
  CACLPlaceholderPage(CACLWizard& sheet, const AclPageRow& row);
  ~CACLPlaceholderPage() override;

  // How often the sheet activated the place, also in passing.
  int m_nActivations = 0;

  [[nodiscard]] AclPage Index() const { return row_.index; }

 protected:
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

 private:
  [[nodiscard]] Move BackMove() const;

  CACLWizard& sheet_;
  const AclPageRow& row_;
};

}  // namespace corvane
