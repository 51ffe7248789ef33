/*
 * Runs the wizard's device selection page: a map tree beside a checkable list of the selected tree
 * item's devices, whose chosen rows go on through the shared CDeviceRecordStore. OnInitDialog sets
 * up the tree, the list columns and a hidden combo of offered device types. Tree clicks reload the
 * list, the space key toggles a check and header clicks sort, each routed by OnNotify through a
 * table of control ids and notification codes. OnWizardNext checks the chosen rows against the
 * offered types before storing them and letting the sheet move on.
 */
#include "framework/device_page/traffic_dev_sel.h"

#include <array>
#include <string>

#include "framework/console_calls/console_calls.h"
#include "framework/device_page/caption_font.h"
#include "framework/device_page/device_choice.h"
#include "framework/device_page/device_columns.h"
#include "framework/device_page/device_list_view.h"
#include "framework/documents/console_settings.h"
#include "framework/map_tree/map_tree_filler.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"

namespace framework {
namespace {

// The list's column titles: index into WizardConstants::columnStrings by
// DeviceColumn (-1: none). The Port Number title is loaded but not shown.
constexpr int kTitleId = 0, kTitleName = 1, kTitleType = 2, kTitleIp = 3, kTitleRead = 5,
              kTitleWrite = 6;
constexpr int kColumnTitles[kDeviceColumnCount] = {-1,         kTitleName,  kTitleType, kTitleIp,
                                                   kTitleRead, kTitleWrite, kTitleId};

// String `id` of the module's string table; empty when it has none.
std::string ModuleText(HINSTANCE resources, UINT id) {
  return platform::resources::FindString(resources, id).value_or(std::string());
}

}  // namespace

IMPLEMENT_DYNAMIC(CTrafficDevSel, CPropertyPage)

// The tree's and the list's ids are the deliverable's: OnNotify binds them.
BEGIN_MESSAGE_MAP(CTrafficDevSel, CPropertyPage)
END_MESSAGE_MAP()

CTrafficDevSel::CTrafficDevSel(const WizardContext& context, CDeviceRecordStore& records)
    : CPropertyPage(context.constants->devicePageDialog), context_(context), records_(records) {
  SetTemplateInstance(context.resources);
}

CTrafficDevSel::~CTrafficDevSel() = default;

void CTrafficDevSel::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  // The hidden combo is never shown; OnWizardNext uses it only as the lookup of offered device
  // types.
  DDX_Control(dx, static_cast<int>(context_.constants->groupBox), m_groupBox);
  DDX_Control(dx, static_cast<int>(context_.constants->mapTree), m_tree);
  DDX_Control(dx, static_cast<int>(context_.constants->deviceList), m_deviceList);
  DDX_Control(dx, static_cast<int>(context_.constants->hiddenDeviceTypeCombo), m_deviceTypes);
}

BOOL CTrafficDevSel::OnInitDialog() {
  // The base call runs DoDataExchange, so the controls are bound before they are set up below.
  CPropertyPage::OnInitDialog();
  const WizardConstants& constants = *context_.constants;
  SetIcon(LoadIcon(context_.resources, MAKEINTRESOURCE(constants.wizardIcon)), TRUE);

  SetUpMapTree(m_tree, m_treeImages, constants.treeBitmap);
  InitDeviceListColumns();
  FillDeviceTypes();
  // The list starts empty unless the context names an opened submap.
  if (context_.openedSubmapId != kNoOpenedSubmap)
    RefreshDeviceList();
  SetCaptionFont();
  return TRUE;
}

void CTrafficDevSel::InitDeviceListColumns() {
  const WizardConstants& constants = *context_.constants;
  std::array<std::string, kDeviceColumnCount> titles;
  for (int column = 0; column < kDeviceColumnCount; ++column) {
    const int title = kColumnTitles[column];
    // Columns without a title keep the array's empty string, so SetUpDeviceList still gets one
    // entry per column.
    if (title >= 0) {
      titles[static_cast<std::size_t>(column)] =
          ModuleText(context_.resources, constants.columnStrings[static_cast<std::size_t>(title)]);
    }
  }
  SetUpDeviceList(m_deviceList, m_headerImages, titles, constants.headerBitmap);
}

void CTrafficDevSel::FillDeviceTypes() {
  const WizardConstants& constants = *context_.constants;
  CMapTreeFiller filler(ModuleText(context_.resources, constants.settingsKeyString),
                        context_.openedSubmapId);
  filler.Attach(&m_tree);
  (void)filler.Fill();  // a map that cannot be loaded leaves the page usable

  // Clearing first keeps a repeated fill from listing a type twice.
  m_deviceTypes.ResetContent();
  for (const std::string& type :
       ReadOfferedDeviceTypes(ModuleText(context_.resources, constants.featureRegistryKeyString),
                              std::string(constants.featureValueName))) {
    m_deviceTypes.AddString(type);
  }
}

BOOL CTrafficDevSel::OnSetActive() {
  // Only Next is enabled, so this page offers neither Back nor Finish.
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

void CTrafficDevSel::LoadDeviceList(bool selectHost) {
  // The list is cleared before the tree is read, so with no selected tree item it stays empty; the
  // item's data is the submap whose devices are listed.
  m_deviceList.DeleteAllItems();
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (!item)
    return;
  m_nCurrentSubmap = static_cast<LONG>(m_tree.GetItemData(item));
  AppendSubmapDevices(m_deviceList, static_cast<LONG>(m_nCurrentSubmap),
                      context_.constants->variant);
  if (selectHost)
    SelectHostDevice();
}

void CTrafficDevSel::SelectHostDevice() {
  // A row is checked only when an address comes back; a host that is not in the list changes
  // nothing.
  if (const auto selectedIp = RequestSelectedDeviceIp())
    (void)CheckHostDevice(m_deviceList, *selectedIp);
}

void CTrafficDevSel::SetCaptionFont() {
  framework::SetCaptionFont(captionFont_, m_groupBox);
}

BOOL CTrafficDevSel::PreTranslateMessage(MSG* msg) {
  ApplyDevicePagePress(*msg, m_tree, m_deviceList);
  return CPropertyPage::PreTranslateMessage(msg);
}

BOOL CTrafficDevSel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The base handler gets the first chance; only notifications it leaves are matched below.
  if (CPropertyPage::OnNotify(wParam, lParam, result))
    return TRUE;
  auto* header = reinterpret_cast<NMHDR*>(lParam);  // WM_NOTIFY carries its header
  if (!header)
    return FALSE;
  using Handler = void (CTrafficDevSel::*)(NMHDR*, LRESULT*);
  const WizardConstants& constants = *context_.constants;
  const struct {
    UINT id;
    UINT code;
    Handler handler;
  } bindings[] = {
      {constants.mapTree, NM_CLICK, &CTrafficDevSel::OnClickTree},
      {constants.deviceList, NM_CLICK, &CTrafficDevSel::OnClickDeviceList},
      {constants.deviceList, LVN_KEYDOWN, &CTrafficDevSel::OnKeyDownDeviceList},
      {constants.deviceList, LVN_COLUMNCLICK, &CTrafficDevSel::OnColumnClickDeviceList},
  };
  // The first binding whose control id and code both match runs; the handler writes a local
  // answer, which reaches result only when result is non-null.
  for (const auto& binding : bindings) {
    if (header->idFrom != binding.id || header->code != binding.code)
      continue;
    LRESULT answer = 0;
    (this->*binding.handler)(header, &answer);
    if (result)
      *result = answer;
    return TRUE;
  }
  return FALSE;
}

void CTrafficDevSel::OnClickTree(NMHDR*, LRESULT* result) {
  LoadDeviceList(false);
  *result = 0;
}

void CTrafficDevSel::OnClickDeviceList(NMHDR*, LRESULT* result) {
  *result = 0;
}

void CTrafficDevSel::OnKeyDownDeviceList(NMHDR* header, LRESULT* result) {
  const auto* key = static_cast<NMLVKEYDOWN*>(header);
  if (key->wVKey == VK_SPACE) {
    // GetNextItem from -1 finds the first selected row; with none selected the space key changes
    // nothing.
    if (const int row = m_deviceList.GetNextItem(-1, LVNI_SELECTED); row >= 0)
      m_deviceList.SetCheck(row, !m_deviceList.GetCheck(row));
  }
  *result = 0;
}

void CTrafficDevSel::OnColumnClickDeviceList(NMHDR* header, LRESULT* result) {
  const auto* click = static_cast<NMLISTVIEW*>(header);
  m_nSortColumn = click->iSubItem;
  // The direction flips on every header click, even when the column changes.
  m_bSortAscending = !m_bSortAscending;
  SortDeviceList(m_deviceList, m_nSortColumn, m_bSortAscending);
  *result = 0;
}

LRESULT CTrafficDevSel::OnWizardNext() {
  // Returning -1 from OnWizardNext keeps the sheet on this page.
  constexpr LRESULT kStay = -1;
  const WizardConstants& constants = *context_.constants;
  std::vector<DeviceListRow> checked;
  std::vector<std::string> checkedTypes;
  // Checked rows are taken top to bottom as the list shows them now, so a sort changes the order
  // of the records.
  for (int row = 0; row < m_deviceList.GetItemCount(); ++row) {
    if (!m_deviceList.GetCheck(row))
      continue;
    checked.push_back(DeviceRowAt(m_deviceList, row));
    checkedTypes.push_back(checked.back().type);
  }
  const auto offered = [this](const std::string& type) {
    return m_deviceTypes.FindStringExact(-1, type) != CB_ERR;
  };
  switch (CheckDeviceChoice(static_cast<std::size_t>(m_deviceList.GetItemCount()), checkedTypes,
                            offered)) {
    case DeviceChoice::kNoDevice:
      ShowMessage(constants.messageNoDevice);
      return kStay;
    case DeviceChoice::kMixedTypes:
      ShowMessage(constants.messageMixedTypes);
      return kStay;
    case DeviceChoice::kTypeNotOffered:
      ShowMessage(constants.messageTypeNotOffered);
      return kStay;
    case DeviceChoice::kAccepted:
      break;
  }
  // Records are stored only once the choice is accepted; rows beyond the sheet's room are dropped,
  // keeping the first ones in list order.
  records_.Store(MakeDeviceRecords(checked, records_.Room()));
  return CPropertyPage::OnWizardNext();
}

void CTrafficDevSel::ShowMessage(UINT stringId) {
  AfxMessageBox(ModuleText(context_.resources, stringId), MB_OK);
}

}  // namespace framework
