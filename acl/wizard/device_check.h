// The ACL wizard's rules for the switches checked on its device page, apart
// from the page's windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/device_page/device_record.h"
#include "framework/documents/device_list.h"

namespace corvane {

enum class AclDeviceCheck {
  kAccepted,
  kTypeNotServed,  // the first checked device's type is not offered to the ACL wizard
  kMixedTypes,     // a later checked device has another type (letter case counts)
  kNoDevice,       // nothing is checked
};

struct AclDeviceChoice {
  AclDeviceCheck check = AclDeviceCheck::kNoDevice;
  // The records stored by the walk, also when it stopped: the checked rows
  // before the refused one, at most kMaxAclDevices of them, in list order.
  std::vector<framework::CDeviceRecord> records;
};

// Walks `checkedRows` (the checked rows from top to bottom): the first row's
// type must be one that `isServed` finds; every later row must have the type
// of the row before it. The first refusal ends the walk. Every checked row
// is checked; only the first kMaxAclDevices are stored.
[[nodiscard]] AclDeviceChoice CheckAclDevices(
    const std::vector<framework::DeviceListRow>& checkedRows,
    const std::function<bool(const std::string&)>& isServed);

}  // namespace corvane
