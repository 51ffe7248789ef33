#include "acl/wizard/ipv6_rule_step.h"

#include <array>
#include <functional>
#include <initializer_list>

#include "acl/rules/rule_field_checks.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/staging_lists.h"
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
constexpr int kPriorityBox = 250;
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
constexpr int kDscpBox = 386;
constexpr int kDscpEdit = 390;
constexpr int kDscpLabel = 388;
constexpr int kTosBox = 387;
constexpr int kTosEdit = 391;
constexpr int kTosLabel = 389;
constexpr int kAddButton = 328;
constexpr int kDeleteButton = 352;
constexpr int kRuleList = 329;
constexpr int kCpuRuleList = 363;
constexpr int kTitleGroup = 357;

constexpr UINT kNoAccessIdMessage = 144;  // "Access ID  can not null!"
constexpr UINT kBadPortsMessage = 145;    // "Port  is error!"
constexpr UINT kNoPortsMessage = 146;     // "Port can not null!"
constexpr UINT kTypedPortMessage = 161;   // "Input port error!"
constexpr UINT kAccessIdRangeMessage = 164;
constexpr UINT kPriorityRangeMessage = 165;
constexpr UINT kRxRateRangeMessage = 166;
constexpr UINT kDscpRangeMessage = 168;
constexpr UINT kTosRangeMessage = 169;
constexpr UINT kClassRangeMessage = 171;
constexpr UINT kFlowLabelMessage = 172;
constexpr UINT kBadIpv6AddressMessage = 902;
constexpr UINT kNoActionMessage = 903;

constexpr int kRuleFields = 14;
constexpr int kCpuRuleFields = 9;
constexpr std::size_t kProfileTexts = 4;

struct Column {
  const char* title;
  int width;
};
constexpr std::array<Column, kRuleFields> kRuleColumns = {{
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
constexpr std::array<Column, kCpuRuleFields> kCpuRuleColumns = {{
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

// The controls of the access mode only.
constexpr std::array<int, 7> kAccessModeControls = {
    kPriorityLabel, kRxLabel, kPriorityEdit, kNoLimitBox, kPriorityBox, kRxEdit, kRuleList};

constexpr std::array<int, 3> kRxRateGroup = {kRxLabel, kRxEdit, kNoLimitBox};
constexpr std::array<int, 3> kReplaceDscpGroup = {kDscpBox, kDscpEdit, kDscpLabel};
constexpr std::array<int, 3> kReplaceTosGroup = {kTosBox, kTosEdit, kTosLabel};

// Profile text 3, the address mask state: which address fields are usable.
struct AddressUse {
  bool source;
  bool destination;
};
AddressUse AddressUseOf(const std::string& maskState) {
  if (maskState == "4")
    return {true, true};
  if (maskState == "2")
    return {false, true};
  if (maskState == "3")
    return {true, false};
  return {false, false};
}

// The access rule row's action code; a CPU row knows permit ("2") only.
std::string ActionCode(const std::string& action) {
  if (action == "Permit")
    return "2";
  if (action == "Mirror")
    return "3";
  return "1";
}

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
  constexpr DWORD kStyle = LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;
  m_lstRules.SetExtendedStyle(kStyle);
  m_lstCpuRules.SetExtendedStyle(kStyle);
  m_lstRuleProfiles.SetExtendedStyle(kStyle | LVS_EX_CHECKBOXES);
  for (int c = 0; c < kRuleFields; ++c) {
    m_lstRules.InsertColumn(c, kRuleColumns[static_cast<std::size_t>(c)].title, LVCFMT_LEFT,
                            kRuleColumns[static_cast<std::size_t>(c)].width);
  }
  for (int c = 0; c < kCpuRuleFields; ++c) {
    m_lstCpuRules.InsertColumn(c, kCpuRuleColumns[static_cast<std::size_t>(c)].title, LVCFMT_LEFT,
                               kCpuRuleColumns[static_cast<std::size_t>(c)].width);
  }
  for (int c = 0; c < static_cast<int>(kProfileTexts); ++c)
    m_lstRuleProfiles.InsertColumn(c, std::to_string(c + 1), LVCFMT_LEFT, 10);
}

BOOL CACLAddIPv6Rule::OnSetActive() {
  sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  const auto devices = sheet_.Devices();
  m_strDeviceType = devices.empty() ? std::string() : devices.front().m_strDeviceType;
  m_nAclMode = sheet_.State().m_nAclMode;
  if (reset_.TakeRuleApply(sheet_.State())) {
    m_lstRules.DeleteAllItems();
    m_lstCpuRules.DeleteAllItems();
    m_lstRuleProfiles.DeleteAllItems();
  }
  ResetRuleFields();
  m_strProfileId = sheet_.State().m_strIpv6Profile[0];
  LayoutFields(sheet_.State().m_strIpv6Profile);
  ShowModeControls();
  ApplyModelLimits();
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

void CACLAddIPv6Rule::ResetRuleFields() {
  for (std::string* field :
       {&m_strAccessId, &m_strClass, &m_strAction, &m_strFlowLabel, &m_strPorts, &m_strPriority,
        &m_strRxRate, &m_strSrcAddress, &m_strDstAddress})
    field->clear();
  m_strAction = "Permit";
  CheckDlgButton(kPriorityBox, BST_UNCHECKED);
  GetDlgItem(kPriorityEdit)->EnableWindow(FALSE);
  GetDlgItem(kPortsEdit)->EnableWindow(TRUE);
}

void CACLAddIPv6Rule::LayoutFields(const std::array<std::string, 4>& profile) {
  const auto enable = [this](std::initializer_list<int> ids, bool on) {
    for (const int id : ids)
      GetDlgItem(id)->EnableWindow(on);
  };
  enable({kClassEdit, kClassLabel}, profile[1] != "2");
  const AddressUse use = AddressUseOf(profile[3]);
  enable({kSrcEdit, kSrcLabel}, use.source);
  enable({kDstEdit, kDstLabel}, use.destination);
  enable({kFlowEdit, kFlowLabel}, profile[2] != "2");
}

void CACLAddIPv6Rule::ShowModeControls() {
  for (const int id : kAccessModeControls)
    GetDlgItem(id)->ShowWindow(AccessMode() ? SW_SHOW : SW_HIDE);
  m_lstCpuRules.ShowWindow(AccessMode() ? SW_HIDE : SW_SHOW);
}

void CACLAddIPv6Rule::ApplyModelLimits() {
  const RuleLimitRow* row = FindRuleLimits(
      RulePage::kIpv6, AccessMode() ? AclMode::kAccess : AclMode::kCpu, m_strDeviceType);
  m_bZeroRxRateAccepted = row != nullptr && row->zeroRxRateAccepted;
  if (row == nullptr)
    return;
  ApplyRuleLimits(*row, m_limits);
  SetDlgItemText(kAccessIdLabel, m_limits.accessIdLabel);
  SetDlgItemText(kRxLabel, m_limits.rxRateLabel);
  const auto apply = [this](std::span<const int> ids, GroupState state) {
    for (const int id : ids) {
      if (state == GroupState::kShown || state == GroupState::kHidden)
        GetDlgItem(id)->ShowWindow(state == GroupState::kShown ? SW_SHOW : SW_HIDE);
      else if (state == GroupState::kDisabled)
        GetDlgItem(id)->EnableWindow(FALSE);
    }
  };
  apply(kRxRateGroup, row->rxRateGroup);
  apply(std::array{kRxEdit}, row->rxRateEdit);
  apply(kReplaceDscpGroup, row->replaceDscpGroup);
  apply(kReplaceTosGroup, row->replaceTosGroup);
}

void CACLAddIPv6Rule::OnPriorityCheck() {
  GetDlgItem(kPriorityEdit)->EnableWindow(IsDlgButtonChecked(kPriorityBox) == BST_CHECKED);
}

void CACLAddIPv6Rule::OnNoLimitCheck() {
  GetDlgItem(kRxEdit)->EnableWindow(IsDlgButtonChecked(kNoLimitBox) != BST_CHECKED);
}

// The two replacements exclude each other: ticking one enables its pair and
// unticks the other; unticking one disables both pairs.
void CACLAddIPv6Rule::OnReplaceDscpCheck() {
  const bool ticked = IsDlgButtonChecked(kDscpBox) == BST_CHECKED;
  GetDlgItem(kDscpEdit)->EnableWindow(ticked);
  GetDlgItem(kDscpLabel)->EnableWindow(ticked);
  GetDlgItem(kTosEdit)->EnableWindow(FALSE);
  GetDlgItem(kTosLabel)->EnableWindow(FALSE);
  if (ticked)
    CheckDlgButton(kTosBox, BST_UNCHECKED);
}

void CACLAddIPv6Rule::OnReplaceTosCheck() {
  const bool ticked = IsDlgButtonChecked(kTosBox) == BST_CHECKED;
  GetDlgItem(kTosEdit)->EnableWindow(ticked);
  GetDlgItem(kTosLabel)->EnableWindow(ticked);
  GetDlgItem(kDscpEdit)->EnableWindow(FALSE);
  GetDlgItem(kDscpLabel)->EnableWindow(FALSE);
  if (ticked)
    CheckDlgButton(kDscpBox, BST_UNCHECKED);
}

void CACLAddIPv6Rule::OnChangePorts() {
  UpdateData(TRUE);
  if (IsRulePortList(m_strPorts, m_limits.portCount))
    return;
  AfxMessageBox(kTypedPortMessage, MB_OK);
  m_strPorts.pop_back();
  UpdateData(FALSE);
}

bool CACLAddIPv6Rule::ValidateRule() {
  const bool rxRateAccepted =
      IsEmptyOrInRange(m_strRxRate, m_limits.rxRates.min, m_limits.rxRates.max) ||
      (m_bZeroRxRateAccepted && TypedNumber(m_strRxRate) == 0);
  const std::array<std::pair<bool, UINT>, 11> checks = {{
      {!m_strAccessId.empty(), kNoAccessIdMessage},
      {IsEmptyOrInRange(m_strAccessId, m_limits.accessIds.min, m_limits.accessIds.max),
       kAccessIdRangeMessage},
      {IsEmptyOrInRange(m_strClass, 0, 255), kClassRangeMessage},
      {IsEmptyOrInRange(m_strPriority, 0, 7), kPriorityRangeMessage},
      {rxRateAccepted, kRxRateRangeMessage},
      {IsHexText(m_strFlowLabel), kFlowLabelMessage},
      {IsRulePortList(m_strPorts, m_limits.portCount), kBadPortsMessage},
      {IsEmptyOrInRange(m_strReplaceDscp, 0, 63), kDscpRangeMessage},
      {IsEmptyOrInRange(m_strReplaceTos, 0, 7), kTosRangeMessage},
      // The switch takes an address as 16 bytes; colon text would go out as
      // garbage.
      {Ipv6AddressHex(m_strSrcAddress).has_value(), kBadIpv6AddressMessage},
      {Ipv6AddressHex(m_strDstAddress).has_value(), kBadIpv6AddressMessage},
  }};
  for (const auto& [passed, message] : checks) {
    if (!passed) {
      AfxMessageBox(message, MB_OK);
      return false;
    }
  }
  return true;
}

void CACLAddIPv6Rule::OnAddRule() {
  UpdateData(TRUE);
  if (!ValidateRule())
    return;
  CListCtrl& list = PendingList();
  const std::string accessId = StagedNumber(m_strAccessId);
  for (int row = 0; row < list.GetItemCount(); ++row) {
    // A rule the list holds already is dropped without a word.
    if (list.GetItemText(row, 0) == m_strProfileId && list.GetItemText(row, 1) == accessId)
      return;
  }
  if (m_strPorts.empty()) {
    AfxMessageBox(kNoPortsMessage, MB_OK);
    return;
  }
  if (m_strAction.empty()) {
    AfxMessageBox(kNoActionMessage, MB_OK);
    return;
  }
  std::vector<std::string> fields = {m_strProfileId,
                                     accessId,
                                     StagedNumber(m_strClass),
                                     m_strFlowLabel,
                                     *Ipv6AddressHex(m_strSrcAddress),
                                     *Ipv6AddressHex(m_strDstAddress)};
  if (AccessMode()) {
    const bool priority = IsDlgButtonChecked(kPriorityBox) == BST_CHECKED;
    const bool dscp = IsDlgButtonChecked(kDscpBox) == BST_CHECKED;
    const bool tos = IsDlgButtonChecked(kTosBox) == BST_CHECKED;
    fields.insert(
        fields.end(),
        {priority ? "1" : "2", StagedNumber(m_strPriority),
         dscp ? StagedNumber(m_strReplaceDscp) : "2", ActionCode(m_strAction), m_strPorts, "4",
         tos ? StagedNumber(m_strReplaceTos) : std::string(), StagedNumber(m_strRxRate)});
  } else {
    fields.insert(fields.end(), {m_strAction == "Permit" ? "2" : "1", "4", m_strPorts});
  }
  const int item = list.InsertItem(list.GetItemCount(), fields[0]);
  for (std::size_t c = 1; c < fields.size(); ++c)
    list.SetItemText(item, static_cast<int>(c), fields[c]);
  const auto& profile = sheet_.State().m_strIpv6Profile;
  const int copy = m_lstRuleProfiles.InsertItem(m_lstRuleProfiles.GetItemCount(), profile[0]);
  for (std::size_t c = 1; c < kProfileTexts; ++c)
    m_lstRuleProfiles.SetItemText(copy, static_cast<int>(c), profile[c]);
}

void CACLAddIPv6Rule::OnDeleteRule() {
  CListCtrl& list = PendingList();
  POSITION position = list.GetFirstSelectedItemPosition();
  if (!position)
    return;
  const int row = list.GetNextSelectedItem(position);
  list.DeleteItem(row);
  m_lstRuleProfiles.DeleteItem(row);
}

void CACLAddIPv6Rule::LoadRuleRow(int row) {
  const CListCtrl& list = PendingList();
  const auto cell = [&](int column) {
    return row >= 0 ? list.GetItemText(row, column) : std::string();
  };
  m_strAccessId = cell(1);
  m_strClass = cell(2);
  m_strFlowLabel = cell(3);
  m_strSrcAddress = cell(4);
  m_strDstAddress = cell(5);
  if (AccessMode()) {
    CheckDlgButton(kPriorityBox, cell(6) == "1" ? BST_CHECKED : BST_UNCHECKED);
    m_strPriority = cell(7);
    const std::string action = cell(9);
    m_strAction = action == "2" ? "Permit" : action == "3" ? "Mirror" : "Deny";
    m_strRxRate = cell(13);
    m_strPorts = cell(10);
  } else {
    m_strAction = cell(6) == "2" ? "Permit" : "Deny";
    m_strPorts = cell(8);
  }
  std::array<std::string, 4> profile;
  for (std::size_t c = 0; c < kProfileTexts; ++c)
    profile[c] = row >= 0 ? m_lstRuleProfiles.GetItemText(row, static_cast<int>(c)) : "";
  LayoutFields(profile);
  UpdateData(FALSE);
}

void CACLAddIPv6Rule::OnRuleListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  POSITION position = m_lstRules.GetFirstSelectedItemPosition();
  LoadRuleRow(position ? m_lstRules.GetNextSelectedItem(position) : -1);
}

void CACLAddIPv6Rule::OnCpuRuleListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  POSITION position = m_lstCpuRules.GetFirstSelectedItemPosition();
  LoadRuleRow(position ? m_lstCpuRules.GetNextSelectedItem(position) : -1);
}

LRESULT CACLAddIPv6Rule::OnWizardNext() {
  if (!StagePendingList(sheet_, AccessMode() ? StagingKind::kIpv6Rules : StagingKind::kCpuIpv6Rules,
                        PendingList()))
    return Go(sheet_, kStayMove);
  sheet_.State().m_nRuleType = kIpv6RuleType;
  return Go(sheet_, kRuleEntryNext);
}

LRESULT CACLAddIPv6Rule::OnWizardBack() {
  return Go(sheet_, kRuleEntryBack);
}

}  // namespace corvane
