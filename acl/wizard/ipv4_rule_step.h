// CACLAddIPv4Rule: page 14 of the ACL wizard, "Add Rule: Rule Detail" for
// an IPv4 profile. The user enters pending IPv4 rules for the profile the
// rule profile selection page handed on (ACLWizardState::m_strIpv4Profile,
// eleven texts): access-profile rules in the access mode, CPU rules in the
// CPU mode, each kept with a copy of the profile it was entered against.
// The profile decides which fields are usable and what the two protocol
// value fields mean (ICMP type and code, IGMP type, TCP or UDP ports,
// protocol ID and user mask); the limits follow the first chosen switch's
// model. Next stages the mode's list and opens the rule confirmation page;
// Back returns to the rule profile selection page.
//
// The entry fields keep their texts from one activation to the next.
// Checked numbers are staged as the decimal text of the number accepted.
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

inline constexpr UINT kIpv4RulePageDialog = 232;

class CACLAddIPv4Rule : public CPropertyPage {
  DECLARE_DYNAMIC(CACLAddIPv4Rule)
 public:
  explicit CACLAddIPv4Rule(CACLWizard& sheet);
  ~CACLAddIPv4Rule() override;

  std::string m_strProfileId;
  // The profile's protocol code: "2" ICMP, "3" IGMP, "4" TCP, "5" UDP,
  // "6" protocol ID; kept when a profile names none.
  std::string m_strProtocol;
  // The sum of the ticked TCP flag boxes' bits (URG 32 ... FIN 1), kept as a
  // running sum of the box clicks.
  int m_nTcpFlags = 0;
  int m_nAclMode = 0;
  std::string m_strDeviceType;
  RuleEntryLimits m_limits;
  bool m_bZeroRxRateAccepted = false;
  // KRT4210 and KRT4310 in the CPU mode: every rule's port list is "0".
  bool m_bCpuPortsZero = false;

  std::string m_strAccessId;
  std::string m_strAction;
  std::string m_strVlanName;
  std::string m_strDscp;
  std::string m_strValue1;  // ICMP or IGMP type, source port, protocol ID
  std::string m_strValue2;  // ICMP code, destination port, user mask
  std::string m_strPorts;
  std::string m_strPriority;
  std::string m_strRxRate;
  std::string m_strReplaceDscp;
  std::string m_strReplaceTos;

  CIPAddressCtrl m_srcAddress;  // 281
  CIPAddressCtrl m_dstAddress;  // 282
  CComboBox m_actions;          // 313
  CListCtrl m_lstRules;         // 210: 25 fields a row
  CListCtrl m_lstCpuRules;      // 360: 17 fields a row
  CListCtrl m_lstRuleProfiles;  // 294: the profile each rule was entered against

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

  void OnAddRule();
  void OnPriorityCheck();
  void OnProtocolCheck();
  void OnFlagCheck(UINT box);
  void OnReplaceDscpCheck();
  void OnReplaceTosCheck();
  void OnRuleListClick(NMHDR* header, LRESULT* result);
  void OnCpuRuleListClick(NMHDR* header, LRESULT* result);
  void OnDeleteRule();
  void OnChangePorts();

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  [[nodiscard]] CListCtrl& PendingList() { return AccessMode() ? m_lstRules : m_lstCpuRules; }
  [[nodiscard]] PendingRules Pending() { return {PendingList(), &m_lstRuleProfiles}; }
  // Enables, shows and labels the fields by the eleven profile texts; sets
  // m_strProtocol when `takeProtocol`.
  void LayoutFields(std::span<const std::string> profile, bool takeProtocol);
  void ShowModeControls();
  void ApplyModelLimits();
  [[nodiscard]] bool ValidateRule();
  [[nodiscard]] bool ProtocolFieldsInUse() const;
  void LoadRuleRow(int row);

  CACLWizard& sheet_;
  PendingListReset reset_;
  // The profile copies of the mode shown; the other mode's wait aside.
  ListsByMode byMode_;
};

}  // namespace corvane
