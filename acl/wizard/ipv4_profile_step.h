// CACLStep5: page 6 of the ACL wizard, "IPV4 ACL Settings". The user sets
// the filtering mask of an IPv4 profile of the sub-type chosen on the
// add-profile page (ICMP, IGMP, TCP, UDP or protocol ID) and adds it as a
// pending profile under the profile ID and name chosen there. Next stages
// the pending profiles ("ACLIpv4.ini") and goes on to the confirmation page;
// Back returns to the add-profile page.
//
// Each activation shows the sub-type's controls, clears the form (except
// "User Define" and the four wide mask words, which keep their state) and
// applies the first chosen switch's model. The pending list lasts until an
// apply.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <array>
#include <string>

#include "acl/forms/ipv4_profile_form.h"
#include "acl/wizard/profile_definition_page.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

inline constexpr UINT kIpv4ProfilePageDialog = 211;

class CACLStep5 : public CProfileDefinitionPage {
  DECLARE_DYNAMIC(CACLStep5)
 public:
  explicit CACLStep5(CACLWizard& sheet);
  ~CACLStep5() override;

  // "ICMP", "IGMP", "TCP", "UDP" or "Protocol ID" once a sub-type layout
  // has been applied.
  std::string m_strSubTypeName;
  // How often the page was activated.
  int m_nActivations = 0;

  std::string m_strDestinationText;          // 284
  std::string m_strSourceText;               // 283
  std::string m_strFlagValue;                // 353
  std::array<std::string, 4> m_strWideMask;  // 392-395

  CIPAddressCtrl m_sourceIp;       // 281
  CIPAddressCtrl m_destinationIp;  // 282
  CListCtrl m_lstPending;          // 210: 23 fields a row, 22 staged

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

  // A box that enables other controls, by its check.
  void OnEnablingBox(UINT id);
  void OnFlagBox(UINT id);
  void OnCheckAll();
  void OnAdd();
  void OnDelete();
  void OnProfileListClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  [[nodiscard]] bool Checked(int id) const;
  void Check(int id, bool checked);
  void ShowSubTypeControls(int subType);
  void ResetForm();
  void ApplyModelControls();
  // Enables the controls of each shown enabling box by its check.
  void EnableByChecks();
  // The sum of the checked TCP flags' values (0 when none is checked).
  [[nodiscard]] int CheckedFlagSum() const;
  // Shows CheckedFlagSum in the flag value edit.
  void ShowFlagValue();
  [[nodiscard]] Ipv4ProfileForm ReadForm() const;
  void ShowRow(const StagingRow& row);
};

}  // namespace corvane
