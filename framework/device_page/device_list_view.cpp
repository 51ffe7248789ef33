/*
 * Sets up the device pages' tree and list controls, fills the list, reads its rows back and acts
 * on mouse presses. Rows go in through AppendDeviceRows, fed by AppendSubmapDevices' console
 * request, and come back out as DeviceListRow values through DeviceRows. CheckHostDevice and
 * SortDeviceList pass those values to the window-free rules of device_choice and apply the answer
 * to the list. SetUpDeviceList inserts the columns whose indices the row texts are then written
 * to. The image lists are owned by the caller.
 */
#include "framework/device_page/device_list_view.h"

#include <cstdlib>

#include "framework/console_calls/console_calls.h"
#include "framework/device_page/device_choice.h"
#include "framework/device_page/list_sort.h"
#include "platform/ui/list_columns.h"

namespace framework {
namespace {

// Tree and header images are 16 pixels wide.
constexpr int kImageWidth = 16;
// How many images each image list grows by when images are added after Create.
constexpr int kTreeImageGrowth = 1;
constexpr int kHeaderImageGrowth = 3;
constexpr COLORREF kTreeTransparent = RGB(255, 255, 255);
constexpr COLORREF kHeaderTransparent = RGB(255, 0, 255);

// Column widths in pixels, by DeviceColumn.
constexpr int kColumnWidths[kDeviceColumnCount] = {20, 140, 100, 120, 120, 120, 80};

// The item data of a row: its device id as the C library reads a long.
DWORD_PTR DeviceIdData(const std::string& id) {
  // strtol reads leading digits and stops at the first other character, so "12abc" gives 12 and a
  // non-numeric id gives 0.
  return static_cast<DWORD_PTR>(static_cast<LONG>(std::strtol(id.c_str(), nullptr, 10)));
}

}  // namespace

void SetUpMapTree(CTreeCtrl& tree, CImageList& images, UINT bitmapId) {
  tree.ModifyStyle(0, TVS_DISABLEDRAGDROP);
  images.Create(bitmapId, kImageWidth, kTreeImageGrowth, kTreeTransparent);
  tree.SetImageList(&images, TVSIL_NORMAL);
}

void SetUpDeviceList(CListCtrl& list, CImageList& headerImages,
                     const std::array<std::string, kDeviceColumnCount>& titles,
                     UINT headerBitmapId) {
  std::array<platform::ui::ColumnLayout, kDeviceColumnCount> columns;
  // Titles and widths are paired by DeviceColumn index.
  for (std::size_t column = 0; column < columns.size(); ++column)
    columns[column] = {titles[column], kColumnWidths[column]};
  platform::ui::InsertColumns(list, columns);
  // The communities stay in the cells, to be copied into the chosen
  // switch, but are never shown.
  list.SetColumnMasked(kColumnReadCommunity, true);
  list.SetColumnMasked(kColumnWriteCommunity, true);
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  headerImages.Create(headerBitmapId, kImageWidth, kHeaderImageGrowth, kHeaderTransparent);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  header->SetImageList(&headerImages);
  // Only fmt is marked valid, so each header item becomes left-aligned text while its other fields
  // are not set through this call.
  for (int column = 0; column < kDeviceColumnCount; ++column) {
    HDITEM item;
    item.mask = HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING;
    header->SetItem(column, &item);
  }
}

void AppendDeviceRows(CListCtrl& list, const std::vector<DeviceListRow>& rows) {
  for (const DeviceListRow& device : rows) {
    // Appending at the current count keeps the rows in document order.
    const int row = list.InsertItem(list.GetItemCount(), std::string());
    // A failed insert returns a negative row; its texts are not written.
    if (row < 0)
      continue;
    list.SetCheck(row, FALSE);
    list.SetItemData(row, DeviceIdData(device.id));
    list.SetItemText(row, kColumnName, device.name);
    list.SetItemText(row, kColumnType, device.type);
    list.SetItemText(row, kColumnIp, device.ip);
    list.SetItemText(row, kColumnReadCommunity, device.readCommunity);
    list.SetItemText(row, kColumnWriteCommunity, device.writeCommunity);
    list.SetItemText(row, kColumnId, device.id);
  }
}

void AppendSubmapDevices(CListCtrl& list, LONG submapId, SelectionVariant variant) {
  // Variant A also keeps a copy of the received document; variant B does not.
  const bool variantA = variant == SelectionVariant::kA;
  const auto document = RequestDeviceList(
      submapId, variantA ? DeviceListCall::kGetSubmapDevices : DeviceListCall::kQuerySubmapDevices);
  if (!document)
    return;
  AppendDeviceRows(list,
                   ReadDeviceList(document.Get(), variantA ? DeviceListCopy::kSaveInCurrentDirectory
                                                           : DeviceListCopy::kNone));
}

DeviceListRow DeviceRowAt(const CListCtrl& list, int row) {
  return {.id = list.GetItemText(row, kColumnId),
          .name = list.GetItemText(row, kColumnName),
          .type = list.GetItemText(row, kColumnType),
          .ip = list.GetItemText(row, kColumnIp),
          .readCommunity = list.GetItemText(row, kColumnReadCommunity),
          .writeCommunity = list.GetItemText(row, kColumnWriteCommunity)};
}

std::vector<DeviceListRow> DeviceRows(const CListCtrl& list) {
  std::vector<DeviceListRow> rows;
  for (int row = 0; row < list.GetItemCount(); ++row)
    rows.push_back(DeviceRowAt(list, row));
  return rows;
}

std::optional<int> CheckHostDevice(CListCtrl& list, const std::string& selectedIp) {
  // DeviceRows reads the rows top to bottom, so the index found is the list row.
  const auto found = FindHostDeviceRow(DeviceRows(list), selectedIp);
  if (!found)
    return std::nullopt;
  const int row = static_cast<int>(*found);
  list.SetCheck(row, TRUE);
  // Mask and state are equal, so both bits are set and the row's other state bits stay.
  list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  return row;
}

void SortDeviceList(CListCtrl& list, int column, bool ascending) {
  // The rows are read afresh, so the order follows the cells as they stand now.
  ArrangeListRows(list, SortedRowOrder(DeviceRows(list), column, ascending));
}

void ApplyDevicePagePress(const MSG& msg, CTreeCtrl& tree, CListCtrl& list) {
  const bool left = msg.message == WM_LBUTTONDOWN;
  // Only left or right button-down messages that carry a window handle go on.
  if ((!left && msg.message != WM_RBUTTONDOWN) || !msg.hwnd)
    return;
  // The press position comes from lParam, in the client coordinates of the window that got the
  // message.
  const CPoint point(msg.lParam);
  if (msg.hwnd == tree.GetSafeHwnd()) {
    // A press off every item leaves the selection as it is.
    if (const HTREEITEM item = tree.HitTest(point))
      tree.SelectItem(item);
  } else if (msg.hwnd == list.GetSafeHwnd()) {
    const int row = list.HitTest(point);
    // The check column's current width is read each time, so resizing that column moves the
    // boundary.
    if (row >= 0 && PressTogglesCheck(left ? PressButton::kLeft : PressButton::kRight, point.x,
                                      list.GetColumnWidth(kColumnCheck))) {
      list.SetCheck(row, !list.GetCheck(row));
    }
  }
}

}  // namespace framework
