/*
 * Gives each OidArray's fixed slot array one span view; At bounds-checks a place against it and
 * falls back to a shared empty string.
 */
#include "acl/models/acl_oid_table.h"

namespace corvane {

std::span<std::string> AclOidTable::Slots(OidArray array) {
  switch (array) {
    case OidArray::kEthernet:
      return m_strEthOid;
    case OidArray::kIpv4:
      return m_strIpv4Oid;
    case OidArray::kIpv6:
      return m_strIpv6Oid;
    case OidArray::kPacket:
      return m_strPacketOid;
    case OidArray::kChunk:
      return m_strChunkOid;
  }
  // A value outside the enum's five members gets an empty span, so At returns its empty string.
  return {};
}

std::span<const std::string> AclOidTable::Slots(OidArray array) const {
  return const_cast<AclOidTable*>(this)->Slots(array);
}

const std::string& AclOidTable::At(OidArray array, std::size_t place) const {
  static const std::string kNone;
  const std::span<const std::string> slots = Slots(array);
  return place < slots.size() ? slots[place] : kNone;
}

}  // namespace corvane
