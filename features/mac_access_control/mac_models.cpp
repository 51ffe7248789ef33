#include "features/mac_access_control/mac_models.h"

#include <algorithm>

namespace macauth {
namespace {

// Every model that has the feature keeps it under the same objects.
constexpr MacOids kMacOids = {
    .portIndexColumn = "1.3.6.1.4.1.171.12.35.3.1.1.1",
    .portStateColumn = "1.3.6.1.4.1.171.12.35.3.1.1.2",
    .adminState = "1.3.6.1.4.1.171.12.35.1.1.0",
    .authMethod = "1.3.6.1.4.1.171.12.35.1.2.0",
    .saveOid = "1.3.6.1.4.1.171.12.1.2.6.0",
    .saveValue = "5",
    .macColumn = "1.3.6.1.4.1.171.12.35.4.1.1.1",
    .vlanNameColumn = "1.3.6.1.4.1.171.12.35.4.1.1.2",
    .rowStatusColumn = "1.3.6.1.4.1.171.12.35.4.1.1.3",
};

constexpr MacModel kModels[] = {
    {"KVN4420-10", &kMacOids}, {"KVN-4420", nullptr},  {"KVN4520", &kMacOids},
    {"KVN-4610", nullptr},     {"KVN-4410", nullptr},  {"KRT-4110", nullptr},
    {"KRT-4210", nullptr},     {"KRT4310", &kMacOids}, {"KRT4220", &kMacOids},
};

}  // namespace

std::span<const MacModel> MacModels() {
  return kModels;
}

const MacOids* FindMacOids(std::string_view deviceType) {
  const auto* found = std::find_if(std::begin(kModels), std::end(kModels),
                                   [&](const MacModel& m) { return m.deviceType == deviceType; });
  return found == std::end(kModels) ? nullptr : found->oids;
}

}  // namespace macauth
