// The check every answer passes before the library decodes it. SNMP v1
// numbers are 32 bits (RFC 1155, section 3.2.3), but the library reads an
// INTEGER of up to 9 bytes and keeps its low 32 bits without a word: an error
// status of 2^32 would read as 0 (success), a port of 2^32+3 as port 3, a
// request id of 2^32 plus the request's own as that id. A message that holds
// such a number says something no 32-bit field can, and is no answer.
//
// Pure function; any thread.
#pragma once

#include <string_view>

namespace platform::snmp {

// True when `datagram` is one BER element (definite lengths of at most 4
// bytes, every constructed element filled exactly by the elements it holds,
// at most 8 levels deep, low tag numbers only, nothing after it) in which
// every INTEGER fits 32 bits signed and every Counter, Gauge and TimeTicks 32
// bits unsigned; the bytes that only repeat the sign do not count. The
// message's version, request id, error status and error index are INTEGERs
// like the bindings' values. False for anything else.
[[nodiscard]] bool IntegersFitTheirTypes(std::string_view datagram);

}  // namespace platform::snmp
