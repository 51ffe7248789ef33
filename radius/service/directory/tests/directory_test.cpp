// The server over the console's tables, in an SQLite file and, through ODBC,
// in PostgreSQL: profiles, AuthFlag, the AuthLog row, quotes in names, and
// reconnecting after the database went away.
#include <gtest/gtest.h>

#include <regex>

#include "platform/net/winsock.h"
#include "radius/protocol/rpdu.h"
#include "radius/protocol/tests/request_builder.h"
#include "radius/service/directory/tests/backends.h"

namespace halvex::tests {
namespace {

using ixtora::tests::Bytes;
using ixtora::tests::RequestBuilder;
using ixtora::tests::ToBytes;
using ixtora::tests::VerifyReply;
using platform::db::AsText;
using platform::db::IsNull;
using platform::db::Rows;
using platform::db::Value;
namespace attribute_type = ixtora::attribute_type;

// The shared secret is stored in RadiusConfig.NASSecurity by SetUp and also signs and verifies
// every PAP exchange; if the row and the requests disagreed, VerifyReply would fail and Pap would
// return 0.
constexpr std::string_view kSecret = "shared-secret-1";
// This is the RADIUS Access-Accept code. Pap returns 0 when no verified reply came back, so
// comparing against this value tells an accept apart from both a reject and silence.
constexpr std::uint8_t kAccessAccept = 2;
// Matches a whole "YYYY-MM-DD HH:MM:SS" text. Because regex_match must cover the entire string,
// LastAuthDate and LogDate must read back as exactly that, with nothing before or after.
const std::regex kTimeText(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");

// Every TEST_P runs once for each backend name given to INSTANTIATE_TEST_SUITE_P, and each run
// gets a fresh backend, test connection and server.
class DirectoryTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    backend_ = MakeBackend(GetParam());
    // When Prepare returns a reason, a PostgreSQL run is skipped only if the cluster itself is
    // unavailable on this machine. Any other reason, and any SQLite failure, fails the test.
    if (std::string why = backend_->Prepare(); !why.empty()) {
      if (GetParam() == "postgresql" && !testing_databases::PostgresUnavailable().empty())
        GTEST_SKIP() << why;
      FAIL() << why;
    }
    // The test keeps its own connection for seeding and checking rows, apart from the one the
    // server's directory opens.
    db_ = backend_->Open();
    ASSERT_TRUE(db_);
    // The OXRadius profile row must exist before any server starts: the server reads its port 1812
    // and its secret from this row.
    Run("INSERT INTO RadiusConfig (ProfileName, PortNumber, NASSecurity) VALUES (?, ?, ?)",
        {std::string("OXRadius"), std::string("1812"), std::string(kSecret)});
  }

  // A failed ASSERT inside a helper returns only from the helper, so the calling test goes on
  // after a failed statement. The failure is still recorded.
  void Run(std::string_view sql, std::vector<Value> values) {
    auto done = db_->Execute(sql, values);
    ASSERT_TRUE(done) << done.error().text;
  }

  // The row limit is 100. On failure it records a non-fatal error and returns an empty Rows, so
  // size() checks that follow still run.
  Rows Select(std::string_view sql, std::vector<Value> values = {}) {
    auto rows = db_->Query(sql, values, 100);
    EXPECT_TRUE(rows) << rows.error().text;
    return rows ? *rows : Rows{};
  }

  // A user whose reply attributes are all "not sent".
  void AddUser(const std::string& name, const std::string& password) {
    // Only the name and password vary. The tunnel columns get 0 and an empty id, the numeric reply
    // columns 65535, and the text ones '65535'.
    Run("INSERT INTO CardReader_User (EmployeeID, Password, TunnelType, TunnelMediumType, "
        "TunnelPrivateID, UserLevel, IngressBandWidth, EgressBandWidth, Priority8021, VLANname, "
        "VLANid, ACLprofile, ACLrule) VALUES (?, ?, 0, 0, '', 65535, 65535, 65535, 65535, "
        "'65535', '65535', '65535', '65535')",
        {name, password});
  }

  // The server takes the directory the backend builds over this database. The assertion stops the
  // test if the server could not connect when it started.
  void StartServer() {
    server_ = std::make_unique<ixtora::CRPDU>(backend_->MakeDirectory());
    ASSERT_TRUE(server_->IsConnected());
  }

  // Sends a PAP request and returns the reply's code (0: no verified reply).
  std::uint8_t Pap(const std::string& name, const std::string& password,
                   RequestBuilder builder = RequestBuilder()) {
    // The identifier and the first authenticator byte both take the incremented sequence, so each
    // request differs from the one before it. The uint8_t wraps to 0 after 255 requests.
    ixtora::tests::Authenticator authenticator{};
    authenticator[0] = ++sequence_;
    builder.Identifier(sequence_)
        .Authenticator(authenticator)
        .UserName(name)
        .Password(password, kSecret);
    // VerifyReply checks the reply against this request's authenticator and the shared secret. An
    // empty reply, or one that fails the check, yields 0.
    const auto parsed = VerifyReply(Handle(builder.Build()), authenticator, kSecret);
    return parsed ? parsed->code : 0;
  }

  Bytes Handle(const Bytes& request) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    // Every request appears to come from the same peer, 10.1.2.3.
    peer.sin_addr.s_addr = *platform::net::ParseIpv4Address("10.1.2.3");
    // The clock moves 10 seconds before each datagram, so every request is handled at a later time
    // than the one before it.
    now_ += std::chrono::seconds(10);
    const auto reply = server_->HandleDatagram(request, peer, now_);
    return Bytes(reply.begin(), reply.end());
  }

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<platform::db::Connection> db_;
  std::unique_ptr<ixtora::CRPDU> server_;
  // Starts at the clock's epoch; only Handle advances it.
  ixtora::CRPDU::Clock::time_point now_{};
  std::uint8_t sequence_ = 0;
};

TEST_P(DirectoryTest, ConnectsWithTheSettingsAndReadsThePort) {
  StartServer();
  // The port comes from the PortNumber "1812" that SetUp seeded.
  EXPECT_EQ(server_->port(), 1812);
  std::string secret;
  EXPECT_TRUE(
      server_->SelectField("RadiusConfig", "ProfileName", "NASSecurity", "OXRadius", 128, secret));
  EXPECT_EQ(secret, kSecret);
  EXPECT_FALSE(
      server_->SelectField("RadiusConfig", "ProfileName", "NASSecurity", "nobody", 128, secret));
  // Names are the code's own: anything else is refused without a statement.
  EXPECT_FALSE(server_->SelectField("RadiusConfig; --", "ProfileName", "NASSecurity", "OXRadius",
                                    128, secret));
  // Neither a missing row nor a refused name may count as a lost connection.
  EXPECT_TRUE(server_->IsConnected());
}

TEST_P(DirectoryTest, ReadsProfilesWithNullsAsZeroAndEmpty) {
  Run("INSERT INTO CardReader_User (EmployeeID, Password, TunnelType, TunnelMediumType, "
      "TunnelPrivateID, UserLevel, IngressBandWidth, EgressBandWidth, Priority8021, VLANname, "
      "VLANid, ACLprofile, ACLrule) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {std::string("full"), std::string("pw"), std::int64_t{13}, std::int64_t{6}, std::string("tp"),
       std::int64_t{3}, std::int64_t{1000}, std::int64_t{2000}, std::int64_t{5},
       std::string("staff"), std::string("42"), std::string("p1"), std::string("r1")});
  // This user leaves every reply column NULL. The checks below expect 0 for numbers and an empty
  // string for text.
  Run("INSERT INTO CardReader_User (EmployeeID, Password) VALUES (?, ?)",
      {std::string("nulls"), std::string("pw")});
  StartServer();

  // profile() and tunnel() reflect only the most recent LoadUserProfile, so each user is checked
  // before the next load.
  server_->LoadUserProfile("full");
  ASSERT_TRUE(server_->profile_found());
  const ixtora::UserProfile& p = server_->profile();
  EXPECT_EQ(p.user_level, 3);
  EXPECT_EQ(p.ingress_bandwidth, 1000);
  EXPECT_EQ(p.egress_bandwidth, 2000);
  EXPECT_EQ(p.priority_8021, 5);
  EXPECT_EQ(p.vlan_name, "staff");
  EXPECT_EQ(p.vlan_id, "42");
  EXPECT_EQ(p.acl_profile, "p1");
  EXPECT_EQ(p.acl_rule, "r1");
  EXPECT_EQ(server_->tunnel().tunnel_type, 13);
  EXPECT_EQ(server_->tunnel().tunnel_medium_type, 6);
  EXPECT_EQ(server_->tunnel().tunnel_private_id, "tp");

  server_->LoadUserProfile("nulls");
  ASSERT_TRUE(server_->profile_found());
  EXPECT_EQ(server_->profile().user_level, 0);
  EXPECT_EQ(server_->profile().vlan_name, "");
  EXPECT_EQ(server_->tunnel().tunnel_private_id, "");

  // An unknown user clears profile_found but is not treated as a database failure.
  server_->LoadUserProfile("nobody");
  EXPECT_FALSE(server_->profile_found());
  EXPECT_TRUE(server_->IsConnected());
}

TEST_P(DirectoryTest, AMissingColumnMeansNoProfileButKeepsTheConnection) {
  AddUser("alice", "pw");
  // Removing a column that the profile read selects makes the read fail as a statement error. The
  // connection itself stays up.
  Run("ALTER TABLE CardReader_User DROP COLUMN VLANid", {});
  StartServer();
  server_->LoadUserProfile("alice");
  EXPECT_FALSE(server_->profile_found());
  EXPECT_TRUE(server_->IsConnected());
  // The password is still found, but no Access-Accept can be built.
  EXPECT_NE(Pap("alice", "pw"), kAccessAccept);
}

// Each case gives the stored AuthFlag, what GetAuthFlag must return, and what UpdateCardAuth must
// leave. NULL and 0 both read as 0 and become 1; 1, 5 and -1 stay as they are.
TEST_P(DirectoryTest, AuthFlagTransitions) {
  struct Case {
    const char* user;
    std::optional<std::int64_t> stored;  // nullopt: NULL
    std::int32_t read;
    std::int64_t after;
  };
  const Case cases[] = {{"null", std::nullopt, 0, 1},
                        {"zero", 0, 0, 1},
                        {"one", 1, 1, 1},
                        {"five", 5, 5, 5},
                        {"refused", -1, -1, -1}};
  for (const Case& c : cases) {
    Run("INSERT INTO UserCardAuth (EmployeeID, AuthFlag, LastAuthDate) VALUES (?, ?, NULL)",
        {std::string(c.user), c.stored ? Value{*c.stored} : Value{}});
  }
  StartServer();
  for (const Case& c : cases) {
    const std::int32_t flag = server_->GetAuthFlag(c.user);
    EXPECT_EQ(flag, c.read) << c.user;
    // The flag the server just read is passed back, as the server would do. The update also stamps
    // LastAuthDate, which is checked against kTimeText even for rows that started NULL.
    server_->UpdateCardAuth(c.user, flag);
    const Rows rows = Select("SELECT AuthFlag, LastAuthDate FROM UserCardAuth WHERE EmployeeID = ?",
                             {std::string(c.user)});
    ASSERT_EQ(rows.size(), 1u) << c.user;
    // Values are compared as text, so a stored 1 must read back as "1" on both backends.
    EXPECT_EQ(AsText(*rows.Field(0, "AuthFlag")), std::to_string(c.after)) << c.user;
    EXPECT_TRUE(std::regex_match(AsText(*rows.Field(0, "LastAuthDate")), kTimeText)) << c.user;
  }
  // A name with no row reads as kAuthFlagNoRow, and updating with that value must not insert a
  // row.
  EXPECT_EQ(server_->GetAuthFlag("no row"), ixtora::kAuthFlagNoRow);
  server_->UpdateCardAuth("no row", ixtora::kAuthFlagNoRow);
  EXPECT_TRUE(
      Select("SELECT * FROM UserCardAuth WHERE EmployeeID = ?", {std::string("no row")}).empty());
  EXPECT_TRUE(server_->IsConnected());
}

TEST_P(DirectoryTest, ARequestWithEveryLoggedAttributeLogsEveryColumn) {
  AddUser("bob", "bob-pw");
  StartServer();
  RequestBuilder request;
  // Integer attributes are sent as four big-endian bytes; for example FramedMTU 0,0,5,220 is
  // 5*256+220 = 1500. Text attributes are sent as their characters, and the NAS address as four
  // octets.
  request.Attribute(attribute_type::kNasIpAddress, Bytes{192, 0, 2, 7})
      .Attribute(attribute_type::kNasIdentifier, "switch-7")
      .Attribute(attribute_type::kNasPort, Bytes{0, 1, 0, 5})
      .Attribute(attribute_type::kNasPortType, Bytes{0, 0, 0, 15})
      .Attribute(attribute_type::kNasPortId, "port 5")
      .Attribute(attribute_type::kServiceType, Bytes{0, 0, 0, 2})
      .Attribute(attribute_type::kFramedMtu, Bytes{0, 0, 5, 220})
      .Attribute(attribute_type::kCalledStationId, "00-11-22-33-44-55")
      .Attribute(attribute_type::kCallingStationId, "66-77-88-99-AA-BB")
      .Attribute(attribute_type::kConnectInfo, "CONNECT Ethernet");
  // The builder is passed by value, so Pap adds the identifier, authenticator, name and password
  // on top of these attributes.
  ASSERT_EQ(Pap("bob", "bob-pw", request), kAccessAccept);

  const Rows log = Select("SELECT * FROM AuthLog");
  ASSERT_EQ(log.size(), 1u);
  // Each entry is a column and its expected text. ConnectInfo must hold the sent Connect-Info, a
  // comma, then the reason text for an accepted password.
  const std::pair<const char*, std::string> expected[] = {
      {"EmployeeID", "bob"},
      {"CardID", "1"},
      {"StatusFlag", "1"},
      {"Content", "Accept with pwd"},
      {"NASIPAddress", "192.0.2.7"},
      {"NASIdentifier", "switch-7"},
      {"NASPort", "5"},
      {"NASPortType", "15"},
      {"NASPortID", "port 5"},
      {"ServiceType", "2"},
      {"FramedMTU", "1500"},
      {"SwitchPortMAC", "00-11-22-33-44-55"},
      {"ClientMAC", "66-77-88-99-AA-BB"},
      {"ConnectInfo",
       "CONNECT Ethernet," + std::string(ixtora::ReasonText(ixtora::LogReason::kPasswordAccepted))},
  };
  for (const auto& [column, value] : expected) {
    // A null field means the row lacks that column; the ASSERT stops before the pointer is
    // dereferenced.
    const Value* field = log.Field(0, column);
    ASSERT_NE(field, nullptr) << column;
    EXPECT_EQ(AsText(*field), value) << column;
  }
  EXPECT_TRUE(std::regex_match(AsText(*log.Field(0, "LogDate")), kTimeText));
}

TEST_P(DirectoryTest, AQuoteInTheUserNameIsStoredAndLookedUpAsItIs) {
  // The name and password carry single and double quotes. The test expects them to be stored,
  // matched and logged unchanged.
  const std::string name = "o'brien\"x";
  AddUser(name, "pw'1");
  Run("INSERT INTO UserCardAuth (EmployeeID, AuthFlag) VALUES (?, 0)", {name});
  StartServer();
  ASSERT_EQ(Pap(name, "pw'1"), kAccessAccept);
  // A wrong password produces a reject, which is logged as well, so two AuthLog rows follow.
  EXPECT_NE(Pap(name, "pw"), kAccessAccept);

  // Ordering by Content puts "Accept with pwd" before "Reject with pwd", which gives a fixed row
  // order to check.
  const Rows log =
      Select("SELECT Content FROM AuthLog WHERE EmployeeID = ? ORDER BY Content", {name});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(AsText(*log.Field(0, "Content")), "Accept with pwd");
  EXPECT_EQ(AsText(*log.Field(1, "Content")), "Reject with pwd");
  const Rows auth = Select("SELECT AuthFlag FROM UserCardAuth WHERE EmployeeID = ?", {name});
  ASSERT_EQ(auth.size(), 1u);
  // Starting from 0, one accept and one reject must leave AuthFlag at 1.
  EXPECT_EQ(AsText(*auth.Field(0, "AuthFlag")), "1");
}

TEST_P(DirectoryTest, ReconnectsAfterTheDatabaseWasStoppedAndStarted) {
  AddUser("carol", "carol-pw");
  StartServer();
  ASSERT_EQ(Pap("carol", "carol-pw"), kAccessAccept);

  // Stop takes the database away; for the file kind it also sets the fault switch.
  ASSERT_TRUE(backend_->Stop());
  // The first request after the stop meets the failure, and the server marks its connection as
  // lost.
  EXPECT_NE(Pap("carol", "carol-pw"), kAccessAccept);
  EXPECT_FALSE(server_->IsConnected());
  EXPECT_NE(Pap("carol", "carol-pw"), kAccessAccept);  // tries again, still away

  ASSERT_TRUE(backend_->Start());
  // The test's own connection is opened anew after the restart, before it is used to check the
  // log.
  db_ = backend_->Open();
  ASSERT_TRUE(db_);
  // Nothing on the server is called to reconnect it; the next request has to do that by itself.
  EXPECT_EQ(Pap("carol", "carol-pw"), kAccessAccept);
  EXPECT_TRUE(server_->IsConnected());
  const Rows log = Select("SELECT Content FROM AuthLog");
  ASSERT_EQ(log.size(), 2u);  // the accepts before and after; nothing while away
  // One line for the failed statement and one for the connect failures,
  // however many requests met them.
  int connect_lines = 0;
  for (const std::string& line : backend_->reports)
    connect_lines += line.starts_with("cannot connect") ? 1 : 0;
  // reports collects every line the directory wrote during the test. The repeated failed connects
  // while the database was away must appear as a single "cannot connect" line.
  EXPECT_EQ(connect_lines, 1);
}

// Where a request's transaction fails: opening it, the statement after its
// AuthLog insert, its commit. Nothing of the failed transaction is kept; the
// request is done once more statement by statement on a new connection and
// answered, its rows there once.
TEST_P(DirectoryTest, ALostTransactionIsDoneAgainAndKeepsItsRowsOnce) {
  const std::string dave = "dave";
  AddUser(dave, "dave-pw");
  Run("INSERT INTO UserCardAuth (EmployeeID, AuthFlag) VALUES (?, 0)", {dave});
  StartServer();
  // The first pass fails the statement that opens the transaction, the second fails its commit.
  // Each pass first resets AuthLog and the flag, so both start from the same rows.
  for (const char* fragment : {"BEGIN", "COMMIT"}) {
    SCOPED_TRACE(fragment);
    Run("DELETE FROM AuthLog", {});
    Run("UPDATE UserCardAuth SET AuthFlag = 0, LastAuthDate = NULL WHERE EmployeeID = ?", {dave});
    // From the next statement on, the switch fails every statement whose text contains the
    // fragment. These tests pass an empty fragment to clear it again.
    backend_->faults().FailStatementsContaining(fragment);
    // Despite the lost transaction, the client must still get an Access-Accept.
    EXPECT_EQ(Pap(dave, "dave-pw"), kAccessAccept);
    backend_->faults().FailStatementsContaining("");
    EXPECT_TRUE(server_->IsConnected());
    const Rows log = Select("SELECT Content FROM AuthLog");
    // Exactly one row is expected: the retried request wrote once, and nothing of the failed
    // transaction remained.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(AsText(*log.Field(0, "Content")), "Accept with pwd");
    const Rows auth = Select("SELECT AuthFlag FROM UserCardAuth WHERE EmployeeID = ?", {dave});
    ASSERT_EQ(auth.size(), 1u);
    // The flag must be 1, not 2: the update from 0 took effect once.
    EXPECT_EQ(AsText(*auth.Field(0, "AuthFlag")), "1");
  }
}

// The database itself refuses the statement (a trigger), so the retry meets
// a real failure on a real connection and must go on past it.
std::vector<std::string> RefusingTriggers(const std::string& backend, const char* table) {
  // Both forms are named refuse_<table>, and the cleanup at the end of each case drops them by the
  // same names.
  const std::string name = std::string("refuse_") + table;
  // SQLite gets two triggers, one per operation, each raising ABORT. Any other backend name gets
  // the PostgreSQL form: one plpgsql function and one trigger for both INSERT and UPDATE.
  if (backend == "sqlite") {
    return {"CREATE TRIGGER " + name + "_insert BEFORE INSERT ON " + table +
                " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
            "CREATE TRIGGER " + name + "_update BEFORE UPDATE ON " + table +
                " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"};
  }
  return {"CREATE FUNCTION " + name +
              "() RETURNS trigger LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'refused by the test'; END $$",
          "CREATE TRIGGER " + name + " BEFORE INSERT OR UPDATE ON " + table +
              " FOR EACH ROW EXECUTE FUNCTION " + name + "()"};
}

// A log or state table that refuses the server's writes, through the fault
// switch or by itself, costs only its own rows: the reply still goes, the
// other table is written, and the refusal is reported once, without secrets.
TEST_P(DirectoryTest, ATableThatRefusesTheServersWritesDoesNotSilenceIt) {
  struct Case {
    const char* what;
    const char* table;
    bool by_trigger;
  };
  const Case cases[] = {
      {"AuthLog, fault switch", "AuthLog", false},
      {"UserCardAuth, fault switch", "UserCardAuth", false},
      {"AuthLog, trigger", "AuthLog", true},
      {"UserCardAuth, trigger", "UserCardAuth", true},
  };
  const std::string erin = "erin";
  AddUser(erin, "erin-pw");
  Run("INSERT INTO UserCardAuth (EmployeeID, AuthFlag) VALUES (?, 0)", {erin});
  StartServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // log_refused decides what the other table must show. A refused AuthLog leaves 0 log rows and
    // AuthFlag 1; a refused UserCardAuth leaves 2 log rows and AuthFlag 0.
    const bool log_refused = std::string_view(c.table) == "AuthLog";
    // Each case starts with no log rows, AuthFlag 0 and no reports, so the counts below belong to
    // this case alone.
    Run("DELETE FROM AuthLog", {});
    Run("UPDATE UserCardAuth SET AuthFlag = 0 WHERE EmployeeID = ?", {erin});
    backend_->reports.clear();
    if (c.by_trigger) {
      for (const std::string& statement : RefusingTriggers(GetParam(), c.table))
        Run(statement, {});
    } else {
      // The fragments match only the two writes, so the reads the decision rests on keep working.
      backend_->faults().FailStatementsContaining(log_refused ? "INSERT INTO AuthLog"
                                                              : "UPDATE UserCardAuth");
    }

    EXPECT_EQ(Pap(erin, "erin-pw"), kAccessAccept);
    // A second request shows that the refusal is reported only once, even when it happens again.
    EXPECT_EQ(Pap(erin, "erin-pw"), kAccessAccept);
    EXPECT_TRUE(server_->IsConnected());
    EXPECT_EQ(Select("SELECT * FROM AuthLog").size(), log_refused ? 0u : 2u);
    const Rows auth = Select("SELECT AuthFlag FROM UserCardAuth WHERE EmployeeID = ?", {erin});
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(AsText(*auth.Field(0, "AuthFlag")), log_refused ? "1" : "0");
    int refusals = 0;
    for (const std::string& line : backend_->reports) {
      // Besides counting the refusal line, every line is checked to contain neither the user's
      // password nor the shared secret.
      refusals += line.find(log_refused ? "AuthLog row was not written"
                                        : "UserCardAuth update was not made") != std::string::npos;
      EXPECT_EQ(line.find("erin-pw"), std::string::npos) << line;
      EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    }
    EXPECT_EQ(refusals, 1) << "once for two requests";

    // Clearing the switch and dropping the triggers restores both tables. Without this, a later
    // case would meet two refusing tables at once.
    backend_->faults().FailStatementsContaining("");
    if (c.by_trigger) {
      const std::string name = std::string("refuse_") + c.table;
      // SQLite drops its two triggers. PostgreSQL needs the table named to drop the trigger, and
      // then drops the function.
      if (GetParam() == "sqlite") {
        Run("DROP TRIGGER " + name + "_insert", {});
        Run("DROP TRIGGER " + name + "_update", {});
      } else {
        Run("DROP TRIGGER " + name + " ON " + c.table, {});
        Run("DROP FUNCTION " + name + "()", {});
      }
    }
  }
}

// Reads the decision rests on: when they fail again on the new connection
// the request gets no reply and leaves nothing; the client asks again.
TEST_P(DirectoryTest, AReadThatFailsAgainGivesNoReplyAndLeavesNothing) {
  const std::string fay = "fay";
  AddUser(fay, "fay-pw");
  Run("INSERT INTO UserCardAuth (EmployeeID, AuthFlag) VALUES (?, 0)", {fay});
  StartServer();
  // The password, the AuthFlag, the profile for the Access-Accept.
  for (const char* fragment :
       {"Password FROM CardReader_User", "FROM UserCardAuth", "SELECT * FROM CardReader_User"}) {
    SCOPED_TRACE(fragment);
    // The three fragments fail, in turn, the password lookup, the AuthFlag read and the full
    // profile read for the Access-Accept.
    backend_->faults().FailStatementsContaining(fragment);
    // 0 here means no reply at all, not a reject.
    EXPECT_EQ(Pap(fay, "fay-pw"), 0) << "answered on a failed read";
    backend_->faults().FailStatementsContaining("");
    // No log row, AuthFlag still 0 and LastAuthDate still NULL: the failed request left nothing.
    EXPECT_TRUE(Select("SELECT * FROM AuthLog").empty());
    const Rows auth =
        Select("SELECT AuthFlag, LastAuthDate FROM UserCardAuth WHERE EmployeeID = ?", {fay});
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(AsText(*auth.Field(0, "AuthFlag")), "0");
    EXPECT_TRUE(IsNull(*auth.Field(0, "LastAuthDate")));
  }
  // Once the switch is cleared, the same request is accepted and logged once, so the earlier
  // failures left the server usable.
  EXPECT_EQ(Pap(fay, "fay-pw"), kAccessAccept);
  EXPECT_EQ(Select("SELECT * FROM AuthLog").size(), 1u);
}

TEST_P(DirectoryTest, ARequestThatRunsNoStatementOpensNoTransaction) {
  StartServer();
  // Any BEGIN would fail now, so even one opened transaction would show up as a failure and a
  // report.
  backend_->faults().FailStatementsContaining("BEGIN");
  // Accounting-Requests are not decided and reach no table.
  EXPECT_TRUE(Handle(RequestBuilder(4).UserName("x").Build()).empty());
  EXPECT_TRUE(server_->IsConnected());
  EXPECT_TRUE(backend_->reports.empty());
}

// The name generator uses the parameter itself as the test-name suffix, for example
// AuthFlagTransitions/sqlite.
INSTANTIATE_TEST_SUITE_P(Databases, DirectoryTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& backend) { return backend.param; });

// The rule is the directory's own, whoever calls it; one database shows it.
TEST(DirectoryRequestUnit, AFailedCommitFailsTheRequestAndKeepsNothing) {
  const std::unique_ptr<Backend> backend = MakeBackend("sqlite");
  ASSERT_EQ(backend->Prepare(), "");
  std::unique_ptr<ixtora::UserDirectory> directory = backend->MakeDirectory();
  // Connects directly to the SQLite file that Prepare made in the program directory, bypassing
  // CRPDU.
  ASSERT_TRUE(directory->Connect(ixtora::DatabaseKind::kFile,
                                 {.server = backend->program_directory() + "/RadiusDB.sqlite"}));
  backend->faults().FailStatementsContaining("COMMIT");
  // kOneTransaction puts the request's statements in one transaction, so the failing COMMIT also
  // loses the AuthLog write.
  directory->BeginRequest(ixtora::UserDirectory::RequestMode::kOneTransaction);
  directory->WriteAuthLog(ixtora::AuthLogRow{});
  // EndRequest reports the failed commit, and the directory then counts its connection as lost.
  EXPECT_FALSE(directory->EndRequest());
  EXPECT_TRUE(directory->ConnectionLost());

  const std::unique_ptr<platform::db::Connection> db = backend->Open();
  ASSERT_TRUE(db);
  // A limit of 1 is enough, because any row at all fails the check.
  auto rows = db->Query("SELECT * FROM AuthLog", {}, 1);
  ASSERT_TRUE(rows) << rows.error().text;
  EXPECT_TRUE(rows->empty());
}

}  // namespace
}  // namespace halvex::tests
