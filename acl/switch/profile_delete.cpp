#include "acl/switch/profile_delete.h"

#include <array>
#include <utility>

#include "acl/switch/oid_index.h"

namespace corvane {
namespace {

struct RowStatusPlace {
  std::string_view typeText;
  OidArray array;
  std::size_t place;  // from 0
};

// The packet slot holds the chunk table's row status for the chunk-form
// models: the loaders put it there.
constexpr std::array<RowStatusPlace, 4> kRowStatusPlaces = {{
    {"Ethernet", OidArray::kEthernet, 7},
    {"IPv4", OidArray::kIpv4, 18},
    {"IPv6", OidArray::kIpv6, 6},
    {"Packet Content", OidArray::kPacket, 6},
}};

}  // namespace

std::optional<std::string> ProfileRowStatusOid(const AclOidTable& oids,
                                               const ListedProfile& profile, int maxProfileId) {
  // The ID comes from the switch: only the row's own index, a profile the
  // model has, may extend the OID.
  if (!IsOidIndex(profile.id, 1, maxProfileId) || profile.id != profile.index)
    return std::nullopt;
  for (const RowStatusPlace& place : kRowStatusPlaces) {
    if (place.typeText != profile.typeText)
      continue;
    const std::string& column = oids.At(place.array, place.place);
    if (column.empty())
      return std::nullopt;
    return column + "." + std::string(profile.id);
  }
  return std::nullopt;
}

std::optional<framework::SetRequest> ProfileDeleteRequest(const AclOidTable& oids,
                                                          const ListedProfile& profile,
                                                          int maxProfileId) {
  std::optional<std::string> oid = ProfileRowStatusOid(oids, profile, maxProfileId);
  if (!oid)
    return std::nullopt;
  return DestroyRequest(std::move(*oid));
}

framework::SetRequest DestroyRequest(std::string oid) {
  return {framework::IntegerBinding(std::move(oid), std::string(kDestroyRowStatus))};
}

}  // namespace corvane
