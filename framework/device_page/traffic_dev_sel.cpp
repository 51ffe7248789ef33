#include "framework/device_page/traffic_dev_sel.h"

#include <cstdlib>
#include <string>

#include "framework/console_calls/console_calls.h"
#include "framework/device_page/caption_font.h"
#include "framework/device_page/device_choice.h"
#include "framework/device_page/device_columns.h"
#include "framework/documents/console_settings.h"
#include "framework/map_tree/map_tree_filler.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"

namespace framework {
namespace {

// Tree and header images are 16 pixels wide.
constexpr int kImageWidth = 16;
constexpr int kTreeImageGrowth = 1;
constexpr int kHeaderImageGrowth = 3;
constexpr COLORREF kTreeTransparent = RGB(255, 255, 255);
constexpr COLORREF kHeaderTransparent = RGB(255, 0, 255);

// The list's columns: title (index into WizardConstants::columnStrings; -1:
// none) and width in pixels. The Port Number title is loaded but not shown.
struct ColumnLayout {
  int titleIndex;
  int width;
};
constexpr int kTitleId = 0, kTitleName = 1, kTitleType = 2, kTitleIp = 3, kTitleRead = 5,
              kTitleWrite = 6;
constexpr ColumnLayout kColumns[kDeviceColumnCount] = {
    {-1, 20},          {kTitleName, 140},  {kTitleType, 100}, {kTitleIp, 120},
    {kTitleRead, 120}, {kTitleWrite, 120}, {kTitleId, 80},
};

// String `id` of the module's string table; empty when it has none.
std::string ModuleText(HINSTANCE resources, UINT id) {
  return platform::resources::FindString(resources, id).value_or(std::string());
}

// The item data of a row: its device id as the C library reads a long.
DWORD_PTR DeviceIdData(const std::string& id) {
  return static_cast<DWORD_PTR>(static_cast<LONG>(std::strtol(id.c_str(), nullptr, 10)));
}

// Orders two rows by their rank in the sorted order. While the list sorts,
// each row's item data is its position before the sort, which indexes `ranks`.
int CompareByRank(LPARAM left, LPARAM right, LPARAM ranks) {
  const auto& rank = *reinterpret_cast<const std::vector<std::size_t>*>(ranks);
  const std::size_t a = rank[static_cast<std::size_t>(left)];
  const std::size_t b = rank[static_cast<std::size_t>(right)];
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

IMPLEMENT_DYNAMIC(CTrafficDevSel, CPropertyPage)

BEGIN_MESSAGE_MAP(CTrafficDevSel, CPropertyPage)
ON_NOTIFY(NM_CLICK, kMapTreeId, OnClickTree)
ON_NOTIFY(NM_CLICK, kDeviceListId, OnClickDeviceList)
ON_NOTIFY(LVN_KEYDOWN, kDeviceListId, OnKeyDownDeviceList)
ON_NOTIFY(LVN_COLUMNCLICK, kDeviceListId, OnColumnClickDeviceList)
END_MESSAGE_MAP()

CTrafficDevSel::CTrafficDevSel(const WizardContext& context, CDeviceRecordStore& records)
    : CPropertyPage(context.constants->devicePageDialog), context_(context), records_(records) {
  SetTemplateInstance(context.resources);
}

CTrafficDevSel::~CTrafficDevSel() = default;

void CTrafficDevSel::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, static_cast<int>(context_.constants->groupBox), m_groupBox);
  DDX_Control(dx, kMapTreeId, m_tree);
  DDX_Control(dx, kDeviceListId, m_deviceList);
  DDX_Control(dx, static_cast<int>(context_.constants->hiddenDeviceTypeCombo), m_deviceTypes);
}

BOOL CTrafficDevSel::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const WizardConstants& constants = *context_.constants;
  SetIcon(LoadIcon(context_.resources, MAKEINTRESOURCE(constants.wizardIcon)), TRUE);

  m_tree.ModifyStyle(0, TVS_DISABLEDRAGDROP);
  m_treeImages.Create(constants.treeBitmap, kImageWidth, kTreeImageGrowth, kTreeTransparent);
  m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
  InitDeviceListColumns();
  FillDeviceTypes();
  if (context_.openedSubmapId != kNoOpenedSubmap)
    RefreshDeviceList();
  SetCaptionFont();
  return TRUE;
}

void CTrafficDevSel::InitDeviceListColumns() {
  const WizardConstants& constants = *context_.constants;
  for (int column = 0; column < kDeviceColumnCount; ++column) {
    const ColumnLayout& layout = kColumns[column];
    const std::string title =
        layout.titleIndex < 0
            ? std::string()
            : ModuleText(context_.resources,
                         constants.columnStrings[static_cast<std::size_t>(layout.titleIndex)]);
    m_deviceList.InsertColumn(column, title, LVCFMT_LEFT, layout.width);
  }
  // The communities stay in the cells, to be copied into the records, but are
  // never shown.
  m_deviceList.SetColumnMasked(kColumnReadCommunity, true);
  m_deviceList.SetColumnMasked(kColumnWriteCommunity, true);
  m_deviceList.SetExtendedStyle(m_deviceList.GetExtendedStyle() | LVS_EX_FULLROWSELECT |
                                LVS_EX_FLATSB);
  m_headerImages.Create(constants.headerBitmap, kImageWidth, kHeaderImageGrowth,
                        kHeaderTransparent);
  CHeaderCtrl* header = m_deviceList.GetHeaderCtrl();
  header->SetImageList(&m_headerImages);
  for (int column = 0; column < kDeviceColumnCount; ++column) {
    HDITEM item;
    item.mask = HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING;
    header->SetItem(column, &item);
  }
}

void CTrafficDevSel::FillDeviceTypes() {
  const WizardConstants& constants = *context_.constants;
  CMapTreeFiller filler(ModuleText(context_.resources, constants.settingsKeyString),
                        context_.openedSubmapId);
  filler.Attach(&m_tree);
  (void)filler.Fill();  // a map that cannot be loaded leaves the page usable

  m_deviceTypes.ResetContent();
  for (const std::string& type :
       ReadOfferedDeviceTypes(ModuleText(context_.resources, constants.featureRegistryKeyString),
                              std::string(constants.featureValueName))) {
    m_deviceTypes.AddString(type);
  }
}

BOOL CTrafficDevSel::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

void CTrafficDevSel::LoadDeviceList(bool selectHost) {
  m_deviceList.DeleteAllItems();
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (!item)
    return;
  m_nCurrentSubmap = static_cast<LONG>(m_tree.GetItemData(item));
  const bool variantA = context_.constants->variant == SelectionVariant::kA;
  const auto document = RequestDeviceList(
      static_cast<LONG>(m_nCurrentSubmap),
      variantA ? DeviceListCall::kGetSubmapDevices : DeviceListCall::kQuerySubmapDevices);
  if (!document)
    return;
  FillDeviceList(ReadDeviceList(
      document.Get(), variantA ? DeviceListCopy::kSaveInCurrentDirectory : DeviceListCopy::kNone));
  if (selectHost)
    SelectHostDevice();
}

void CTrafficDevSel::FillDeviceList(const std::vector<DeviceListRow>& rows) {
  for (const DeviceListRow& device : rows) {
    const int row = m_deviceList.InsertItem(m_deviceList.GetItemCount(), std::string());
    if (row < 0)
      continue;
    m_deviceList.SetCheck(row, FALSE);
    m_deviceList.SetItemData(row, DeviceIdData(device.id));
    m_deviceList.SetItemText(row, kColumnName, device.name);
    m_deviceList.SetItemText(row, kColumnType, device.type);
    m_deviceList.SetItemText(row, kColumnIp, device.ip);
    m_deviceList.SetItemText(row, kColumnReadCommunity, device.readCommunity);
    m_deviceList.SetItemText(row, kColumnWriteCommunity, device.writeCommunity);
    m_deviceList.SetItemText(row, kColumnId, device.id);
  }
}

void CTrafficDevSel::SelectHostDevice() {
  const auto selectedIp = RequestSelectedDeviceIp();
  if (!selectedIp)
    return;
  std::vector<DeviceListRow> rows;
  for (int row = 0; row < m_deviceList.GetItemCount(); ++row)
    rows.push_back(RowAt(row));
  const auto found = FindHostDeviceRow(rows, *selectedIp);
  if (!found)
    return;
  const int row = static_cast<int>(*found);
  m_deviceList.SetCheck(row, TRUE);
  m_deviceList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CTrafficDevSel::SetCaptionFont() {
  framework::SetCaptionFont(captionFont_, m_groupBox);
}

BOOL CTrafficDevSel::PreTranslateMessage(MSG* msg) {
  const bool left = msg->message == WM_LBUTTONDOWN;
  if ((left || msg->message == WM_RBUTTONDOWN) && msg->hwnd) {
    const CPoint point(msg->lParam);
    if (msg->hwnd == m_tree.GetSafeHwnd()) {
      // Select before the control reports the click, so that the click loads
      // the devices of the item under the pointer.
      if (const HTREEITEM item = m_tree.HitTest(point))
        m_tree.SelectItem(item);
    } else if (msg->hwnd == m_deviceList.GetSafeHwnd()) {
      const int row = m_deviceList.HitTest(point);
      if (row >= 0 && PressTogglesCheck(left ? PressButton::kLeft : PressButton::kRight, point.x,
                                        m_deviceList.GetColumnWidth(kColumnCheck))) {
        ToggleCheck(row);
      }
    }
  }
  return CPropertyPage::PreTranslateMessage(msg);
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
    if (const int row = m_deviceList.GetNextItem(-1, LVNI_SELECTED); row >= 0)
      ToggleCheck(row);
  }
  *result = 0;
}

void CTrafficDevSel::OnColumnClickDeviceList(NMHDR* header, LRESULT* result) {
  const auto* click = static_cast<NMLISTVIEW*>(header);
  m_nSortColumn = click->iSubItem;
  m_bSortAscending = !m_bSortAscending;

  const int count = m_deviceList.GetItemCount();
  std::vector<DeviceListRow> rows;
  std::vector<DWORD_PTR> itemData;
  for (int row = 0; row < count; ++row) {
    rows.push_back(RowAt(row));
    itemData.push_back(m_deviceList.GetItemData(row));
  }
  const std::vector<std::size_t> order = SortedRowOrder(rows, m_nSortColumn, m_bSortAscending);
  std::vector<std::size_t> rank(order.size());
  for (std::size_t position = 0; position < order.size(); ++position)
    rank[order[position]] = position;
  // The rows carry their old position while the list sorts them (rows, checks
  // and selection move together), then get their device ids back.
  for (int row = 0; row < count; ++row)
    m_deviceList.SetItemData(row, static_cast<DWORD_PTR>(row));
  m_deviceList.SortItems(&CompareByRank, reinterpret_cast<DWORD_PTR>(&rank));
  for (int row = 0; row < count; ++row) {
    const auto before = static_cast<std::size_t>(m_deviceList.GetItemData(row));
    m_deviceList.SetItemData(row, itemData[before]);
  }
  *result = 0;
}

LRESULT CTrafficDevSel::OnWizardNext() {
  constexpr LRESULT kStay = -1;
  const WizardConstants& constants = *context_.constants;
  std::vector<DeviceListRow> checked;
  std::vector<std::string> checkedTypes;
  for (int row = 0; row < m_deviceList.GetItemCount(); ++row) {
    if (!m_deviceList.GetCheck(row))
      continue;
    checked.push_back(RowAt(row));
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
  records_.Store(MakeDeviceRecords(checked, records_.Room()));
  return CPropertyPage::OnWizardNext();
}

void CTrafficDevSel::ToggleCheck(int row) {
  m_deviceList.SetCheck(row, !m_deviceList.GetCheck(row));
}

DeviceListRow CTrafficDevSel::RowAt(int row) const {
  return {.id = m_deviceList.GetItemText(row, kColumnId),
          .name = m_deviceList.GetItemText(row, kColumnName),
          .type = m_deviceList.GetItemText(row, kColumnType),
          .ip = m_deviceList.GetItemText(row, kColumnIp),
          .readCommunity = m_deviceList.GetItemText(row, kColumnReadCommunity),
          .writeCommunity = m_deviceList.GetItemText(row, kColumnWriteCommunity)};
}

void CTrafficDevSel::ShowMessage(UINT stringId) {
  AfxMessageBox(ModuleText(context_.resources, stringId), MB_OK);
}

}  // namespace framework
