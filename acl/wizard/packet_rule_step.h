// CACLAddPacketRule: page 17 of the ACL wizard, "Add Rule: Rule Detail" for a
// packet content profile. The user enters pending rules for the profile the
// rule profile selection page handed on (ACLWizardState::m_strPacketProfileId):
// an access ID, an action, ports, the frame content to match and, as the
// first chosen switch's model allows, a priority, an Rx rate and a DSCP or
// ToS replacement. The model and mode choose one of the page's forms
// (acl/models/packet_rule_models.h): its layout of the content grid, its
// list and its row. Next stages the form's list and opens the rule
// confirmation page; Back returns to the rule profile selection page. A
// model without a form (KVN4520 in the access mode) adds nothing and
// stages nothing.
//
// Checked numbers are staged as the decimal text of the number accepted;
// content the switch is sent as hex bytes must be hex digits.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <string>

#include "acl/forms/packet_rule_rows.h"
#include "acl/models/packet_rule_models.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/lists_by_mode.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

inline constexpr UINT kPacketRulePageDialog = 237;

class CACLAddPacketRule : public CPropertyPage {
  DECLARE_DYNAMIC(CACLAddPacketRule)
 public:
  explicit CACLAddPacketRule(CACLWizard& sheet);
  ~CACLAddPacketRule() override;

  int m_nAclMode = 0;
  std::string m_strProfileId;
  std::string m_strDeviceType;
  // Access-ID and Rx-rate ranges, port count; set by the model's row, kept
  // where the row sets nothing.
  RuleEntryLimits m_limits = PacketRuleStartLimits();

  CListCtrl m_listWindowRules;  // 295: window form, 14 fields a row
  CListCtrl m_listIndexRules;   // 294: item and chunk forms, 18 fields a row
  CComboBox m_actions;          // 313
  CListCtrl m_listCpuRules;     // 210: CPU form, 10 fields a row

  WindowGrid m_strWindow;  // the twenty grid fields, row by row
  std::string m_strAccessId;
  std::string m_strPorts;
  std::string m_strAction;
  std::string m_strPriority;
  std::string m_strRxRate;
  std::string m_strReplaceDscp;
  std::string m_strReplaceTos;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;

  void OnAddRule();
  void OnDeleteRule();
  void OnClickCpuRuleList(NMHDR* header, LRESULT* result);
  void OnWindowCheck(UINT boxId);
  void OnPriorityCheck();
  void OnReplaceDscpCheck();
  void OnReplaceTosCheck();
  void OnPortsChange();

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  // The form of the current model and mode; null for none.
  [[nodiscard]] const PacketRuleModel* Model() const;
  // The list of `form`.
  [[nodiscard]] CListCtrl& ListOf(PacketRuleForm form);
  void InitColumns(CListCtrl& list, PacketRuleForm form);
  void ApplyAccessLayout(const PacketRuleModel& model);
  void ApplyCpuLayout(const PacketRuleModel* model);
  // What the model's form puts into the fields (PacketReset).
  void ResetForm(PacketReset reset);
  void ClearRowBoxes();
  void EnableGridRow(std::size_t row, bool enabled);
  [[nodiscard]] bool ValidateInput();
  [[nodiscard]] bool ValidateContent();
  [[nodiscard]] PacketRuleInput Input() const;

  CACLWizard& sheet_;
  PendingListReset reset_;
  ListsByMode byMode_;  // none shared: each mode has lists of its own
};

}  // namespace corvane
