#include "acl/wizard/rule_profile_step.h"

#include "acl/models/profile_tables.h"
#include "acl/wizard/page_flow.h"
#include "acl/forms/profile_details.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/rule_profile_handoff.h"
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
constexpr int kSelectGroup = 232;
constexpr int kDetailList = 276;

constexpr UINT kNoProfileMessage = 142;    // "Have not profile,can not add rule!..."
constexpr UINT kDetailsTitleString = 156;  // "ACL Profile Details"
constexpr UINT kFirstEthernetTitle = 131;  // 131-140: the Ethernet data list's titles

// The cells of a data list's row handed on (the widest list's, IPv4).
constexpr int kMostDataColumns = 22;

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

IMPLEMENT_DYNAMIC(CACLStep4, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLStep4, CPropertyPage)
ON_CBN_SELCHANGE(kDeviceBox, OnDeviceChanged)
ON_NOTIFY(NM_CLICK, kSummaryList, OnClickProfileList)
ON_NOTIFY(LVN_COLUMNCLICK, kSummaryList, OnColumnClickProfileList)
END_MESSAGE_MAP()

CACLStep4::CACLStep4(CACLWizard& sheet) : CPropertyPage(kRuleProfilePageDialog), sheet_(sheet) {
  SetTemplateInstance(sheet.Context().resources);
}

CACLStep4::~CACLStep4() = default;

void CACLStep4::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kDeviceBox, m_devices);
  DDX_Control(dx, kSummaryList, m_profiles);
  DDX_Control(dx, kDetailList, m_details);
  DDX_Control(dx, kEthernetList, m_ethernetRows);
  DDX_Control(dx, kIpv4List, m_ipv4Rows);
  DDX_Control(dx, kIpv6List, m_ipv6Rows);
  DDX_Control(dx, kPacketOffsetList, m_packetOffsetRows);
  DDX_Control(dx, kPacketChunkList, m_packetChunkRows);
}

BOOL CACLStep4::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_details.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  SetupProfileList(m_profiles, false);
  m_details.InsertColumn(
      0,
      platform::resources::FindString(sheet_.Context().resources, kDetailsTitleString)
          .value_or(std::string()),
      LVCFMT_LEFT, 130);
  m_details.InsertColumn(1, "   ", LVCFMT_LEFT, 150);
  SetTitle(*this, kSelectGroup, "Please select profile", PageTitleFont<CACLStep4>());
  return TRUE;
}

BOOL CACLStep4::OnSetActive() {
  sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  m_nAclMode = sheet_.State().m_nAclMode;
  FillDeviceCombo();
  SetupDataLists();
  ReadProfiles();
  return CPropertyPage::OnSetActive();
}

void CACLStep4::FillDeviceCombo() {
  const std::optional<framework::CDeviceRecord> first = FillDeviceBox(m_devices, sheet_.Devices());
  if (!first)
    return;
  m_strDeviceIP = first->m_strIP;
  m_strReadCommunity = first->m_strReadCommunity;
  m_strDeviceType = first->m_strDeviceType;
}

void CACLStep4::SetupDataLists() {
  SetupHiddenProfileLists(Lists(), {}, sheet_.Context().resources, kFirstEthernetTitle);
}

ProfileLists CACLStep4::Lists() {
  return {&m_profiles, &m_ethernetRows,     &m_ipv4Rows,
          &m_ipv6Rows, &m_packetOffsetRows, &m_packetChunkRows};
}

CListCtrl& CACLStep4::RowsOf(ProfileKind kind) {
  CListCtrl* list = Lists().HiddenOf(kind);
  return list != nullptr ? *list : m_ethernetRows;
}

void CACLStep4::ReadProfiles() {
  const AclMode mode = AccessMode() ? AclMode::kAccess : AclMode::kCpu;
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
  ReadProfilesInto(*plan, {m_strDeviceIP, m_strReadCommunity, m_oids}, Lists());
  // Every row carries its own item data, by which the sort finds it.
  for (int row = 0; row < m_profiles.GetItemCount(); ++row)
    m_profiles.SetItemData(row, static_cast<DWORD_PTR>(row) + 1);
}

void CACLStep4::OnDeviceChanged() {
  const std::optional<framework::CDeviceRecord> device = PickedDevice(m_devices, sheet_.Devices());
  if (!device)
    return;
  // The model stays the first device's: all chosen devices are of one model.
  m_strDeviceIP = device->m_strIP;
  m_strReadCommunity = device->m_strReadCommunity;
  ReadProfiles();
}

void CACLStep4::OnClickProfileList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  const ClickedRow clicked = ClickedRowOf(m_profiles);
  m_strSelProfileId = clicked.first;
  m_strSelProfileType = clicked.second;
  if (clicked.row >= 0)
    ShowProfileDetails();
}

void CACLStep4::ShowProfileDetails() {
  ShowClickedProfile(m_details, Lists(), m_strSelProfileId, m_strSelProfileType, m_strDeviceType,
                     {.variant = DetailVariant::kSelection,
                      .accessMode = AccessMode(),
                      .named = TraitsOf(m_strDeviceType).namedProfiles});
}

void CACLStep4::OnColumnClickProfileList(NMHDR* header, LRESULT* result) {
  *result = 0;
  m_sort.OnHeaderClick(m_profiles, static_cast<NMLISTVIEW*>(header)->iSubItem);
}

void CACLStep4::StoreSelectedProfile() {
  (void)HandOffRuleProfile(
      m_strSelProfileType, m_strSelProfileId,
      [this](ProfileKind kind) { return RowsText(RowsOf(kind)); }, sheet_.State());
}

LRESULT CACLStep4::OnWizardNext() {
  StoreSelectedProfile();
  const Move move = RuleProfileNext(m_strSelProfileType);
  if (move == kStayMove)
    AfxMessageBox(kNoProfileMessage, MB_OK);
  return Go(sheet_, move);
}

LRESULT CACLStep4::OnWizardBack() {
  return Go(sheet_, kBackToOperation);
}

}  // namespace corvane
