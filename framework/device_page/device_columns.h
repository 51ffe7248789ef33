// The device selection page's list: its columns, in display order.
#pragma once

namespace framework {

enum DeviceColumn : int {
  kColumnCheck = 0,  // the check box, no text
  kColumnName = 1,
  kColumnType = 2,
  kColumnIp = 3,
  kColumnReadCommunity = 4,
  kColumnWriteCommunity = 5,
  kColumnId = 6,
  kDeviceColumnCount = 7,
};

}  // namespace framework
