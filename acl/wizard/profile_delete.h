// Destroying an ACL profile on a switch: the object a profile's delete
// addresses and the one SetRequest that destroys it.
//
// Any thread; pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "acl/readers/acl_oid_table.h"
#include "framework/feature_page/switch_io.h"

namespace corvane {

// The row-status value that destroys a table row.
inline constexpr std::string_view kDestroyRowStatus = "6";

// True for an index taken from a switch's table that may extend an OID: a
// plain decimal number.
[[nodiscard]] bool IsIndexNumber(std::string_view text);

// The row-status cell of profile `id` of type `typeText` ("Ethernet",
// "IPv4", "IPv6", "Packet Content") in `oids`: the type's row-status column
// (for packet content the chunk table's where the model has that form) and
// the ID. Nothing for an unknown type, an ID that is not a plain number or a column `oids` lacks,
// so that no request addresses an object the switch cannot hold.
[[nodiscard]] std::optional<std::string> ProfileRowStatusOid(const AclOidTable& oids,
                                                             std::string_view typeText,
                                                             std::string_view id);

// The single-binding request that destroys that cell's row; nothing where
// ProfileRowStatusOid gives nothing.
[[nodiscard]] std::optional<framework::SetRequest> ProfileDeleteRequest(const AclOidTable& oids,
                                                                        std::string_view typeText,
                                                                        std::string_view id);

}  // namespace corvane
