// The rules of the device selection page that do not depend on its windows:
// whether a choice of devices may go on to the feature page, which records it
// gives, which row shows the console's selected device, and how a community
// is shown.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/device_page/device_record.h"
#include "framework/documents/device_list.h"

namespace framework {

enum class DeviceChoice {
  kAccepted,
  kNoDevice,        // the list is empty or nothing is checked
  kMixedTypes,      // two checked rows differ in their device type (case matters)
  kTypeNotOffered,  // the feature does not serve the first checked row's type
};

// Checks a choice in the order the page reports it: an empty list, then
// differing types of neighbouring checked rows, then no checked row, then the
// first checked row's type, which `isOffered` looks up.
// `checkedTypes` are the device types of the checked rows from top to bottom.
[[nodiscard]] DeviceChoice CheckDeviceChoice(
    std::size_t rowCount, const std::vector<std::string>& checkedTypes,
    const std::function<bool(const std::string&)>& isOffered);

// The records of the checked rows, in list order, at most `capacity` of them:
// further checked rows are left out.
[[nodiscard]] std::vector<CDeviceRecord> MakeDeviceRecords(
    const std::vector<DeviceListRow>& checkedRows, std::size_t capacity);

// The first row whose address equals `selectedIp` exactly; nothing for an
// empty text or when no row shows it.
[[nodiscard]] std::optional<std::size_t> FindHostDeviceRow(const std::vector<DeviceListRow>& rows,
                                                           std::string_view selectedIp);

// What the list shows for a community: never the community itself. Empty
// stays empty so that a missing community can still be seen.
[[nodiscard]] std::string MaskCommunity(std::string_view community);

// The text row `row` shows in column `column` (see device_columns.h); the
// communities masked, the check box column empty.
[[nodiscard]] std::string DisplayText(const DeviceListRow& row, int column);

// The order of `rows` after sorting by the texts the list shows in `column`
// (CompareDeviceColumn), negated when not `ascending`; rows that compare equal
// keep their order. Element i is the index in `rows` of the row now at i.
[[nodiscard]] std::vector<std::size_t> SortedRowOrder(const std::vector<DeviceListRow>& rows,
                                                      int column, bool ascending);

// Whether a mouse press on a row toggles its check box: a right press
// anywhere on the row; a left press only beyond the check box column (inside
// it the list's own check box takes the press).
enum class PressButton { kLeft, kRight };
[[nodiscard]] bool PressTogglesCheck(PressButton button, int x, int checkColumnWidth);

}  // namespace framework
