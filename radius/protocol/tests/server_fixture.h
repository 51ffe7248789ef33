// A server over in-memory tables, fed datagrams directly (no socket).
#pragma once

#include <memory>
#include <string>

#include "platform/net/winsock.h"
#include "radius/protocol/rpdu.h"
#include "radius/protocol/tests/memory_directory.h"
#include "radius/protocol/tests/request_builder.h"

namespace ixtora::tests {

inline constexpr std::string_view kSecret = "xyzzy5461";

inline sockaddr_in Peer(const char* address, std::uint16_t port = 40000) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = platform::net::ParseIpv4Address(address).value_or(INADDR_NONE);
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

// Runs an EAP-MD5 exchange up to the response: sends the identity, reads the
// challenge and answers it with password (and the identifier given, or the
// one the challenge carried).
inline Bytes Md5ResponseAfterChallenge(ServerHarness& h, std::string_view user,
                                       std::string_view password,
                                       std::optional<std::uint8_t> eap_id = std::nullopt,
                                       const sockaddr_in& peer = Peer("10.0.0.1")) {
  const Bytes identity = RequestBuilder()
                             .UserName(user)
                             .Eap(EapIdentity(1, user))
                             .MessageAuthenticator(kSecret)
                             .Build();
  const auto challenge = VerifyReply(h.Send(identity, peer), AuthenticatorOf(identity), kSecret);
  if (!challenge || challenge->code != 11)
    return {};
  const Bytes eap = *challenge->Value(79);
  const std::span<const std::uint8_t> value(eap.data() + 6, 16);
  const std::uint8_t id = eap_id.value_or(eap[1]);
  Authenticator second{};
  second.fill(0x5c);
  return RequestBuilder()
      .Identifier(8)
      .Authenticator(second)
      .UserName(user)
      .Eap(EapMd5Response(id, Md5ChallengeAnswer(id, password, value)))
      .MessageAuthenticator(kSecret)
      .Build();
}

}  // namespace ixtora::tests
