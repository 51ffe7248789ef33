// CACLRuleApply: page 16 of the ACL wizard, "Add rule", the confirmation of
// the staged rules. Each activation lists the chosen switches and reads the
// rule staging files of the wizard's mode (and, in the access mode, of the
// first chosen switch's model) into the pending lists; the rule list shows
// them by profile ID, and a click on a rule shows its fields. "Apply to
// Switch" writes every pending rule to every chosen switch that holds its
// profile and lacks it (switch/rule_apply.h) and shows each switch's status
// as soon as that switch is done; then one message names each switch and
// rule not created there, and why. Applying deletes what the mode staged,
// Finish and Cancel every rule staging file.
//
// UI thread; the apply blocks it (each request at most 3000 ms). The sheet
// must outlive the page.
#pragma once

#include <string>

#include "acl/staging/pending_rules.h"
#include "acl/wizard/acl_wizard.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kRuleConfirmPageDialog = 236;

class CACLRuleApply : public CPropertyPage {
  DECLARE_DYNAMIC(CACLRuleApply)

 public:
  explicit CACLRuleApply(CACLWizard& sheet);
  ~CACLRuleApply() override;

  std::string m_strSelProfileId;
  std::string m_strSelRuleType;
  std::string m_strSelAccessId;
  int m_nAclMode = kAccessProfileMode;
  // The first chosen switch's model: it decides readers, writers and OIDs
  // for all.
  std::string m_strDeviceType;
  // The staged rules of the last activation; an apply leaves them, so a
  // second apply writes them again.
  HiddenRuleLists m_pending;

  CListCtrl m_listDevices;      // 367: "Device IP", " Device Name", "Status "
  CListCtrl m_listRules;        // 324
  CListCtrl m_listRuleDetails;  // 330
  CProgressCtrl m_progress;     // 351

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  void OnCancel() override;

  void OnApplyToSwitch();
  void OnConfigureNextDevice();
  void OnClickRuleList(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] AclMode Mode() const {
    return m_nAclMode == kAccessProfileMode ? AclMode::kAccess : AclMode::kCpu;
  }
  void FillDeviceList();
  void ShowRuleDetails();

  CACLWizard& sheet_;
};

}  // namespace corvane
