// CACLSTEP_ETH: page 7 of the ACL wizard, "Ethernet ACL Settings". The user
// sets the filtering mask of an Ethernet profile (VLAN, source and
// destination MAC masks, 802.1P, Ethernet type) and adds it as a pending
// profile under the ID and name chosen on the add-profile page. Next stages
// the list as the Ethernet profile file for the confirmation page.
//
// A pending row is the ten fields of the file: ID, UseVLAN, MAC mask state,
// source mask, destination mask, Use802.1P, EthernetType, row status "4",
// name, and an empty field. A checked MAC mask must be 12 hex digits; it is
// staged as typed.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <string>

#include "acl/wizard/profile_definition_page.h"
#include "platform/ui/controls.h"

namespace corvane {

inline constexpr UINT kEthernetProfilePageDialog = 212;

class CACLSTEP_ETH : public CProfileDefinitionPage {
  DECLARE_DYNAMIC(CACLSTEP_ETH)
 public:
  explicit CACLSTEP_ETH(CACLWizard& sheet);
  ~CACLSTEP_ETH() override;

  std::string m_strSrcMacMask;  // 292
  std::string m_strDstMacMask;  // 293
  // Check boxes 277, 278, 249, 280, 279.
  int m_nSrcMacMask = 0;
  int m_nDstMacMask = 0;
  int m_nUse8021P = 0;
  int m_nUseVlan = 0;
  int m_nEthernetType = 0;

  CListCtrl m_lstPending;  // 210

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

  // A source or destination mask box: its edit follows its check.
  void OnMaskBox();
  void OnAdd();
  void OnDelete();
  void OnProfileListClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  void LayoutForProfile();
  void EnableMaskEdits();
};

}  // namespace corvane
