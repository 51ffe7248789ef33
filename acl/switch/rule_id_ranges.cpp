/*
 * Derives the rule ID bounds from the pages' own limits. The profile bound is the mode's
 * maxProfileId from the add-profile extras. The access bounds are the union of every access-ID
 * range that the model's Ethernet, IPv4, IPv6 and packet rule pages declare, in both modes.
 */
#include "acl/switch/rule_id_ranges.h"

#include <algorithm>

#include "acl/models/ethernet_rule_limits.h"
#include "acl/models/packet_rule_models.h"
#include "acl/models/rule_limits.h"
#include "acl/switch/oid_index.h"

namespace corvane {

std::optional<RuleIdRanges> RuleIdRangesOf(AclMode mode, std::string_view model) {
  const std::optional<AddProfileExtras> extras = AddProfileExtrasOf(mode, model);
  if (!extras)
    return std::nullopt;
  std::optional<NumberRange> widest;
  // Keeps the smallest min and the largest max seen so far: 1-128 followed by 1-256 gives 1-256,
  // and 5-10 followed by 1-3 gives 1-10, with the gap included.
  const auto widen = [&](const NumberRange& ids) {
    widest =
        widest ? NumberRange{std::min(widest->min, ids.min), std::max(widest->max, ids.max)} : ids;
  };
  // Both modes are scanned whatever `mode` is, so a model's access and CPU rules share one access
  // range.
  for (const AclMode pageMode : {AclMode::kAccess, AclMode::kCpu}) {
    for (const RuleLimitRow* row :
         {FindEthernetRuleLimits(pageMode, model), FindRuleLimits(RulePage::kIpv4, pageMode, model),
          FindRuleLimits(RulePage::kIpv6, pageMode, model)}) {
      if (row)
        widen(row->accessIds);
    }
    if (const PacketRuleModel* packet = FindPacketRuleModel(pageMode, model))
      widen(packet->accessIds);
  }
  // A model with add-profile extras but no rule page limits still gives nothing.
  if (!widest)
    return std::nullopt;
  return RuleIdRanges{
      .maxProfileId = extras->maxProfileId, .minAccessId = widest->min, .maxAccessId = widest->max};
}

bool IsRuleIndex(const RuleIdRanges& ranges, std::string_view profileId,
                 std::string_view accessId) {
  // Profile IDs are checked from 1 up to maxProfileId, and access IDs against the widened range.
  return IsOidIndex(profileId, 1, ranges.maxProfileId) &&
         IsOidIndex(accessId, ranges.minAccessId, ranges.maxAccessId);
}

}  // namespace corvane
