#include "acl/wizard/add_profile_step.h"

#include <array>
#include <string_view>

#include "acl/switch/free_profile_ids.h"
#include "acl/models/profile_tables.h"
#include "acl/wizard/page_flow.h"
#include "acl/forms/profile_details.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/staging_lists.h"
#include "acl/wizard/switch_rows.h"
#include "acl/wizard/title_font.h"
#include "framework/device_page/device_sort.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kDeviceBox = 216;
constexpr int kProfileIdBox = 217;
constexpr int kTagBox = 218;
constexpr int kProtocolBox = 219;
constexpr int kAddGroup = 232;
constexpr int kListGroup = 233;
constexpr int kEthernetRadio = 238;
constexpr int kIpv4Radio = 239;
constexpr int kIpv6Radio = 240;
constexpr int kPacketRadio = 304;
constexpr int kNameLabel = 379;
constexpr int kNameEdit = 380;
constexpr int kDetailList = 276;

constexpr UINT kNoProfileIdMessage = 147;    // "Please select profile ID!!"
constexpr UINT kNoProfileNameMessage = 151;  // "Please input Profilename!"
constexpr UINT kDetailsTitleString = 156;    // "ACL Profile Details"
constexpr UINT kFirstEthernetTitle = 131;    // 131-140: the Ethernet data list's titles

// ACLWizardState::m_nProfileSubType by the protocol box's text; 0 for none.
int ProtocolSubType(std::string_view text) {
  constexpr std::array<std::pair<std::string_view, int>, 5> kCodes = {
      {{"ICMP", 3}, {"IGMP", 4}, {"TCP", 5}, {"UDP", 6}, {"ProtocolID", 7}}};
  for (const auto& [name, code] : kCodes) {
    if (name == text)
      return code;
  }
  return 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLStep2, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLStep2, CPropertyPage)
ON_BN_CLICKED(kEthernetRadio, OnEthernetType)
ON_BN_CLICKED(kIpv4Radio, OnIpv4Type)
ON_BN_CLICKED(kIpv6Radio, OnIpv6Type)
ON_BN_CLICKED(kPacketRadio, OnPacketType)
ON_CONTROL(CBN_DROPDOWN, kProfileIdBox, OnDropDownProfileId)
ON_CBN_SELCHANGE(kDeviceBox, OnDeviceChanged)
ON_NOTIFY(NM_CLICK, kSummaryList, OnClickProfileList)
ON_NOTIFY(LVN_COLUMNCLICK, kSummaryList, OnColumnClickProfileList)
END_MESSAGE_MAP()

CACLStep2::CACLStep2(CACLWizard& sheet)
    : CPropertyPage(kAddProfilePageDialog),
      sheet_(sheet),
      accessReader_([this](const ProfileRow& row) { AddRow(row); }),
      cpuReader_([this](const ProfileRow& row) { AddRow(row); }) {
  SetTemplateInstance(sheet.Context().resources);
}

CACLStep2::~CACLStep2() = default;

void CACLStep2::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kDeviceBox, m_devices);
  DDX_Control(dx, kProfileIdBox, m_profileIds);
  DDX_Control(dx, kTagBox, m_tagModes);
  DDX_Control(dx, kProtocolBox, m_protocols);
  DDX_Control(dx, kSummaryList, m_profiles);
  DDX_Control(dx, kDetailList, m_details);
  DDX_Control(dx, kEthernetList, m_ethernetRows);
  DDX_Control(dx, kIpv4List, m_ipv4Rows);
  DDX_Control(dx, kIpv6List, m_ipv6Rows);
  DDX_Control(dx, kPacketOffsetList, m_packetOffsetRows);
  DDX_Control(dx, kPacketChunkList, m_packetChunkRows);
  DDX_Text(dx, kNameEdit, m_strProfileName);
}

BOOL CACLStep2::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_details.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  m_details.InsertColumn(
      0,
      platform::resources::FindString(sheet_.Context().resources, kDetailsTitleString)
          .value_or(std::string()),
      LVCFMT_LEFT, 130);
  m_details.InsertColumn(1, " ", LVCFMT_LEFT, 155);
  CheckDlgButton(kEthernetRadio, BST_CHECKED);
  m_tagModes.ShowWindow(SW_SHOW);
  m_tagModes.SetCurSel(0);
  m_protocols.ShowWindow(SW_HIDE);
  m_nTypeChoice = 1;
  return TRUE;
}

BOOL CACLStep2::OnSetActive() {
  sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  m_nAclMode = sheet_.State().m_nAclMode;
  FillDeviceCombo();
  SetGroupTitles();
  SetupDataLists();
  m_details.ShowWindow(SW_HIDE);
  SetWindowText(AccessMode() ? "Add profile" : "Add CPU profile");
  LoadTables();
  StartReader();
  return CPropertyPage::OnSetActive();
}

void CACLStep2::OnDestroy() {
  accessReader_.Cancel();
  cpuReader_.Cancel();
  CPropertyPage::OnDestroy();
}

void CACLStep2::FillDeviceCombo() {
  const std::optional<framework::CDeviceRecord> first = FillDeviceBox(m_devices, sheet_.Devices());
  if (!first)
    return;
  m_strDeviceIP = first->m_strIP;
  m_strReadCommunity = first->m_strReadCommunity;
  m_strDeviceType = first->m_strDeviceType;
}

void CACLStep2::SetGroupTitles() {
  CFont& font = PageTitleFont<CACLStep2>();
  SetTitle(*this, kAddGroup, AccessMode() ? "Add ACL profile" : "Add CPU ACL profile", font);
  SetTitle(*this, kListGroup, AccessMode() ? "Access profile list" : "CPU Access profile list",
           font);
}

void CACLStep2::SetupDataLists() {
  SetupHiddenProfileLists(Lists(), {.packetOffset = 10}, sheet_.Context().resources,
                          kFirstEthernetTitle);
}

void CACLStep2::LoadTables() {
  const AclMode mode = AccessMode() ? AclMode::kAccess : AclMode::kCpu;
  if (mode == AclMode::kCpu) {
    SetupProfileList(m_profiles, false);
    GetDlgItem(kNameLabel)->ShowWindow(SW_HIDE);
    GetDlgItem(kNameEdit)->ShowWindow(SW_HIDE);
  }
  (void)LoadAclOids(AclOidPage::kAddProfile, mode, m_strDeviceType, m_oids);
  const std::optional<AddProfileExtras> extras = AddProfileExtrasOf(mode, m_strDeviceType);
  if (extras) {
    (mode == AclMode::kAccess ? m_nMaxProfileId : m_nMaxCpuProfileId) = extras->maxProfileId;
    GetDlgItem(kIpv6Radio)->EnableWindow(extras->ipv6Enabled);
    GetDlgItem(kPacketRadio)->EnableWindow(extras->packetEnabled);
    if (mode == AclMode::kAccess) {
      GetDlgItem(kNameLabel)->ShowWindow(extras->nameShown ? SW_SHOW : SW_HIDE);
      GetDlgItem(kNameEdit)->ShowWindow(extras->nameShown ? SW_SHOW : SW_HIDE);
      SetupProfileList(m_profiles, extras->nameShown);
    }
  } else if (mode == AclMode::kAccess) {
    RemoveColumns(m_profiles);
  }
  // A type the tables do not list offers no IDs.
  FillProfileIdCombo(extras ? extras->maxProfileId : 0);
}

void CACLStep2::FillProfileIdCombo(int max) {
  auto& used = sheet_.State().m_nUsedProfileIds;
  for (std::size_t i = 0; i < used.size() && static_cast<int>(i) < max; ++i)
    used[i] = 0;
  m_profileIds.ResetContent();
  for (const std::string& id : ProfileIdRange(max))
    m_profileIds.AddString(id);
  m_profileIds.SetCurSel(-1);
}

ProfileLists CACLStep2::Lists() {
  return {&m_profiles, &m_ethernetRows,     &m_ipv4Rows,
          &m_ipv6Rows, &m_packetOffsetRows, &m_packetChunkRows};
}

void CACLStep2::StartReader() {
  const AclMode mode = AccessMode() ? AclMode::kAccess : AclMode::kCpu;
  Lists().Clear();
  ProfileListReader& reader = mode == AclMode::kAccess ? accessReader_ : cpuReader_;
  // The other mode's reader fills these lists no longer.
  (mode == AclMode::kAccess ? cpuReader_ : accessReader_).Cancel();
  std::optional<ReaderPlan> plan = FindReaderPlan(ReaderPage::kAddProfile, mode, m_strDeviceType);
  if (!plan) {
    reader.Cancel();
    return;
  }
  reader.Start(std::move(*plan), {m_strDeviceIP, m_strReadCommunity, m_oids});
}

void CACLStep2::AddRow(const ProfileRow& row) {
  Lists().Add(row);
  // Every row carries its own item data, by which the sort finds it.
  m_profiles.SetItemData(m_profiles.GetItemCount() - 1, ++nextItemData_);
  // The window layer tells no opening of the box's list: the IDs in use
  // leave it as their rows arrive, so that it never offers one.
  OnDropDownProfileId();
}

void CACLStep2::OnEthernetType() {
  if (IsDlgButtonChecked(kEthernetRadio) != BST_CHECKED)
    return;
  m_tagModes.ShowWindow(SW_SHOW);
  m_protocols.ShowWindow(SW_HIDE);
  m_nTypeChoice = 1;
}

void CACLStep2::OnIpv4Type() {
  if (IsDlgButtonChecked(kIpv4Radio) != BST_CHECKED)
    return;
  m_tagModes.ShowWindow(SW_HIDE);
  m_protocols.ShowWindow(SW_SHOW);
  m_protocols.SetCurSel(0);
  m_nTypeChoice = 2;
}

void CACLStep2::OnIpv6Type() {
  if (IsDlgButtonChecked(kIpv6Radio) != BST_CHECKED)
    return;
  m_tagModes.ShowWindow(SW_HIDE);
  m_protocols.ShowWindow(SW_HIDE);
  m_nTypeChoice = 3;
}

void CACLStep2::OnPacketType() {
  if (IsDlgButtonChecked(kPacketRadio) != BST_CHECKED)
    return;
  m_tagModes.ShowWindow(SW_HIDE);
  m_protocols.ShowWindow(SW_HIDE);
  m_nTypeChoice = 4;
}

void CACLStep2::OnDropDownProfileId() {
  auto& used = sheet_.State().m_nUsedProfileIds;
  std::vector<std::string> ids;
  for (int row = 0; row < m_profiles.GetItemCount(); ++row)
    ids.push_back(m_profiles.GetItemText(row, 0));
  const std::vector<int> found = UsedProfileIds(ids, used.size());
  std::copy(found.begin(), found.end(), used.begin());
  const int max = AccessMode() ? m_nMaxProfileId : m_nMaxCpuProfileId;
  for (std::size_t i = 0; i < used.size() && static_cast<int>(i) < max; ++i) {
    if (used[i] <= 0)
      continue;
    const int entry = m_profileIds.FindStringExact(-1, std::to_string(used[i]));
    if (entry != CB_ERR)
      m_profileIds.DeleteString(static_cast<UINT>(entry));
  }
}

void CACLStep2::OnDeviceChanged() {
  const std::optional<framework::CDeviceRecord> device = PickedDevice(m_devices, sheet_.Devices());
  if (!device)
    return;
  // The model stays the first device's: all chosen devices are of one model.
  m_strDeviceIP = device->m_strIP;
  m_strReadCommunity = device->m_strReadCommunity;
  StartReader();
}

void CACLStep2::OnClickProfileList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  const ClickedRow clicked = ClickedRowOf(m_profiles);
  m_strSelProfileId = clicked.first;
  m_strSelProfileType = clicked.second;
  if (clicked.row >= 0)
    ShowProfileDetails();
}

void CACLStep2::ShowProfileDetails() {
  ShowClickedProfile(m_details, Lists(), m_strSelProfileId, m_strSelProfileType, m_strDeviceType,
                     {.variant = DetailVariant::kSelection,
                      .accessMode = AccessMode(),
                      .named = TraitsOf(m_strDeviceType).namedProfiles});
}

void CACLStep2::OnColumnClickProfileList(NMHDR* header, LRESULT* result) {
  *result = 0;
  m_sort.OnHeaderClick(m_profiles, static_cast<NMLISTVIEW*>(header)->iSubItem);
}

void CACLStep2::StoreProfileSubType() {
  ACLWizardState& state = sheet_.State();
  state.m_nProfileSubType = m_tagModes.GetWindowText() == "UnTagged" ? 1 : 2;
  if (const int protocol = ProtocolSubType(m_protocols.GetWindowText()))
    state.m_nProfileSubType = protocol;
}

LRESULT CACLStep2::OnWizardNext() {
  StoreProfileSubType();
  UpdateData(TRUE);
  m_strChosenProfileId = m_profileIds.GetWindowText();
  ACLWizardState& state = sheet_.State();
  if (TraitsOf(m_strDeviceType).namedProfiles && AccessMode()) {
    if (m_strProfileName.empty()) {
      AfxMessageBox(kNoProfileNameMessage, MB_OK);
      return Go(sheet_, kStayMove);
    }
    // The name goes into every row the definition page stages: refused here,
    // where it is typed, rather than at each Add there.
    if (RefuseStagingText(sheet_, m_strProfileName))
      return Go(sheet_, kStayMove);
    state.m_strNewProfileName = m_strProfileName;
  }
  if (m_strChosenProfileId.empty()) {
    AfxMessageBox(kNoProfileIdMessage, MB_OK);
    return Go(sheet_, kStayMove);
  }
  state.m_strNewProfileId = m_strChosenProfileId;
  return Go(sheet_, AddProfileNext(m_nTypeChoice));
}

}  // namespace corvane
