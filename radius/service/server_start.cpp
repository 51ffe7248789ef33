/*
 * Checks the bind address, points the database layer at the data directory and builds the server.
 * It then checks the connection, the port and the socket in that order. The first failure becomes
 * a "Cannot start: " message with a null server.
 */
#include "radius/service/server_start.h"

#include <optional>

#include "platform/net/winsock.h"
#include "radius/service/directory/database_directory.h"

namespace halvex {
namespace {

ServerStart Refuse(std::string cause) {
  return {nullptr, "Cannot start: " + std::move(cause)};
}

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

ServerStart StartServer(const ServerStartSettings& settings) {
  std::uint32_t bind_address = htonl(INADDR_ANY);
  if (!settings.bind_address.empty()) {
    const std::optional<std::uint32_t> parsed =
        platform::net::ParseIpv4Address(settings.bind_address);
    if (!parsed) {
      return Refuse(std::string(kBindAddressVariable) + " " + Quote(settings.bind_address) +
                    " is not an IPv4 address");
    }
    bind_address = *parsed;
  }

  DirectorySettings directory;
  directory.program_directory = settings.program_directory;
  directory.report_error = settings.report_error;
  // Set before the server is made. The lambda holds its own copy of the settings, so it stays
  // usable after this call.
  ixtora::CRDatabase::SetDirectoryFactory([directory] { return MakeDatabaseDirectory(directory); });
  auto server = std::make_unique<ixtora::CRPDU>();

  if (!server->IsConnected())
    return Refuse("the database cannot be reached (data directory " +
                  Quote(settings.program_directory) + ")");

  // The server read the port while it was built; the text tells a missing
  // setting from a wrong one.
  std::string port_text;
  // Only the port's text is read here, for the messages below.
  if (!server->SelectField(ixtora::kRadiusConfig, ixtora::kProfileName, ixtora::kPortNumber,
                           ixtora::kRadiusProfile, ixtora::kPortTextCapacity, port_text)) {
    return Refuse("RadiusConfig has no PortNumber for the profile " +
                  Quote(ixtora::kRadiusProfile));
  }
  // port() is 0 for a stored 0, for a value above 65535 and for an empty value, and this check
  // refuses all of them.
  if (server->port() == 0) {
    return Refuse("the PortNumber " + Quote(port_text) +
                  " in RadiusConfig is not a UDP port from 1 to 65535");
  }

  const std::uint16_t port = server->port();
  server->SetBindAddress(bind_address, port);
  // Listen opens (binds) the socket before it starts the receive thread.
  if (ixtora::CRPDU::Listen(server.get()) != 1) {
    return Refuse("UDP port " + std::to_string(port) + " on " +
                  platform::net::Ipv4AddressText(bind_address) +
                  " cannot be bound: " + server->open_error());
  }
  return {std::move(server), {}};
}

}  // namespace halvex
