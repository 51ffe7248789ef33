/*
 * Drives the binding wizard's first page, where the user picks the one switch that the later pages
 * read through Chosen. InitControls sets up TzSnmp, the map tree, the device list and the hidden
 * combo of offered device types, and when the console has a submap open it loads that submap and
 * chooses the console's selected device. Clicks, the space key and right clicks on the list change
 * the four chosen texts together with the check marks, and each tree click reloads the list and
 * then checks the chosen row again or forgets the choice. OnWizardNext accepts the choice only
 * when its device type is in the offered combo.
 */
#include "binding/device_step.h"

#include <array>

#include "framework/console_calls/console_calls.h"
#include "framework/device_page/caption_font.h"
#include "framework/device_page/device_columns.h"
#include "framework/device_page/device_list_view.h"
#include "framework/device_page/wizard_context.h"
#include "framework/documents/console_settings.h"
#include "framework/map_tree/map_tree_filler.h"
#include "platform/com/activation.h"
#include "platform/resources/resources.h"
#include "platform/snmp/tz_snmp_setup.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"

namespace tessmar {
namespace {

// Resources of the page.
constexpr UINT kTreeBitmap = 202;
// Header image strip handed to SetUpDeviceList.
constexpr UINT kHeaderBitmap = 130;
// Settings key that CMapTreeFiller builds the map tree from.
constexpr UINT kSettingsKeyString = 108;  // "Software\Ambrel\OrvexNMS\Settings"
constexpr UINT kFeatureKeyString = 119;   // "Software\Ambrel\Function\DeviceType"
// Column titles by framework::DeviceColumn (0: the check box, no title).
constexpr std::array<UINT, framework::kDeviceColumnCount> kColumnTitles = {0,   110, 111, 112,
                                                                           114, 115, 109};

// Returned from OnWizardNext to keep the wizard on this page.
constexpr LRESULT kStay = -1;
// GetNextItem from the first row on.
constexpr int kFromTop = -1;

}  // namespace

IMPLEMENT_DYNAMIC(CTessmarSTEP1, CPropertyPage)

BEGIN_MESSAGE_MAP(CTessmarSTEP1, CPropertyPage)
ON_NOTIFY(NM_CLICK, kMapTreeId, OnClickTree)
ON_NOTIFY(NM_DBLCLK, kMapTreeId, OnDoubleClickTree)
ON_NOTIFY(NM_CLICK, kDeviceListId, OnClickDeviceList)
ON_NOTIFY(LVN_KEYDOWN, kDeviceListId, OnDeviceListKeyDown)
ON_NOTIFY(NM_RCLICK, kDeviceListId, OnDeviceListRightClick)
ON_NOTIFY(LVN_COLUMNCLICK, kDeviceListId, OnColumnClickDeviceList)
END_MESSAGE_MAP()

CTessmarSTEP1::CTessmarSTEP1(CTessmarWIZARD& sheet)
    : CPropertyPage(kDevicePageDialog), sheet_(sheet) {
  SetTemplateInstance(sheet.Context().resources);
}

CTessmarSTEP1::~CTessmarSTEP1() = default;

void CTessmarSTEP1::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kDeviceGroupId, m_groupBox);
  DDX_Control(dx, kMapTreeId, m_tree);
  DDX_Control(dx, kDeviceListId, m_deviceList);
  DDX_Control(dx, kOfferedTypesId, m_offeredTypes);
}

BOOL CTessmarSTEP1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  InitControls();
  framework::SetCaptionFont(captionFont_, m_groupBox);
  return TRUE;
}

void CTessmarSTEP1::InitControls() {
  // Neither result is looked at: the console has set up COM already, and
  // TzSnmp is only used, with this time-out, when the last page writes.
  (void)CoInitialize(nullptr);
  (void)SnmpInit(nullptr);
  // Later writes wait this long for an answer; the time-out is set once here for the whole wizard
  // run.
  SetSnmpTimeout(kTzSnmpTimeoutMs);

  framework::SetUpMapTree(m_tree, m_treeImages, kTreeBitmap);
  std::array<std::string, framework::kDeviceColumnCount> titles;
  // Column 0 is the check box column and keeps an empty title, so the loop starts at 1.
  for (std::size_t column = 1; column < titles.size(); ++column)
    titles[column] = ModuleString(kColumnTitles[column]);
  framework::SetUpDeviceList(m_deviceList, m_headerImages, titles, kHeaderBitmap);
  FillTreeAndDeviceTypes();
  // Without an opened submap the list stays empty until a tree item is clicked.
  if (sheet_.Context().openedSubmapId != framework::kNoOpenedSubmap)
    RefreshDeviceList();
  // Copies the members into the bound controls after they have been filled.
  UpdateData(FALSE);
}

void CTessmarSTEP1::FillTreeAndDeviceTypes() {
  framework::CMapTreeFiller filler(ModuleString(kSettingsKeyString),
                                   sheet_.Context().openedSubmapId);
  filler.Attach(&m_tree);
  (void)filler.Fill();  // a map that cannot be loaded leaves the page usable

  m_offeredTypes.ResetContent();
  for (const std::string& type :
       framework::ReadOfferedDeviceTypes(ModuleString(kFeatureKeyString), kTessmarValueName)) {
    m_offeredTypes.AddString(type);
  }
}

BOOL CTessmarSTEP1::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

void CTessmarSTEP1::LoadDeviceList() {
  // Cleared first, so with no selected tree item the list is left empty and m_lSubmapId keeps the
  // previous submap.
  m_deviceList.DeleteAllItems();
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (!item)
    return;
  // Each tree item's data is the id of its submap.
  m_lSubmapId = static_cast<LONG>(m_tree.GetItemData(item));
  framework::AppendSubmapDevices(m_deviceList, m_lSubmapId, framework::SelectionVariant::kA);
}

void CTessmarSTEP1::RefreshDeviceList() {
  LoadDeviceList();
  SelectHostDevice();
}

void CTessmarSTEP1::SelectHostDevice() {
  const auto selectedIp = framework::RequestSelectedDeviceIp();
  if (!selectedIp)
    return;
  // Unlike the feature wizards' page, the console's device is chosen at once.
  if (const auto row = framework::CheckHostDevice(m_deviceList, *selectedIp)) {
    const framework::DeviceListRow device = framework::DeviceRowAt(m_deviceList, *row);
    m_strIp = device.ip;
    m_strDeviceType = device.type;
    m_strWriteCommunity = device.writeCommunity;
    m_strReadCommunity = device.readCommunity;
  }
}

BOOL CTessmarSTEP1::PreTranslateMessage(MSG* msg) {
  // The framework sees each message before the page's default handling.
  framework::ApplyDevicePagePress(*msg, m_tree, m_deviceList);
  return CPropertyPage::PreTranslateMessage(msg);
}

void CTessmarSTEP1::OnClickTree(NMHDR*, LRESULT* result) {
  // The list is reloaded before ShowChosenSwitch, which then finds the chosen switch in the new
  // rows or forgets it.
  LoadDeviceList();
  ShowChosenSwitch();
  *result = 0;
}

int CTessmarSTEP1::ChosenRow() const {
  const ChosenSwitch chosen = Chosen();
  for (int row = 0; row < m_deviceList.GetItemCount(); ++row) {
    const framework::DeviceListRow device = framework::DeviceRowAt(m_deviceList, row);
    // A row matches only when all four texts are equal; the first matching row is returned.
    if (ChosenSwitch{device.ip, device.writeCommunity, device.readCommunity, device.type} == chosen)
      return row;
  }
  return -1;
}

void CTessmarSTEP1::ForgetChoice() {
  m_strIp.clear();
  m_strDeviceType.clear();
  m_strWriteCommunity.clear();
  m_strReadCommunity.clear();
}

// Next goes on with the chosen switch: the person must see which it is.
void CTessmarSTEP1::ShowChosenSwitch() {
  const int shown = ChosenRow();
  for (int row = 0; row < m_deviceList.GetItemCount(); ++row)
    m_deviceList.SetCheck(row, row == shown);
  // The chosen switch is not in the new list, so all four texts are cleared and Next will ask for
  // a device.
  if (shown < 0)
    ForgetChoice();
}

void CTessmarSTEP1::OnDoubleClickTree(NMHDR*, LRESULT* result) {
  *result = 0;
}

void CTessmarSTEP1::ChooseSelectedRow() {
  const int chosen = m_deviceList.GetNextItem(kFromTop, LVNI_SELECTED);
  framework::DeviceListRow device;
  if (chosen >= 0)
    device = framework::DeviceRowAt(m_deviceList, chosen);
  m_strIp = device.ip;
  m_strDeviceType = device.type;
  m_strWriteCommunity = device.writeCommunity;
  m_strReadCommunity = device.readCommunity;
  // The check marks only show the choice: one row at most.
  for (int row = 0; row < m_deviceList.GetItemCount(); ++row)
    m_deviceList.SetCheck(row, row == chosen);
}

void CTessmarSTEP1::OnClickDeviceList(NMHDR*, LRESULT* result) {
  ChooseSelectedRow();
  *result = 0;
}

void CTessmarSTEP1::OnDeviceListKeyDown(NMHDR* header, LRESULT* result) {
  // Space toggles a list check box, so the selected row is chosen again to keep a single check
  // mark in line with the choice.
  if (static_cast<NMLVKEYDOWN*>(header)->wVKey == VK_SPACE)
    ChooseSelectedRow();
  *result = 0;
}

// The row loses its mark; a switch whose row shows no mark is not the
// chosen one, so a right click on the chosen row clears the choice (Next
// then asks for a switch).
void CTessmarSTEP1::OnDeviceListRightClick(NMHDR*, LRESULT* result) {
  if (const int row = m_deviceList.GetNextItem(kFromTop, LVNI_SELECTED); row >= 0)
    m_deviceList.SetCheck(row, FALSE);
  if (const int chosen = ChosenRow(); chosen >= 0 && !m_deviceList.GetCheck(chosen))
    ForgetChoice();
  *result = 0;
}

void CTessmarSTEP1::OnColumnClickDeviceList(NMHDR* header, LRESULT* result) {
  // Any header click flips the direction, even on a new column: the first click sorts ascending
  // because the flag starts false.
  m_nSortColumn = static_cast<NMLISTVIEW*>(header)->iSubItem;
  m_bSortAscending = !m_bSortAscending;
  framework::SortDeviceList(m_deviceList, m_nSortColumn, m_bSortAscending);
  *result = 0;
}

LRESULT CTessmarSTEP1::OnWizardNext() {
  // An empty type shows the select-device message, and a type the combo does not hold shows the
  // not-developed message.
  if (m_offeredTypes.FindStringExact(-1, m_strDeviceType) == CB_ERR) {
    AfxMessageBox(
        ModuleString(m_strDeviceType.empty() ? kSelectDeviceMessage : kNotDevelopedMessage), MB_OK);
    return kStay;
  }
  return CPropertyPage::OnWizardNext();
}

void CTessmarSTEP1::OnCancel() {
  // Only the address and device type are cleared; the community texts stay in their members.
  m_strIp.clear();
  m_strDeviceType.clear();
  CPropertyPage::OnCancel();
}

std::string CTessmarSTEP1::ModuleString(UINT id) const {
  // Strings come from the wizard context's resource module; a missing id gives an empty text.
  return platform::resources::FindString(sheet_.Context().resources, id).value_or(std::string());
}

}  // namespace tessmar
