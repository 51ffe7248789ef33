#include "acl/switch/rule_delete.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "acl/models/model_traits.h"
#include "acl/switch/profile_delete.h"
#include "acl/switch/rule_id_ranges.h"

namespace corvane {
namespace {

// KRT4110 keeps its packet content rules in a table of its own; the delete
// names its row-status column directly.
constexpr std::string_view kKrt4110PacketRowStatus = "1.3.6.1.4.1.171.12.9.3.9.1.33";

// Where the row-status column stands: the slot (from 1) of the type's
// array, or a literal column, for the models of the packet content named
// (none: every model).
struct RowStatusPlace {
  AclMode mode;
  std::string_view typeText;
  std::optional<PacketContent> models;
  RuleTable table;
  std::size_t slot;
  std::string_view literal = {};
};

const RowStatusPlace kRowStatusPlaces[] = {
    {AclMode::kAccess, "Ethernet", {}, RuleTable::kEthernet, 13},
    {AclMode::kAccess, "IPv4", {}, RuleTable::kIpv4, 22},
    {AclMode::kAccess, "IPv6", {}, RuleTable::kIpv6, 12},
    {AclMode::kAccess, "Packet Content", PacketContent::kItems, RuleTable::kPacket, 0,
     kKrt4110PacketRowStatus},
    {AclMode::kAccess, "Packet Content", PacketContent::kChunkForm, RuleTable::kPacket, 18},
    {AclMode::kAccess, "Packet Content", PacketContent::kOffsetWindows, RuleTable::kPacket, 13},
    {AclMode::kCpu, "Ethernet", {}, RuleTable::kEthernet, 9},
    {AclMode::kCpu, "IPv4", {}, RuleTable::kIpv4, 16},
    {AclMode::kCpu, "IPv6", {}, RuleTable::kIpv6, 8},
    {AclMode::kCpu, "Packet Content", {}, RuleTable::kPacket, 9},
};

bool Names(const RowStatusPlace& place, std::string_view model) {
  return !place.models || *place.models == TraitsOf(model).packetContent;
}

}  // namespace

std::optional<std::string> RuleRowStatusOid(AclMode mode, std::string_view model,
                                            const RuleOidTable& oids, const RuleAddress& rule) {
  // The IDs come from the switch: only the row's own index, within the
  // model's ranges, may extend the OID.
  const std::optional<RuleIdRanges> ranges = RuleIdRangesOf(mode, model);
  if (!ranges || !IsRuleIndex(*ranges, rule.profileId, rule.accessId) ||
      rule.index != std::string(rule.profileId) + "." + std::string(rule.accessId))
    return std::nullopt;
  for (const RowStatusPlace& place : kRowStatusPlaces) {
    if (place.mode != mode || place.typeText != rule.typeText || !Names(place, model))
      continue;
    const std::string column = place.literal.empty() ? oids.AtSlot(place.table, place.slot - 1)
                                                     : std::string(place.literal);
    if (column.empty())
      return std::nullopt;
    return column + "." + std::string(rule.profileId) + "." + std::string(rule.accessId);
  }
  return std::nullopt;
}

std::optional<framework::SetRequest> RuleDeleteRequest(AclMode mode, std::string_view model,
                                                       const RuleOidTable& oids,
                                                       const RuleAddress& rule) {
  std::optional<std::string> oid = RuleRowStatusOid(mode, model, oids, rule);
  if (!oid)
    return std::nullopt;
  return DestroyRequest(std::move(*oid));
}

}  // namespace corvane
