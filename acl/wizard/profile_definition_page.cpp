/*
 * Shared logic for the four profile definition pages, plus helpers over their pending lists. Each
 * activation runs BeginActivation: it posts Back and Next, takes the first chosen switch's model
 * and the mode, hands the lists to byMode_, and empties them only when reset_ reports a profile
 * apply for that mode. A row enters a pending list through AppendFormRow only if every field
 * passes RefuseStagingText. Next stages the list and records the page's profile type, which the
 * confirmation page's Back reads. ProfileIdsPending gathers the pending IDs of all four pages.
 */
#include "acl/wizard/profile_definition_page.h"

#include <utility>
#include <vector>

#include "acl/wizard/page_flow.h"
#include "acl/wizard/page_index.h"
#include "platform/ui/message_box.h"

namespace corvane {

// Compares column 0 of each row with id as exact text, so an ID differing in case or spaces counts
// as not pending.
bool IsPendingProfile(const CListCtrl& list, std::string_view id) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (list.GetItemText(row, 0) == id)
      return true;
  }
  return false;
}

// Deletes only the first selected row; with no selection it does nothing.
void DeleteSelectedRow(CListCtrl& list) {
  POSITION position = list.GetFirstSelectedItemPosition();
  if (!position)
    return;
  list.DeleteItem(list.GetNextSelectedItem(position));
}

// Always returns count fields. With no selected row they are all empty, so for count 3 the result
// is three empty strings.
StagingRow SelectedRowFields(const CListCtrl& list, std::size_t count) {
  POSITION position = list.GetFirstSelectedItemPosition();
  const int row = position ? list.GetNextSelectedItem(position) : -1;
  StagingRow fields(count);
  if (row < 0)
    return fields;
  for (std::size_t column = 0; column < count; ++column)
    fields[column] = list.GetItemText(row, static_cast<int>(column));
  return fields;
}

// A page that is missing or not a CProfileDefinitionPage is skipped. The set sorts the IDs and
// keeps one copy of an ID pending on two pages.
std::set<std::string> ProfileIdsPending(const CACLWizard& sheet, int aclMode) {
  std::set<std::string> ids;
  for (const AclPage index :
       {kIpv4ProfilePage, kEthernetProfilePage, kIpv6ProfilePage, kPacketProfilePage}) {
    const auto* page = dynamic_cast<const CProfileDefinitionPage*>(sheet.PageAt(index));
    if (!page)
      continue;
    for (std::string& id : page->PendingIds(aclMode))
      ids.insert(std::move(id));
  }
  return ids;
}

IMPLEMENT_DYNAMIC(CProfileDefinitionPage, CPropertyPage)

CProfileDefinitionPage::CProfileDefinitionPage(UINT templateId, CACLWizard& sheet)
    : CPropertyPage(templateId), sheet_(sheet) {
  SetTemplateInstance(sheet.Context().resources);
}

CProfileDefinitionPage::~CProfileDefinitionPage() = default;

bool CProfileDefinitionPage::BeginActivation(std::initializer_list<CListCtrl*> pendingLists) {
  sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  const auto devices = sheet_.Devices();
  // With no switch chosen, the model is empty.
  m_strDeviceType = devices.empty() ? std::string() : devices.front().m_strDeviceType;
  m_nAclMode = State().m_nAclMode;
  pendingLists_.assign(pendingLists);
  byMode_.Show(m_nAclMode, pendingLists_);
  // On false the lists keep their rows. Clearing happens at most once per apply, as reset_
  // decides.
  if (!reset_.TakeProfileApply(State(), m_nAclMode))
    return false;
  for (CListCtrl* list : pendingLists)
    list->DeleteAllItems();
  return true;
}

// Gives nothing once reset_ reports the mode's profiles applied; otherwise the rows' first fields,
// skipping rows with no fields.
std::vector<std::string> CProfileDefinitionPage::PendingIds(int aclMode) const {
  if (reset_.HasProfileApply(State(), aclMode))
    return {};
  std::vector<std::string> ids;
  for (const StagingRow& row : byMode_.RowsOf(aclMode, pendingLists_)) {
    if (!row.empty())
      ids.push_back(row[0]);
  }
  return ids;
}

bool CProfileDefinitionPage::TakeNewProfile() {
  m_strProfileId = State().m_strNewProfileId;
  m_strProfileName = State().m_strNewProfileName;
  // The ID is one the add-profile page offered; the name was typed there
  // and goes into every row.
  return !RefuseTexts({m_strProfileId, m_strProfileName});
}

// Stops at the first refused text, so later texts are not checked.
bool CProfileDefinitionPage::RefuseTexts(std::initializer_list<std::string_view> texts) const {
  for (const std::string_view text : texts) {
    if (RefuseStagingText(sheet_, text))
      return true;
  }
  return false;
}

void CProfileDefinitionPage::AppendFormRow(CListCtrl& pending, const StagingRow& fields,
                                           UINT refusedMessage) {
  // A nonzero message means the form was refused: it is shown and no row is added.
  if (refusedMessage != 0) {
    ShowMessage(refusedMessage);
    return;
  }
  // One refused field drops the whole row, so a pending list never holds part of a form.
  for (const std::string& field : fields) {
    if (RefuseTexts({field}))
      return;
  }
  AppendPendingRow(pending, fields);
}

void CProfileDefinitionPage::ShowMessage(UINT id) const {
  AfxMessageBox(id, MB_OK);
}

// If staging fails, the sheet stays and m_nProfileType is left as it was. The type is recorded
// only after staging succeeds, and ProfileConfirmationBack later reads it.
LRESULT CProfileDefinitionPage::StageAndGoNext(StagingKind kind, const CListCtrl& pending,
                                               ProfileTypeCode type) {
  if (!StagePendingList(sheet_, kind, Mode(), pending))
    return Go(sheet_, kStayMove);
  State().m_nProfileType = type;
  // Passing through page 9 lets the sheet's default Next add 1 and land on page 10, the profile
  // confirmation page, from any of pages 6 to 9.
  return Go(sheet_, kDefinitionNext);
}

// Passing through page 4 lets the default Back subtract 1 and land on page 3, the add-profile
// page.
LRESULT CProfileDefinitionPage::OnWizardBack() {
  return Go(sheet_, kDefinitionBack);
}

}  // namespace corvane
