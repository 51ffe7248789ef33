#include "acl/models/model_traits.h"

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

using P = PacketContent;

constexpr ModelTraits kTraits[] = {
    {.model = "KVN4420-10",
     .packetContent = P::kChunkForm,
     .accessIpv4Options = true,
     .accessIpv4Vlan = true},
    {.model = "KRT4110",
     .packetContent = P::kItems,
     .accessIpv4Vlan = true,
     .wideRulePortBitmap = true},
    {.model = "KRT4210",
     .packetContent = P::kOffsetWindows,
     .protocolMask20 = true,
     .accessIpv4Options = true,
     .accessIpv4Vlan = true},
    {.model = "KRT4310",
     .packetContent = P::kOffsetWindows,
     .protocolMask20 = true,
     .accessIpv4Options = true,
     .accessIpv4Vlan = true},
    {.model = "KVN4520", .packetContent = P::kNone, .rulePlan = RulePlanKind::kPortRanges32},
    {.model = "KVN4620",
     .packetContent = P::kChunkForm,
     .accessIpv4Options = true,
     .accessIpv4Vlan = true,
     .wideRulePortBitmap = true},
    {.model = "KRT4220",
     .packetContent = P::kChunkForm,
     .namedProfiles = true,
     .accessIpv4Options = true,
     .accessIpv4Vlan = true,
     .wideRulePortBitmap = true},
};

constexpr ModelTraits kNoTraits{};

}  // namespace

std::span<const ModelTraits> AllModelTraits() { return kTraits; }

const ModelTraits& TraitsOf(std::string_view model) {
  const auto* found = std::find_if(std::begin(kTraits), std::end(kTraits),
                                   [&](const ModelTraits& row) { return row.model == model; });
  return found == std::end(kTraits) ? kNoTraits : *found;
}

bool UsesChunkForm(AclMode mode, std::string_view model) {
  return mode == AclMode::kAccess && TraitsOf(model).packetContent == PacketContent::kChunkForm;
}

}  // namespace corvane
