/*
 * Drives the rule profile selection page. OnSetActive reads the chosen switch's profiles into the
 * page's lists, and a click shows that profile's details. On Next, the clicked profile is copied
 * into the wizard state before the move that RuleProfileNext picks for its type. RowsText turns a
 * hidden data list into strings for HandOffRuleProfile. RowsOf falls back to m_ethernetRows when
 * the lists hold no list for a kind.
 */
#include "acl/wizard/rule_profile_step.h"

#include "acl/forms/profile_details.h"
#include "acl/models/profile_tables.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/profile_lists.h"
#include "acl/wizard/rule_profile_handoff.h"
#include "acl/wizard/switch_rows.h"
#include "acl/wizard/title_font.h"
#include "platform/ui/message_box.h"

namespace corvane {
namespace {

constexpr int kSelectGroup = 232;

constexpr UINT kNoProfileMessage = 142;    // "Have not profile,can not add rule!..."
constexpr UINT kDetailsTitleString = 156;  // "ACL Profile Details"

// The cells of a data list's row handed on (the widest list's, IPv4).
constexpr int kMostDataColumns = 22;

// Every row gets exactly kMostDataColumns cells, even an Ethernet row. The hand-off's column
// indexes go no higher than 15, so they always fall inside the row.
DataRows RowsText(const CListCtrl& list) {
  DataRows rows;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int column = 0; column < kMostDataColumns; ++column)
      cells.push_back(list.GetItemText(row, column));
  }
  return rows;
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLStep4, CProfileListPage)

CACLStep4::CACLStep4(CACLWizard& sheet) : CProfileListPage(kRuleProfilePageDialog, sheet) {}

CACLStep4::~CACLStep4() = default;

BOOL CACLStep4::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SetupDetailList(m_details, kDetailsTitleString, 130, "   ", 150);
  SetupProfileList(m_profiles, false);
  SetTitle(*this, kSelectGroup, "Please select profile", PageTitleFont<CACLStep4>());
  return TRUE;
}

BOOL CACLStep4::OnSetActive() {
  BeginActivation(PSWIZB_BACK | PSWIZB_NEXT);
  SetupDataLists({});
  ReadChosenSwitch();
  return CPropertyPage::OnSetActive();
}

// A kind with no hidden list reads m_ethernetRows instead, so a reference is always returned.
CListCtrl& CACLStep4::RowsOf(ProfileKind kind) {
  CListCtrl* list = Lists().HiddenOf(kind);
  return list != nullptr ? *list : m_ethernetRows;
}

void CACLStep4::ReadChosenSwitch() {
  const AclMode mode = Mode();
  // The CPU mode sets up the profile list before the plan lookup, so its columns are set even for
  // a model with no plan. The access mode sets them only once a plan is found.
  if (mode == AclMode::kCpu)
    SetupProfileList(m_profiles, false);
  std::optional<ReaderPlan> plan = FindReaderPlan(ReaderPage::kRuleProfile, mode, m_strDeviceType);
  if (!plan)
    return;
  if (mode == AclMode::kAccess)
    SetupProfileList(m_profiles, TraitsOf(m_strDeviceType).namedProfiles);
  (void)LoadAclOids(AclOidPage::kRuleProfile, mode, m_strDeviceType, m_oids);
  // The page waits for the switch here, as the user chose: the rows are
  // complete when Next can be pressed.
  const bool whole = ReadProfilesInto(*plan, {m_strDeviceIP, m_strReadCommunity, m_oids}, Lists());
  // Every row carries its own item data, by which the sort finds it.
  for (int row = 0; row < m_profiles.GetItemCount(); ++row)
    m_profiles.SetItemData(row, static_cast<DWORD_PTR>(row) + 1);
  // A partial read keeps the rows it got; SayListCutShort speaks only while this page is the one
  // shown.
  if (!whole)
    SayListCutShort(Sheet(), *this, kProfileListCutShortMessage);
}

void CACLStep4::OnProfileClicked() {
  ShowSelectedProfile(DetailVariant::kSelection);
}

// The result is dropped: an unmatched ID or type leaves the state as it was, and RuleProfileNext
// picks the move from the type text alone.
void CACLStep4::StoreSelectedProfile() {
  (void)HandOffRuleProfile(
      m_strSelProfileType, m_strSelProfileId,
      [this](ProfileKind kind) { return RowsText(RowsOf(kind)); }, Sheet().State());
}

LRESULT CACLStep4::OnWizardNext() {
  // The store comes before the move is chosen, so the next page finds the fields already in the
  // state.
  StoreSelectedProfile();
  const Move move = RuleProfileNext(m_strSelProfileType);
  // On kStayMove the message is shown and Go still receives that move.
  if (move == kStayMove)
    AfxMessageBox(kNoProfileMessage, MB_OK);
  return Go(Sheet(), move);
}

LRESULT CACLStep4::OnWizardBack() {
  return Go(Sheet(), kBackToOperation);
}

}  // namespace corvane
