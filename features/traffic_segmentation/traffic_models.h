// The switch models the traffic segmentation page serves: the segmentation
// table's columns, the save-configuration request, which reader shows the
// table and how wide the forwarding-port bitmaps are.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "framework/switch_access/save_requests.h"

namespace mervel {

// The reader that shows a model's segmentation table.
enum class PortMapReader {
  kNone,      // the model has no segmentation OIDs: nothing is read
  kBitmap8,   // ReadPortMapThread8: the first 8 bytes of each bitmap
  kBitmap32,  // ReadPortMapThread32: the first 32 bytes of each bitmap
};

struct TrafficModel {
  std::string_view deviceType;             // compared exactly with the device type
  std::string_view sourcePortColumn;       // INTEGER: the source port
  std::string_view forwardingPortsColumn;  // OCTET STRING: its forwarding-port bitmap
  framework::SaveRequest save;
  PortMapReader reader;
  // The 8-byte reader shows ports 1-64 instead of 1-32.
  bool wide;
  // Bytes of the bitmaps Apply sends: 4 (ports 1-32), 8 (ports 1-64) or 96
  // (ports 1-128, then zero bytes).
  std::size_t bitmapBytes;

  [[nodiscard]] constexpr bool HasOids() const { return reader != PortMapReader::kNone; }
};

// The table in the order it is searched (framework::FindModelRow).
[[nodiscard]] std::span<const TrafficModel> TrafficModels();

}  // namespace mervel
