// A server over in-memory tables, fed datagrams directly (no socket).
#pragma once

#include <arpa/inet.h>

#include <memory>
#include <string>

#include "radius/protocol/rpdu.h"
#include "radius/protocol/tests/memory_directory.h"
#include "radius/protocol/tests/request_builder.h"

namespace ixtora::tests {

inline constexpr std::string_view kSecret = "xyzzy5461";

inline sockaddr_in Peer(const char* address, std::uint16_t port = 40000) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  inet_pton(AF_INET, address, &peer.sin_addr);
  return peer;
}

// Holds the tables and a server over them. Times advance by a second per
// request unless a test sets them, so expiries are explicit.
struct ServerHarness {
  std::shared_ptr<MemoryDatabase> db = MakeStandardDatabase();
  std::unique_ptr<CRPDU> server;
  CRPDU::Clock::time_point now{};

  void Start() { server = std::make_unique<CRPDU>(db->MakeDirectory()); }

  Bytes Send(const Bytes& request, const sockaddr_in& peer = Peer("10.0.0.1")) {
    if (!server)
      Start();
    now += std::chrono::seconds(1);
    const auto reply = server->HandleDatagram(request, peer, now);
    return Bytes(reply.begin(), reply.end());
  }
};

inline Authenticator AuthenticatorOf(const Bytes& request) {
  Authenticator a{};
  std::copy_n(request.begin() + 4, 16, a.begin());
  return a;
}

}  // namespace ixtora::tests
