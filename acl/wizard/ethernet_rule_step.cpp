/*
 * Runs the Ethernet rule page. Each activation takes the device type and mode from
 * ActivateRulePage, blanks the form, and reads the profile ID and matched fields from the sheet's
 * m_strEthProfile. It then shows the access or CPU controls and applies the model's limits.
 * OnAddRule reads the form, forces ports to "0" where the model hides them, runs every field
 * check, drops duplicates and appends the row built by RuleFields, with its profile, to the mode's
 * list. A click loads a row back through LoadRuleRow; Next and Back hand over to RuleEntryNext and
 * RuleEntryBack.
 */
#include "acl/wizard/ethernet_rule_step.h"

#include <span>
#include <string_view>
#include <utility>

#include "acl/forms/rule_field_checks.h"
#include "acl/models/ethernet_rule_limits.h"
#include "acl/wizard/staging_lists.h"
#include "acl/wizard/title_font.h"
#include "framework/conversions/oid_index.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kAccessIdLabel = 232;
constexpr int kAccessIdEdit = 246;
constexpr int kActionBox = 313;
constexpr int kVlanLabel = 318;
constexpr int kVlanEdit = 320;
constexpr int kDot1pLabel = 325;
constexpr int kDot1pEdit = 274;
constexpr int kSrcLabel = 235;
constexpr int kSrcEdit = 314;
constexpr int kSrcExample = 239;
constexpr int kDstLabel = 236;
constexpr int kDstEdit = 315;
constexpr int kDstExample = 316;
constexpr int kEtherTypeLabel = 326;
constexpr int kEtherTypeEdit = 275;
constexpr int kPortsLabel = 238;
constexpr int kPortsEdit = 248;
constexpr int kPortsExample = 397;
constexpr int kAllPortsBox = 327;
constexpr int kRxLabel = 237;
constexpr int kRxEdit = 252;
constexpr int kPriorityLabel = 234;
// These three boxes use the ids the shared rule field code works with, so its helpers and this
// message map refer to the same controls.
constexpr int kPriorityBox = kRulePriorityBox;
constexpr int kPriorityEdit = 253;
constexpr int kDscpLabel = 388;
constexpr int kDscpBox = kRuleReplaceDscpBox;
constexpr int kDscpEdit = 390;
constexpr int kTosLabel = 389;
constexpr int kTosBox = kRuleReplaceTosBox;
constexpr int kTosEdit = 391;
constexpr int kAddButton = 328;
constexpr int kDeleteButton = 356;
constexpr int kRuleList = 329;
constexpr int kCpuRuleList = 358;
constexpr int kRuleProfiles = 294;
constexpr int kTitleGroup = 357;

constexpr UINT kBadMacMessage = 143;      // "Invalid MAC Address !"
constexpr UINT kDot1pRangeMessage = 163;  // "8021p value range is 0 to 7"
constexpr UINT kEtherTypeMessage = 167;   // "Invalid Ethertype value!"

// What an empty MAC address field gives in a rule row.
constexpr const char* kNoMac = "00.00.00.00.00.00";

// Access mode rows: fields 0 to 6 are the matched fields, and the rest are the tail that
// AppendRuleRowTail adds.
constexpr std::array<PendingColumn, 15> kRuleColumns = {{
    {"ProfileID", 50},
    {"AccessID", 50},
    {"VLAN", 80},
    {"SrcMACAdd", 150},
    {"DstMACAdd", 150},
    {"8021p", 50},
    {"Ethetype", 50},
    {"Enabled priority", 50},
    {"Rule priority", 50},
    {"ReplaceDSCP", 1},
    {"permit", 40},
    {"Ruleport", 10},
    {"", 1},
    {"ToSPrecedence", 1},
    {"RxRate", 50},
}};
// CPU mode rows are shorter and sit in a list with check boxes; fields 0 to 6 match the access
// layout.
constexpr std::array<PendingColumn, 10> kCpuRuleColumns = {{
    {"ProfileID", 80},
    {"AccessID", 110},
    {"VLAN", 110},
    {"SrcMACAdd", 100},
    {"DstMACAdd", 150},
    {"8021p", 50},
    {"Ethetype", 50},
    {"permit", 50},
    {"", 50},
    {"Ruleport", 10},
}};
// The shared list's five columns keep the profile fields saved with each rule, which ProfileAt
// reads back as kProfileTexts texts.
constexpr std::array<PendingColumn, 5> kProfileColumns = {{
    {"1", 10},
    {"2", 10},
    {"3", 10},
    {"4", 10},
    {"5", 10},
}};
constexpr std::size_t kProfileTexts = kProfileColumns.size();

// The first field after the matched ones (RuleRowTail).
constexpr int kTailField = 7;

// Pairs of edit id and character limit, applied in OnInitDialog; the MAC edits take 12 hex digits
// without separators.
constexpr std::array<std::pair<int, int>, 7> kTextLimits = {{
    {kEtherTypeEdit, 4},
    {kDot1pEdit, 1},
    {kPriorityEdit, 1},
    {kDscpEdit, 2},
    {kTosEdit, 1},
    {kDstEdit, 12},
    {kSrcEdit, 12},
}};

// The controls only the access mode shows.
constexpr std::array<int, 6> kAccessModeControls = {kRuleList,     kPriorityLabel, kRxLabel,
                                                    kPriorityEdit, kPriorityBox,   kRxEdit};

constexpr std::array<int, 2> kRxRateGroup = {kRxLabel, kRxEdit};
// When the model's limit row hides the port list, this whole group goes, label and example
// included.
constexpr std::array<int, 3> kPortListGroup = {kPortsLabel, kPortsExample, kPortsEdit};
constexpr std::array<int, 3> kReplaceDscpGroup = {kDscpLabel, kDscpEdit, kDscpBox};
constexpr std::array<int, 3> kReplaceTosGroup = {kTosLabel, kTosEdit, kTosBox};
constexpr std::array<int, 2> kDot1pGroup = {kDot1pEdit, kDot1pLabel};
constexpr std::array<int, 1> kRxRateEdit = {kRxEdit};
constexpr RuleLimitControls kLimitControls = {.accessIdLabel = kAccessIdLabel,
                                              .rxRateLabel = kRxLabel,
                                              .rxRateGroup = kRxRateGroup,
                                              .rxRateEdit = kRxRateEdit,
                                              .portListGroup = kPortListGroup,
                                              .replaceDscpGroup = kReplaceDscpGroup,
                                              .replaceTosGroup = kReplaceTosGroup,
                                              .dot1pGroup = kDot1pGroup};

// A checked MAC address as staged: its upper-case hex digits; an empty
// field gives the row's "no address".
std::string StagedMac(const std::string& typed) {
  return typed.empty() ? std::string(kNoMac) : framework::NormalizedMac(typed);
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLAddrule, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLAddrule, CPropertyPage)
ON_BN_CLICKED(kAddButton, OnAddRule)
ON_BN_CLICKED(kDeleteButton, OnDeleteRule)
ON_NOTIFY(NM_CLICK, kRuleList, OnClickRuleList)
ON_NOTIFY(NM_CLICK, kCpuRuleList, OnClickCpuRuleList)
ON_BN_CLICKED(kPriorityBox, OnPriorityCheck)
ON_BN_CLICKED(kDscpBox, OnReplaceDscpCheck)
ON_BN_CLICKED(kTosBox, OnReplaceTosCheck)
ON_EN_CHANGE(kPortsEdit, OnPortsChange)
END_MESSAGE_MAP()

CACLAddrule::CACLAddrule(CACLWizard& sheet)
    : CPropertyPage(kEthernetRulePageDialog), sheet_(sheet) {
  SetTemplateInstance(sheet.Context().resources);
}

CACLAddrule::~CACLAddrule() = default;

void CACLAddrule::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kCpuRuleList, m_lstCpuRules);
  DDX_Control(dx, kRuleProfiles, m_lstRuleProfiles);
  DDX_Control(dx, kActionBox, m_actions);
  DDX_Control(dx, kRuleList, m_lstRules);
  DDX_Text(dx, kDot1pEdit, m_str8021p);
  DDX_Text(dx, kAccessIdEdit, m_strAccessId);
  DDX_CBString(dx, kActionBox, m_strAction);
  DDX_Text(dx, kDstEdit, m_strDstMac);
  DDX_Text(dx, kPriorityEdit, m_strPriority);
  DDX_Text(dx, kRxEdit, m_strRxRate);
  DDX_Text(dx, kSrcEdit, m_strSrcMac);
  DDX_Text(dx, kVlanEdit, m_strVlanName);
  DDX_Text(dx, kEtherTypeEdit, m_strEtherType);
  DDX_Text(dx, kPortsEdit, m_strPorts);
  DDX_Text(dx, kDscpEdit, m_strReplaceDscp);
  DDX_Text(dx, kTosEdit, m_strReplaceTos);
}

BOOL CACLAddrule::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SetupPendingList(m_lstRules, kRuleColumns);
  SetupPendingList(m_lstCpuRules, kCpuRuleColumns, /*checkBoxes=*/true);
  SetupPendingList(m_lstRuleProfiles, kProfileColumns);
  // Each edit is cast to CEdit only to set its text limit.
  for (const auto& [id, characters] : kTextLimits)
    static_cast<CEdit*>(GetDlgItem(id))->LimitText(characters);
  SetTitle(*this, kTitleGroup, "Add Ethernet Rule Detail", PageTitleFont<CACLAddrule>());
  return TRUE;
}

BOOL CACLAddrule::OnSetActive() {
  const RulePageActivation activation = ActivateRulePage(
      sheet_, reset_, byMode_,
      {.access = {&m_lstRules}, .cpu = {&m_lstCpuRules}, .shared = {&m_lstRuleProfiles}});
  m_strDeviceType = activation.deviceType;
  m_nAclMode = activation.aclMode;
  ClearForm();
  // Field 0 of the sheet's Ethernet profile is its ID; fields 1 to 4 decide which matched fields
  // the form enables.
  m_strProfileId = sheet_.State().m_strEthProfile[0];
  SetupFieldsForProfile(sheet_.State().m_strEthProfile);
  // Access mode shows its rule list, priority and Rx rate; CPU mode shows only its own list.
  ShowControls(*this, kAccessModeControls, AccessMode());
  ShowControls(*this, {kCpuRuleList}, !AccessMode());
  // Runs after the mode's visibility is set, so the model's limits have the last word on the
  // shared groups.
  ApplyModelLimits();
  // The base shows the members on every activation but the first, so the
  // VLAN name reads "default" on the first visit only.
  return CPropertyPage::OnSetActive();
}

// Action, Replace DSCP and Replace ToS keep their values.
void CACLAddrule::ClearForm() {
  // Clears the text members only; the controls change when the base's activation shows the
  // members.
  for (std::string* field :
       {&m_str8021p, &m_strAccessId, &m_strDstMac, &m_strPriority, &m_strRxRate, &m_strSrcMac,
        &m_strVlanName, &m_strEtherType, &m_strPorts})
    field->clear();
  m_actions.SetCurSel(0);
  CheckDlgButton(kPriorityBox, BST_UNCHECKED);
  CheckDlgButton(kAllPortsBox, BST_UNCHECKED);
  // With the priority box unchecked, its edit starts disabled; the ports edit starts enabled until
  // the all-ports state changes it.
  EnableControls(*this, {kPriorityEdit}, false);
  EnableControls(*this, {kPortsEdit}, true);
}

void CACLAddrule::SetupFieldsForProfile(std::span<const std::string> profile) {
  // "2" in a profile field turns its match off: field 1 for VLAN, 3 for 802.1P, 4 for EtherType;
  // field 2, the mask state, picks source and destination through AddressUseOf. For example,
  // fields "2", x, "1", "2" disable VLAN and EtherType but enable 802.1P.
  EnableControls(*this, {kVlanEdit, kVlanLabel}, profile[1] != "2");
  const AddressUse use = AddressUseOf(profile[2]);
  EnableControls(*this, {kSrcEdit, kSrcLabel, kSrcExample}, use.source);
  EnableControls(*this, {kDstEdit, kDstLabel, kDstExample}, use.destination);
  EnableControls(*this, kDot1pGroup, profile[3] != "2");
  EnableControls(*this, {kEtherTypeEdit, kEtherTypeLabel}, profile[4] != "2");
}

void CACLAddrule::ApplyModelLimits() {
  // The ports are shown first, so a model without a limit row keeps them; a found row can hide
  // them again.
  ShowControls(*this, kPortListGroup, true);
  const RuleLimitRow* row =
      FindEthernetRuleLimits(AccessMode() ? AclMode::kAccess : AclMode::kCpu, m_strDeviceType);
  // Without a row both flags are false and m_limits keeps its earlier values.
  m_bZeroRxRateAccepted = row != nullptr && row->zeroRxRateAccepted;
  m_bPortsZero = row != nullptr && row->cpuPortsZero;
  if (row == nullptr)
    return;
  ApplyRuleLimitRow(*this, *row, kLimitControls, m_limits);
}

void CACLAddrule::OnPriorityCheck() {
  FollowPriorityBox(*this, kPriorityBox, kPriorityEdit);
}

void CACLAddrule::OnReplaceDscpCheck() {
  OnReplaceDscpClicked(*this, kReplaceControls);
}

void CACLAddrule::OnReplaceTosCheck() {
  OnReplaceTosClicked(*this, kReplaceControls);
}

void CACLAddrule::OnPortsChange() {
  // Checks the typed port list on every edit against the model's port count.
  CheckTypedPorts(*this, kPortsEdit, m_strPorts, m_limits.portCount);
}

// The checks read the members whether or not their controls are shown or
// enabled.
bool CACLAddrule::ValidateInput() {
  const auto macAccepted = [](const std::string& mac) {
    return mac.empty() || framework::IsValidMac(mac);
  };
  // Each entry pairs a condition with the message id for when it fails. An empty access ID fails
  // the second entry even though the range check after it accepts empty text.
  const std::array<RuleCheck, 11> checks = {{
      {IsEmptyOrInRange(m_str8021p, 0, 7), kDot1pRangeMessage},
      {!m_strAccessId.empty(), kNoAccessIdMessage},
      {IsEmptyOrInRange(m_strAccessId, m_limits.accessIds.min, m_limits.accessIds.max),
       kAccessIdRangeMessage},
      {macAccepted(m_strDstMac), kBadMacMessage},
      {IsEmptyOrInRange(m_strPriority, 0, 7), kPriorityRangeMessage},
      {IsAcceptedRxRate(m_strRxRate, m_limits.rxRates, m_bZeroRxRateAccepted), kRxRateRangeMessage},
      {macAccepted(m_strSrcMac), kBadMacMessage},
      {StagedHexField(m_strEtherType, kEtherTypeDigits).has_value(), kEtherTypeMessage},
      {IsRulePortList(m_strPorts, m_limits.portCount), kBadPortsMessage},
      {IsEmptyOrInRange(m_strReplaceDscp, 0, 63), kDscpRangeMessage},
      {IsEmptyOrInRange(m_strReplaceTos, 0, 7), kTosRangeMessage},
  }};
  // The VLAN name is the one free text that goes into the staging file.
  return PassesRuleChecks(checks) && !RefuseStagingText(sheet_, m_strVlanName);
}

std::vector<std::string> CACLAddrule::RuleFields() const {
  // Numbers and MACs are staged in normalised form; an empty MAC gives kNoMac, and the VLAN name
  // goes in as typed.
  std::vector<std::string> fields = {m_strProfileId,
                                     StagedNumber(m_strAccessId),
                                     m_strVlanName,
                                     StagedMac(m_strSrcMac),
                                     StagedMac(m_strDstMac),
                                     StagedNumber(m_str8021p),
                                     *StagedHexField(m_strEtherType, kEtherTypeDigits)};
  // The mode's tail is appended after field 6, starting at kTailField.
  AppendRuleRowTail(FormRuleRowTail(*this), AccessMode(), fields);
  return fields;
}

PendingRules CACLAddrule::Pending() {
  // The access list or the CPU list, chosen by mode; the profile list is shared by both.
  return PendingRules{AccessMode() ? m_lstRules : m_lstCpuRules, &m_lstRuleProfiles};
}

void CACLAddrule::OnAddRule() {
  UpdateData(TRUE);
  // The model hides the port list in this mode.
  if (m_bPortsZero)
    m_strPorts = "0";
  if (!ValidateInput())
    return;
  PendingRules pending = Pending();
  // A rule the list holds already is dropped without a word.
  if (pending.Holds(m_strProfileId, StagedNumber(m_strAccessId)))
    return;
  // An empty port list is refused here, after the duplicate test.
  if (m_strPorts.empty()) {
    AfxMessageBox(kBadPortsMessage, MB_OK);
    return;
  }
  // The row is saved together with the sheet's current Ethernet profile, which LoadRuleRow later
  // restores.
  pending.Append(RuleFields(), sheet_.State().m_strEthProfile);
}

void CACLAddrule::OnDeleteRule() {
  Pending().DeleteSelected();
}

// Shows pending row `row` of the mode's list in the form, with the fields its
// profile matches on. The replacements and the profile ID stay; without a
// selected row nothing changes.
void CACLAddrule::LoadRuleRow() {
  const PendingRules pending = Pending();
  const int row = pending.SelectedRow();
  // SelectedRow gives a negative value when nothing is selected.
  if (row < 0)
    return;
  const auto cell = [&](int column) { return pending.Cell(row, column); };
  m_strAccessId = cell(1);
  m_strVlanName = cell(2);
  m_strSrcMac = cell(3);
  m_strDstMac = cell(4);
  m_str8021p = cell(5);
  m_strEtherType = cell(6);
  ShowRuleRowTail(*this, RuleRowTailAt(pending, row, kTailField, AccessMode()), AccessMode());
  // The enabled fields come from the profile saved with that row, not from the sheet's current
  // profile.
  SetupFieldsForProfile(pending.ProfileAt(row, kProfileTexts));
  UpdateData(FALSE);
}

void CACLAddrule::OnClickRuleList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  LoadRuleRow();
}

void CACLAddrule::OnClickCpuRuleList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  LoadRuleRow();
}

LRESULT CACLAddrule::OnWizardNext() {
  // The staging kind and the list both follow the mode, so CPU rules stage from the CPU list.
  return RuleEntryNext(sheet_, kEthernetRuleType,
                       AccessMode() ? StagingKind::kEthernetRules : StagingKind::kCpuEthernetRules,
                       AclModeOf(m_nAclMode), AccessMode() ? m_lstRules : m_lstCpuRules);
}

LRESULT CACLAddrule::OnWizardBack() {
  return RuleEntryBack(sheet_);
}

}  // namespace corvane
