// Damaged requests: each case takes a good request and breaks one field.
// Structural faults in a known user's request are rejected with the anomaly
// reason; datagrams whose size is wrong are dropped without a trace.
#include <gtest/gtest.h>

#include <functional>

#include "radius/protocol/radius_packet.h"
#include "radius/protocol/tests/server_fixture.h"

namespace ixtora::tests {
namespace {

// Every case below needs a known user, so that a damaged request reaches the reject-and-log path
// instead of failing on the name.
void Alice(MemoryDatabase& db) {
  db.AddUser("alice", "wonderland");
  db.SetCardAuth("alice", 0);
}

// Rewrites the big-endian Length field at offsets 2 and 3 to the datagram's real size, e.g. 300
// bytes gives 0x01, 0x2C. Only the appended bytes are then at fault; without this the case would
// be dropped for a size mismatch instead of rejected.
void FixLength(Bytes& packet) {
  packet[2] = static_cast<std::uint8_t>(packet.size() >> 8);
  packet[3] = static_cast<std::uint8_t>(packet.size());
}

// An EAP identity request from alice with no Message-Authenticator yet. Cases add to it or damage
// one part of it.
RequestBuilder EapIdentityRequest() {
  return RequestBuilder().UserName("alice").Eap(EapIdentity(1, "alice"));
}

struct AnomalyCase {
  std::string name;
  std::function<Bytes()> request;
};

const AnomalyCase kAnomalies[] = {
    {"AttributeOverrunsThePacket",
     [] {
       Bytes p = RequestBuilder().UserName("alice").Password("wonderland", kSecret).Build();
       // Type 30 declares 9 bytes including its 2-byte header, but only 4 bytes follow it before
       // the packet ends.
       p.insert(p.end(), {30, 9, 'a', 'b'});  // says 9 bytes, 4 remain
       FixLength(p);
       return p;
     }},
    {"AttributeOfLengthOne",
     [] {
       Bytes p = RequestBuilder().UserName("alice").Password("wonderland", kSecret).Build();
       // A length of 1 is below the 2 bytes that the type and length fields themselves take.
       p.insert(p.end(), {30, 1});
       FixLength(p);
       return p;
     }},
    {"LoneTrailingByte",
     [] {
       Bytes p = RequestBuilder().UserName("alice").Password("wonderland", kSecret).Build();
       p.push_back(30);
       FixLength(p);
       return p;
     }},
    {"MessageAuthenticatorOfSeventeenBytes",
     [] { return EapIdentityRequest().Attribute(80, Bytes(15, 0)).Build(); }},
    {"TwoMessageAuthenticators",
     [] {
       // A 16-byte attribute 80 plus a computed Message-Authenticator gives two of them. The case
       // above has 15 value bytes, so 17 bytes in all.
       return EapIdentityRequest()
           .Attribute(80, Bytes(16, 0))
           .MessageAuthenticator(kSecret)
           .Build();
     }},
    {"EapLengthBeyondTheAttribute",
     [] {
       Bytes eap = EapIdentity(1, "alice");
       // Byte 3 is the low byte of EAP's 16-bit length, so the EAP packet now claims one byte past
       // the end of its attribute.
       eap[3] += 1;
       return RequestBuilder().UserName("alice").Eap(eap).MessageAuthenticator(kSecret).Build();
     }},
    {"EapLengthBelowTheHeader",
     [] {
       // An EAP length of 3 is below the 4-byte EAP header.
       return RequestBuilder()
           .UserName("alice")
           .Eap(Bytes{2, 1, 0, 3, 1})
           .MessageAuthenticator(kSecret)
           .Build();
     }},
    {"EapShorterThanItsHeader",
     [] {
       // Three bytes cannot hold the 4-byte code, identifier and length header.
       return RequestBuilder()
           .UserName("alice")
           .Eap(Bytes{2, 1, 0})
           .MessageAuthenticator(kSecret)
           .Build();
     }},
    {"EapResponseWithoutType",
     [] {
       // A Response (code 2) of length 4 ends before any Type byte.
       return RequestBuilder()
           .UserName("alice")
           .Eap(Bytes{2, 1, 0, 4})
           .MessageAuthenticator(kSecret)
           .Build();
     }},
    {"Md5ResponseShortOfItsValue",
     [] {
       // The last byte is cut and the EAP length lowered to match. The EAP header stays
       // consistent, and only the MD5 response's own contents fall short.
       Bytes eap = EapMd5Response(5, Bytes(16, 7));
       eap.resize(eap.size() - 1);
       eap[3] -= 1;
       return RequestBuilder().UserName("alice").Eap(eap).MessageAuthenticator(kSecret).Build();
     }},
    {"Md5ResponseWithValueSizeFifteen",
     [] {
       // The response carries a 15-byte value followed by the name "x".
       return RequestBuilder()
           .UserName("alice")
           .Eap(EapMd5Response(5, Bytes(15, 7), "x"))
           .MessageAuthenticator(kSecret)
           .Build();
     }},
    {"IdentityTooLongToEchoInOneAttribute",
     [] {
       // 5 header bytes plus 232 make 237, which still fits in one EAP-Message. The case name
       // places the limit on echoing this identity back.
       return RequestBuilder()
           .UserName("alice")
           .Eap(EapIdentity(1, std::string(232, 'i')))
           .MessageAuthenticator(kSecret)
           .Build();
     }},
    {"TwoUserNames",
     [] {
       return RequestBuilder()
           .UserName("alice")
           .UserName("alice")
           .Password("wonderland", kSecret)
           .Build();
     }},
    {"FlippedAuthenticatorByteUnderMessageAuthenticator",
     [] {
       Bytes p = EapIdentityRequest().MessageAuthenticator(kSecret).Build();
       // Offset 9 lies in the Request Authenticator at offsets 4 to 19, which the
       // Message-Authenticator covers, so its check no longer matches.
       p[9] ^= 0x01;
       return p;
     }},
};

class StructureAnomaly : public ::testing::TestWithParam<AnomalyCase> {};

TEST_P(StructureAnomaly, IsRejectedWithTheAnomalyReason) {
  ServerHarness h;
  Alice(*h.db);
  const Bytes request = GetParam().request();
  const Bytes reply = h.Send(request);
  // The reply is checked against the request's authenticator and the shared secret. A 20-byte
  // Access-Reject (code 3) is a bare header with no attributes.
  const auto parsed = VerifyReply(reply, AuthenticatorOf(request), kSecret);
  ASSERT_TRUE(parsed) << ToHex(reply);
  EXPECT_EQ(parsed->code, 3);
  EXPECT_EQ(reply.size(), 20u);
  const auto log = h.db->log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].content, "Reject");
  EXPECT_EQ(log[0].connect_info,
            "The package structure of the request packet anomaly, refuse the request.");
}

INSTANTIATE_TEST_SUITE_P(DamagedRequests, StructureAnomaly, ::testing::ValuesIn(kAnomalies),
                         [](const auto& test) { return test.param.name; });

struct DropCase {
  std::string name;
  std::function<Bytes()> datagram;
};

const DropCase kDrops[] = {
    {"NineteenBytes", [] { return Bytes(19, 1); }},
    {"LengthFieldSaysLess",
     [] {
       Bytes p = RequestBuilder().UserName("alice").Password("wonderland", kSecret).Build();
       // The Length field now says 10 bytes less than the datagram carries.
       p[3] -= 10;
       return p;
     }},
    {"LengthFieldSaysMore",
     [] {
       Bytes p = RequestBuilder().UserName("alice").Password("wonderland", kSecret).Build();
       p[3] += 1;
       return p;
     }},
    {"LengthFieldBelowHeader",
     [] {
       Bytes p(20, 0);
       p[0] = 1;
       // The datagram is the 20-byte header size, but its Length of 19 is below it.
       p[3] = 19;
       return p;
     }},
    {"LongerThan4096",
     [] {
       Bytes p = RequestBuilder().UserName("alice").Build();
       // Length 0x1001 is 4097, matching the datagram exactly, so only the size above 4096 is
       // wrong.
       p.resize(4097, 0);
       p[2] = 0x10;
       p[3] = 0x01;
       return p;
     }},
};

class DroppedDatagram : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedDatagram, GetsNoReplyAndLeavesNoTrace) {
  ServerHarness h;
  Alice(*h.db);
  h.Start();
  // The lookups are counted after Start, so only those caused by the datagram matter. An unchanged
  // count, no card-auth update and an empty log show that nothing reached the user lookup.
  const std::size_t lookups = h.db->looked_up_keys().size();
  EXPECT_TRUE(h.Send(GetParam().datagram()).empty());
  EXPECT_EQ(h.db->looked_up_keys().size(), lookups);
  EXPECT_EQ(h.db->card_auth_updates(), 0);
  EXPECT_TRUE(h.db->log().empty());
}

INSTANTIATE_TEST_SUITE_P(WrongSizes, DroppedDatagram, ::testing::ValuesIn(kDrops),
                         [](const auto& test) { return test.param.name; });

// Quiet ends of the attribute walk: what came before still counts, also when
// the type is the packet's lone last byte.
TEST(AttributeWalk, ZeroPaddingAndTypeTwoFiftyFiveEndTheWalkQuietly) {
  // The second tail is type 255 of length 4, then a User-Name "eve!". It must be ignored, or the
  // two User-Names would be rejected as in TwoUserNames. The last two tails are a lone trailing
  // type byte.
  for (const Bytes& tail :
       {Bytes{0, 0, 0, 0}, Bytes{255, 4, 1, 2, 1, 6, 'e', 'v', 'e', '!'}, Bytes{0}, Bytes{255}}) {
    ServerHarness h;
    Alice(*h.db);
    const Bytes request =
        RequestBuilder().UserName("alice").Password("wonderland", kSecret).Trailer(tail).Build();
    const auto reply = VerifyReply(h.Send(request), AuthenticatorOf(request), kSecret);
    ASSERT_TRUE(reply) << ToHex(tail);
    EXPECT_EQ(reply->code, 2) << ToHex(tail);
    ASSERT_EQ(h.db->log().size(), 1u) << ToHex(tail);
    EXPECT_EQ(h.db->log()[0].content, "Accept with pwd") << ToHex(tail);
  }
}

TEST(AttributeWalk, EapSplitOverTwoAttributesIsJoined) {
  // 5 header bytes plus 300 give 305 bytes of EAP. One attribute holds at most 253, so the builder
  // emits two EAP-Message (79) attributes.
  const std::string identity(300, 'z');  // 305 bytes of EAP: two attributes
  const Bytes request = RequestBuilder().UserName("alice").Eap(EapIdentity(1, identity)).Build();
  const auto view = ParsePacket(request);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Count(79), 2u);
  std::array<std::uint8_t, kMaxPacketSize> buffer{};
  const auto joined = view->JoinEapMessage(buffer);
  EXPECT_EQ(Bytes(joined.begin(), joined.end()), EapIdentity(1, identity));
}

TEST(AttributeWalk, FlippedPasswordByteIsAWrongPassword) {
  ServerHarness h;
  Alice(*h.db);
  Bytes request = RequestBuilder().UserName("alice").Password("wonderland", kSecret).Build();
  // 20 header bytes, 7 for User-Name (2 plus "alice") and 2 for the User-Password header reach its
  // hidden value. Flipping a bit there alters the decoded password but not the structure, so the
  // request is a wrong password, not an anomaly.
  request[20 + 7 + 2 + 3] ^= 0x80;  // inside User-Password
  const auto reply = VerifyReply(h.Send(request), AuthenticatorOf(request), kSecret);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, 3);
  ASSERT_EQ(h.db->log().size(), 1u);
  EXPECT_EQ(h.db->log()[0].content, "Reject with pwd");
}

}  // namespace
}  // namespace ixtora::tests
