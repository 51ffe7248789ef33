// Destroying an ACL profile on a switch: the object a profile's delete
// addresses and the one SetRequest that destroys it.
//
// Any thread; pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "acl/models/acl_oid_table.h"
#include "framework/switch_access/switch_io.h"

namespace corvane {

// The row-status value that destroys a table row.
inline constexpr std::string_view kDestroyRowStatus = "6";

// A profile as a modify page lists it.
struct ListedProfile {
  std::string_view typeText;  // "Ethernet", "IPv4", "IPv6", "Packet Content"
  std::string_view id;        // its ID column
  std::string_view index;     // the index its row had in the switch's table
};

// The row-status cell of `profile` in `oids`: the type's row-status column
// (for packet content the chunk table's where the model has that form) and
// the ID. Nothing for an unknown type or a column `oids` lacks, and nothing
// for an ID that is not a decimal number from 1 to `maxProfileId` or that is
// not the index of the row it was read from: a switch whose ID column
// disagrees with its row's index would otherwise have another row
// destroyed, so no request addresses an object other than the row listed.
[[nodiscard]] std::optional<std::string> ProfileRowStatusOid(const AclOidTable& oids,
                                                             const ListedProfile& profile,
                                                             int maxProfileId);

// The single-binding request that destroys that cell's row; nothing where
// ProfileRowStatusOid gives nothing.
[[nodiscard]] std::optional<framework::SetRequest> ProfileDeleteRequest(
    const AclOidTable& oids, const ListedProfile& profile, int maxProfileId);

// The request that destroys the cell `oid` names (INTEGER kDestroyRowStatus).
[[nodiscard]] framework::SetRequest DestroyRequest(std::string oid);

}  // namespace corvane
