/*
 * Lists the switch models the storm page searches by device type, in order. Each entry fixes which
 * column holds the threshold, whether the shutdown-forever column is read, the save request, and
 * the threshold label, bounds and edit width. Listed builds an entry from one of three threshold
 * ranges, and NoOids builds an entry that is listed but neither read nor written. A column's OID
 * is the table entry plus its column number.
 */
#include "features/storm_control/storm_models.h"

namespace ondrel {
namespace {

using framework::kSaveKrt4210;
using framework::kSaveKvn4620;
using framework::kSaveStandard;

// The threshold ranges the models take, in Kbps, with their labels and the
// digits their largest value needs.
struct ThresholdRange {
  std::string_view label;
  int minimum;
  int maximum;
  int digits;
};
// Digits is the width of the largest value: 1024000 needs 7 characters, 255000 needs 6.
constexpr ThresholdRange k512To1024000 = {"Threshold (512-1024000)", 512, 1024000, 7};
constexpr ThresholdRange k0To255000 = {"Threshold (0-255000)", 0, 255000, 6};
constexpr ThresholdRange k64To1000000 = {"Threshold (64-1000000)", 64, 1000000, 7};

// Copies the range's label, bounds and digits into the model and sets withOids, so HasOids is
// true.
constexpr StormModel Listed(std::string_view deviceType, StormColumn thresholdColumn,
                            bool readsShutdownForever, framework::SaveRequest save,
                            const ThresholdRange& range) {
  return {deviceType,    thresholdColumn, readsShutdownForever, save, range.label,
          range.minimum, range.maximum,   range.digits,         true};
}

// A model the table lists without storm control OIDs.
constexpr StormModel NoOids(std::string_view deviceType) {
  // The label is empty and the range is zero, since no storm values of such a model are read or
  // written.
  return {deviceType, StormColumn::kThreshold, false, {}, {}, 0, 0, 0, false};
}

constexpr StormColumn kColumn2 = StormColumn::kThreshold;
constexpr StormColumn kColumn10 = StormColumn::kThresholdAlternate;

constexpr StormModel kModels[] = {
    Listed("KVN4420-10", kColumn2, true, kSaveStandard, k512To1024000),
    NoOids("KVN-4420"),
    Listed("KVN4520", kColumn2, true, kSaveStandard, k0To255000),
    Listed("KVN4620", kColumn2, true, kSaveKvn4620, k0To255000),
    NoOids("KVN-4410"),
    // This model has no shutdown-forever column.
    Listed("KRT4110", kColumn2, false, kSaveStandard, k64To1000000),
    Listed("KRT4210", kColumn10, true, kSaveKrt4210, k512To1024000),
    Listed("KRT4310", kColumn10, true, kSaveStandard, k0To255000),
    Listed("KRT4220", kColumn2, true, kSaveStandard, k512To1024000),
};

}  // namespace

std::span<const StormModel> StormModels() {
  return kModels;
}

std::string StormColumnOid(StormColumn column) {
  // For example, kThresholdAlternate gives kStormTableEntry followed by ".10".
  return std::string(kStormTableEntry) + "." + std::to_string(static_cast<int>(column));
}

}  // namespace ondrel
