/*
 * Fills the profile-ID page's box with the IDs the current mode offers each time the page is
 * activated, then removes the IDs that the shared state lists as used. OnInitDialog sets the
 * form's starting look once. OnSetActive takes the mode from the sheet's state before calling
 * OfferProfileIds, which branches on that mode.
 */
#include "acl/wizard/profile_id_step.h"

#include <algorithm>
#include <string>

#include "platform/ui/ddx.h"

namespace corvane {
namespace {

constexpr int kProfileIdBox = 216;
constexpr int kTagBox = 217;
constexpr int kProtocolBox = 218;
constexpr int kEthernetRadio = 238;

// The box offers IDs up to these in each mode. In the access mode the box
// is topped up only while it holds fewer than kAccessTopUpBelow entries.
constexpr int kAccessMaxProfileId = 200;
constexpr int kAccessTopUpBelow = 199;
constexpr int kCpuMaxProfileId = 6;
// The used IDs looked at.
constexpr std::size_t kUsedIdsLookedAt = 200;

}  // namespace

IMPLEMENT_DYNAMIC(CACLStep3, CPropertyPage)

CACLStep3::CACLStep3(CACLWizard& sheet) : CPropertyPage(kProfileIdPageDialog), sheet_(sheet) {
  SetTemplateInstance(sheet.Context().resources);
}

CACLStep3::~CACLStep3() = default;

void CACLStep3::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kProfileIdBox, m_profileIds);
  DDX_Control(dx, kTagBox, m_tagModes);
  DDX_Control(dx, kProtocolBox, m_protocols);
}

BOOL CACLStep3::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CheckDlgButton(kEthernetRadio, BST_CHECKED);
  m_tagModes.ShowWindow(SW_SHOW);
  m_tagModes.SetCurSel(0);
  m_protocols.ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CACLStep3::OnSetActive() {
  sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  m_nAclMode = sheet_.State().m_nAclMode;
  OfferProfileIds();
  return CPropertyPage::OnSetActive();
}

void CACLStep3::OfferProfileIds() {
  if (m_nAclMode == kAccessProfileMode) {
    // An empty box gets "1" to "200" (200 entries); a box that already holds 199 entries or more
    // gets nothing.
    if (m_profileIds.GetCount() < kAccessTopUpBelow) {
      for (int id = m_profileIds.GetCount() + 1; id <= kAccessMaxProfileId; ++id)
        m_profileIds.AddString(std::to_string(id));
    }
  } else if (m_nAclMode == kCpuProfileMode) {
    if (m_profileIds.GetCount() == 0) {
      for (int id = 1; id <= kCpuMaxProfileId; ++id)
        m_profileIds.AddString(std::to_string(id));
    }
    // A box longer than six, such as one filled in the access mode, is cut to its first six
    // entries by deleting the seventh entry until six remain.
    while (m_profileIds.GetCount() > kCpuMaxProfileId)
      m_profileIds.DeleteString(static_cast<UINT>(kCpuMaxProfileId));
  }
  m_profileIds.SetCurSel(0);
  // Only the first 200 used IDs are looked at, and an ID of 0 or below is skipped.
  const auto& used = sheet_.State().m_nUsedProfileIds;
  for (std::size_t i = 0; i < std::min(kUsedIdsLookedAt, used.size()); ++i) {
    if (used[i] <= 0)
      continue;
    const std::string id = std::to_string(used[i]);
    // Searches the whole box for the exact text; an ID not on offer (CB_ERR) removes nothing.
    const int entry = m_profileIds.FindStringExact(-1, id);
    if (entry != CB_ERR)
      m_profileIds.DeleteString(static_cast<UINT>(entry));
  }
}

}  // namespace corvane
