#include "acl/models/model_traits.h"

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

using P = PacketContent;

constexpr ModelTraits kTraits[] = {
    {.model = "KVN4420-10", .packetContent = P::kChunkForm},
    {.model = "KRT4110",
     .packetContent = P::kItems,
     .lacksIpv4Options = true,
     .wideRulePortBitmap = true},
    {.model = "KRT4210",
     .packetContent = P::kOffsetWindows,
     .olderAccessTables = true,
     .protocolMask20 = true},
    {.model = "KRT4310", .packetContent = P::kOffsetWindows, .protocolMask20 = true},
    {.model = "KVN4520",
     .packetContent = P::kNone,
     .lacksIpv4Options = true,
     .lacksIpv4Vlan = true,
     .rulePlan = RulePlanKind::kPortRanges32},
    {.model = "KVN4620", .packetContent = P::kChunkForm, .wideRulePortBitmap = true},
    {.model = "KRT4220",
     .packetContent = P::kChunkForm,
     .namedProfiles = true,
     .wideRulePortBitmap = true},
};

constexpr ModelTraits kNoTraits{};

}  // namespace

std::span<const ModelTraits> AllModelTraits() {
  return kTraits;
}

const ModelTraits& TraitsOf(std::string_view model) {
  const auto* found = std::find_if(std::begin(kTraits), std::end(kTraits),
                                   [&](const ModelTraits& row) { return row.model == model; });
  return found == std::end(kTraits) ? kNoTraits : *found;
}

bool UsesChunkForm(AclMode mode, std::string_view model) {
  return mode == AclMode::kAccess && TraitsOf(model).packetContent == PacketContent::kChunkForm;
}

}  // namespace corvane
