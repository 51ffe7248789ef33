// SNMP v1 messages (RFC 1157) as the fake agents of the tests read and write
// them: requests in, responses out, in BER (X.690) of our own, so that an
// agent can answer exactly the bytes a test wants and nothing of the client
// library takes part on its side.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/snmp/transport.h"

namespace testing_switches {

// A request as it came over the wire.
struct RequestMessage {
  std::int32_t requestId = 0;
  platform::snmp::Request request;
};

// The request a datagram holds: version 0, a community, a GetRequest,
// GetNextRequest or SetRequest with bindings of the SNMP v1 value kinds.
// Nothing for anything else (a response, a trap, another version, bytes
// that are not BER or run past the datagram).
[[nodiscard]] std::optional<RequestMessage> DecodeRequest(std::string_view datagram);

// The GetResponse datagram of `response` for request `requestId`, with
// `community`. Every binding is written as it stands (kNull as NULL); the
// numbers (request id, error status and index, values) in as many bytes as
// they take, also beyond the 32 bits SNMP v1 gives them.
[[nodiscard]] std::string EncodeResponse(std::int64_t requestId, std::string_view community,
                                         const platform::snmp::Response& response);

}  // namespace testing_switches
