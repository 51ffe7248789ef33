// CACLPlaceholderPage: holds the place of an ACL wizard page that is not
// built yet. It shows its template (caption and all), posts its place's
// buttons and moves on Next and Back as the finished page will: the staging
// pages record their type for the confirmation pages' Back, the pages that
// branch on a choice of their own branch on m_nChoice.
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

  // The choice the finished page takes from its controls: on the
  // add-profile page the profile type (1 Ethernet, 2 IPv4, 3 IPv6, 4 Packet
  // Content), on the rule profile selection page the chosen profile's type
  // (the same codes). 0: nothing chosen, Next stays.
  int m_nChoice = 0;
  // How often the sheet activated the place, also in passing.
  int m_nActivations = 0;

  [[nodiscard]] AclPage Index() const { return row_.index; }

 protected:
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

 private:
  [[nodiscard]] Move NextMove();
  [[nodiscard]] Move BackMove() const;

  CACLWizard& sheet_;
  const AclPageRow& row_;
};

}  // namespace corvane
