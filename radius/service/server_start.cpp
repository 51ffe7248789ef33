#include "radius/service/server_start.h"

#include <arpa/inet.h>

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
  in_addr bind_address{};
  bind_address.s_addr = htonl(INADDR_ANY);
  if (!settings.bind_address.empty() &&
      ::inet_pton(AF_INET, settings.bind_address.c_str(), &bind_address) != 1) {
    return Refuse(std::string(kBindAddressVariable) + " " + Quote(settings.bind_address) +
                  " is not an IPv4 address");
  }

  DirectorySettings directory;
  directory.program_directory = settings.program_directory;
  directory.report_error = settings.report_error;
  ixtora::CRDatabase::SetDirectoryFactory([directory] { return MakeDatabaseDirectory(directory); });
  auto server = std::make_unique<ixtora::CRPDU>();

  if (!server->IsConnected())
    return Refuse("the database cannot be reached (data directory " +
                  Quote(settings.program_directory) + ")");

  // The server read the port while it was built; the text tells a missing
  // setting from a wrong one.
  std::string port_text;
  if (!server->SelectField(ixtora::kRadiusConfig, ixtora::kProfileName, ixtora::kPortNumber,
                           ixtora::kRadiusProfile, ixtora::kPortTextCapacity, port_text)) {
    return Refuse("RadiusConfig has no PortNumber for the profile " +
                  Quote(ixtora::kRadiusProfile));
  }
  if (server->port() == 0) {
    return Refuse("the PortNumber " + Quote(port_text) +
                  " in RadiusConfig is not a UDP port from 1 to 65535");
  }

  const std::uint16_t port = server->port();
  server->SetBindAddress(bind_address.s_addr, port);
  // Listen opens (binds) the socket before it starts the receive thread.
  if (ixtora::CRPDU::Listen(server.get()) != 1) {
    char address_text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &bind_address, address_text, sizeof(address_text));
    return Refuse("UDP port " + std::to_string(port) + " on " + address_text +
                  " cannot be bound (in use by another program, or not permitted)");
  }
  return {std::move(server), {}};
}

}  // namespace halvex
