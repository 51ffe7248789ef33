// The switch models the traffic segmentation page serves: the segmentation
// table's columns, the save-configuration request, how the page lists the
// table and how wide a forwarding-port bitmap the page makes is.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace mervel {

// How the page lists a model's segmentation table (the reader reads every
// byte of each bitmap either way).
enum class PortMapReader {
  kNone,     // the model has no segmentation OIDs: nothing is read
  kBitmap8,  // From and To number the rows read, which are the port count
  // From and To list the source ports read, the last one is the port count,
  // and the entry takes the last row's forwarding ports
  kBitmap32,
};

struct TrafficModel {
  std::string_view deviceType;             // compared exactly with the device type
  std::string_view sourcePortColumn;       // INTEGER: the source port
  std::string_view forwardingPortsColumn;  // OCTET STRING: its forwarding-port bitmap
  framework::SaveRequest save;
  PortMapReader reader;
  // Bytes of a bitmap the page makes for a row whose bitmap it did not read:
  // 4 (ports 1-32), 8 (ports 1-64) or 96. A bitmap read goes back in the
  // width it came in.
  std::size_t bitmapBytes;

  [[nodiscard]] constexpr bool HasOids() const { return reader != PortMapReader::kNone; }
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const TrafficModel> TrafficModels();

}  // namespace mervel
