// One request, one unit of database work: its rows reach the database before
// its reply leaves; a unit lost with the connection is done once more,
// statement by statement, and only failed reads leave a request unanswered.
#include <gtest/gtest.h>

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

using Fault = MemoryDatabase::Fault;

// A unit lost with the connection is done once more, statement by statement,
// on a new connection. Refused writes then cost only their row; the reply
// goes, and the rows that could be written are there once.
TEST(RequestUnit, ALostUnitIsDoneAgainAndAnsweredDespiteRefusedWrites) {
  struct Case {
    Fault fault;
    std::size_t log_rows;
    std::int32_t flag_after;
    int refused;
  };
  const Case cases[] = {
      {Fault::kCommit, 1, 1, 0},
      {Fault::kLogWrite, 0, 1, 1},
      {Fault::kCardAuthWrite, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    ServerHarness h;
    h.db->AddUser("alice", "wonderland");
    h.db->SetCardAuth("alice", 0);
    h.Start();
    const int connects = h.db->connect_attempts();
    h.db->SetFault(c.fault);
    const Bytes request = AlicePap(2);
    const auto reply = VerifyReply(h.Send(request), AuthenticatorOf(request), kSecret);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, kAccept);
    EXPECT_EQ(h.db->connect_attempts(), connects + 1) << "the retry runs on a new connection";
    EXPECT_EQ(h.db->log().size(), c.log_rows);
    EXPECT_EQ(h.db->card_auth("alice")->auth_flag, c.flag_after);
    EXPECT_EQ(h.db->refused_writes(), c.refused);
    EXPECT_TRUE(h.server->IsConnected());
  }
}

// A failed read leaves the decision without ground: no reply, nothing kept,
// and the client's retransmission is decided anew.
TEST(RequestUnit, AReadThatFailsAgainGivesNoReplyAndLeavesNothing) {
  for (const Fault fault : {Fault::kPasswordRead, Fault::kAuthFlagRead, Fault::kProfileRead}) {
    SCOPED_TRACE(static_cast<int>(fault));
    ServerHarness h;
    h.db->AddUser("alice", "wonderland");
    h.db->SetCardAuth("alice", 0);
    h.Start();
    h.db->SetFault(fault);
    const Bytes request = AlicePap(3);
    EXPECT_TRUE(h.Send(request).empty());
    EXPECT_TRUE(h.db->log().empty());
    EXPECT_EQ(h.db->card_auth("alice")->auth_flag, 0);
    EXPECT_EQ(h.db->card_auth("alice")->last_auth_date, "");

    h.db->SetFault(Fault::kNone);
    const auto reply = VerifyReply(h.Send(request), AuthenticatorOf(request), kSecret);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, kAccept);
    ASSERT_EQ(h.db->log().size(), 1u);
    EXPECT_EQ(h.db->log()[0].content, "Accept with pwd");
  }
}

TEST(RequestUnit, ALostUnitWithNoConnectionToRetryOnGetsNoReply) {
  ServerHarness h;
  h.db->AddUser("alice", "wonderland");
  h.Start();
  h.db->SetFault(Fault::kCommit);
  h.db->SetReachable(false);  // the commit is lost, and so is the database
  EXPECT_TRUE(h.Send(AlicePap(4)).empty());
  EXPECT_TRUE(h.db->log().empty());
}

// Checking an MD5 response spends its challenge; the second decision of the
// same datagram must still find it, or a valid response would be rejected.
TEST(RequestUnit, ARetriedMd5ResponseStillAnswersItsChallenge) {
  for (const Fault fault : {Fault::kLogWrite, Fault::kCommit}) {
    SCOPED_TRACE(static_cast<int>(fault));
    ServerHarness h;
    h.db->AddUser("alice", "wonderland");
    h.db->SetCardAuth("alice", 0);
    const Bytes response = Md5ResponseAfterChallenge(h, "alice", "wonderland");
    ASSERT_FALSE(response.empty());
    h.db->SetFault(fault);
    const auto reply = VerifyReply(h.Send(response), AuthenticatorOf(response), kSecret);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, kAccept);
  }
}

TEST(RequestUnit, CallsOutsideARequestAreKeptAtOnce) {
  ServerHarness h;
  h.db->SetCardAuth("alice", 0);
  h.Start();
  h.db->SetFault(Fault::kCommit);  // no request: nothing waits for a commit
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
  int length = sizeof(size);
  ASSERT_EQ(platform::net::getsockopt(server.GetSocket(), SOL_SOCKET, SO_RCVBUF,
                                      reinterpret_cast<char*>(&size), &length),
            0);
  // Linux reports twice the size granted (room for its bookkeeping).
  EXPECT_GE(size, std::min(CRSocket::kReceiveBufferBytes, kernel_limit));
}

}  // namespace
}  // namespace ixtora::tests
