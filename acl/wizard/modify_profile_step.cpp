/*
 * Implements the Modify Profile page on top of CProfileListPage. Each activation loads the model's
 * OIDs and restarts the profile reader, whose rows come back through AddReadRow into the list.
 * Delete and Delete All pass the shared delete helpers DeleteRequestOf as a callback, which turns
 * a listed row's type, ID and switch index into a destroy request sent with the write community.
 */
#include "acl/wizard/modify_profile_step.h"

#include <utility>

#include "acl/forms/profile_details.h"
#include "acl/models/profile_tables.h"
#include "acl/switch/profile_delete.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/switch_rows.h"
#include "acl/wizard/title_font.h"
#include "framework/switch_access/switch_io.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

// Control IDs: the group box titled on init and the two delete buttons bound in the message map.
constexpr int kListGroup = 232;
constexpr int kDeleteButton = 215;
constexpr int kDeleteAllButton = 212;

constexpr UINT kDetailsTitleString = 156;  // "ACL Profile Details"

}  // namespace

IMPLEMENT_DYNAMIC(CACLModifyProfile, CProfileListPage)

BEGIN_MESSAGE_MAP(CACLModifyProfile, CProfileListPage)
ON_BN_CLICKED(kDeleteButton, OnDeleteProfile)
ON_BN_CLICKED(kDeleteAllButton, OnDeleteAll)
END_MESSAGE_MAP()

CACLModifyProfile::CACLModifyProfile(CACLWizard& sheet)
    : CProfileListPage(kModifyProfilePageDialog, sheet),
      reader_(Readers(), [this](std::size_t /*target*/, const ProfileRow& row) { AddReadRow(row); },
              {.onCutShort = [this](std::size_t /*target*/) {
                SayListCutShort(Sheet(), *this, kProfileListCutShortMessage);
              }}) {}

CACLModifyProfile::~CACLModifyProfile() = default;

BOOL CACLModifyProfile::OnInitDialog() {
  // The checkbox style and detail columns are set only after the dialog's controls exist.
  CPropertyPage::OnInitDialog();
  m_profiles.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  SetupDetailList(m_details, kDetailsTitleString, 120, "   ", 150);
  SetTitle(*this, kListGroup, "Access Profile List", PageTitleFont<CACLModifyProfile>());
  return TRUE;
}

BOOL CACLModifyProfile::OnSetActive() {
  BeginActivation(PSWIZB_BACK | PSWIZB_FINISH);
  SetupDataLists({});
  // The tables load before ReadChosenSwitch, so the read uses this activation's mode and model.
  LoadProfileTables(m_profiles, AclOidPage::kModifyProfile, Mode(), m_strDeviceType, m_oids);
  ReadChosenSwitch();
  return CPropertyPage::OnSetActive();
}

LRESULT CACLModifyProfile::OnWizardBack() {
  return Go(Sheet(), kBackToOperation);
}

void CACLModifyProfile::ReadChosenSwitch() {
  // Old rows and their switch indexes go before the new read starts, so rows of two switches never
  // mix in the list.
  Lists().Clear();
  ForgetListedIndexes();
  m_details.DeleteAllItems();
  StartProfileRead(reader_, ReaderPage::kModifyProfile, {ShownSwitch()});
}

void CACLModifyProfile::OnProfileClicked() {
  ShowSelectedProfile(DetailVariant::kModifyProfile);
}

std::optional<framework::SetRequest> CACLModifyProfile::DeleteRequestOf(int row) const {
  // Column 1 holds the type text and column 0 the ID.
  const std::string type = m_profiles.GetItemText(row, 1);
  const std::string id = m_profiles.GetItemText(row, 0);
  const std::string index = ListedIndexOf(row);
  // Without extras for the mode and model, the maximum profile ID passed is 0.
  const std::optional<AddProfileExtras> extras = AddProfileExtrasOf(Mode(), m_strDeviceType);
  return ProfileDeleteRequest(m_oids, {.typeText = type, .id = id, .index = index},
                              extras ? extras->maxProfileId : 0);
}

void CACLModifyProfile::OnDeleteProfile() {
  DeleteSelectedRow(m_profiles, m_details, {m_strDeviceIP, m_strWriteCommunity},
                    [this](int row) { return DeleteRequestOf(row); });
}

void CACLModifyProfile::OnDeleteAll() {
  DeleteEveryRow(Sheet(), m_profiles, m_details, {m_strDeviceIP, m_strWriteCommunity},
                 [this](int row) { return DeleteRequestOf(row); });
}

}  // namespace corvane
