// The controls every device page shares, as the pages set them up and use
// them: the map tree with its images, the device list (columns of
// device_columns.h, communities kept in their cells but shown masked, the
// header's images), its rows, its sort and the mouse presses that select a
// tree item or toggle a row's check box before the control reports them.
//
// UI thread. The functions only read and change the controls they are given.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/device_page/device_columns.h"
#include "framework/documents/device_list.h"
#include "framework/plugin/plugin_identity.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/wnd.h"

namespace framework {

// The tree's images: bitmap `bitmapId` of the current resources, 16 pixels
// wide, white transparent; dragging items is switched off.
void SetUpMapTree(CTreeCtrl& tree, CImageList& images, UINT bitmapId);

// The list's columns with `titles` (by DeviceColumn), left-aligned, at the
// device pages' widths; the communities masked; full-row selection and flat
// scroll bars; the header's images from bitmap `headerBitmapId` (16 pixels
// wide, magenta transparent). `headerImages` must outlive the list.
void SetUpDeviceList(CListCtrl& list, CImageList& headerImages,
                     const std::array<std::string, kDeviceColumnCount>& titles,
                     UINT headerBitmapId);

// Appends `rows` unchecked, each with its device id as item data.
void AppendDeviceRows(CListCtrl& list, const std::vector<DeviceListRow>& rows);

// Asks the console for the devices of submap `submapId` the way `variant`
// does (variant A: GetSubmapDevices, the document also saved as
// kReceivedDeviceListFile; variant B: QuerySubmapDevices) and appends them.
// A failing request appends nothing.
void AppendSubmapDevices(CListCtrl& list, LONG submapId, SelectionVariant variant);

// Row `row` as the list holds it (communities unmasked).
[[nodiscard]] DeviceListRow DeviceRowAt(const CListCtrl& list, int row);
[[nodiscard]] std::vector<DeviceListRow> DeviceRows(const CListCtrl& list);

// Checks, selects and focuses the row that shows the console's selected
// device (FindHostDeviceRow); the row, or nothing when none shows it.
std::optional<int> CheckHostDevice(CListCtrl& list, const std::string& selectedIp);

// Sorts the rows by the texts the list shows in `column` (SortedRowOrder);
// checks, selection and item data move with their rows.
void SortDeviceList(CListCtrl& list, int column, bool ascending);

// A mouse press before the tree or the list sees it: a press on a tree item
// selects it at once (the click that follows then loads that item's
// devices); a press on a list row toggles its check box where
// PressTogglesCheck says so. Other messages are left alone.
void ApplyDevicePagePress(const MSG& msg, CTreeCtrl& tree, CListCtrl& list);

}  // namespace framework
