#include "features/mac_access_control/mac_models.h"

namespace macauth {
namespace {

// Every model that has the feature keeps it under the same objects.
constexpr MacOids kMacOids = {
    .portIndexColumn = "1.3.6.1.4.1.171.12.35.3.1.1.1",
    .portStateColumn = "1.3.6.1.4.1.171.12.35.3.1.1.2",
    .adminState = "1.3.6.1.4.1.171.12.35.1.1.0",
    .authMethod = "1.3.6.1.4.1.171.12.35.1.2.0",
    .macColumn = "1.3.6.1.4.1.171.12.35.4.1.1.1",
    .vlanNameColumn = "1.3.6.1.4.1.171.12.35.4.1.1.2",
    .rowStatusColumn = "1.3.6.1.4.1.171.12.35.4.1.1.3",
};

// A model with the feature; every one saves with the standard request.
constexpr MacModel WithOids(std::string_view deviceType) {
  return {deviceType, &kMacOids, framework::kSaveStandard};
}

// A model the table lists without the feature's objects.
constexpr MacModel NoOids(std::string_view deviceType) {
  return {deviceType, nullptr, {}};
}

constexpr MacModel kModels[] = {
    WithOids("KVN4420-10"), NoOids("KVN-4420"),  WithOids("KVN4520"),
    NoOids("KVN-4610"),     NoOids("KVN-4410"),  NoOids("KRT-4110"),
    NoOids("KRT-4210"),     WithOids("KRT4310"), WithOids("KRT4220"),
};

}  // namespace

std::span<const MacModel> MacModels() {
  return kModels;
}

}  // namespace macauth
