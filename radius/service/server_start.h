// Starting the RADIUS server for the program: the server object on the
// database the settings name, checked until it listens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "radius/protocol/rpdu.h"

namespace halvex {

// The environment variable that names the IPv4 address to listen on; without
// it the server listens on every address.
inline constexpr const char* kBindAddressVariable = "ORVEX_RADIUS_ADDRESS";

struct ServerStartSettings {
  std::string program_directory;  // where "DBaseInfo.dat" and the file database are
  std::string bind_address;       // dotted IPv4 text; empty: every address
  // Receives the database's failure lines, on the thread that uses it (the
  // starting thread, then the receive thread). Must be thread-safe.
  std::function<void(std::string_view)> report_error;
};

struct ServerStart {
  std::unique_ptr<ixtora::CRPDU> server;  // listening; null on failure
  std::string failure;                    // the cause, when server is null
};

// Makes the server object over the settings' database and starts it
// listening. Refuses to start, naming the cause, when the database cannot be
// reached, when RadiusConfig gives no port or one outside 1 to 65535, when
// the bind address is not an IPv4 address, or when the socket cannot be
// bound (with the system's reason).
[[nodiscard]] ServerStart StartServer(const ServerStartSettings& settings);

}  // namespace halvex
