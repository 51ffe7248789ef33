/*
 * Builds one authentication log row from a request's attributes and a decision, and maps each
 * LogReason to a fixed English text. BuildAuthLogRow reads each attribute through
 * PacketView::Value, cuts text columns to at most 127 bytes and takes integer columns from 4-byte
 * values. It falls back to the sender's address when the request has no 4-byte NAS-IP-Address.
 * ConnectInfo always ends with the reason text.
 */
#include "radius/protocol/auth_log.h"

#include <cstdio>
#include <cstring>

namespace ixtora {
namespace {

// Entries are in the order of the LogReason values 0 to 7, because ReasonText indexes this array
// by that value.
constexpr std::array<std::string_view, 8> kReasonTexts = {
    "Server does not allow the user to carry out authentication.",
    "Received from the client data packet does not contain a password field. Into the "
    "challenges of the process.",
    "At the request of the package did not find user name, refuse the request.",
    "The package structure of the request packet anomaly, refuse the request.",
    "Successful challenges to certification, the client sent to the accept package.",
    "In response to client-side code does not work, back to refuse the request",
    "Request packet contains a password, and permit passage of accept packet to the client to "
    "send packets",
    "Request packet contains a password, after verification, the password is invalid, reject "
    "sent to the client package.",
};

// A text column takes at most 127 bytes of an attribute's value.
constexpr std::size_t kMaxLoggedText = 127;

std::string TextOf(const PacketView& request, std::uint8_t type) {
  // A missing attribute gives an empty column; a 200-byte value keeps only its first 127 bytes.
  const auto value = request.Value(type);
  if (!value)
    return {};
  const std::size_t n = std::min(value->size(), kMaxLoggedText);
  return std::string(reinterpret_cast<const char*>(value->data()), n);
}

// Integer attributes are 4 bytes (RFC 2865 section 5); the log keeps the low
// 16 bits. A value of another size is malformed and logged as 0.
std::int32_t ShortOf(const PacketView& request, std::uint8_t type) {
  const auto value = request.Value(type);
  if (!value || value->size() != 4)
    return 0;
  // Only bytes 2 and 3 are used, so 00 00 05 DC becomes 0x05DC, that is 1500.
  return ((*value)[2] << 8) | (*value)[3];
}

std::string DottedQuad(const std::uint8_t* b) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return text;
}

}  // namespace

std::string_view ReasonText(LogReason reason) {
  return kReasonTexts[static_cast<std::size_t>(reason)];
}

AuthLogRow BuildAuthLogRow(std::string_view employee_id, std::string_view content, LogReason reason,
                           const PacketView& request, std::uint32_t sender_ipv4,
                           std::string log_date) {
  AuthLogRow row;
  row.employee_id = std::string(employee_id);
  // Every row gets the same card id and status flag.
  row.card_id = "1";
  row.status_flag = 1;
  row.content = std::string(content);
  row.log_date = std::move(log_date);

  const auto nas_ip = request.Value(attribute_type::kNasIpAddress);
  if (nas_ip && nas_ip->size() == 4) {
    row.nas_ip_address = DottedQuad(nas_ip->data());
  } else {
    std::uint8_t sender[4];
    // The address is in network byte order, so copying its bytes in memory order puts the first
    // octet first.
    std::memcpy(sender, &sender_ipv4, 4);
    row.nas_ip_address = DottedQuad(sender);
  }
  row.nas_identifier = TextOf(request, attribute_type::kNasIdentifier);
  row.nas_port = ShortOf(request, attribute_type::kNasPort);
  row.nas_port_type = ShortOf(request, attribute_type::kNasPortType);
  row.nas_port_id = TextOf(request, attribute_type::kNasPortId);
  row.service_type = ShortOf(request, attribute_type::kServiceType);
  row.framed_mtu = ShortOf(request, attribute_type::kFramedMtu);
  row.switch_port_mac = TextOf(request, attribute_type::kCalledStationId);
  row.client_mac = TextOf(request, attribute_type::kCallingStationId);
  // When ConnectInfo is present its text and a comma come before the reason, so "X" becomes "X,"
  // followed by the reason text; otherwise the column holds the reason text alone.
  if (request.Value(attribute_type::kConnectInfo)) {
    row.connect_info = TextOf(request, attribute_type::kConnectInfo) + ",";
  }
  row.connect_info += ReasonText(reason);
  return row;
}

}  // namespace ixtora
