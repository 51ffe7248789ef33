/*
 * Lists the switch models the screening page serves, in search order. Each entry pairs an exact
 * device type with the shared screening OIDs or null, a save request and whether Apply writes the
 * globals. Three models carry OIDs; only KVN4420-10 writes the globals, and KRT4210 has its own
 * save request.
 */
#include "features/dhcp_screening/screening_models.h"

namespace wentar {
namespace {

// Every model with screening OIDs keeps them in the same place.
constexpr ScreeningOids kScreeningOids = {
    .portIndexColumn = "1.3.6.1.4.1.171.12.37.1.2.1.1",
    .portStateColumn = "1.3.6.1.4.1.171.12.37.1.2.1.2",
    .trapLogState = "1.3.6.1.4.1.171.12.37.1.4.0",
    .suppressDuration = "1.3.6.1.4.1.171.12.37.1.3.0",
    .filterServerIpColumn = "1.3.6.1.4.1.171.12.37.1.1.1.1",
    .filterMacColumn = "1.3.6.1.4.1.171.12.37.1.1.1.2",
    .filterPortMapColumn = "1.3.6.1.4.1.171.12.37.1.1.1.3",
    .filterRowStatusColumn = "1.3.6.1.4.1.171.12.37.1.1.1.4",
};

// A model the table lists without screening OIDs.
constexpr ScreeningModel NoOids(std::string_view deviceType) {
  // Null OIDs make HasOids false, so the page neither reads nor writes anything for such a model.
  return {deviceType, nullptr, {}, false};
}

constexpr ScreeningModel kModels[] = {
    {"KVN4420-10", &kScreeningOids, framework::kSaveStandard, true},
    NoOids("KVN-4420"),
    NoOids("KVN4520"),
    NoOids("KVN-4610"),
    NoOids("KVN-4410"),
    NoOids("KRT-4110"),
    {"KRT4210", &kScreeningOids, framework::kSaveKrt4210, false},
    NoOids("KRT4310"),
    {"KRT4220", &kScreeningOids, framework::kSaveStandard, false},
};

}  // namespace

std::span<const ScreeningModel> ScreeningModels() {
  return kModels;
}

}  // namespace wentar
