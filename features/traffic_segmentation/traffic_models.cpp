/*
 * Holds the table of switch models the traffic segmentation page serves, each with its
 * segmentation columns, save request, listing form and bitmap width. The table is handed out as a
 * span in the order it is searched.
 */
#include "features/traffic_segmentation/traffic_models.h"

#include "framework/conversions/hex_bytes.h"

namespace mervel {
namespace {

using framework::kSaveKrt4210;
using framework::kSaveKvn4620Segmentation;
using framework::kSaveStandard;

// Bitmap widths the page makes, in bytes.
constexpr std::size_t kPorts32 = framework::kBitmapBytes4;
constexpr std::size_t kPorts64 = framework::kBitmapBytes8;
constexpr std::size_t kPorts128 = framework::kBitmapBytes96;

// A model the table lists without segmentation OIDs.
constexpr TrafficModel NoOids(std::string_view deviceType) {
  // A kNone reader makes HasOids false, so the page has no model for such a switch and reads and
  // writes nothing.
  return {deviceType, {}, {}, {}, PortMapReader::kNone, kPorts32};
}

// Device types are compared exactly, so "KVN4420-10" and "KVN-4420" are separate rows. KVN4520 is
// the only model listed by the 32-byte form; KVN4620 has the same 96-byte width but lists by rows
// and uses its own save request.
constexpr TrafficModel kModels[] = {
    {"KVN4420-10", "1.3.6.1.4.1.171.11.101.1.2.14.1.1.1", "1.3.6.1.4.1.171.11.101.1.2.14.1.1.2",
     kSaveStandard, PortMapReader::kBitmap8, kPorts32},
    NoOids("KVN-4420"),
    {"KVN4520", "1.3.6.1.4.1.171.11.70.1.2.14.1.1.1", "1.3.6.1.4.1.171.11.70.1.2.14.1.1.2",
     kSaveStandard, PortMapReader::kBitmap32, kPorts128},
    {"KVN4620", "1.3.6.1.4.1.171.11.70.5.2.14.1.1.1", "1.3.6.1.4.1.171.11.70.5.2.14.1.1.2",
     kSaveKvn4620Segmentation, PortMapReader::kBitmap8, kPorts128},
    NoOids("KVN-4410"),
    {"KRT4110", "1.3.6.1.4.1.171.11.63.6.2.12.1.1.1", "1.3.6.1.4.1.171.11.63.6.2.12.1.1.2",
     kSaveStandard, PortMapReader::kBitmap8, kPorts64},
    {"KRT4210", "1.3.6.1.4.1.171.11.64.1.2.13.1.1.1", "1.3.6.1.4.1.171.11.64.1.2.13.1.1.2",
     kSaveKrt4210, PortMapReader::kBitmap8, kPorts32},
    {"KRT4310", "1.3.6.1.4.1.171.11.69.1.2.13.1.1.1", "1.3.6.1.4.1.171.11.69.1.2.13.1.1.2",
     kSaveStandard, PortMapReader::kBitmap8, kPorts32},
    {"KRT4220", "1.3.6.1.4.1.171.11.105.1.2.14.1.1.1", "1.3.6.1.4.1.171.11.105.1.2.14.1.1.2",
     kSaveStandard, PortMapReader::kBitmap8, kPorts64},
};

}  // namespace

// The span views the static array, so the model pointers found in it stay valid for the program's
// run.
std::span<const TrafficModel> TrafficModels() {
  return kModels;
}

}  // namespace mervel
