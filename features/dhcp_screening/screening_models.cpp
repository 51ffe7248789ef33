#include "features/dhcp_screening/screening_models.h"

#include <algorithm>

namespace wentar {
namespace {

// Every model with screening OIDs keeps them in the same place.
constexpr ScreeningOids kScreeningOids = {
    .portIndexColumn = "1.3.6.1.4.1.171.12.37.1.2.1.1",
    .portStateColumn = "1.3.6.1.4.1.171.12.37.1.2.1.2",
    .trapLogState = "1.3.6.1.4.1.171.12.37.1.4.0",
    .suppressDuration = "1.3.6.1.4.1.171.12.37.1.3.0",
    .saveOid = "1.3.6.1.4.1.171.12.1.2.6.0",
    .filterServerIpColumn = "1.3.6.1.4.1.171.12.37.1.1.1.1",
    .filterMacColumn = "1.3.6.1.4.1.171.12.37.1.1.1.2",
    .filterPortMapColumn = "1.3.6.1.4.1.171.12.37.1.1.1.3",
    .filterRowStatusColumn = "1.3.6.1.4.1.171.12.37.1.1.1.4",
};

// A model the table lists without screening OIDs.
constexpr ScreeningModel NoOids(std::string_view deviceType) {
  return {deviceType, nullptr, {}, false};
}

constexpr ScreeningModel kModels[] = {
    {"KVN4420-10", &kScreeningOids, "5", true},
    NoOids("KVN-4420"),
    NoOids("KVN4520"),
    NoOids("KVN-4610"),
    NoOids("KVN-4410"),
    NoOids("KRT-4110"),
    {"KRT4210", &kScreeningOids, "3", false},
    NoOids("KRT4310"),
    {"KRT4220", &kScreeningOids, "5", false},
};

}  // namespace

std::span<const ScreeningModel> ScreeningModels() {
  return kModels;
}

const ScreeningModel* FindScreeningModel(std::string_view deviceType) {
  const auto* found =
      std::find_if(std::begin(kModels), std::end(kModels),
                   [&](const ScreeningModel& m) { return m.deviceType == deviceType; });
  return found == std::end(kModels) ? nullptr : found;
}

}  // namespace wentar
