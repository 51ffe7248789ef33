// The bounded EAP state: pending challenges and remembered replies.
#include <gtest/gtest.h>

#include "radius/protocol/challenge_table.h"
#include "radius/protocol/reply_cache.h"
#include "radius/protocol/rpdu.h"

namespace ixtora {
namespace {

using std::chrono::seconds;
using Clock = ChallengeTable::Clock;

// Every byte of the value and the EAP identifier are set to id, so a Take result can be matched to
// its Put by the identifier alone.
PendingChallenge Challenge(std::uint8_t id) {
  PendingChallenge c;
  c.value.fill(id);
  c.eap_identifier = id;
  return c;
}

TEST(ChallengeTable, KeepsOneChallengePerSwitchAndUserAndSpendsItOnce) {
  ChallengeTable table(8, seconds(30));
  const Clock::time_point t0{};
  table.Put(1, "alice", Challenge(1), t0);
  table.Put(2, "alice", Challenge(2), t0);
  table.Put(1, "bob", Challenge(3), t0);
  table.Put(1, "alice", Challenge(4), t0);  // replaces the first

  // The second Put for switch 1 and alice overwrote the first, so identifier 4 comes back. Take
  // removes what it returns, so the repeat finds nothing, while entries differing only in switch
  // or only in user stay apart.
  EXPECT_EQ(table.Take(1, "alice", t0)->eap_identifier, 4);
  EXPECT_FALSE(table.Take(1, "alice", t0));
  EXPECT_EQ(table.Take(2, "alice", t0)->eap_identifier, 2);
  EXPECT_EQ(table.Take(1, "bob", t0)->eap_identifier, 3);
}

TEST(ChallengeTable, ExpiredChallengeIsNotAnswered) {
  ChallengeTable table(8, seconds(30));
  const Clock::time_point t0{};
  table.Put(1, "alice", Challenge(1), t0);
  // With a 30-second lifetime, a Take at exactly Put time plus 30 s already misses, so the limit
  // is exclusive.
  EXPECT_FALSE(table.Take(1, "alice", t0 + seconds(30)));
}

TEST(ChallengeTable, StaysWithinItsBoundDroppingTheOldestFirst) {
  ChallengeTable table(3, seconds(30));
  Clock::time_point t{};
  for (std::uint8_t i = 1; i <= 5; ++i) {
    // Switches 1 to 5 go in a second apart with a bound of three. The two oldest, 1 and 2, are
    // dropped, and t ends at 5 s, inside every lifetime.
    table.Put(i, "u", Challenge(i), t);
    t += seconds(1);
  }
  EXPECT_EQ(table.size(), 3u);
  EXPECT_FALSE(table.Take(1, "u", t));
  EXPECT_FALSE(table.Take(2, "u", t));
  EXPECT_TRUE(table.Take(5, "u", t));
}

TEST(ReplyCache, FindsARequestOnlyByAllOfItsKeyWhileFresh) {
  ReplyCache cache(4, seconds(5));
  const Clock::time_point t0{};
  RequestKey key{0x0100007f, 4000, 9, {}};
  key.authenticator.fill(0xAB);
  const std::vector<std::uint8_t> reply(20, 3);
  cache.Store(key, reply, t0);

  ASSERT_TRUE(cache.Find(key, t0 + seconds(4)));
  EXPECT_EQ(cache.Find(key, t0 + seconds(4))->size(), 20u);
  // Each function flips one bit of a single key part, and a miss for each shows all four parts are
  // compared. The unary plus makes the captureless lambdas plain function pointers, so the list
  // has one type.
  for (auto change : {+[](RequestKey& k) { k.address ^= 1; }, +[](RequestKey& k) { k.port ^= 1; },
                      +[](RequestKey& k) { k.identifier ^= 1; },
                      +[](RequestKey& k) { k.authenticator[15] ^= 1; }}) {
    RequestKey other = key;
    change(other);
    EXPECT_FALSE(cache.Find(other, t0));
  }
  EXPECT_FALSE(cache.Find(key, t0 + seconds(5)));
}

TEST(EapIdentifiers, ComeFromTheTableInOrderAndWrapAfter190) {
  std::uint8_t first = 0, last = 0, wrapped = 0;
  std::uint16_t index = 0;
  CRPDU::RandomNum(first, index);
  index = 189;
  CRPDU::RandomNum(last, index);
  index = 190;
  // Index 190 is expected to give the same identifier as index 0, so indices 0 to 189 form one
  // cycle.
  CRPDU::RandomNum(wrapped, index);
  EXPECT_NE(first, 0);
  EXPECT_NE(last, 0);
  EXPECT_EQ(wrapped, first);
}

}  // namespace
}  // namespace ixtora
