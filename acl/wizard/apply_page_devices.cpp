#include "acl/wizard/apply_page_devices.h"

namespace corvane {

void SetupDeviceStatusList(CListCtrl& list) {
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  list.InsertColumn(0, "Device IP", LVCFMT_LEFT, 130);
  list.InsertColumn(1, " Device Name", LVCFMT_LEFT, 130);
  list.InsertColumn(kDeviceStatusColumn, "Status ", LVCFMT_LEFT, 270);
}

std::string FillDeviceStatusList(CListCtrl& list,
                                 std::span<const framework::CDeviceRecord> devices) {
  list.DeleteAllItems();
  for (const framework::CDeviceRecord& device : devices) {
    const int item = list.InsertItem(list.GetItemCount(), device.m_strIP);
    list.SetItemText(item, 1, device.m_strDeviceType);
  }
  return devices.empty() ? std::string() : devices.front().m_strDeviceType;
}

void ShowDeviceStatuses(CListCtrl& list, const std::vector<std::string>& statuses) {
  for (std::size_t i = 0; i < statuses.size(); ++i)
    list.SetItemText(static_cast<int>(i), kDeviceStatusColumn, statuses[i]);
}

std::vector<ApplyTarget> ApplyTargetsOf(std::span<const framework::CDeviceRecord> devices) {
  std::vector<ApplyTarget> targets;
  for (const framework::CDeviceRecord& device : devices)
    targets.push_back({device.m_strIP, device.m_strWriteCommunity});
  return targets;
}

}  // namespace corvane
