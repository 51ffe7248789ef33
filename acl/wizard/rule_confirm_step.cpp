/*
 * Runs the confirmation page around the pending lists in m_pending. Each arrival takes the mode
 * from the sheet's state and the model from the device list, then loads the staged rules for both.
 * A click copies the clicked row's ID and type texts into the m_strSel members, and
 * ShowRuleDetails turns those back into rows from m_pending. An apply writes RuleListsOfMode of
 * m_pending to the targets built from the sheet's current devices, collects each withheld rule
 * into one message box, and afterwards deletes the mode's staging files and records the apply in
 * the sheet's state.
 */
#include "acl/wizard/rule_confirm_step.h"

#include <string>
#include <string_view>
#include <vector>

#include "acl/forms/rule_details.h"
#include "acl/staging/staging_files.h"
#include "acl/switch/rule_apply.h"
#include "acl/wizard/apply_page_devices.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/title_font.h"
#include "platform/ui/ddx.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kSwitchGroup = 233;
constexpr int kRuleGroup = 232;
constexpr int kDeviceStatusList = 367;
constexpr int kRuleList = 324;
constexpr int kDetailList = 330;
constexpr int kProgressBar = 351;
constexpr int kApplyButton = 350;
constexpr int kConfigureNextButton = 368;

// "These rules were not created on the switches named, and those switches
// were not saved:", then one line per rule (profile ID, access ID, type)
// saying why.
constexpr UINT kRulesWithheldMessage = 928;
constexpr UINT kRuleHeldLine = 929;       // "...: the switch holds this rule"
constexpr UINT kNoSuchProfileLine = 930;  // "...: the switch holds no %s profile with this ID"
constexpr UINT kRuleUnclearLine = 931;    // "...: the switch's answer did not say ..."

// A value outside the three reasons falls back to the unclear line.
UINT LineOf(RuleWithheld why) {
  switch (why) {
    case RuleWithheld::kRuleHeld:
      return kRuleHeldLine;
    case RuleWithheld::kNoProfile:
      return kNoSuchProfileLine;
    case RuleWithheld::kUnclear:
      return kRuleUnclearLine;
  }
  return kRuleUnclearLine;
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLRuleApply, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLRuleApply, CPropertyPage)
ON_BN_CLICKED(kApplyButton, OnApplyToSwitch)
ON_BN_CLICKED(kConfigureNextButton, OnConfigureNextDevice)
ON_NOTIFY(NM_CLICK, kRuleList, OnClickRuleList)
END_MESSAGE_MAP()

CACLRuleApply::CACLRuleApply(CACLWizard& sheet)
    : CPropertyPage(kRuleConfirmPageDialog), sheet_(sheet) {
  // The dialog template is loaded from the resource instance held by the sheet's context.
  SetTemplateInstance(sheet.Context().resources);
}

CACLRuleApply::~CACLRuleApply() = default;

void CACLRuleApply::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kDeviceStatusList, m_listDevices);
  DDX_Control(dx, kRuleList, m_listRules);
  DDX_Control(dx, kDetailList, m_listRuleDetails);
  DDX_Control(dx, kProgressBar, m_progress);
}

BOOL CACLRuleApply::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the four members to their controls;
  // everything below needs that.
  CPropertyPage::OnInitDialog();
  // Both the rule list and the detail list use check boxes, full-row selection and flat scroll
  // bars.
  constexpr DWORD kStyle = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;
  SetupDeviceStatusList(m_listDevices);
  m_listRules.SetExtendedStyle(kStyle);
  constexpr platform::ui::ColumnLayout kRuleColumns[] = {
      {"ProfileID", 80}, {"AccessID", 110}, {"ProfileType", 110}, {"Action", 100}};
  platform::ui::InsertColumns(m_listRules, kRuleColumns);
  m_listRuleDetails.SetExtendedStyle(kStyle);
  constexpr platform::ui::ColumnLayout kDetailColumns[] = {{"Rule Details", 150}, {"   ", 120}};
  platform::ui::InsertColumns(m_listRuleDetails, kDetailColumns);
  // The bar stays hidden outside an apply; OnApplyToSwitch hides it again when it finishes.
  m_progress.ShowWindow(SW_HIDE);
  CFont& font = PageTitleFont<CACLRuleApply>();
  SetTitle(*this, kSwitchGroup, "All Selected Switch", font);
  SetTitle(*this, kRuleGroup, "Rule", font);
  return TRUE;
}

BOOL CACLRuleApply::OnSetActive() {
  sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  // The mode is taken again on every arrival, so Mode(), the reads and the apply follow the mode
  // the wizard held when the page was entered.
  m_nAclMode = sheet_.State().m_nAclMode;
  m_listRules.DeleteAllItems();
  m_listRuleDetails.ShowWindow(SW_HIDE);
  // This must come before the read: FillDeviceList sets m_strDeviceType, which ReadPendingRules
  // and the details view take as the model.
  FillDeviceList();
  SetTitle(*this, kRuleGroup, Mode() == AclMode::kAccess ? "Rule" : "CPU Rule",
           PageTitleFont<CACLRuleApply>());
  // A file that cannot be read lists nothing, as a missing one. The lists of
  // the readers that do not run are emptied too: Apply writes nothing the
  // files did not hold at this arrival.
  auto read = ReadPendingRules(Mode(), m_strDeviceType);
  StagedRules pending = read ? std::move(*read) : StagedRules{};
  m_pending = std::move(pending.lists);
  // Only the displayed copy is sorted. The columns match kRuleColumns: profile ID, access ID, type
  // text and action.
  SortByProfileId(pending.listed);
  for (const ListedRule& rule : pending.listed) {
    const int item = m_listRules.InsertItem(m_listRules.GetItemCount(), rule.profileId);
    m_listRules.SetItemText(item, 1, rule.accessId);
    m_listRules.SetItemText(item, 2, rule.typeText);
    m_listRules.SetItemText(item, 3, rule.action);
  }
  return CPropertyPage::OnSetActive();
}

void CACLRuleApply::FillDeviceList() {
  m_strDeviceType = FillDeviceStatusList(m_listDevices, sheet_.Devices());
}

void CACLRuleApply::OnClickRuleList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  // Only the first selected row is used.
  POSITION position = m_listRules.GetFirstSelectedItemPosition();
  if (!position)
    return;  // the detail list keeps what it shows
  const int row = m_listRules.GetNextSelectedItem(position);
  // These texts drive ShowRuleDetails: the type text selects the view, and the two IDs pick the
  // rules within it.
  m_strSelProfileId = m_listRules.GetItemText(row, 0);
  m_strSelAccessId = m_listRules.GetItemText(row, 1);
  m_strSelRuleType = m_listRules.GetItemText(row, 2);
  ShowRuleDetails();
}

void CACLRuleApply::ShowRuleDetails() {
  m_listRuleDetails.ShowWindow(SW_SHOW);
  m_listRuleDetails.DeleteAllItems();
  // When the type, mode and model combination has no view, the detail list is left shown but
  // empty.
  const auto view =
      RuleDetailViewOf(RuleDetailPage::kRuleConfirm, Mode(), m_strSelRuleType, m_strDeviceType);
  if (!view)
    return;
  AppendProfileDetails(m_listRuleDetails,
                       RuleDetailRows(RuleDetailPage::kRuleConfirm, *view, m_pending,
                                      m_strSelProfileId, m_strSelAccessId));
}

void CACLRuleApply::OnApplyToSwitch() {
  CWaitCursor wait;
  // The targets come from the sheet's devices at click time, not from the list filled at arrival.
  const std::vector<ApplyTarget> targets = ApplyTargetsOf(sheet_.Devices());
  WithheldRowsBox withheld(sheet_, targets);
  ApplyReport report = BeginApplyReport(m_listDevices, m_progress);
  // Called once per rule not created on a switch. The rule's type text fills two of the four
  // values handed to the reason's line.
  report.onRuleWithheld = [&](std::size_t device, RuleTable list, std::string_view profileId,
                              std::string_view accessId, RuleWithheld why) {
    const std::string_view type = RuleTypeText(list);
    withheld.Add(device, LineOf(why), {profileId, accessId, type, type});
  };
  (void)ApplyRules(Mode(), m_strDeviceType, RuleListsOfMode(Mode(), m_pending), targets, report);
  // Whatever the outcome: the rule pages empty their lists on their next
  // arrival, and the rows stay here for a second apply.
  (void)DeleteRuleStagingFiles(Mode());
  sheet_.State().MarkRulesApplied(m_nAclMode);
  m_progress.ShowWindow(SW_HIDE);
  withheld.Show(kRulesWithheldMessage);
}

void CACLRuleApply::OnConfigureNextDevice() {
  (void)Go(sheet_, kConfigureNextDevice);
}

LRESULT CACLRuleApply::OnWizardBack() {
  // The way back depends on m_nRuleType, which the rule page's Next stored before opening this
  // page.
  return Go(sheet_, RuleConfirmationBack(sheet_.State().m_nRuleType));
}

BOOL CACLRuleApply::OnWizardFinish() {
  (void)DeleteRuleStagingFiles();
  return CPropertyPage::OnWizardFinish();
}

void CACLRuleApply::OnCancel() {
  (void)DeleteRuleStagingFiles();
  CPropertyPage::OnCancel();
}

}  // namespace corvane
