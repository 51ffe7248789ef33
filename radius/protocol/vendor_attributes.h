// The vendor-specific attributes (vendor 171) that carry a user's profile to
// the switch in an Access-Accept.
#pragma once

#include <cstdint>

#include "radius/protocol/reply_writer.h"
#include "radius/protocol/user_directory.h"

namespace ixtora {

inline constexpr std::uint32_t kVendorId = 171;

// Appends the profile's sub-attributes in their fixed order, leaving out each
// integer equal to 65535 and each text equal to "65535". Integers are sent as
// their low 16 bits in a 4-byte value. False when the reply has no room.
[[nodiscard]] bool AppendVendorAttributes(const UserProfile& profile, ReplyWriter& reply);

}  // namespace ixtora
