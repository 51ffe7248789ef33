/*
 * Page for entering IPv6 rules against the IPv6 profile held in the wizard state (four texts), in
 * the access mode or the CPU mode. OnSetActive takes the device type and mode from
 * ActivateRulePage, clears the entry fields, lays out the fields by the profile, shows the mode's
 * controls and applies the model's limits. OnAddRule validates the form, refuses a profile and
 * access ID pair that is already pending, and builds six matched fields plus the mode's tail. It
 * appends that row together with a copy of the profile. Clicking a row loads it back and lays out
 * the fields by that row's own profile copy. Next stages the mode's list, and Back returns.
 */
#include "acl/wizard/ipv6_rule_step.h"

#include <array>
#include <span>

#include "acl/forms/rule_field_checks.h"
#include "acl/wizard/rule_page_common.h"
#include "acl/wizard/title_font.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kRuleProfiles = 210;
constexpr int kAccessIdLabel = 232;
constexpr int kAccessIdEdit = 246;
constexpr int kActionBox = 313;
constexpr int kPriorityBox = kRulePriorityBox;
constexpr int kPriorityEdit = 253;
constexpr int kPriorityLabel = 234;
constexpr int kClassEdit = 344;
constexpr int kClassLabel = 318;
constexpr int kSrcEdit = 345;
constexpr int kSrcLabel = 235;
constexpr int kDstEdit = 346;
constexpr int kDstLabel = 236;
constexpr int kFlowEdit = 347;
constexpr int kFlowLabel = 326;
constexpr int kPortsEdit = 248;
constexpr int kRxEdit = 252;
constexpr int kRxLabel = 237;
constexpr int kNoLimitBox = 349;
constexpr int kDscpBox = kRuleReplaceDscpBox;
constexpr int kDscpEdit = 390;
constexpr int kDscpLabel = 388;
constexpr int kTosBox = kRuleReplaceTosBox;
constexpr int kTosEdit = 391;
constexpr int kTosLabel = 389;
constexpr int kAddButton = 328;
constexpr int kDeleteButton = 352;
constexpr int kRuleList = 329;
constexpr int kCpuRuleList = 363;
constexpr int kTitleGroup = 357;

constexpr UINT kClassRangeMessage = 171;
constexpr UINT kFlowLabelMessage = 172;
constexpr UINT kBadIpv6AddressMessage = 902;
constexpr UINT kNoActionMessage = 903;

// Access rows have 14 fields and CPU rows have 9. In both, the first six are profile ID, access
// ID, class, flow label, source address and destination address; the rest is the tail starting at
// kTailField.
constexpr int kRuleFields = 14;
constexpr int kCpuRuleFields = 9;
// Each pending rule keeps a copy of the four profile texts in m_lstRuleProfiles, which LoadRuleRow
// reads back through ProfileAt.
constexpr std::size_t kProfileTexts = 4;
// The first field after the matched ones (RuleRowTail).
constexpr int kTailField = 6;

constexpr std::array<PendingColumn, kRuleFields> kRuleColumns = {{
    {"profileID", 50},
    {"AccessID", 50},
    {"Class", 50},
    {"Flowlabel", 100},
    {"SrcIpv6Addr", 200},
    {"DstIpv6Addr", 200},
    {"EnablePriority", 50},
    {"Priority", 50},
    {"", 1},
    {"Action", 80},
    {"port", 50},
    {"", 1},
    {"", 1},
    {"RxRate", 40},
}};
constexpr std::array<PendingColumn, kCpuRuleFields> kCpuRuleColumns = {{
    {"profileID", 100},
    {"AccessID", 100},
    {"Class", 100},
    {"Flowlabel", 100},
    {"SrcIpv6Addr", 100},
    {"DstIpv6Addr", 100},
    {"Permit", 100},
    {"", 100},
    {"Port", 100},
}};

constexpr std::array<PendingColumn, kProfileTexts> kProfileColumns = {{
    {"1", 10},
    {"2", 10},
    {"3", 10},
    {"4", 10},
}};

// The controls of the access mode only.
constexpr std::array<int, 7> kAccessModeControls = {
    kPriorityLabel, kRxLabel, kPriorityEdit, kNoLimitBox, kPriorityBox, kRxEdit, kRuleList};

// These groups are passed to ApplyRuleLimitRow. portListGroup is empty, so the model limits toggle
// no port-list controls on this page.
constexpr std::array<int, 3> kRxRateGroup = {kRxLabel, kRxEdit, kNoLimitBox};
constexpr std::array<int, 3> kReplaceDscpGroup = {kDscpBox, kDscpEdit, kDscpLabel};
constexpr std::array<int, 3> kReplaceTosGroup = {kTosBox, kTosEdit, kTosLabel};
constexpr std::array<int, 1> kRxRateEdit = {kRxEdit};
constexpr RuleLimitControls kLimitControls = {.accessIdLabel = kAccessIdLabel,
                                              .rxRateLabel = kRxLabel,
                                              .rxRateGroup = kRxRateGroup,
                                              .rxRateEdit = kRxRateEdit,
                                              .portListGroup = {},
                                              .replaceDscpGroup = kReplaceDscpGroup,
                                              .replaceTosGroup = kReplaceTosGroup};

}  // namespace

IMPLEMENT_DYNAMIC(CACLAddIPv6Rule, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLAddIPv6Rule, CPropertyPage)
ON_BN_CLICKED(kPriorityBox, OnPriorityCheck)
ON_BN_CLICKED(kNoLimitBox, OnNoLimitCheck)
ON_BN_CLICKED(kDscpBox, OnReplaceDscpCheck)
ON_BN_CLICKED(kTosBox, OnReplaceTosCheck)
ON_BN_CLICKED(kAddButton, OnAddRule)
ON_BN_CLICKED(kDeleteButton, OnDeleteRule)
ON_EN_CHANGE(kPortsEdit, OnChangePorts)
ON_NOTIFY(NM_CLICK, kRuleList, OnRuleListClick)
ON_NOTIFY(NM_CLICK, kCpuRuleList, OnCpuRuleListClick)
END_MESSAGE_MAP()

CACLAddIPv6Rule::CACLAddIPv6Rule(CACLWizard& sheet)
    : CPropertyPage(kIpv6RulePageDialog), sheet_(sheet) {
  // The dialog template is loaded from the sheet context's resources rather than the default
  // module.
  SetTemplateInstance(sheet.Context().resources);
}

CACLAddIPv6Rule::~CACLAddIPv6Rule() = default;

void CACLAddIPv6Rule::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kActionBox, m_actions);
  DDX_Control(dx, kRuleList, m_lstRules);
  DDX_Control(dx, kCpuRuleList, m_lstCpuRules);
  DDX_Control(dx, kRuleProfiles, m_lstRuleProfiles);
  DDX_Text(dx, kAccessIdEdit, m_strAccessId);
  DDX_Text(dx, kClassEdit, m_strClass);
  DDX_CBString(dx, kActionBox, m_strAction);
  DDX_Text(dx, kFlowEdit, m_strFlowLabel);
  DDX_Text(dx, kPortsEdit, m_strPorts);
  DDX_Text(dx, kPriorityEdit, m_strPriority);
  DDX_Text(dx, kRxEdit, m_strRxRate);
  DDX_Text(dx, kSrcEdit, m_strSrcAddress);
  DDX_Text(dx, kDstEdit, m_strDstAddress);
  DDX_Text(dx, kDscpEdit, m_strReplaceDscp);
  DDX_Text(dx, kTosEdit, m_strReplaceTos);
}

BOOL CACLAddIPv6Rule::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  InitRuleListColumns();
  static_cast<CEdit*>(GetDlgItem(kFlowEdit))->LimitText(4);
  SetTitle(*this, kTitleGroup, "Add IPv6 Rule Detail", PageTitleFont<CACLAddIPv6Rule>());
  return TRUE;
}

void CACLAddIPv6Rule::InitRuleListColumns() {
  SetupPendingList(m_lstRules, kRuleColumns);
  SetupPendingList(m_lstCpuRules, kCpuRuleColumns);
  // Only the profile-copy list gets check boxes.
  SetupPendingList(m_lstRuleProfiles, kProfileColumns, /*checkBoxes=*/true);
}

BOOL CACLAddIPv6Rule::OnSetActive() {
  const RulePageActivation activation = ActivateRulePage(
      sheet_, reset_, byMode_,
      {.access = {&m_lstRules}, .cpu = {&m_lstCpuRules}, .shared = {&m_lstRuleProfiles}});
  m_strDeviceType = activation.deviceType;
  m_nAclMode = activation.aclMode;
  // Runs on every activation, so the entry fields start empty each visit. The replace DSCP and ToS
  // texts are not in the cleared set.
  ResetRuleFields();
  // Field 0 of the profile is its ID. It leads every added row and is half of the duplicate check.
  m_strProfileId = sheet_.State().m_strIpv6Profile[0];
  LayoutFields(sheet_.State().m_strIpv6Profile);
  ShowModeControls();
  ApplyModelLimits();
  // Runs last, so the cleared members reach the controls after layout and limits have set them up.
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

void CACLAddIPv6Rule::ResetRuleFields() {
  for (std::string* field : {&m_strAccessId, &m_strClass, &m_strFlowLabel, &m_strPorts,
                             &m_strPriority, &m_strRxRate, &m_strSrcAddress, &m_strDstAddress})
    field->clear();
  // The action box falls back to "Permit".
  m_strAction = "Permit";
  CheckDlgButton(kPriorityBox, BST_UNCHECKED);
  // Unticks the priority box and disables its edit together, so the two agree.
  GetDlgItem(kPriorityEdit)->EnableWindow(FALSE);
  GetDlgItem(kPortsEdit)->EnableWindow(TRUE);
}

void CACLAddIPv6Rule::LayoutFields(std::span<const std::string> profile) {
  // A profile text of "2" in field 1 disables class, and "2" in field 2 disables flow label; field
  // 3 decides which address fields are usable.
  EnableControls(*this, {kClassEdit, kClassLabel}, profile[1] != "2");
  const AddressUse use = AddressUseOf(profile[3]);
  EnableControls(*this, {kSrcEdit, kSrcLabel}, use.source);
  EnableControls(*this, {kDstEdit, kDstLabel}, use.destination);
  EnableControls(*this, {kFlowEdit, kFlowLabel}, profile[2] != "2");
}

void CACLAddIPv6Rule::ShowModeControls() {
  ShowControls(*this, kAccessModeControls, AccessMode());
  // The CPU list is shown only in the CPU mode; the access list belongs to kAccessModeControls and
  // is shown only in the access mode.
  m_lstCpuRules.ShowWindow(AccessMode() ? SW_HIDE : SW_SHOW);
}

void CACLAddIPv6Rule::ApplyModelLimits() {
  const RuleLimitRow* row = FindRuleLimits(
      RulePage::kIpv6, AccessMode() ? AclMode::kAccess : AclMode::kCpu, m_strDeviceType);
  // Zero Rx rate is accepted only when a limits row exists and allows it. With no row, m_limits
  // keeps whatever it held before.
  m_bZeroRxRateAccepted = row != nullptr && row->zeroRxRateAccepted;
  if (row == nullptr)
    return;
  ApplyRuleLimitRow(*this, *row, kLimitControls, m_limits);
}

void CACLAddIPv6Rule::OnPriorityCheck() {
  FollowPriorityBox(*this, kPriorityBox, kPriorityEdit);
}

void CACLAddIPv6Rule::OnNoLimitCheck() {
  // The Rx rate edit is usable only while No Limit is unticked.
  GetDlgItem(kRxEdit)->EnableWindow(IsDlgButtonChecked(kNoLimitBox) != BST_CHECKED);
}

void CACLAddIPv6Rule::OnReplaceDscpCheck() {
  OnReplaceDscpClicked(*this, kReplaceControls);
}

void CACLAddIPv6Rule::OnReplaceTosCheck() {
  OnReplaceTosClicked(*this, kReplaceControls);
}

void CACLAddIPv6Rule::OnChangePorts() {
  // Checks the ports on each edit against the model's port count.
  CheckTypedPorts(*this, kPortsEdit, m_strPorts, m_limits.portCount);
}

bool CACLAddIPv6Rule::ValidateRule() {
  // Each entry pairs a condition with the message for its failure. The numeric ranges are class
  // 0–255, priority 0–7, DSCP 0–63 and ToS 0–7, so a class of "256" fails. An empty access ID
  // fails the first entry.
  const std::array<RuleCheck, 11> checks = {{
      {!m_strAccessId.empty(), kNoAccessIdMessage},
      {IsEmptyOrInRange(m_strAccessId, m_limits.accessIds.min, m_limits.accessIds.max),
       kAccessIdRangeMessage},
      {IsEmptyOrInRange(m_strClass, 0, 255), kClassRangeMessage},
      {IsEmptyOrInRange(m_strPriority, 0, 7), kPriorityRangeMessage},
      {IsAcceptedRxRate(m_strRxRate, m_limits.rxRates, m_bZeroRxRateAccepted), kRxRateRangeMessage},
      {StagedHexField(m_strFlowLabel, kFlowLabelDigits).has_value(), kFlowLabelMessage},
      {IsRulePortList(m_strPorts, m_limits.portCount), kBadPortsMessage},
      {IsEmptyOrInRange(m_strReplaceDscp, 0, 63), kDscpRangeMessage},
      {IsEmptyOrInRange(m_strReplaceTos, 0, 7), kTosRangeMessage},
      // The switch takes an address as 16 bytes; colon text would go out as
      // garbage.
      {Ipv6AddressHex(m_strSrcAddress).has_value(), kBadIpv6AddressMessage},
      {Ipv6AddressHex(m_strDstAddress).has_value(), kBadIpv6AddressMessage},
  }};
  // OnAddRule adds nothing when this returns false.
  return PassesRuleChecks(checks);
}

void CACLAddIPv6Rule::OnAddRule() {
  UpdateData(TRUE);
  if (!ValidateRule())
    return;
  PendingRules pending = Pending();
  // The duplicate check compares the staged decimal text of the access ID, not the typed text.
  const std::string accessId = StagedNumber(m_strAccessId);
  if (pending.Holds(m_strProfileId, accessId))
    return;
  // These checks run only after ValidateRule passes; an empty port list or action adds no row.
  if (m_strPorts.empty()) {
    AfxMessageBox(kNoPortsMessage, MB_OK);
    return;
  }
  if (m_strAction.empty()) {
    AfxMessageBox(kNoActionMessage, MB_OK);
    return;
  }
  // ValidateRule has already confirmed that the flow label and both addresses convert, so each
  // dereference here has a value.
  std::vector<std::string> fields = {m_strProfileId,
                                     accessId,
                                     StagedNumber(m_strClass),
                                     *StagedHexField(m_strFlowLabel, kFlowLabelDigits),
                                     *Ipv6AddressHex(m_strSrcAddress),
                                     *Ipv6AddressHex(m_strDstAddress)};
  // FormRuleRowTail reads the remaining fields, and AppendRuleRowTail adds the access or CPU tail,
  // giving 14 or 9 fields.
  AppendRuleRowTail(FormRuleRowTail(*this), AccessMode(), fields);
  // The current profile is stored beside the rule so that a later click can restore its layout.
  pending.Append(fields, sheet_.State().m_strIpv6Profile);
}

void CACLAddIPv6Rule::OnDeleteRule() {
  Pending().DeleteSelected();
}

void CACLAddIPv6Rule::LoadRuleRow(int row) {
  const PendingRules pending = Pending();
  // Reads from the mode's pending list, which is the one shown.
  const auto cell = [&](int column) { return pending.Cell(row, column); };
  m_strAccessId = cell(1);
  m_strClass = cell(2);
  m_strFlowLabel = cell(3);
  m_strSrcAddress = cell(4);
  m_strDstAddress = cell(5);
  // The tail is read from field 6 onward, in the layout of the current mode.
  ShowRuleRowTail(*this, RuleRowTailAt(pending, row, kTailField, AccessMode()), AccessMode());
  // Lays out the fields by the profile the rule was entered against, not the one now in the wizard
  // state.
  LayoutFields(pending.ProfileAt(row, kProfileTexts));
  UpdateData(FALSE);
}

void CACLAddIPv6Rule::OnRuleListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  // This wrapper is used only to find the selected row; LoadRuleRow reads the row through
  // Pending().
  LoadRuleRow(PendingRules{m_lstRules}.SelectedRow());
}

void CACLAddIPv6Rule::OnCpuRuleListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  LoadRuleRow(PendingRules{m_lstCpuRules}.SelectedRow());
}

LRESULT CACLAddIPv6Rule::OnWizardNext() {
  // Stages the access or CPU IPv6 rule list, depending on the mode.
  return RuleEntryNext(sheet_, kIpv6RuleType,
                       AccessMode() ? StagingKind::kIpv6Rules : StagingKind::kCpuIpv6Rules,
                       AclModeOf(m_nAclMode), PendingList());
}

LRESULT CACLAddIPv6Rule::OnWizardBack() {
  return RuleEntryBack(sheet_);
}

}  // namespace corvane
