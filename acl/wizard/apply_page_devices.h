// What the two confirmation pages share: the list of the chosen switches
// with a status column each apply fills, and the switches an apply writes.
//
// UI thread.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "acl/switch/profile_apply.h"
#include "framework/device_page/device_record.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

// The status column of the device list.
inline constexpr int kDeviceStatusColumn = 2;

// Sets up the device list's style and columns: "Device IP", " Device Name",
// "Status ".
void SetupDeviceStatusList(CListCtrl& list);

// Fills the device list anew, a row per chosen switch (its address and its
// model); the first switch's model (all are of one), empty without one.
std::string FillDeviceStatusList(CListCtrl& list,
                                 std::span<const framework::CDeviceRecord> devices);

// The start of an apply: empties the status column of `list`, shows
// `progress` at 0 and gives the report that puts each switch's status into
// its row as soon as that switch is done and moves the bar before each row.
[[nodiscard]] ApplyReport BeginApplyReport(CListCtrl& list, CProgressCtrl& progress);

// The switches an apply writes, with their write communities.
[[nodiscard]] std::vector<ApplyTarget> ApplyTargetsOf(
    std::span<const framework::CDeviceRecord> devices);

}  // namespace corvane
