// CACLAddIPv6Rule: page 15 of the ACL wizard, "Add Rule: Rule Detail" for
// an IPv6 profile. The user enters pending IPv6 rules for the profile the
// rule profile selection page handed on (ACLWizardState::m_strIpv6Profile):
// access-profile rules in the access mode, CPU rules in the CPU mode, each
// kept with a copy of the profile it was entered against. The fields the
// profile does not match on are disabled; the limits follow the first
// chosen switch's model. Next stages the mode's list and opens the rule
// confirmation page; Back returns to the rule profile selection page.
//
// Checked numbers are staged as the decimal text of the number accepted,
// addresses as their 32 hex digits.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <span>
#include <string>

#include "acl/models/rule_limits.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/rule_page_common.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kIpv6RulePageDialog = 234;

class CACLAddIPv6Rule : public CPropertyPage {
  DECLARE_DYNAMIC(CACLAddIPv6Rule)
 public:
  explicit CACLAddIPv6Rule(CACLWizard& sheet);
  ~CACLAddIPv6Rule() override;

  std::string m_strProfileId;
  int m_nAclMode = 0;
  std::string m_strDeviceType;
  RuleEntryLimits m_limits;
  bool m_bZeroRxRateAccepted = false;

  std::string m_strAccessId;
  std::string m_strClass;
  std::string m_strAction;
  std::string m_strFlowLabel;
  std::string m_strPorts;
  std::string m_strPriority;
  std::string m_strRxRate;
  std::string m_strSrcAddress;
  std::string m_strDstAddress;
  std::string m_strReplaceDscp;
  std::string m_strReplaceTos;

  CComboBox m_actions;          // 313
  CListCtrl m_lstRules;         // 329: 14 fields a row
  CListCtrl m_lstCpuRules;      // 363: 9 fields a row
  CListCtrl m_lstRuleProfiles;  // 210: the profile each rule was entered against

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

  void OnPriorityCheck();
  void OnNoLimitCheck();
  void OnReplaceDscpCheck();
  void OnReplaceTosCheck();
  void OnAddRule();
  void OnDeleteRule();
  void OnChangePorts();
  void OnRuleListClick(NMHDR* header, LRESULT* result);
  void OnCpuRuleListClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  [[nodiscard]] CListCtrl& PendingList() { return AccessMode() ? m_lstRules : m_lstCpuRules; }
  [[nodiscard]] PendingRules Pending() { return {PendingList(), &m_lstRuleProfiles}; }
  void InitRuleListColumns();
  void ResetRuleFields();
  // Enables the fields the profile texts match on.
  void LayoutFields(std::span<const std::string> profile);
  void ShowModeControls();
  void ApplyModelLimits();
  [[nodiscard]] bool ValidateRule();
  void LoadRuleRow(int row);

  CACLWizard& sheet_;
  PendingListReset reset_;
  // The profile copies of the mode shown; the other mode's wait aside.
  ListsByMode byMode_;
};

}  // namespace corvane
