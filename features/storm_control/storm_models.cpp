#include "features/storm_control/storm_models.h"

#include <algorithm>
#include <iterator>

namespace ondrel {
namespace {

// Save-configuration objects of the models.
constexpr std::string_view kSaveConfig = "1.3.6.1.4.1.171.12.1.2.6.0";
constexpr std::string_view kSaveConfigKvn4620 = "1.3.6.1.4.1.171.12.1.2.18.4.0";

// The threshold ranges the models take, in Kbps, with their labels and the
// digits their largest value needs.
struct ThresholdRange {
  std::string_view label;
  int minimum;
  int maximum;
  int digits;
};
constexpr ThresholdRange k512To1024000 = {"Threshold (512-1024000)", 512, 1024000, 7};
constexpr ThresholdRange k0To255000 = {"Threshold (0-255000)", 0, 255000, 6};
constexpr ThresholdRange k64To1000000 = {"Threshold (64-1000000)", 64, 1000000, 7};

constexpr StormModel Listed(std::string_view deviceType, StormColumn thresholdColumn,
                            bool readsShutdownForever, std::string_view saveOid,
                            std::string_view saveValue, const ThresholdRange& range) {
  return {deviceType,  thresholdColumn, readsShutdownForever, saveOid,      saveValue,
          range.label, range.minimum,   range.maximum,        range.digits, true};
}

// A model the table lists without storm control OIDs.
constexpr StormModel NoOids(std::string_view deviceType) {
  return {deviceType, StormColumn::kThreshold, false, {}, {}, {}, 0, 0, 0, false};
}

constexpr StormColumn kColumn2 = StormColumn::kThreshold;
constexpr StormColumn kColumn10 = StormColumn::kThresholdAlternate;

constexpr StormModel kModels[] = {
    Listed("KVN4420-10", kColumn2, true, kSaveConfig, "5", k512To1024000),
    NoOids("KVN-4420"),
    Listed("KVN4520", kColumn2, true, kSaveConfig, "5", k0To255000),
    Listed("KVN4620", kColumn2, true, kSaveConfigKvn4620, "4", k0To255000),
    NoOids("KVN-4410"),
    // This model has no shutdown-forever column.
    Listed("KRT4110", kColumn2, false, kSaveConfig, "5", k64To1000000),
    Listed("KRT4210", kColumn10, true, kSaveConfig, "3", k512To1024000),
    Listed("KRT4310", kColumn10, true, kSaveConfig, "5", k0To255000),
    Listed("KRT4220", kColumn2, true, kSaveConfig, "5", k512To1024000),
};

}  // namespace

std::span<const StormModel> StormModels() {
  return kModels;
}

std::string StormColumnOid(StormColumn column) {
  return std::string(kStormTableEntry) + "." + std::to_string(static_cast<int>(column));
}

const StormModel* FindStormModel(std::string_view deviceType) {
  const auto* found = std::find_if(std::begin(kModels), std::end(kModels),
                                   [&](const StormModel& m) { return m.deviceType == deviceType; });
  return found == std::end(kModels) ? nullptr : found;
}

}  // namespace ondrel
