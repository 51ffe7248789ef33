// One request, one unit of database work: its rows reach the database before
// its reply leaves, and a request whose rows could not be kept is not
// answered.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <fstream>

#include "radius/protocol/tests/loopback_client.h"
#include "radius/protocol/tests/server_fixture.h"

namespace ixtora::tests {
namespace {

constexpr std::uint8_t kAccept = 2;

Bytes AlicePap(std::uint8_t identifier, std::string_view password = "wonderland") {
  Authenticator authenticator{};
  authenticator[0] = identifier;
  return RequestBuilder()
      .Identifier(identifier)
      .Authenticator(authenticator)
      .UserName("alice")
      .Password(password, kSecret)
      .Build();
}

TEST(RequestUnit, TheReplyLeavesOnlyAfterTheRequestsRowsAreKept) {
  auto db = MakeStandardDatabase();
  db->AddUser("alice", "wonderland");
  db->SetCardAuth("alice", 0);
  // A slow commit: were the reply sent before it, the client would hold the
  // reply while the row is still missing.
  db->SetCommitDelay(std::chrono::milliseconds(300));
  CRPDU server(db->MakeDirectory());
  server.SetBindAddress(htonl(INADDR_LOOPBACK), 0);
  ASSERT_EQ(CRPDU::Listen(&server), 1);

  LoopbackClient client;
  ASSERT_TRUE(client.ok());
  const Bytes request = AlicePap(1);
  ASSERT_TRUE(client.SendTo(server.BoundPort(), request));
  const auto reply = client.Receive(5000);
  ASSERT_TRUE(reply);
  const auto parsed = VerifyReply(*reply, AuthenticatorOf(request), kSecret);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->code, kAccept);
  EXPECT_EQ(db->log().size(), 1u) << "the reply arrived before its row was kept";
  ASSERT_TRUE(db->card_auth("alice"));
  EXPECT_EQ(db->card_auth("alice")->auth_flag, 1);
  server.Stop();
}

TEST(RequestUnit, ARequestWhoseRowsCannotBeKeptGetsNoReplyAndLeavesNothing) {
  ServerHarness h;
  h.db->AddUser("alice", "wonderland");
  h.db->SetCardAuth("alice", 0);
  h.db->SetCommitFailing(true);
  const Bytes request = AlicePap(2);
  EXPECT_TRUE(h.Send(request).empty());
  EXPECT_TRUE(h.db->log().empty());
  EXPECT_EQ(h.db->card_auth("alice")->auth_flag, 0);
  EXPECT_EQ(h.db->card_auth("alice")->last_auth_date, "");

  // The client asks again: the request is decided anew (no reply of the
  // failed attempt was remembered) and this time kept.
  h.db->SetCommitFailing(false);
  const auto reply = VerifyReply(h.Send(request), AuthenticatorOf(request), kSecret);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, kAccept);
  ASSERT_EQ(h.db->log().size(), 1u);
  EXPECT_EQ(h.db->log()[0].content, "Accept with pwd");
  EXPECT_EQ(h.db->card_auth("alice")->auth_flag, 1);
}

TEST(RequestUnit, CallsOutsideARequestAreKeptAtOnce) {
  ServerHarness h;
  h.db->SetCardAuth("alice", 0);
  h.Start();
  h.db->SetCommitFailing(true);  // no request: nothing waits for a commit
  h.server->WriteAuthLog(AuthLogRow{});
  h.server->UpdateCardAuth("alice", 0);
  EXPECT_EQ(h.db->log().size(), 1u);
  EXPECT_EQ(h.db->card_auth("alice")->auth_flag, 1);
}

TEST(ServerSocket, AsksForALargeReceiveBuffer) {
  auto db = MakeStandardDatabase();
  CRPDU server(db->MakeDirectory());
  server.SetBindAddress(htonl(INADDR_LOOPBACK), 0);
  ASSERT_EQ(server.Open(), open_result::kBound);
  int kernel_limit = 0;
  std::ifstream("/proc/sys/net/core/rmem_max") >> kernel_limit;
  if (kernel_limit <= 0)
    GTEST_SKIP() << "the kernel's receive buffer limit is unknown";
  int size = 0;
  socklen_t length = sizeof(size);
  ASSERT_EQ(::getsockopt(server.GetSocket(), SOL_SOCKET, SO_RCVBUF, &size, &length), 0);
  // Linux reports twice the size granted (room for its bookkeeping).
  EXPECT_GE(size, std::min(CRSocket::kReceiveBufferBytes, kernel_limit));
}

}  // namespace
}  // namespace ixtora::tests
