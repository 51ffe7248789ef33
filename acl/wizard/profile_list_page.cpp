/*
 * Carries out the shared work of the profile-listing pages. It takes the first chosen device at
 * activation, switches to another device when one is picked, routes profile-list clicks and header
 * clicks, and fills the detail and hidden lists. The switch fields set by BeginActivation and
 * OnDeviceChanged are what ShownSwitch hands to readers, so a derived page's ReadChosenSwitch
 * reads the device last taken. Read rows go through AddReadRow, which also tags each summary row
 * with its table index for later sorts and lookups.
 */
#include "acl/wizard/profile_list_page.h"

#include <optional>
#include <utility>

#include "acl/models/profile_tables.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kDeviceBox = 216;
constexpr int kDetailList = 276;

constexpr UINT kFirstEthernetTitle = 131;  // 131-140: the Ethernet data list's titles

}  // namespace

IMPLEMENT_DYNAMIC(CProfileListPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CProfileListPage, CPropertyPage)
ON_CBN_SELCHANGE(kDeviceBox, OnDeviceChanged)
ON_NOTIFY(NM_CLICK, kSummaryList, OnClickProfileList)
ON_NOTIFY(LVN_COLUMNCLICK, kSummaryList, OnColumnClickProfileList)
END_MESSAGE_MAP()

CProfileListPage::CProfileListPage(UINT templateId, CACLWizard& sheet)
    : CPropertyPage(templateId), sheet_(sheet) {
  SetTemplateInstance(sheet.Context().resources);
}

CProfileListPage::~CProfileListPage() = default;

void CProfileListPage::OnDestroy() {
  // Runs before the base class's OnDestroy, while the lists are still windows.
  readers_.SupersedeAll();
  CPropertyPage::OnDestroy();
}

void CProfileListPage::DoDataExchange(CDataExchange* dx) {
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

// The six lists in the order ProfileLists takes them: the summary list first, then the hidden data
// lists by kind.
ProfileLists CProfileListPage::Lists() {
  return {&m_profiles, &m_ethernetRows,     &m_ipv4Rows,
          &m_ipv6Rows, &m_packetOffsetRows, &m_packetChunkRows};
}

void CProfileListPage::BeginActivation(DWORD buttons) {
  sheet_.SetWizardButtons(buttons);
  m_nAclMode = sheet_.State().m_nAclMode;
  const std::optional<framework::CDeviceRecord> first = FillDeviceBox(m_devices, sheet_.Devices());
  // With no device in the box, the switch and model of the previous activation stay; only the
  // buttons and the mode change.
  if (!first)
    return;
  m_strDeviceIP = first->m_strIP;
  m_strReadCommunity = first->m_strReadCommunity;
  m_strWriteCommunity = first->m_strWriteCommunity;
  m_strDeviceType = first->m_strDeviceType;
}

void CProfileListPage::SetupDetailList(CListCtrl& list, UINT titleString, int labelWidth,
                                       std::string_view valueTitle, int valueWidth) {
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  const platform::ui::ColumnLayout columns[] = {platform::ui::StringColumn(titleString, labelWidth),
                                                {valueTitle, valueWidth}};
  platform::ui::InsertColumns(list, columns, sheet_.Context().resources);
}

void CProfileListPage::SetupDataLists(const HiddenListColumns& columns) {
  // The Ethernet list's titles start at string 131, one string per column.
  SetupHiddenProfileLists(Lists(), columns, sheet_.Context().resources, kFirstEthernetTitle);
}

void CProfileListPage::StartProfileRead(ProfileListReader& reader, ReaderPage page,
                                        std::vector<ProfileReadTarget> targets) {
  std::optional<ReaderPlan> plan = FindReaderPlan(page, Mode(), m_strDeviceType);
  // With no plan for this page, mode and model, nothing is read and the reader is superseded.
  if (!plan) {
    reader.Supersede();
    return;
  }
  reader.Start(std::move(*plan), std::move(targets));
}

void CProfileListPage::AddReadRow(const ProfileRow& row) {
  Lists().Add(row);
  // The index goes on the profile list's last row, so it tags the row just read only when
  // Lists().Add appends that row at the end.
  indexes_.Tag(m_profiles, m_profiles.GetItemCount() - 1, row.index);
}

void CProfileListPage::ShowSelectedProfile(DetailVariant variant) {
  // Whether the profile list shows names comes from the traits of the first device's model.
  ShowClickedProfile(m_details, Lists(), m_strSelProfileId, m_strSelProfileType, m_strDeviceType,
                     {.variant = variant,
                      .accessMode = AccessMode(),
                      .named = TraitsOf(m_strDeviceType).namedProfiles});
}

void CProfileListPage::OnDeviceChanged() {
  const std::optional<framework::CDeviceRecord> device = PickedDevice(m_devices, sheet_.Devices());
  if (!device)
    return;
  // The model stays the first device's: all chosen devices are of one model.
  m_strDeviceIP = device->m_strIP;
  m_strReadCommunity = device->m_strReadCommunity;
  m_strWriteCommunity = device->m_strWriteCommunity;
  ReadChosenSwitch();
}

void CProfileListPage::OnClickProfileList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  // The cells are taken even when nothing is selected, so a click on empty space clears the stored
  // ID and type; only a selected row reaches OnProfileClicked.
  const ClickedRow clicked = ClickedRowOf(m_profiles);
  m_strSelProfileId = clicked.first;
  m_strSelProfileType = clicked.second;
  if (clicked.row >= 0)
    OnProfileClicked();
}

void CProfileListPage::OnColumnClickProfileList(NMHDR* header, LRESULT* result) {
  *result = 0;
  // A column-click notification carries an NMLISTVIEW, whose iSubItem is the clicked column.
  m_sort.OnHeaderClick(m_profiles, static_cast<NMLISTVIEW*>(header)->iSubItem);
}

}  // namespace corvane
