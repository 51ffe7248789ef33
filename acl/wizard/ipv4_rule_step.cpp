/*
 * Implements the IPv4 rule entry page. On each activation, ActivateRulePage supplies the device
 * type and ACL mode, LayoutFields enables, labels and shows the fields that the current profile
 * texts in m_strIpv4Profile match on, and ApplyModelLimits then lets the switch model hide fields
 * and set limits. LayoutFields also sets m_strProtocol, which ValidateRule and OnAddRule read
 * later. m_nTcpFlags is built up by flag clicks. Add checks the form and builds a row of 25 fields
 * in the access mode or 17 in the CPU mode, then appends it together with a copy of the profile
 * texts. Clicking a row refills the form and lays out the fields by that row's profile copy.
 */
#include "acl/wizard/ipv4_rule_step.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "acl/forms/rule_field_checks.h"
#include "acl/wizard/staging_lists.h"
#include "acl/wizard/title_font.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kAccessIdLabel = 232;
constexpr int kPriorityLabel = 234;
constexpr int kRxLabel = 237;
constexpr int kPortsLabel = 238;
constexpr int kProtocolBox = 243;
constexpr int kValue1Edit = 245;
constexpr int kAccessIdEdit = 246;
constexpr int kValue2Edit = 247;
constexpr int kPortsEdit = 248;
constexpr int kPriorityBox = 250;
constexpr int kRxEdit = 252;
constexpr int kPriorityEdit = 253;
constexpr int kDscpReplaceEdit = 254;
constexpr int kUrgBox = 265;
constexpr int kFinBox = 270;
constexpr int kSrcAddress = 281;
constexpr int kDstAddress = 282;
constexpr int kRuleProfiles = 294;
constexpr int kActionBox = 313;
constexpr int kVlanLabel = 318;
constexpr int kVlanEdit = 320;
constexpr int kDscpLabel = 325;
constexpr int kValue1Label = 326;
constexpr int kSrcLabel = 332;
constexpr int kDstLabel = 333;
constexpr int kValue2Label = 334;
constexpr int kValue1Example = 335;
constexpr int kValue2Example = 336;
constexpr int kFlagLabel = 337;
constexpr int kSrcExample = 338;
constexpr int kDstExample = 339;
constexpr int kDscpExample = 340;
constexpr int kDscpEdit = 341;
constexpr int kAddButton = 343;
constexpr int kDeleteButton = 352;
constexpr int kDscpReplaceBox = 354;
constexpr int kTitleGroup = 357;
constexpr int kCpuRuleList = 360;
constexpr int kRuleList = 210;
constexpr int kTosBox = 387;
constexpr int kDscpReplaceLabel = 388;
constexpr int kTosLabel = 389;
constexpr int kTosEdit = 391;
constexpr int kPortsExample = 397;

constexpr UINT kReplaceDscpRangeMessage = 170;
constexpr UINT kByteValueMessage = 173;  // "value is 0 to 255"
constexpr UINT kPortValueMessage = 174;  // "value is 0 to 65535"
constexpr UINT kUserMaskMessage = 175;   // "User Mask  is error!"

// Profile texts (ACLWizardState::m_strIpv4Profile).
constexpr std::size_t kProfileTexts = 11;
// Indices into the eleven profile texts; index 0 is the profile ID that OnSetActive takes.
enum ProfileText : std::size_t {
  kVlanUse = 1,
  kAddressMask = 2,
  kDscpUse = 3,
  kProtocol = 4,
  kIcmpOption = 5,
  kIgmpOption = 6,
  kTcpOption = 7,
  kUdpOption = 8,
  kTcpFlagsUse = 9,
  kProtocolIdOption = 10,
};

// Protocol codes.
constexpr std::string_view kIcmp = "2";
constexpr std::string_view kIgmp = "3";
constexpr std::string_view kTcp = "4";
constexpr std::string_view kUdp = "5";
constexpr std::string_view kProtocolId = "6";

// These must match the column arrays below and the row widths that OnAddRule builds.
constexpr int kRuleFields = 25;
constexpr int kCpuRuleFields = 17;

// Columns 14 to 24 are filled only in the access mode: 17 takes "1" with a DSCP replacement, 21
// always takes "4", and 22 is never written by the shown code.
constexpr std::array<PendingColumn, kRuleFields> kRuleColumns = {{
    {"ProfileID", 40},
    {"AccessID", 40},
    {"Vlan", 50},
    {"SrcIpaddress", 100},
    {"DstIpaddress", 100},
    {"Dscp", 40},
    {"Protocol", 40},
    {"Type", 40},
    {"Code", 60},
    {"SrcPort", 60},
    {"DstPort", 60},
    {"FlagBits", 60},
    {"ProtoID", 60},
    {"UserMask", 60},
    {"EnablePriority", 60},
    {"Priority", 60},
    {"ReplacePriority", 60},
    {"", 5},
    {"ReplaceDSCP", 5},
    {"Permit", 60},
    {"Port", 60},
    {"", 5},
    {"", 5},
    {"ACLIpRuleRxRate", 60},
    {"ReplaceTOS", 5},
}};
// In CPU rows, column 14 holds the action code, 15 always holds "4" and 16 holds the port list.
constexpr std::array<PendingColumn, kCpuRuleFields> kCpuRuleColumns = {{
    {"ProfileID", 100},
    {"AccessID", 100},
    {"Vlan", 100},
    {"SrcIpaddress", 100},
    {"DstIpaddress", 100},
    {"Dscp", 100},
    {"Protocol", 100},
    {"Type", 100},
    {"Code", 100},
    {"SrcPort", 100},
    {"DstPort", 100},
    {"FlagBits", 100},
    {"ProtoID", 100},
    {"UserMask", 100},
    {"Permit", 80},
    {"", 10},
    {"Port", 80},
}};
// Shown with check boxes; each entry keeps a copy of the profile texts a rule was entered under.
constexpr std::array<PendingColumn, kProfileTexts> kProfileColumns = {{
    {"1", 10},
    {"2", 10},
    {"3", 10},
    {"4", 10},
    {"5", 10},
    {"6", 10},
    {"7", 10},
    {"8", 10},
    {"9", 10},
    {"10", 10},
    {"11", 10},
}};

// Row fields where the protocol values go.
enum RuleField : int {
  // Columns 0 to 13 have the same meaning in both row layouts, so these positions apply to either
  // mode.
  kProtocolField = 6,
  kTypeField = 7,
  kCodeField = 8,
  kSrcPortField = 9,
  kDstPortField = 10,
  kFlagsField = 11,
  kProtocolIdField = 12,
  kUserMaskField = 13,
};
// Where a protocol's two values go in a row (-1: not stored).
struct ValueFields {
  // Column of the first value, or -1.
  int first;
  // Column of the second value, or -1.
  int second;
};
// TCP and UDP map to 9 and 10, for example. An unknown code maps to -1 twice, so LoadRuleRow
// unchecks the protocol box for such a row and loads no values.
ValueFields ValueFieldsOf(std::string_view protocol) {
  if (protocol == kIcmp)
    return {kTypeField, kCodeField};
  if (protocol == kIgmp)
    return {kTypeField, -1};
  if (protocol == kTcp || protocol == kUdp)
    return {kSrcPortField, kDstPortField};
  if (protocol == kProtocolId)
    return {kProtocolIdField, kUserMaskField};
  return {-1, -1};
}

// The access mode's own controls (the CPU mode hides them).
constexpr std::array<int, 9> kAccessModeControls = {
    kPriorityLabel,  kRxLabel,     kDscpReplaceLabel, kPriorityEdit, kDscpReplaceEdit,
    kDscpReplaceBox, kPriorityBox, kRxEdit,           kRuleList};

constexpr std::array<int, 2> kRxRateGroup = {kRxLabel, kRxEdit};
constexpr std::array<int, 3> kPortListGroup = {kPortsLabel, kPortsExample, kPortsEdit};
constexpr std::array<int, 3> kReplaceDscpGroup = {kDscpReplaceBox, kDscpReplaceEdit,
                                                  kDscpReplaceLabel};
constexpr std::array<int, 3> kReplaceTosGroup = {kTosBox, kTosEdit, kTosLabel};
constexpr std::array<int, 2> kVlanGroup = {kVlanEdit, kVlanLabel};
// The rx rate edit is given as an empty entry here; its control is listed in kRxRateGroup.
constexpr RuleLimitControls kLimitControls = {.accessIdLabel = kAccessIdLabel,
                                              .rxRateLabel = kRxLabel,
                                              .rxRateGroup = kRxRateGroup,
                                              .rxRateEdit = {},
                                              .portListGroup = kPortListGroup,
                                              .replaceDscpGroup = kReplaceDscpGroup,
                                              .replaceTosGroup = kReplaceTosGroup,
                                              .vlanGroup = kVlanGroup};
constexpr std::array<int, 3> kValue1Group = {kValue1Edit, kValue1Label, kValue1Example};
constexpr std::array<int, 3> kValue2Group = {kValue2Edit, kValue2Label, kValue2Example};
// The six flag boxes 265 to 270 and their label.
constexpr std::array<int, 7> kFlagGroup = {265, 266, 267, 268, 269, 270, kFlagLabel};

// The edits' length limits.
constexpr std::array<std::pair<int, int>, 6> kEditLengths = {{
    {kValue1Edit, 5},
    {kValue2Edit, 8},
    {kDscpEdit, 2},
    {kPriorityEdit, 1},
    {kDscpReplaceEdit, 2},
    {kTosEdit, 1},
}};

// Used by both replace handlers so the DSCP and TOS groups react to each other.
constexpr ReplaceControls kIpv4ReplaceControls = {kDscpReplaceBox,
                                                  kDscpReplaceEdit,
                                                  kDscpReplaceLabel,
                                                  kTosBox,
                                                  kTosEdit,
                                                  kTosLabel,
                                                  /*dscpUntickFreesTos=*/true};

// Which of the two value fields a sub-type option shows ("4" both, "2" the
// first, "3" the second).
struct ValueUse {
  // Whether the first value field is shown.
  bool first = false;
  // Whether the second value field is shown.
  bool second = false;
};
// Any other option text, "1" for instance, shows neither field.
ValueUse PairUseOf(const std::string& option) {
  if (option == "4")
    return {true, true};
  if (option == "2")
    return {true, false};
  if (option == "3")
    return {false, true};
  return {};
}

std::string AddressText(const CIPAddressCtrl& control) {
  BYTE b[4] = {};
  (void)control.GetAddress(b[0], b[1], b[2], b[3]);
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return text;
}

// True only when the box reads as checked.
bool Ticked(const CWnd& page, int box) {
  return page.IsDlgButtonChecked(box) == BST_CHECKED;
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLAddIPv4Rule, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLAddIPv4Rule, CPropertyPage)
ON_BN_CLICKED(kAddButton, OnAddRule)
ON_BN_CLICKED(kPriorityBox, OnPriorityCheck)
ON_BN_CLICKED(kProtocolBox, OnProtocolCheck)
ON_CONTROL_RANGE(BN_CLICKED, kUrgBox, kFinBox, OnFlagCheck)
ON_BN_CLICKED(kDscpReplaceBox, OnReplaceDscpCheck)
ON_BN_CLICKED(kTosBox, OnReplaceTosCheck)
ON_NOTIFY(NM_CLICK, kRuleList, OnRuleListClick)
ON_NOTIFY(NM_CLICK, kCpuRuleList, OnCpuRuleListClick)
ON_BN_CLICKED(kDeleteButton, OnDeleteRule)
ON_EN_CHANGE(kPortsEdit, OnChangePorts)
END_MESSAGE_MAP()

CACLAddIPv4Rule::CACLAddIPv4Rule(CACLWizard& sheet)
    : CPropertyPage(kIpv4RulePageDialog), sheet_(sheet) {
  SetTemplateInstance(sheet.Context().resources);
}

CACLAddIPv4Rule::~CACLAddIPv4Rule() = default;

void CACLAddIPv4Rule::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kSrcAddress, m_srcAddress);
  DDX_Control(dx, kDstAddress, m_dstAddress);
  DDX_Control(dx, kActionBox, m_actions);
  DDX_Control(dx, kRuleList, m_lstRules);
  DDX_Control(dx, kCpuRuleList, m_lstCpuRules);
  DDX_Control(dx, kRuleProfiles, m_lstRuleProfiles);
  DDX_Text(dx, kAccessIdEdit, m_strAccessId);
  DDX_CBString(dx, kActionBox, m_strAction);
  DDX_Text(dx, kVlanEdit, m_strVlanName);
  DDX_Text(dx, kDscpEdit, m_strDscp);
  DDX_Text(dx, kValue1Edit, m_strValue1);
  DDX_Text(dx, kValue2Edit, m_strValue2);
  DDX_Text(dx, kPortsEdit, m_strPorts);
  DDX_Text(dx, kPriorityEdit, m_strPriority);
  DDX_Text(dx, kRxEdit, m_strRxRate);
  DDX_Text(dx, kDscpReplaceEdit, m_strReplaceDscp);
  DDX_Text(dx, kTosEdit, m_strReplaceTos);
}

// Fixes the three list layouts and the edit limits once; activations reuse them.
BOOL CACLAddIPv4Rule::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SetupPendingList(m_lstRules, kRuleColumns);
  SetupPendingList(m_lstCpuRules, kCpuRuleColumns);
  SetupPendingList(m_lstRuleProfiles, kProfileColumns, /*checkBoxes=*/true);
  for (const auto& [id, length] : kEditLengths)
    static_cast<CEdit*>(GetDlgItem(id))->LimitText(length);
  SetTitle(*this, kTitleGroup, "Add IPv4 Rule Detail", PageTitleFont<CACLAddIPv4Rule>());
  return TRUE;
}

// ActivateRulePage receives all three lists, sorted by mode, so that the right pending lists
// appear.
BOOL CACLAddIPv4Rule::OnSetActive() {
  const RulePageActivation activation = ActivateRulePage(
      sheet_, reset_, byMode_,
      {.access = {&m_lstRules}, .cpu = {&m_lstCpuRules}, .shared = {&m_lstRuleProfiles}});
  m_strDeviceType = activation.deviceType;
  m_nAclMode = activation.aclMode;
  // The action returns to "Permit" on every activation.
  m_strAction = "Permit";
  const auto& profile = sheet_.State().m_strIpv4Profile;
  m_strProfileId = profile[0];
  // LayoutFields runs before ApplyModelLimits so that the model's hiding wins over what the
  // profile shows. takeProtocol lets m_strProtocol follow the current profile.
  LayoutFields(profile, /*takeProtocol=*/true);
  ShowModeControls();
  ApplyModelLimits();
  // Pushes the reset action, the forced ports text and the other members into the controls.
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

void CACLAddIPv4Rule::LayoutFields(std::span<const std::string> profile, bool takeProtocol) {
  // VLAN fields are enabled for any value but "2"; the DSCP fields below follow the same rule.
  EnableControls(*this, kVlanGroup, profile[kVlanUse] != "2");
  const AddressUse use = AddressUseOf(profile[kAddressMask]);
  EnableControls(*this, {kSrcAddress, kSrcLabel, kSrcExample}, use.source);
  EnableControls(*this, {kDstAddress, kDstLabel, kDstExample}, use.destination);
  EnableControls(*this, {kDscpEdit, kDscpLabel, kDscpExample}, profile[kDscpUse] != "2");

  const std::string& protocol = profile[kProtocol];
  const auto labels = [this](const char* first, const char* firstExample, const char* second,
                             const char* secondExample) {
    SetDlgItemText(kValue1Label, first);
    SetDlgItemText(kValue1Example, firstExample);
    if (second != nullptr) {
      SetDlgItemText(kValue2Label, second);
      SetDlgItemText(kValue2Example, secondExample);
    }
  };
  // No value field is shown unless the protocol branch below picks one.
  ValueUse values;
  // Whether the protocol check box is shown; only ICMP, IGMP, TCP and UDP keep it.
  bool box = true;
  if (protocol == kIcmp) {
    labels("type", "ex:(0-255)", "code", "ex:(0-255)");
    values = PairUseOf(profile[kIcmpOption]);
  } else if (protocol == kIgmp) {
    labels("type", "ex:(0-255)", nullptr, nullptr);
    // IGMP has one value; it is shown only when the option text is "1".
    values.first = profile[kIgmpOption] == "1";
  } else if (protocol == kTcp || protocol == kUdp) {
    labels("Source port", "ex:(0-65535)", "Destination port", "ex:(0-65535)");
    values = PairUseOf(profile[protocol == kTcp ? kTcpOption : kUdpOption]);
  } else if (protocol == kProtocolId) {
    labels("ProtocolID", "ex:(0-255)", "User Mask", "ex:(0-FFFFFFFF)");
    box = false;
    values.first = values.second = profile[kProtocolIdOption] == "1";
    // No box here: the fields are usable as soon as the profile names them.
    EnableControls(*this, kValue1Group, values.first);
    EnableControls(*this, kValue2Group, values.second);
  } else {
    box = false;
  }
  // An unknown protocol leaves m_strProtocol as an earlier profile set it. Rows loaded from the
  // list never change it.
  if (takeProtocol && (box || protocol == kProtocolId))
    m_strProtocol = protocol;
  GetDlgItem(kProtocolBox)->ShowWindow(box ? SW_SHOW : SW_HIDE);
  // The check box caption names whichever of the four protocols that keep the box is in use.
  if (box)
    SetDlgItemText(kProtocolBox, protocol == kIcmp   ? "ICMP"
                                 : protocol == kIgmp ? "IGMP"
                                 : protocol == kTcp  ? "TCP"
                                                     : "UDP");
  ShowControls(*this, kValue1Group, values.first);
  ShowControls(*this, kValue2Group, values.second);
  // The flag boxes appear only for TCP profiles that use the flag bits.
  ShowControls(*this, kFlagGroup, protocol == kTcp && profile[kTcpFlagsUse] == "1");
}

void CACLAddIPv4Rule::ShowModeControls() {
  // The CPU list is shown exactly when the access-mode controls are hidden.
  ShowControls(*this, kAccessModeControls, AccessMode());
  m_lstCpuRules.ShowWindow(AccessMode() ? SW_HIDE : SW_SHOW);
}

// In the CPU mode the port list is first made visible, so it ends hidden only if the model's row
// hides it. Without a limit row the previous limits stay, zero rx rate is refused, and the ports
// are not forced.
void CACLAddIPv4Rule::ApplyModelLimits() {
  const AclMode mode = AccessMode() ? AclMode::kAccess : AclMode::kCpu;
  if (mode == AclMode::kCpu)
    ShowControls(*this, kPortListGroup, true);
  const RuleLimitRow* row = FindRuleLimits(RulePage::kIpv4, mode, m_strDeviceType);
  // ValidateRule reads this through IsAcceptedRxRate.
  m_bZeroRxRateAccepted = row != nullptr && row->zeroRxRateAccepted;
  m_bCpuPortsZero = mode == AclMode::kCpu && row != nullptr && row->cpuPortsZero;
  if (row != nullptr) {
    ApplyRuleLimitRow(*this, *row, kLimitControls, m_limits);
    // The profile's own protocol: m_strProtocol keeps an earlier profile's
    // when this one names none.
    const std::string& protocol = sheet_.State().m_strIpv4Profile[kProtocol];
    const bool icmp = protocol == kIcmp;
    const bool igmp = protocol == kIgmp;
    // Both flags can hold: the hiding runs first and the CPU rule then shows the fields again, the
    // second one for ICMP only.
    if (row->protocolValuesHiddenForIcmpIgmp && (icmp || igmp)) {
      ShowControls(*this, kValue1Group, false);
      ShowControls(*this, kValue2Group, false);
    }
    if (row->cpuProtocolValuesByProfile && (icmp || igmp)) {
      ShowControls(*this, kValue1Group, true);
      ShowControls(*this, kValue2Group, icmp);
    }
    // Shown by the UpdateData(FALSE) at the end of OnSetActive.
    if (m_bCpuPortsZero)
      m_strPorts = "0";
  }
  // Runs after the limit row, so the TOS group stays hidden in the CPU mode whatever the row says.
  if (mode == AclMode::kCpu)
    ShowControls(*this, kReplaceTosGroup, false);
}

void CACLAddIPv4Rule::OnPriorityCheck() {
  FollowPriorityBox(*this, kPriorityBox, kPriorityEdit);
}

void CACLAddIPv4Rule::OnProtocolCheck() {
  // One check box enables both value groups and the flag group together.
  const bool ticked = Ticked(*this, kProtocolBox);
  EnableControls(*this, kValue1Group, ticked);
  EnableControls(*this, kValue2Group, ticked);
  EnableControls(*this, kFlagGroup, ticked);
}

// The flag value follows the clicks: a tick adds the box's bit, an untick
// takes it off again.
void CACLAddIPv4Rule::OnFlagCheck(UINT box) {
  // The bit comes from the box's distance to the FIN box: 270 gives 1, 269 gives 2, and 265 gives
  // 32. Ticking 265 and then 270 adds 33, and unticking 265 takes 32 off again.
  const int bit = 1 << (kFinBox - static_cast<int>(box));
  m_nTcpFlags += Ticked(*this, static_cast<int>(box)) ? bit : -bit;
}

void CACLAddIPv4Rule::OnReplaceDscpCheck() {
  OnReplaceDscpClicked(*this, kIpv4ReplaceControls);
}

void CACLAddIPv4Rule::OnReplaceTosCheck() {
  OnReplaceTosClicked(*this, kIpv4ReplaceControls);
}

void CACLAddIPv4Rule::OnChangePorts() {
  // Checks typed ports against the model's port count as the text changes.
  CheckTypedPorts(*this, kPortsEdit, m_strPorts, m_limits.portCount);
}

bool CACLAddIPv4Rule::ValidateRule() {
  // TCP and UDP values are ports from 0 to 65535, and ICMP and IGMP values are bytes from 0 to
  // 255. For example, TCP "70000" fails with the port message and ICMP "300" fails with the byte
  // message.
  const bool wide = m_strProtocol == kTcp || m_strProtocol == kUdp;
  const bool narrow = m_strProtocol == kIcmp || m_strProtocol == kIgmp;
  const int valueMax = wide ? 65535 : 255;
  const UINT valueMessage = wide ? kPortValueMessage : kByteValueMessage;
  bool secondPassed = true;
  UINT secondMessage = valueMessage;
  // For protocol ID the second value is the hex user mask, checked by StagedHexField; the first
  // value keeps the 0 to 255 range.
  if (m_strProtocol == kProtocolId) {
    secondPassed = StagedHexField(m_strValue2, kUserMaskDigits).has_value();
    secondMessage = kUserMaskMessage;
  } else if (wide || narrow) {
    // For a protocol without values, the second value passes without a check.
    secondPassed = IsDecimalText(m_strValue2) && IsEmptyOrInRange(m_strValue2, 0, valueMax);
  }
  const std::array<RuleCheck, 10> checks = {{
      {!m_strAccessId.empty(), kNoAccessIdMessage},
      {IsEmptyOrInRange(m_strAccessId, m_limits.accessIds.min, m_limits.accessIds.max),
       kAccessIdRangeMessage},
      {IsEmptyOrInRange(m_strPriority, 0, 7), kPriorityRangeMessage},
      {IsAcceptedRxRate(m_strRxRate, m_limits.rxRates, m_bZeroRxRateAccepted), kRxRateRangeMessage},
      {IsEmptyOrInRange(m_strReplaceDscp, 0, 63), kReplaceDscpRangeMessage},
      {IsRulePortList(m_strPorts, m_limits.portCount), kBadPortsMessage},
      {IsEmptyOrInRange(m_strDscp, 0, 63), kDscpRangeMessage},
      {IsEmptyOrInRange(m_strReplaceTos, 0, 7), kTosRangeMessage},
      {!(wide || narrow || m_strProtocol == kProtocolId) ||
           IsEmptyOrInRange(m_strValue1, 0, valueMax),
       valueMessage},
      {secondPassed, secondMessage},
  }};
  // The VLAN name goes into the staging file as typed.
  return PassesRuleChecks(checks) && !RefuseStagingText(sheet_, m_strVlanName);
}

// A box left ticked under an earlier profile and hidden by this one does not
// count: its protocol is not this profile's.
bool CACLAddIPv4Rule::ProtocolFieldsInUse() const {
  const auto& profile = sheet_.State().m_strIpv4Profile;
  if (profile[kProtocol] == kProtocolId)
    return profile[kProtocolIdOption] == "1";
  return (GetDlgItem(kProtocolBox)->GetStyle() & WS_VISIBLE) != 0 && Ticked(*this, kProtocolBox);
}

// The rule columns depend on the profile ID set in OnSetActive and on m_strProtocol set by
// LayoutFields.
void CACLAddIPv4Rule::OnAddRule() {
  UpdateData(TRUE);
  // Forced before checking, so IsRulePortList sees "0" and any typed list is replaced.
  if (m_bCpuPortsZero)
    m_strPorts = "0";
  if (!ValidateRule())
    return;
  PendingRules pending = Pending();
  const std::string accessId = StagedNumber(m_strAccessId);
  // Keyed by the profile ID and the staged access ID. It is worked out before the port check but
  // acted on only after it.
  const bool duplicate = pending.Holds(m_strProfileId, accessId);
  // The missing-ports message therefore appears even for a rule that is already pending.
  if (m_strPorts.empty()) {
    AfxMessageBox(kNoPortsMessage, MB_OK);
    return;
  }
  // A rule the list holds already is dropped without a word.
  if (duplicate)
    return;

  // Fields left unset stay empty strings in the staged row.
  std::vector<std::string> fields(AccessMode() ? kRuleFields : kCpuRuleFields);
  fields[0] = m_strProfileId;
  fields[1] = accessId;
  fields[2] = m_strVlanName;
  fields[3] = AddressText(m_srcAddress);
  fields[4] = AddressText(m_dstAddress);
  fields[5] = StagedNumber(m_strDscp);
  // Without protocol fields in use, columns 6 to 13 stay empty.
  if (ProtocolFieldsInUse()) {
    fields[kProtocolField] = m_strProtocol;
    const ValueFields at = ValueFieldsOf(m_strProtocol);
    if (at.first >= 0)
      fields[static_cast<std::size_t>(at.first)] = StagedNumber(m_strValue1);
    // The user mask goes in as the number typed, with all its digits.
    if (at.second == kUserMaskField)
      fields[kUserMaskField] = *StagedHexField(m_strValue2, kUserMaskDigits);
    else if (at.second >= 0)
      fields[static_cast<std::size_t>(at.second)] = StagedNumber(m_strValue2);
    // The flag value is the running sum built up by OnFlagCheck.
    if (m_strProtocol == kTcp)
      fields[kFlagsField] = std::to_string(m_nTcpFlags);
  }
  if (AccessMode()) {
    if (Ticked(*this, kPriorityBox)) {
      // Priority and replaced DSCP each set a marker column to "1" next to their value.
      fields[14] = "1";
      fields[15] = StagedNumber(m_strPriority);
    }
    if (Ticked(*this, kDscpReplaceBox)) {
      fields[17] = "1";
      fields[18] = StagedNumber(m_strReplaceDscp);
    }
    if (Ticked(*this, kTosBox))
      fields[24] = StagedNumber(m_strReplaceTos);
    fields[19] = AccessActionCode(m_strAction);
    fields[20] = m_strPorts;
    fields[21] = "4";
    fields[23] = StagedNumber(m_strRxRate);
  } else {
    fields[14] = CpuActionCode(m_strAction);
    fields[15] = "4";
    fields[16] = m_strPorts;
  }
  // The copy of the current profile texts is what LoadRuleRow later hands to LayoutFields.
  pending.Append(fields, sheet_.State().m_strIpv4Profile);
}

void CACLAddIPv4Rule::OnDeleteRule() {
  Pending().DeleteSelected();
}

// Priority and replaced DSCP texts are overwritten only when the row marks them, so they otherwise
// keep their earlier text.
void CACLAddIPv4Rule::LoadRuleRow(int row) {
  const PendingRules pending = Pending();
  const auto cell = [&](int column) { return pending.Cell(row, column); };
  m_strAccessId = cell(1);
  m_strVlanName = cell(2);
  m_strDscp = cell(5);
  if (AccessMode()) {
    m_strRxRate = cell(23);
    m_strPorts = cell(20);
    m_strAction = AccessActionText(cell(19));
    const bool priority = cell(14) == "1";
    CheckDlgButton(kPriorityBox, priority ? BST_CHECKED : BST_UNCHECKED);
    if (priority)
      m_strPriority = cell(15);
    const bool replaceDscp = cell(17) == "1";
    CheckDlgButton(kDscpReplaceBox, replaceDscp ? BST_CHECKED : BST_UNCHECKED);
    if (replaceDscp)
      m_strReplaceDscp = cell(18);
  } else {
    m_strPorts = cell(16);
    m_strAction = CpuActionText(cell(14));
  }
  const ValueFields at = ValueFieldsOf(cell(kProtocolField));
  // The protocol box is checked when the row's protocol column names a known protocol.
  CheckDlgButton(kProtocolBox, at.first >= 0 ? BST_CHECKED : BST_UNCHECKED);
  if (at.first >= 0)
    m_strValue1 = cell(at.first);
  if (at.second >= 0)
    m_strValue2 = cell(at.second);
  // Lays out the fields by the profile the rule was entered against. takeProtocol is false, so
  // m_strProtocol still follows the current profile.
  LayoutFields(pending.ProfileAt(row, kProfileTexts), /*takeProtocol=*/false);
  UpdateData(FALSE);
}

void CACLAddIPv4Rule::OnRuleListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  LoadRuleRow(PendingRules{m_lstRules}.SelectedRow());
}

void CACLAddIPv4Rule::OnCpuRuleListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  LoadRuleRow(PendingRules{m_lstCpuRules}.SelectedRow());
}

LRESULT CACLAddIPv4Rule::OnWizardNext() {
  // The mode decides whether the access list or the CPU list is staged, and which staging kind is
  // used.
  return RuleEntryNext(sheet_, kIpv4RuleType,
                       AccessMode() ? StagingKind::kIpv4Rules : StagingKind::kCpuIpv4Rules,
                       AclModeOf(m_nAclMode), PendingList());
}

LRESULT CACLAddIPv4Rule::OnWizardBack() {
  // Leaves the pending lists as they are and steps back through RuleEntryBack.
  return RuleEntryBack(sheet_);
}

}  // namespace corvane
