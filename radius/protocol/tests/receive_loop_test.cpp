// The receive loop on a real socket: replies go to their senders, bad
// datagrams are dropped, and a stop ends the thread at once.
#include <gtest/gtest.h>

#include <thread>

#include "radius/protocol/tests/loopback_client.h"
#include "radius/protocol/tests/server_fixture.h"

namespace ixtora::tests {
namespace {

class ReceiveLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    db_->AddUser("alice", "wonderland");
    server_ = std::make_unique<CRPDU>(db_->MakeDirectory());
    server_->SetBindAddress(htonl(INADDR_LOOPBACK), 0);
    ASSERT_EQ(CRPDU::Listen(server_.get()), 1);
    port_ = server_->BoundPort();
    ASSERT_NE(port_, 0);
  }
  void TearDown() override { server_->Stop(); }

  Bytes Pap(std::uint8_t identifier, std::string_view password) const {
    return RequestBuilder()
        .Identifier(identifier)
        .UserName("alice")
        .Password(password, kSecret)
        .Build();
  }

  std::shared_ptr<MemoryDatabase> db_ = MakeStandardDatabase();
  std::unique_ptr<CRPDU> server_;
  std::uint16_t port_ = 0;
};

TEST_F(ReceiveLoop, EachSenderGetsTheReplyToItsOwnRequest) {
  LoopbackClient first, second;
  ASSERT_TRUE(first.ok() && second.ok());
  const Bytes right = Pap(1, "wonderland");
  const Bytes wrong = Pap(2, "nope");
  ASSERT_TRUE(first.SendTo(port_, right));
  ASSERT_TRUE(second.SendTo(port_, wrong));

  const auto to_first = first.Receive();
  const auto to_second = second.Receive();
  ASSERT_TRUE(to_first && to_second);
  const auto accept = VerifyReply(*to_first, AuthenticatorOf(right), kSecret);
  const auto reject = VerifyReply(*to_second, AuthenticatorOf(wrong), kSecret);
  ASSERT_TRUE(accept && reject);
  EXPECT_EQ(accept->code, 2);
  EXPECT_EQ(reject->code, 3);
}

TEST_F(ReceiveLoop, DropsBadDatagramsAndAnswersTheNextGoodOne) {
  LoopbackClient client;
  ASSERT_TRUE(client.ok());
  Bytes oversized = Pap(3, "wonderland");
  oversized.resize(4097, 0);  // length field unchanged: longer than 4096 anyway
  Bytes mismatched = Pap(4, "wonderland");
  mismatched.push_back(0);  // one byte more than the length field says
  const Bytes accounting = RequestBuilder(4).UserName("alice").Build();
  for (const Bytes& bad : {oversized, mismatched, accounting, Bytes{}}) {
    ASSERT_TRUE(client.SendTo(port_, bad));
  }
  const Bytes good = Pap(5, "wonderland");
  ASSERT_TRUE(client.SendTo(port_, good));

  const auto reply = client.Receive();
  ASSERT_TRUE(reply);
  const auto parsed = VerifyReply(*reply, AuthenticatorOf(good), kSecret);
  ASSERT_TRUE(parsed) << "the first reply must answer the good request";
  EXPECT_EQ(parsed->identifier, 5);
  EXPECT_FALSE(client.Receive(200)) << "a dropped datagram was answered";
  EXPECT_EQ(db_->log().size(), 1u);
}

TEST_F(ReceiveLoop, StopWakesTheBlockedReceive) {
  // No datagram arrives; Stop must still end the thread (the test's time-out
  // bounds it).
  server_->Stop();
  EXPECT_FALSE(server_->receiving());
  LoopbackClient client;
  ASSERT_TRUE(client.SendTo(port_, Pap(6, "wonderland")));
  EXPECT_FALSE(client.Receive(200)) << "a stopped server answered";
}

TEST_F(ReceiveLoop, SettingTheFlagAloneEndsTheThreadToo) {
  ASSERT_TRUE(server_->receiving());
  server_->bStopThread = true;  // no wake-up: the loop must notice by itself
  // Bounded wait, far beyond the loop's half-second poll (never a timing
  // assertion).
  for (int i = 0; i < 1000 && server_->receiving(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(server_->receiving()) << "the receive thread ignored bStopThread";
  LoopbackClient client;
  ASSERT_TRUE(client.SendTo(port_, Pap(7, "wonderland")));
  EXPECT_FALSE(client.Receive(200)) << "a stopped server answered";
}

TEST(ReceiveLoopBind, SecondServerOnTheSamePortFailsToListen) {
  auto db = MakeStandardDatabase();
  CRPDU first(db->MakeDirectory());
  first.SetBindAddress(htonl(INADDR_LOOPBACK), 0);
  ASSERT_EQ(CRPDU::Listen(&first), 1);
  CRPDU second(db->MakeDirectory());
  second.SetBindAddress(htonl(INADDR_LOOPBACK), first.BoundPort());
  EXPECT_EQ(CRPDU::Listen(&second), 0);
  EXPECT_EQ(second.Open(), open_result::kBindFailed);
  EXPECT_EQ(second.open_error(), "Address already in use");
}

}  // namespace
}  // namespace ixtora::tests
