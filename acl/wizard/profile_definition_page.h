// CProfileDefinitionPage: what the four profile definition pages (IPv4,
// Ethernet, IPv6 and packet content, pages 6 to 9) share. Each collects
// pending profiles in a list control under the profile ID and name chosen on
// the add-profile page, one row per profile whose columns are the fields of
// its staging file; an ID already pending is dropped without a word. Next
// stages the list and passes through the packet content page to the profile
// confirmation page; Back passes through the profile-ID page to the
// add-profile page. The lists hold the rows of the mode the wizard is in:
// each mode keeps its own rows, which only that mode lists and stages
// (ListsByMode). After an apply the next activation in its mode empties
// that mode's rows (once per apply: rows added since survive a Back and a
// Next).
//
// A page derives from it, calls BeginActivation from its OnSetActive and
// TakeNewProfile at the start of its Add, and ends its OnWizardNext with
// StageAndGoNext.
//
// UI thread. The sheet must outlive the page.
#pragma once

#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/profile_tables.h"
#include "acl/staging/staging_files.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/lists_by_mode.h"
#include "acl/wizard/staging_lists.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

// Whether a row of `list` has `id` as field 0, exactly.
[[nodiscard]] bool IsPendingProfile(const CListCtrl& list, std::string_view id);
// Removes the first selected row of `list`; nothing without a selection.
void DeleteSelectedRow(CListCtrl& list);
// Columns 0 to count - 1 of the first selected row of `list`; all empty
// without a selection (the form is then cleared).
[[nodiscard]] StagingRow SelectedRowFields(const CListCtrl& list, std::size_t count);

// The profile IDs pending in any definition page's list of `aclMode`
// (CProfileDefinitionPage::PendingIds of pages 6 to 9).
[[nodiscard]] std::set<std::string> ProfileIdsPending(const CACLWizard& sheet, int aclMode);

class CProfileDefinitionPage : public CPropertyPage {
  DECLARE_DYNAMIC(CProfileDefinitionPage)
 public:
  CProfileDefinitionPage(UINT templateId, CACLWizard& sheet);
  ~CProfileDefinitionPage() override;

  // Copies of the add-profile page's choice, taken at each Add.
  std::string m_strProfileId;
  std::string m_strProfileName;
  // The first chosen switch's model and the ACL mode, taken at activation.
  std::string m_strDeviceType;
  int m_nAclMode = kAccessProfileMode;

  // The profile IDs (field 0) of the rows the page holds pending in
  // `aclMode`, shown or put aside; none where an apply in that mode
  // happened since the page last emptied them (its next activation will).
  [[nodiscard]] std::vector<std::string> PendingIds(int aclMode) const;

 protected:
  // The shared Back: through the profile-ID page to the add-profile page.
  LRESULT OnWizardBack() override;

  [[nodiscard]] CACLWizard& Sheet() const { return sheet_; }
  [[nodiscard]] ACLWizardState& State() const { return sheet_.State(); }
  [[nodiscard]] bool AccessMode() const { return m_nAclMode == kAccessProfileMode; }
  [[nodiscard]] AclMode Mode() const { return AccessMode() ? AclMode::kAccess : AclMode::kCpu; }

  // The start of an activation: posts Back and Next, takes the model and
  // the mode, makes `pendingLists` (the page's lists, the same at every
  // activation) show that mode's rows, and empties them when an apply in
  // that mode happened since they were last emptied. True when it emptied
  // them.
  bool BeginActivation(std::initializer_list<CListCtrl*> pendingLists);

  // The start of an Add: takes the profile ID and name from the shared
  // state. A name that could not go into a staging file is refused with
  // its message (false): the Add then adds nothing.
  [[nodiscard]] bool TakeNewProfile();

  // True when one of `texts` may not go into a staging file; the message
  // has then been shown (once).
  [[nodiscard]] bool RefuseTexts(std::initializer_list<std::string_view> texts) const;

  // The end of an Add whose row a form's rules built: shows
  // `refusedMessage` when it is not 0, or refuses a field that may not go
  // into a staging file (RefuseTexts); otherwise appends `fields` to
  // `pending`.
  void AppendFormRow(CListCtrl& pending, const StagingRow& fields, UINT refusedMessage);

  // Shows message `id` of the string table with an OK button.
  void ShowMessage(UINT id) const;

  // The Next of a definition page: stages `pending` as the mode's rows of
  // the file of `kind`, records `type` as the page left by Next and passes
  // through the packet content page to the confirmation page. When the file
  // cannot be written the page stays (the message is shown).
  [[nodiscard]] LRESULT StageAndGoNext(StagingKind kind, const CListCtrl& pending,
                                       ProfileTypeCode type);

 private:
  CACLWizard& sheet_;
  PendingListReset reset_;
  ListsByMode byMode_;
  // The lists of BeginActivation; none before the first.
  std::vector<CListCtrl*> pendingLists_;
};

}  // namespace corvane
