// HMAC-MD5 (RFC 2104), keyed MD5 used for the RADIUS Message-Authenticator
// (RFC 3579 section 3.2).
#pragma once

#include <initializer_list>

#include "radius/protocol/md5.h"

namespace ixtora {

// HMAC-MD5 of the concatenated pieces under key. A key longer than the
// 64-byte block is first replaced by its MD5, as RFC 2104 section 2 says.
[[nodiscard]] Md5Digest HmacMd5(ByteSpan key, std::initializer_list<ByteSpan> pieces);

}  // namespace ixtora
