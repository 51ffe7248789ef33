#include "acl/wizard/profile_delete.h"

#include <algorithm>
#include <array>
#include <utility>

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

bool IsIndexNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> ProfileRowStatusOid(const AclOidTable& oids, std::string_view typeText,
                                               std::string_view id) {
  // The ID comes from the switch: only a plain number may extend the OID.
  if (!IsIndexNumber(id))
    return std::nullopt;
  for (const RowStatusPlace& place : kRowStatusPlaces) {
    if (place.typeText != typeText)
      continue;
    const std::string& column = oids.At(place.array, place.place);
    if (column.empty())
      return std::nullopt;
    return column + "." + std::string(id);
  }
  return std::nullopt;
}

std::optional<framework::SetRequest> ProfileDeleteRequest(const AclOidTable& oids,
                                                          std::string_view typeText,
                                                          std::string_view id) {
  std::optional<std::string> oid = ProfileRowStatusOid(oids, typeText, id);
  if (!oid)
    return std::nullopt;
  return framework::SetRequest{
      framework::IntegerBinding(std::move(*oid), std::string(kDestroyRowStatus))};
}

}  // namespace corvane
