#include "acl/wizard/modify_profile_step.h"

#include <array>
#include <utility>

#include "acl/readers/profile_tables.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/profile_delete.h"
#include "acl/wizard/profile_details.h"
#include "acl/wizard/switch_rows.h"
#include "acl/wizard/title_font.h"
#include "framework/switch_access/switch_io.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/gdi.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kDeviceBox = 216;
constexpr int kListGroup = 232;
constexpr int kDeleteButton = 215;
constexpr int kDeleteAllButton = 212;
constexpr int kDetailList = 276;

constexpr UINT kDetailsTitleString = 156;  // "ACL Profile Details"
constexpr UINT kFirstEthernetTitle = 131;  // 131-140: the Ethernet data list's titles

}  // namespace

IMPLEMENT_DYNAMIC(CACLModifyProfile, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLModifyProfile, CPropertyPage)
ON_CBN_SELCHANGE(kDeviceBox, OnDeviceChanged)
ON_NOTIFY(NM_CLICK, kSummaryList, OnClickProfileList)
ON_NOTIFY(LVN_COLUMNCLICK, kSummaryList, OnColumnClickProfileList)
ON_BN_CLICKED(kDeleteButton, OnDeleteProfile)
ON_BN_CLICKED(kDeleteAllButton, OnDeleteAll)
END_MESSAGE_MAP()

CACLModifyProfile::CACLModifyProfile(CACLWizard& sheet)
    : CPropertyPage(kModifyProfilePageDialog),
      sheet_(sheet),
      reader_([this](const ProfileRow& row) { AddRow(row); }) {
  SetTemplateInstance(sheet.Context().resources);
}

CACLModifyProfile::~CACLModifyProfile() = default;

void CACLModifyProfile::DoDataExchange(CDataExchange* dx) {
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

BOOL CACLModifyProfile::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_profiles.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  m_details.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  m_details.InsertColumn(
      0,
      platform::resources::FindString(sheet_.Context().resources, kDetailsTitleString)
          .value_or(std::string()),
      LVCFMT_LEFT, 120);
  m_details.InsertColumn(1, "   ", LVCFMT_LEFT, 150);
  SetTitle(*this, kListGroup, "Access Profile List", PageTitleFont<CACLModifyProfile>());
  return TRUE;
}

BOOL CACLModifyProfile::OnSetActive() {
  sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  m_nAclMode = sheet_.State().m_nAclMode;
  FillDeviceCombo();
  SetupDataLists();
  LoadTables();
  StartReader();
  return CPropertyPage::OnSetActive();
}

LRESULT CACLModifyProfile::OnWizardBack() {
  return Go(sheet_, kBackToOperation);
}

void CACLModifyProfile::OnDestroy() {
  reader_.Cancel();
  CPropertyPage::OnDestroy();
}

void CACLModifyProfile::FillDeviceCombo() {
  const std::optional<framework::CDeviceRecord> first = FillDeviceBox(m_devices, sheet_.Devices());
  if (!first)
    return;
  m_strDeviceIP = first->m_strIP;
  m_strReadCommunity = first->m_strReadCommunity;
  m_strWriteCommunity = first->m_strWriteCommunity;
  m_strDeviceType = first->m_strDeviceType;
}

void CACLModifyProfile::SetupDataLists() {
  SetupHiddenProfileLists(Lists(), {}, sheet_.Context().resources, kFirstEthernetTitle);
}

void CACLModifyProfile::LoadTables() {
  LoadProfileTables(m_profiles, AclOidPage::kModifyProfile,
                    AccessMode() ? AclMode::kAccess : AclMode::kCpu, m_strDeviceType, m_oids);
}

ProfileLists CACLModifyProfile::Lists() {
  return {&m_profiles, &m_ethernetRows,     &m_ipv4Rows,
          &m_ipv6Rows, &m_packetOffsetRows, &m_packetChunkRows};
}

void CACLModifyProfile::StartReader() {
  const AclMode mode = AccessMode() ? AclMode::kAccess : AclMode::kCpu;
  Lists().Clear();
  indexes_.Clear();
  m_details.DeleteAllItems();
  std::optional<ReaderPlan> plan =
      FindReaderPlan(ReaderPage::kModifyProfile, mode, m_strDeviceType);
  if (!plan) {
    reader_.Cancel();
    return;
  }
  reader_.Start(std::move(*plan), {m_strDeviceIP, m_strReadCommunity, m_oids});
}

void CACLModifyProfile::AddRow(const ProfileRow& row) {
  Lists().Add(row);
  // Every row carries its own item data, by which the sort and the delete
  // find it.
  indexes_.Tag(m_profiles, m_profiles.GetItemCount() - 1, row.index);
}

void CACLModifyProfile::OnDeviceChanged() {
  const std::optional<framework::CDeviceRecord> device = PickedDevice(m_devices, sheet_.Devices());
  if (!device)
    return;
  // The model stays the first device's: all chosen devices are of one model.
  m_strDeviceIP = device->m_strIP;
  m_strReadCommunity = device->m_strReadCommunity;
  m_strWriteCommunity = device->m_strWriteCommunity;
  StartReader();
}

void CACLModifyProfile::OnClickProfileList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  const ClickedRow clicked = ClickedRowOf(m_profiles);
  m_strSelProfileId = clicked.first;
  m_strSelProfileType = clicked.second;
  if (clicked.row >= 0)
    ShowProfileDetails();
}

void CACLModifyProfile::ShowProfileDetails() {
  ShowClickedProfile(m_details, Lists(), m_strSelProfileId, m_strSelProfileType, m_strDeviceType,
                     {.variant = DetailVariant::kModifyProfile,
                      .accessMode = AccessMode(),
                      .named = m_strDeviceType == kNamedProfileModel});
}

void CACLModifyProfile::OnColumnClickProfileList(NMHDR* header, LRESULT* result) {
  *result = 0;
  m_sort.OnHeaderClick(m_profiles, static_cast<NMLISTVIEW*>(header)->iSubItem);
}

std::optional<framework::SetRequest> CACLModifyProfile::DeleteRequestOf(int row) const {
  const std::string type = m_profiles.GetItemText(row, 1);
  const std::string id = m_profiles.GetItemText(row, 0);
  const std::string index = indexes_.Of(m_profiles, row);
  const std::optional<AddProfileExtras> extras =
      AddProfileExtrasOf(AccessMode() ? AclMode::kAccess : AclMode::kCpu, m_strDeviceType);
  return ProfileDeleteRequest(m_oids, {.typeText = type, .id = id, .index = index},
                              extras ? extras->maxProfileId : 0);
}

void CACLModifyProfile::OnDeleteProfile() {
  DeleteSelectedRow(m_profiles, m_details, {m_strDeviceIP, m_strWriteCommunity},
                    [this](int row) { return DeleteRequestOf(row); });
}

void CACLModifyProfile::OnDeleteAll() {
  DeleteEveryRow(m_profiles, m_details, {m_strDeviceIP, m_strWriteCommunity},
                 [this](int row) { return DeleteRequestOf(row); });
}

}  // namespace corvane
