// Requests and responses as net-snmp's PDUs: the only place that knows the
// library's value encoding. Used by the network transport with its library
// lock held.
#pragma once

// The library's headers must come in this order.
// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include "platform/snmp/transport.h"

namespace platform::snmp {

// The request as a PDU of the library, or null when a binding cannot be
// encoded (an IpAddress that is not 4 bytes, an OBJECT IDENTIFIER value that
// is not dotted numbers). The caller owns the PDU until the library takes it.
[[nodiscard]] netsnmp_pdu* BuildPdu(const Request& request);

// The response a PDU carries. Kinds that SNMP v1 does not know keep their
// binding with an empty value.
[[nodiscard]] Response ResponseOf(const netsnmp_pdu& pdu);

}  // namespace platform::snmp
