// CACLAddrule: page 11 of the ACL wizard, "Add Rule: Rule Detail" for an
// Ethernet profile. The user enters pending Ethernet rules for the profile
// the rule profile selection page handed on (ACLWizardState::m_strEthProfile):
// access-profile rules in the access mode, CPU rules in the CPU mode, each
// kept with a copy of the profile it was entered against. The fields the
// profile does not match on are disabled; the limits and the optional
// controls follow the first chosen switch's model. Next stages the mode's
// list and opens the rule confirmation page; Back returns to the rule
// profile selection page.
//
// Checked numbers are staged as the decimal text of the number accepted,
// MAC addresses and the Ethernet type as the upper-case hex digits the
// check accepted.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "acl/models/rule_limits.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/rule_page_common.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kEthernetRulePageDialog = 217;

class CACLAddrule : public CPropertyPage {
  DECLARE_DYNAMIC(CACLAddrule)
 public:
  explicit CACLAddrule(CACLWizard& sheet);
  ~CACLAddrule() override;

  std::string m_strProfileId;
  int m_nAclMode = 0;
  std::string m_strDeviceType;
  RuleEntryLimits m_limits;
  bool m_bZeroRxRateAccepted = false;
  // The model hides the port list in this mode; every rule gets "0".
  bool m_bPortsZero = false;

  CComboBox m_actions;          // 313
  CListCtrl m_lstCpuRules;      // 358: 10 fields a row
  CListCtrl m_lstRuleProfiles;  // 294: the profile each rule was entered against
  CListCtrl m_lstRules;         // 329: 15 fields a row

  std::string m_str8021p;
  std::string m_strAccessId;
  std::string m_strAction;
  std::string m_strDstMac;
  std::string m_strPriority;
  std::string m_strRxRate;
  std::string m_strSrcMac;
  std::string m_strVlanName = "default";
  std::string m_strEtherType;
  std::string m_strPorts;
  std::string m_strReplaceDscp;
  std::string m_strReplaceTos;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

  void OnPriorityCheck();
  void OnReplaceDscpCheck();
  void OnReplaceTosCheck();
  void OnAddRule();
  void OnDeleteRule();
  void OnPortsChange();
  void OnClickRuleList(NMHDR* header, LRESULT* result);
  void OnClickCpuRuleList(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  // The list of the mode with the profile copies beside it.
  [[nodiscard]] PendingRules Pending();
  void ClearForm();
  // Enables the fields the profile texts 1 to 4 match on.
  void SetupFieldsForProfile(std::span<const std::string> profile);
  void ApplyModelLimits();
  [[nodiscard]] bool ValidateInput();
  // The rule row of the mode for the form as it stands, once ValidateInput
  // has passed it.
  [[nodiscard]] std::vector<std::string> RuleFields() const;
  // Shows the selected pending rule of the mode in the form.
  void LoadRuleRow();

  CACLWizard& sheet_;
  PendingListReset reset_;
  // The profile copies of the mode shown; the other mode's wait aside.
  ListsByMode byMode_;
};

}  // namespace corvane
