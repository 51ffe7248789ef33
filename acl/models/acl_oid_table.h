// The ACL OID table of a page: per profile kind, the column OIDs (without
// index) the page's readers, writers and deletes address, slot k of an array
// at index k-1. A cell is the slot's OID, a point and the profile ID. Slots
// start empty; a loader (profile_tables.h) empties them all and sets only the
// slots its model's tables name.
//
// A plain value: copy it to hand it to another thread.
#pragma once

#include <array>
#include <span>
#include <string>

namespace corvane {

// The arrays of an ACL OID table.
enum class OidArray { kEthernet, kIpv4, kIpv6, kPacket, kChunk };

struct AclOidTable {
  std::array<std::string, 10> m_strEthOid;
  std::array<std::string, 22> m_strIpv4Oid;
  std::array<std::string, 9> m_strIpv6Oid;
  std::array<std::string, 7> m_strPacketOid;  // offset-form packet content
  std::array<std::string, 15> m_strChunkOid;  // chunk-form packet content

  [[nodiscard]] std::span<std::string> Slots(OidArray array);
  [[nodiscard]] std::span<const std::string> Slots(OidArray array) const;
  // The OID at `place` (from 0) of `array`; empty beyond its end.
  [[nodiscard]] const std::string& At(OidArray array, std::size_t place) const;

  friend bool operator==(const AclOidTable&, const AclOidTable&) = default;
};

}  // namespace corvane
