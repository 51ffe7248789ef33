/*
 * Keeps one constexpr ModelTraits row per model and answers per-mode questions from it. Each query
 * goes through TraitsOf, a linear exact-match search that falls back to a static all-default row
 * for an unknown type, and then adds its own mode test.
 */
#include "acl/models/model_traits.h"

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

using P = PacketContent;

constexpr ModelTraits kTraits[] = {
    {.model = "KVN4420-10",
     .packetContent = P::kChunkForm,
     .ipv6Profiles = true,
     .cpuIpv6Profiles = true},
    {.model = "KRT4110",
     .packetContent = P::kItems,
     .lacksIpv4Options = true,
     .wideRulePortBitmap = true},
    {.model = "KRT4210",
     .packetContent = P::kOffsetWindows,
     .olderAccessTables = true,
     .protocolMask20 = true},
    {.model = "KRT4310",
     .packetContent = P::kOffsetWindows,
     .ipv6Profiles = true,
     .protocolMask20 = true},
    {.model = "KVN4520",
     .packetContent = P::kNone,
     .ipv6Profiles = true,
     .lacksIpv4Options = true,
     .lacksIpv4Vlan = true,
     .rulePlan = RulePlanKind::kPortRanges32},
    {.model = "KVN4620",
     .packetContent = P::kChunkForm,
     .ipv6Profiles = true,
     .cpuIpv6Profiles = true,
     .wideRulePortBitmap = true},
    {.model = "KRT4220",
     .packetContent = P::kChunkForm,
     .namedProfiles = true,
     .ipv6Profiles = true,
     .cpuIpv6Profiles = true,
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
  // kNoTraits is static, so the returned reference stays valid, and its empty model lets callers
  // tell an unknown type apart.
  return found == std::end(kTraits) ? kNoTraits : *found;
}

bool UsesChunkForm(AclMode mode, std::string_view model) {
  return mode == AclMode::kAccess && TraitsOf(model).packetContent == PacketContent::kChunkForm;
}

bool HasIpv6Profiles(AclMode mode, std::string_view model) {
  const ModelTraits& traits = TraitsOf(model);
  // KRT4310 has ipv6Profiles but not cpuIpv6Profiles, so this is true in access mode and false in
  // CPU mode.
  return mode == AclMode::kAccess ? traits.ipv6Profiles : traits.cpuIpv6Profiles;
}

bool HasPacketContentProfiles(AclMode mode, std::string_view model) {
  const ModelTraits& traits = TraitsOf(model);
  // In CPU mode any named model answers true whatever its packetContent, so KVN4520 (kNone) still
  // has CPU packet content profiles; only an unknown type, with kNoTraits' empty model, answers
  // false.
  if (mode == AclMode::kCpu)
    return !traits.model.empty();
  return traits.packetContent != PacketContent::kNone;
}

bool HasNamedProfiles(AclMode mode, std::string_view model) {
  return mode == AclMode::kAccess && TraitsOf(model).namedProfiles;
}

}  // namespace corvane
