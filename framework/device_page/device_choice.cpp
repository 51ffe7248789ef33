/*
 * Holds the device selection page's rules as plain functions over rows and texts, with no window
 * involved. DisplayText is the single view of a row's cells: SortedRowOrder sorts by it, and it
 * masks both communities through MaskCommunity. CheckDeviceChoice and MakeDeviceRecords take the
 * checked rows the caller gathers, and FindHostDeviceRow returns an index into the vector it is
 * given.
 */
#include "framework/device_page/device_choice.h"

#include <algorithm>

#include "framework/device_page/device_columns.h"
#include "framework/device_page/device_sort.h"

namespace framework {
namespace {

// Shown in place of a community: the same for every length.
constexpr std::string_view kCommunityMask = "********";

}  // namespace

DeviceChoice CheckDeviceChoice(std::size_t rowCount, const std::vector<std::string>& checkedTypes,
                               const std::function<bool(const std::string&)>& isOffered) {
  if (rowCount == 0)
    return DeviceChoice::kNoDevice;
  // The first neighbouring pair that differs shows that not all types are equal. For {"A","A","B"}
  // it stops at index 1, giving kMixedTypes. An empty or one-element list yields end() and falls
  // through.
  const auto differs = std::adjacent_find(checkedTypes.begin(), checkedTypes.end(),
                                          std::not_equal_to<std::string>());
  if (differs != checkedTypes.end())
    return DeviceChoice::kMixedTypes;
  // Rows exist but none is checked.
  if (checkedTypes.empty())
    return DeviceChoice::kNoDevice;
  if (!isOffered(checkedTypes.front()))
    return DeviceChoice::kTypeNotOffered;
  return DeviceChoice::kAccepted;
}

std::vector<CDeviceRecord> MakeDeviceRecords(const std::vector<DeviceListRow>& checkedRows,
                                             std::size_t capacity) {
  std::vector<CDeviceRecord> records;
  // A capacity of 0 gives no records; with 5 checked rows and capacity 3, rows 0 to 2 are kept.
  const std::size_t count = std::min(capacity, checkedRows.size());
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const DeviceListRow& row = checkedRows[i];
    records.push_back({.m_strIP = row.ip,
                       .m_strReadCommunity = row.readCommunity,
                       .m_strWriteCommunity = row.writeCommunity,
                       .m_strDeviceType = row.type});
  }
  return records;
}

std::optional<std::size_t> FindHostDeviceRow(const std::vector<DeviceListRow>& rows,
                                             std::string_view selectedIp) {
  if (selectedIp.empty())
    return std::nullopt;
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const DeviceListRow& row) { return row.ip == selectedIp; });
  if (found == rows.end())
    return std::nullopt;
  // The offset from begin() is the row's index in `rows`.
  return static_cast<std::size_t>(found - rows.begin());
}

std::string MaskCommunity(std::string_view community) {
  return community.empty() ? std::string() : std::string(kCommunityMask);
}

std::string DisplayText(const DeviceListRow& row, int column) {
  switch (column) {
    case kColumnName:
      return row.name;
    case kColumnType:
      return row.type;
    case kColumnIp:
      return row.ip;
    case kColumnReadCommunity:
      return MaskCommunity(row.readCommunity);
    case kColumnWriteCommunity:
      return MaskCommunity(row.writeCommunity);
    case kColumnId:
      return row.id;
    // kColumnCheck and any number outside the enum show nothing.
    default:
      return {};
  }
}

std::vector<std::size_t> SortedRowOrder(const std::vector<DeviceListRow>& rows, int column,
                                        bool ascending) {
  std::vector<std::string> texts;
  texts.reserve(rows.size());
  for (const DeviceListRow& row : rows)
    texts.push_back(DisplayText(row, column));
  // The texts are in row order, so the indices SortedOrder returns point back into `rows`;
  // DeviceColumnKind picks how this column's texts compare.
  return SortedOrder(texts, DeviceColumnKind(column), ascending);
}

bool PressTogglesCheck(PressButton button, int x, int checkColumnWidth) {
  // A press exactly at the column's width already counts as beyond it. With a width of 20, a left
  // press at x=19 gives false and one at x=20 gives true; a right press at x=5 gives true.
  return button == PressButton::kRight || x >= checkColumnWidth;
}

}  // namespace framework
