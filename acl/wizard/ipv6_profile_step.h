// CACLStep_IPV6: page 8 of the ACL wizard, "IPv6 ACL Settings". The user
// sets the filtering mask of an IPv6 profile (class, flow label, source and
// destination address masks) and adds it as a pending profile under the ID
// and name chosen on the add-profile page. Next stages the list as the IPv6
// profile file for the confirmation page. The form keeps its state between
// visits; after an apply the next visit clears it with the list.
//
// A pending row is the nine fields of the file: ID, MaskClass,
// MaskFlowlabel, address mask state, source mask, destination mask, row
// status "4", name, and an empty field. A checked address mask is up to 32
// hex digits, staged as typed, or IPv6 text, staged as its 32 hex digits.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <optional>
#include <string>

#include "acl/wizard/profile_definition_page.h"
#include "platform/ui/controls.h"

namespace corvane {

inline constexpr UINT kIpv6ProfilePageDialog = 213;

// "An IPv6 mask is up to 32 hex digits or IPv6 text, such as ffff:ffff::."
inline constexpr UINT kIpv6MaskRefusedMessage = 905;

class CACLStep_IPV6 : public CProfileDefinitionPage {
  DECLARE_DYNAMIC(CACLStep_IPV6)
 public:
  explicit CACLStep_IPV6(CACLWizard& sheet);
  ~CACLStep_IPV6() override;

  std::string m_strSrcMask;  // 245
  std::string m_strDstMask;  // 247
  // Check boxes 305, 306, 251, 253.
  int m_nClass = 0;
  int m_nFlowLabel = 0;
  int m_nSrcAddress = 0;
  int m_nDstAddress = 0;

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
  void ResetForm();
  void EnableMaskEdits();
  // The staged text of a checked mask; nothing (message shown) when refused.
  [[nodiscard]] std::optional<std::string> CheckedMask(const std::string& typed) const;
};

}  // namespace corvane
