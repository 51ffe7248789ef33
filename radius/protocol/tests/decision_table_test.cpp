// The Access-Request decisions, one table row per case: the request (built
// from good parts), the state of the tables, the reply code expected and the
// log rows and UserCardAuth state left behind.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "radius/protocol/radius_packet.h"
#include "radius/protocol/tests/server_fixture.h"

namespace ixtora::tests {
namespace {

// 0 is not a RADIUS reply code here. It marks the cases where no datagram must come back.
constexpr std::uint8_t kNoReply = 0;

// content is compared with AuthLogRow.content. reason is an index into kReasons, and that entry
// must equal connect_info.
struct LogExpectation {
  std::string content;
  int reason;
};

// Compared byte for byte with the logged connect_info, so each text, its wording included, must
// stay exactly as the server writes it. The order matters because cases and the AuthLog test refer
// to the entries by index.
const char* const kReasons[] = {
    "Server does not allow the user to carry out authentication.",
    "Received from the client data packet does not contain a password field. Into the challenges "
    "of the process.",
    "At the request of the package did not find user name, refuse the request.",
    "The package structure of the request packet anomaly, refuse the request.",
    "Successful challenges to certification, the client sent to the accept package.",
    "In response to client-side code does not work, back to refuse the request",
    "Request packet contains a password, and permit passage of accept packet to the client to "
    "send packets",
    "Request packet contains a password, after verification, the password is invalid, reject "
    "sent to the client package.",
};

struct DecisionCase {
  std::string name;
  std::function<void(MemoryDatabase&)> tables;
  std::function<Bytes(ServerHarness&)> request;
  std::uint8_t reply_code;
  std::vector<LogExpectation> log;
  // UserCardAuth.AuthFlag of "alice" afterwards; nullopt: no row touched.
  std::optional<std::int32_t> auth_flag_after;
};

// An Access-Request with a User-Name and a User-Password hidden with kSecret.
Bytes Pap(std::string_view user, std::string_view password) {
  return RequestBuilder().UserName(user).Password(password, kSecret).Build();
}

// Always for alice. A missing Message-Authenticator, or one keyed with another secret, exercises
// the server's check of that attribute.
Bytes EapRequest(const Bytes& eap, bool with_ma = true, std::string_view ma_secret = kSecret) {
  RequestBuilder b;
  b.UserName("alice").Eap(eap);
  if (with_ma)
    b.MessageAuthenticator(ma_secret);
  return b.Build();
}

// Alice has the password "wonderland", a profile, and a UserCardAuth row with no AuthFlag. Every
// case that uses this and looks alice up expects the flag to be 1 afterwards.
void Alice(MemoryDatabase& db) {
  db.AddUser("alice", "wonderland", {3, 1000, 2000, 5, "staff", "10", "p1", "r1"});
  db.SetCardAuth("alice", std::nullopt);
}

// Reply codes are the RADIUS ones: 2 Access-Accept, 3 Access-Reject, 11 Access-Challenge.
const DecisionCase kCases[] = {
    {"PapRightPassword",
     Alice,
     [](ServerHarness&) { return Pap("alice", "wonderland"); },
     2,
     {{"Accept with pwd", 6}},
     1},
    {"PapWrongPassword",
     Alice,
     [](ServerHarness&) { return Pap("alice", "wonderlanD"); },
     3,
     {{"Reject with pwd", 7}},
     1},
    {"PapLongerPasswordThanStored",
     Alice,
     [](ServerHarness&) { return Pap("alice", "wonderland-and-more-than-16"); },
     3,
     {{"Reject with pwd", 7}},
     1},
    {"UnknownUser",
     Alice,
     [](ServerHarness&) { return Pap("bob", "wonderland"); },
     3,
     {},
     std::nullopt},
    {"MissingUserNameMatchesNoUser",
     Alice,
     [](ServerHarness&) { return RequestBuilder().Password("wonderland", kSecret).Build(); },
     3,
     {},
     std::nullopt},
    {"MissingUserNameWhenAnEmptyNameIsAUser",
     [](MemoryDatabase& db) {
       Alice(db);
       // Once an empty name is a user, a request without a User-Name is logged under reason 2 and
       // rejected, instead of being dropped silently like an unknown user.
       db.AddUser("", "x");
     },
     [](ServerHarness&) { return RequestBuilder().Password("x", kSecret).Build(); },
     3,
     {{"Reject", 2}},
     std::nullopt},
    {"EapIdentityIsChallenged",
     Alice,
     [](ServerHarness&) { return EapRequest(EapIdentity(1, "alice")); },
     11,
     {{"Challenge", 1}},
     1},
    {"EapIdentityWithWrongMessageAuthenticator",
     Alice,
     [](ServerHarness&) { return EapRequest(EapIdentity(1, "alice"), true, "wrong-secret"); },
     3,
     {{"Reject", 3}},
     1},
    {"EapIdentityWithoutMessageAuthenticator",
     Alice,
     [](ServerHarness&) { return EapRequest(EapIdentity(1, "alice"), false); },
     3,
     {{"Reject", 3}},
     1},
    {"EapMd5RightPassword",
     Alice,
     [](ServerHarness& h) { return Md5ResponseAfterChallenge(h, "alice", "wonderland"); },
     2,
     {{"Challenge", 1}, {"Challenge Success", 4}},
     1},
    {"EapMd5WrongPassword",
     Alice,
     [](ServerHarness& h) { return Md5ResponseAfterChallenge(h, "alice", "wonderlanD"); },
     3,
     {{"Challenge", 1}, {"Reject Challenge", 5}},
     1},
    {"EapMd5WithAnotherIdentifierThanTheChallenge",
     Alice,
     [](ServerHarness& h) { return Md5ResponseAfterChallenge(h, "alice", "wonderland", 0x42); },
     3,
     {{"Challenge", 1}, {"Reject Challenge", 5}},
     1},
    {"EapMd5WithoutAChallenge",
     Alice,
     [](ServerHarness&) {
       // Without a preceding Identity exchange, no challenge is on record for this response. It is
       // rejected with reason 5, even though the answer is computed over a zero challenge value.
       return EapRequest(EapMd5Response(9, Md5ChallengeAnswer(9, "wonderland", Bytes(16, 0))));
     },
     3,
     {{"Reject Challenge", 5}},
     1},
    {"EapMd5WithWrongMessageAuthenticator",
     Alice,
     [](ServerHarness&) {
       // The answer bytes do not matter here. The wrong Message-Authenticator rejects the request
       // with reason 3 before any answer is checked.
       return EapRequest(EapMd5Response(9, Bytes(16, 1)), true, "wrong-secret");
     },
     3,
     {{"Reject", 3}},
     1},
    {"EapUnsupportedTypeGetsNoReply",
     Alice,
     [](ServerHarness&) {
       // The EAP bytes are code 2 (Response), identifier 1, length 6 covering all six bytes, then
       // type 3 and data 4. No reply and no log row are expected, yet alice's AuthFlag still
       // becomes 1.
       return EapRequest({2, 1, 0, 6, 3, 4});
     },  // Nak, wants MD5
     kNoReply,
     {},
     1},
    {"EapRequestCodeGetsNoReply",
     Alice,
     [](ServerHarness&) {
       // The EAP bytes are code 1 (Request), identifier 1, length 5 and type 1 with no data. Such
       // a packet is dropped without a reply or a log row.
       return EapRequest({1, 1, 0, 5, 1});
     },
     kNoReply,
     {},
     1},
    {"NeitherPasswordNorEap",
     Alice,
     [](ServerHarness&) { return RequestBuilder().UserName("alice").Build(); },
     3,
     {{"Reject", 3}},
     1},
    {"PapTakesPrecedenceOverEap",
     Alice,
     [](ServerHarness&) {
       // Both User-Password and EAP-Message are present. The case expects the PAP path, with
       // reason 6 and an Accept.
       return RequestBuilder()
           .UserName("alice")
           .Password("wonderland", kSecret)
           .Eap(EapIdentity(1, "alice"))
           .Build();
     },
     2,
     {{"Accept with pwd", 6}},
     1},
    {"AuthFlagRefusedKeepsRefusing",
     [](MemoryDatabase& db) {
       Alice(db);
       // -1 refuses the user: the server rejects with reason 0 and leaves the flag at -1.
       db.SetCardAuth("alice", -1);
     },
     [](ServerHarness&) { return Pap("alice", "wonderland"); },
     3,
     {{"Reject", 0}},
     -1},
    {"AuthFlagAboveOneIsKept",
     [](MemoryDatabase& db) {
       Alice(db);
       // A flag above 1 is not reset to 1.
       db.SetCardAuth("alice", 5);
     },
     [](ServerHarness&) { return Pap("alice", "wonderland"); },
     2,
     {{"Accept with pwd", 6}},
     5},
    {"AuthFlagZeroBecomesOne",
     [](MemoryDatabase& db) {
       Alice(db);
       // A zero flag is raised to 1 on a successful login.
       db.SetCardAuth("alice", 0);
     },
     [](ServerHarness&) { return Pap("alice", "wonderland"); },
     2,
     {{"Accept with pwd", 6}},
     1},
    {"AuthFlagUnreadableDoesNotRefuse",
     [](MemoryDatabase& db) {
       Alice(db);
       // A flag that cannot be read does not refuse the user: the login is served and the flag
       // still ends at 1.
       db.SetAuthFlagError(true);
     },
     [](ServerHarness&) { return Pap("alice", "wonderland"); },
     2,
     {{"Accept with pwd", 6}},
     1},
    {"NoCardAuthRowIsServed",
     [](MemoryDatabase& db) { db.AddUser("alice", "wonderland"); },
     [](ServerHarness&) { return Pap("alice", "wonderland"); },
     2,
     {{"Accept with pwd", 6}},
     std::nullopt},
    {"AcceptWithUnreadableProfileIsNeitherSentNorLogged",
     [](MemoryDatabase& db) {
       MemoryUser user;
       user.password = "wonderland";
       user.profile_readable = false;
       db.SetUser("alice", user);
       // The password matches, but the profile cannot be read, so no Accept goes out and nothing
       // is logged. The card row's flag still becomes 1.
       db.SetCardAuth("alice", 0);
     },
     [](ServerHarness&) { return Pap("alice", "wonderland"); },
     kNoReply,
     {},
     1},
    {"UserNameLongerThan127IsNobody",
     [](MemoryDatabase& db) {
       Alice(db);
       // A 128-byte name is not cut down to the stored 127-byte user. No user matches, and no row
       // is touched.
       db.AddUser(std::string(127, 'n'), "wonderland");
     },
     [](ServerHarness&) { return Pap(std::string(128, 'n'), "wonderland"); },
     3,
     {},
     std::nullopt},
    {"UserNameOf127Fits",
     [](MemoryDatabase& db) { db.AddUser(std::string(127, 'n'), "wonderland"); },
     [](ServerHarness&) { return Pap(std::string(127, 'n'), "wonderland"); },
     2,
     {{"Accept with pwd", 6}},
     std::nullopt},
    {"UserNameWithAZeroByteIsNobody",
     Alice,
     [](ServerHarness&) {
       // Type 1 is User-Name. The zero byte makes the name match nobody, not even "alice" before
       // it.
       return RequestBuilder()
           .Attribute(1, Bytes{'a', 'l', 'i', 'c', 'e', 0, 'x'})
           .Password("wonderland", kSecret)
           .Build();
     },
     3,
     {},
     std::nullopt},
    {"PapWithWrongMessageAuthenticator",
     Alice,
     [](ServerHarness&) {
       // The Message-Authenticator is checked for PAP as well, giving a reject with reason 3.
       return RequestBuilder()
           .UserName("alice")
           .Password("wonderland", kSecret)
           .MessageAuthenticator("wrong-secret")
           .Build();
     },
     3,
     {{"Reject", 3}},
     1},
};

class DecisionTable : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DecisionTable, RepliesLogsAndUpdatesState) {
  const DecisionCase& c = GetParam();
  ServerHarness h;
  // The tables are filled before Start, so the server sees them from its first request.
  c.tables(*h.db);
  h.Start();
  // A request may run an exchange through the harness first, for example a challenge before an
  // EAP-MD5 response.
  const Bytes request = c.request(h);
  ASSERT_FALSE(request.empty()) << "the exchange before the request failed";
  const Bytes reply = h.Send(request);

  if (c.reply_code == kNoReply) {
    EXPECT_TRUE(reply.empty()) << ToHex(reply);
  } else {
    // VerifyReply checks the reply against the request's authenticator and the shared secret.
    const auto parsed = VerifyReply(reply, AuthenticatorOf(request), kSecret);
    ASSERT_TRUE(parsed) << "reply does not verify: " << ToHex(reply);
    EXPECT_EQ(parsed->code, c.reply_code);
    // The reply must echo the request's identifier.
    EXPECT_EQ(parsed->identifier, request[1]);
    if (c.reply_code == 3) {
      // A reject is only the 20-byte header, with no attributes.
      EXPECT_EQ(reply.size(), 20u);
    }
    // EAP replies carry a Message-Authenticator; PAP replies and rejects none.
    const bool eap_reply = c.reply_code == 11 || parsed->Value(79).has_value();
    EXPECT_EQ(parsed->Value(80).has_value(), eap_reply);
  }

  // The rows must appear in the order listed in the case.
  const std::vector<AuthLogRow> log = h.db->log();
  ASSERT_EQ(log.size(), c.log.size());
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].content, c.log[i].content);
    EXPECT_EQ(log[i].connect_info, kReasons[c.log[i].reason]);
  }
  const auto card = h.db->card_auth("alice");
  // With no expected flag, a row that exists must keep an empty last_auth_date, meaning nobody
  // touched it.
  if (c.auth_flag_after) {
    ASSERT_TRUE(card);
    EXPECT_EQ(card->auth_flag, c.auth_flag_after);
    EXPECT_FALSE(card->last_auth_date.empty());
  } else if (card) {
    EXPECT_TRUE(card->last_auth_date.empty()) << "an unknown user's state changed";
  }
}

// The case names become the test names, so gtest needs them unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Requests, DecisionTable, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.name; });

// Packets that are not Access-Requests never reach the database.
TEST(NonAccessRequests, AreDroppedWithoutTouchingTheDatabase) {
  // These codes are Access-Accept, Access-Reject, Accounting-Request, Accounting-Response,
  // Access-Challenge, Status-Server and Disconnect-Request.
  for (std::uint8_t code : {2, 3, 4, 5, 11, 12, 40}) {
    ServerHarness h;
    Alice(*h.db);
    h.Start();
    // The baseline is taken after Start, so only lookups caused by the packet are counted.
    const std::size_t lookups_at_start = h.db->looked_up_keys().size();
    const Bytes reply = h.Send(RequestBuilder(code).UserName("alice").Build());
    EXPECT_TRUE(reply.empty()) << int{code};
    EXPECT_EQ(h.db->looked_up_keys().size(), lookups_at_start) << int{code};
    EXPECT_EQ(h.db->card_auth_updates(), 0) << int{code};
    EXPECT_TRUE(h.db->log().empty());
  }
}

TEST(EapChallenge, HasTheLayoutForItsIdentityAndAFreshValueEachTime) {
  ServerHarness h;
  Alice(*h.db);
  Bytes values[2];
  std::uint8_t identifier = 0;
  for (auto& value : values) {
    // A new identifier each round makes the second request a new one rather than a retransmission.
    const Bytes request = RequestBuilder()
                              .Identifier(++identifier)
                              .UserName("alice")
                              .Eap(EapIdentity(1, "alice"))
                              .MessageAuthenticator(kSecret)
                              .Build();
    const Bytes reply = h.Send(request);
    // Identity of 5 bytes: 67-byte reply, EAP-Message of 29, EAP Length 27.
    ASSERT_EQ(reply.size(), 67u);
    const auto parsed = VerifyReply(reply, AuthenticatorOf(request), kSecret);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(reply[20], 79);
    EXPECT_EQ(reply[21], 29);
    const Bytes eap = *parsed->Value(79);
    EXPECT_EQ(eap[0], 1);
    EXPECT_NE(eap[1], 0);
    EXPECT_EQ((eap[2] << 8) | eap[3], 27);
    // Type 4 is MD5-Challenge, and the value-size byte that follows must be 16.
    EXPECT_EQ(eap[4], 4);
    EXPECT_EQ(eap[5], 16);
    EXPECT_EQ(Bytes(eap.begin() + 22, eap.end()), ToBytes("alice"));
    // The 16 challenge bytes sit between the value-size byte and the identity.
    value.assign(eap.begin() + 6, eap.begin() + 22);
  }
  EXPECT_NE(values[0], values[1]) << "challenges must not repeat for one identity";
}

TEST(EapChallenge, SuccessCarriesTheResponseIdentifierAndTheProfile) {
  ServerHarness h;
  Alice(*h.db);
  const Bytes response = Md5ResponseAfterChallenge(h, "alice", "wonderland");
  const auto accept = VerifyReply(h.Send(response), AuthenticatorOf(response), kSecret);
  ASSERT_TRUE(accept);
  ASSERT_EQ(accept->code, 2);
  const auto eap_response = ParsePacket(response)->Value(79);
  ASSERT_TRUE(eap_response);
  // EAP Success is code 3, the identifier of the response, and a length of 4 with no data.
  EXPECT_EQ(*accept->Value(79), (Bytes{3, (*eap_response)[1], 0, 4}));
  // Vendor-Specific (26) carries the profile.
  EXPECT_TRUE(accept->Value(26).has_value());
}

// Logins of two users through two switches interleave: each response is
// checked against its own challenge.
TEST(EapChallenge, InterleavedLoginsFromTwoSwitchesBothSucceed) {
  ServerHarness h;
  Alice(*h.db);
  h.db->AddUser("bob", "builder");
  h.Start();
  struct Login {
    std::string user, password;
    sockaddr_in nas;
    Bytes challenge_eap;
  };
  Login logins[] = {{"alice", "wonderland", Peer("10.0.0.2"), {}},
                    {"bob", "builder", Peer("10.0.0.3"), {}}};
  // Both challenges are fetched before either response is sent, so the server must hold two
  // pending challenges at once.
  for (Login& login : logins) {
    const Bytes identity = RequestBuilder()
                               .UserName(login.user)
                               .Eap(EapIdentity(1, login.user))
                               .MessageAuthenticator(kSecret)
                               .Build();
    const auto challenge =
        VerifyReply(h.Send(identity, login.nas), AuthenticatorOf(identity), kSecret);
    ASSERT_TRUE(challenge && challenge->code == 11);
    login.challenge_eap = *challenge->Value(79);
  }
  for (const Login& login : logins) {
    const std::uint8_t id = login.challenge_eap[1];
    const std::span<const std::uint8_t> value(login.challenge_eap.data() + 6, 16);
    // Both responses use identifier 9 and differ only in the user and the switch they come from.
    const Bytes response =
        RequestBuilder()
            .Identifier(9)
            .UserName(login.user)
            .Eap(EapMd5Response(id, Md5ChallengeAnswer(id, login.password, value)))
            .MessageAuthenticator(kSecret)
            .Build();
    const auto reply = VerifyReply(h.Send(response, login.nas), AuthenticatorOf(response), kSecret);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 2) << login.user;
  }
}

// A response must come through the switch the challenge went to.
TEST(EapChallenge, ResponseFromAnotherSwitchIsRejected) {
  ServerHarness h;
  Alice(*h.db);
  const Bytes response =
      Md5ResponseAfterChallenge(h, "alice", "wonderland", std::nullopt, Peer("10.0.0.2"));
  const auto reply =
      VerifyReply(h.Send(response, Peer("10.0.0.3")), AuthenticatorOf(response), kSecret);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, 3);
}

TEST(Retransmission, GetsTheSameReplyWithoutASecondDecision) {
  ServerHarness h;
  Alice(*h.db);
  const Bytes identity = EapRequest(EapIdentity(1, "alice"));
  const Bytes first = h.Send(identity);
  const Bytes again = h.Send(identity);
  EXPECT_EQ(first, again);
  // One log row shows the second send was answered from the stored reply.
  EXPECT_EQ(h.db->log().size(), 1u);

  // The same bytes from another source port are a new request.
  const Bytes other = h.Send(identity, Peer("10.0.0.1", 40001));
  // The comparison skips the header and looks at the attributes. A fresh challenge value makes
  // them differ, which shows a new decision was made.
  EXPECT_NE(Bytes(other.begin() + 20, other.end()), Bytes(first.begin() + 20, first.end()));
  EXPECT_EQ(h.db->log().size(), 2u);
}

TEST(Retransmission, IsDecidedAnewOnceTheReplyHasExpired) {
  ServerHarness h;
  Alice(*h.db);
  const Bytes identity = EapRequest(EapIdentity(1, "alice"));
  (void)h.Send(identity);
  // Advancing the clock by exactly kReplyLifetime is already enough for the stored reply to
  // expire.
  h.now += CRPDU::kReplyLifetime;
  (void)h.Send(identity);
  EXPECT_EQ(h.db->log().size(), 2u);
}

TEST(AuthLog, RowCarriesTheRequestAttributes) {
  ServerHarness h;
  Alice(*h.db);
  const Bytes request = RequestBuilder()
                            .UserName("alice")
                            .Password("wonderland", kSecret)
                            .Attribute(5, Bytes{0, 1, 0, 5})  // NAS-Port: low 16 bits
                            .Attribute(5, Bytes{0, 0, 0, 7})  // the last one counts
                            .Attribute(61, Bytes{0, 0, 0, 15})
                            .Attribute(6, Bytes{0, 0, 0, 2})
                            .Attribute(12, Bytes{0, 0, 5, 220})
                            .Attribute(32, "switch-7")
                            .Attribute(87, "port 1/7")
                            .Attribute(30, "00-11-22-33-44-55")
                            .Attribute(31, "66-77-88-99-AA-BB")
                            .Attribute(77, "CONNECT 100Mbps")
                            .Attribute(26, Bytes{0, 0, 0, 9, 1, 3, 'x'})
                            .Build();
  (void)h.Send(request, Peer("10.1.2.3"));
  const auto log = h.db->log();
  ASSERT_EQ(log.size(), 1u);
  AuthLogRow expected;
  expected.employee_id = "alice";
  expected.card_id = "1";
  expected.status_flag = 1;
  expected.content = "Accept with pwd";
  // Taken from the row itself, since it holds the time of the request.
  expected.log_date = log[0].log_date;
  expected.nas_ip_address = "10.1.2.3";  // no NAS-IP-Address: the sender
  expected.nas_identifier = "switch-7";
  // The second NAS-Port (0,0,0,7) overrides the first, whose low 16 bits would have been 5.
  expected.nas_port = 7;
  expected.nas_port_type = 15;
  expected.nas_port_id = "port 1/7";
  expected.service_type = 2;
  // 0,0,5,220 is 5 × 256 + 220 = 1500.
  expected.framed_mtu = 1500;
  expected.switch_port_mac = "00-11-22-33-44-55";
  expected.client_mac = "66-77-88-99-AA-BB";
  // Connect-Info, then a comma, then reason text 6.
  expected.connect_info = std::string("CONNECT 100Mbps,") + kReasons[6];
  EXPECT_EQ(log[0], expected);
  EXPECT_EQ(log[0].log_date.size(), 19u);  // "%Y-%m-%d %H:%M:%S"
}

TEST(AuthLog, NasIpAddressAttributeWinsOverTheSender) {
  ServerHarness h;
  Alice(*h.db);
  (void)h.Send(RequestBuilder()
                   .UserName("alice")
                   .Password("nope", kSecret)
                   .Attribute(4, Bytes{192, 168, 1, 16})
                   .Build());
  ASSERT_EQ(h.db->log().size(), 1u);
  // The four bytes of attribute 4 are written in dotted form.
  EXPECT_EQ(h.db->log()[0].nas_ip_address, "192.168.1.16");
}

TEST(Database, UnreachableDatabaseIsRetriedAtEveryRequest) {
  ServerHarness h;
  Alice(*h.db);
  h.db->SetReachable(false);
  h.Start();
  const Bytes request = Pap("alice", "wonderland");
  // The reply is checked with an empty secret, the one the server uses when it cannot reach the
  // database.
  const auto rejected = VerifyReply(h.Send(request), AuthenticatorOf(request), "");
  ASSERT_TRUE(rejected) << "without the database the secret is empty";
  EXPECT_EQ(rejected->code, 3);
  const int attempts = h.db->connect_attempts();

  h.db->SetReachable(true);
  // A new identifier keeps this from being taken for a retransmission of the first request.
  const Bytes again =
      RequestBuilder().Identifier(8).UserName("alice").Password("wonderland", kSecret).Build();
  const auto accepted = VerifyReply(h.Send(again), AuthenticatorOf(again), kSecret);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->code, 2);
  // Exactly one more attempt, made by this request.
  EXPECT_EQ(h.db->connect_attempts(), attempts + 1);
}

TEST(Database, RequestValuesReachTheDirectoryUnchanged) {
  ServerHarness h;
  // Quotes and SQL text must reach the directory and the log unchanged.
  const std::string name = "o'brien\"; DROP TABLE AuthLog;--";
  h.db->AddUser(name, "pw");
  (void)h.Send(Pap(name, "pw"));
  const auto keys = h.db->looked_up_keys();
  EXPECT_NE(std::find(keys.begin(), keys.end(), name), keys.end());
  ASSERT_EQ(h.db->log().size(), 1u);
  EXPECT_EQ(h.db->log()[0].employee_id, name);
}

TEST(Database, SecretChangeAppliesAtTheNextRequest) {
  ServerHarness h;
  Alice(*h.db);
  (void)h.Send(Pap("alice", "wonderland"));
  // The config is set as a port text and a secret. The very next request must be checked with the
  // new secret.
  h.db->SetRadiusConfig("1812", "new-secret");
  const Bytes request =
      RequestBuilder().Identifier(9).UserName("alice").Password("wonderland", "new-secret").Build();
  const auto reply = VerifyReply(h.Send(request), AuthenticatorOf(request), "new-secret");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, 2);
}

}  // namespace
}  // namespace ixtora::tests
