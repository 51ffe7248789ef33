#include "platform/net/address_text.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace platform::net {

std::optional<std::uint32_t> ParseIpv4Address(std::string_view text) {
  // inet_pton takes four decimal numbers only: no host names, no octal or
  // hex forms. A zero byte would end the text early.
  if (text.find('\0') != std::string_view::npos)
    return std::nullopt;
  const std::string terminated(text);
  in_addr address{};
  if (::inet_pton(AF_INET, terminated.c_str(), &address) != 1)
    return std::nullopt;
  return address.s_addr;
}

std::string Ipv4AddressText(std::uint32_t address_network_order) {
  in_addr address{};
  address.s_addr = address_network_order;
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address, text, sizeof(text));
  return text;
}

std::optional<std::array<std::uint8_t, 16>> ParseIpv6Address(std::string_view text) {
  // Every IPv6 text has a ':' and fits INET6_ADDRSTRLEN with its end; the
  // checks keep the copy small. A zero byte would end the text early.
  if (text.find(':') == std::string_view::npos || text.size() >= INET6_ADDRSTRLEN ||
      text.find('\0') != std::string_view::npos)
    return std::nullopt;
  const std::string terminated(text);
  std::array<std::uint8_t, 16> bytes{};
  if (::inet_pton(AF_INET6, terminated.c_str(), bytes.data()) != 1)
    return std::nullopt;
  return bytes;
}

}  // namespace platform::net
