// CACLStep0: page 0 of the ACL wizard, the framework's device page with the
// ACL wizard's template (214: tree 201, list 202, device-type combo 253,
// caption 232) and its own Next, which stores the chosen switches in the
// sheet and refuses, in the order of the walk, a first switch of a type the
// ACL wizard does not serve (message 148), a later switch of another type
// (149), and then no switch at all (123).
//
// UI thread. The sheet must outlive the page.
#pragma once

#include "acl/wizard/acl_wizard.h"
#include "framework/device_page/traffic_dev_sel.h"

namespace corvane {

class CACLStep0 : public framework::CTrafficDevSel {
  DECLARE_DYNAMIC(CACLStep0)
 public:
  explicit CACLStep0(CACLWizard& sheet);
  ~CACLStep0() override;

 protected:
  // The checked rows' records go to the sheet, refused or not (CheckAclDevices);
  // a refusal shows its message and keeps the page.
  LRESULT OnWizardNext() override;

 private:
  CACLWizard& sheet_;
};

}  // namespace corvane
