// The values the reader tests put into the in-memory agent's tables.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/snmp/transport.h"

namespace corvane::tests {

inline platform::snmp::Value Int(std::int64_t n) {
  return {.kind = platform::snmp::ValueKind::kInteger, .number = n};
}
inline platform::snmp::Value Octets(std::string bytes) {
  return {.kind = platform::snmp::ValueKind::kOctetString, .bytes = std::move(bytes)};
}
// An IpAddress from its four raw bytes.
inline platform::snmp::Value Ip(std::string bytes) {
  return {.kind = platform::snmp::ValueKind::kIpAddress, .bytes = std::move(bytes)};
}

}  // namespace corvane::tests
