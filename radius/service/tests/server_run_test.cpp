// Halvex run in the foreground as a child process on a loopback port, with a
// fresh settings directory and a file database made from the schema, answering
// radclient (PAP) and eapol_test (EAP-MD5).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "radius/protocol/tests/loopback_client.h"
#include "radius/protocol/tests/peer_process.h"
#include "testing/radius/halvex_fixture.h"
#include "testing/support/loopback_port.h"

// In the namespace of the peer runner, which the program is run with too.
namespace ixtora::tests {
namespace {

using testing_radius::FileDatabase;

// The shared secret used by both the database and the clients.
constexpr const char* kSecret = "loopback-secret";
constexpr auto kStartLimit = std::chrono::seconds(30);
constexpr int kStopLimitSeconds = 30;

class HalvexRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes first, because without it the program refuses to run.
    ASSERT_EQ(RunPeer(HALVEX_PROGRAM, {"-RegServer"}).exit_code, 0);
    env_.SetDatabaseKind("aceess2000");
    ASSERT_TRUE(db_.ok()) << db_.error();
    db_.SetRadiusConfig(std::to_string(port_), kSecret);
    db_.AddUser("alice", "wonderland");
    // Gives alice's row VLAN values, so the profile columns are not all NULL.
    db_.Execute(
        "UPDATE CardReader_User SET VLANname = 'staff', VLANid = '10' WHERE EmployeeID = 'alice'");
    // The apostrophes in the name and password must pass through the server's parameterised
    // statements unchanged.
    db_.AddUser("o'brien", "quote's");
    ASSERT_TRUE(db_.ok()) << db_.error();
  }
  void TearDown() override {
    // Kills a run that a test left going, such as one cut short by a failed assertion.
    if (halvex_.pid > 0) {
      KillPeer(halvex_);
      (void)WaitPeer(halvex_, kStopLimitSeconds);
    }
  }

  // Starts Halvex and waits until it reports that it serves.
  void Start() {
    // Started without waiting; its output goes to a file that Start then polls.
    halvex_ = StartPeer(HALVEX_PROGRAM, {});
    ASSERT_GT(halvex_.pid, 0);
    // Run logs this only after the socket is bound, so requests sent afterwards are answered.
    ASSERT_TRUE(testing_radius::WaitForText(halvex_.output_path, "Service started", kStartLimit))
        << testing_radius::ReadFile(halvex_.output_path);
  }
  // Stops it with SIGTERM and collects how it ended.
  PeerResult Stop() {
    AskPeerToStop(halvex_);
    const PeerResult result = WaitPeer(halvex_, kStopLimitSeconds);
    // Marks the run as ended, so TearDown does not kill it again.
    halvex_.pid = -1;
    return result;
  }
  // Runs Halvex expecting it to refuse to start.
  PeerResult RunExpectingFailure() {
    // A refused start exits on its own; the limit bounds a run that instead started serving.
    const PeerResult result = RunPeer(HALVEX_PROGRAM, {}, kStopLimitSeconds);
    return result;
  }

  PeerResult Radclient(const std::string& user, const std::string& password) {
    const std::string request = dir_.Write(
        "request", "User-Name = \"" + user + "\"\nUser-Password = \"" + password + "\"\n");
    // -r 1 and -t 5 give a single try with a five-second wait. -x turns on debug output, which
    // holds the "Received ..." lines the tests look for.
    return RunPeer("radclient", {"-x", "-r", "1", "-t", "5", "-f", request,
                                 "127.0.0.1:" + std::to_string(port_), "auth", kSecret});
  }
  PeerResult EapolTest(const std::string& user, const std::string& password) {
    const std::string config =
        dir_.Write("eap.conf", "network={\n  key_mgmt=IEEE8021X\n  eap=MD5\n  identity=\"" + user +
                                   "\"\n  password=\"" + password + "\"\n  eapol_flags=0\n}\n");
    return RunPeer("eapol_test", {"-n", "-c", config, "-a", "127.0.0.1", "-p",
                                  std::to_string(port_), "-s", kSecret, "-t", "10", "-r", "0"});
  }
  std::vector<std::string> LogContents() {
    std::vector<std::string> contents;
    for (const auto& row : db_.Query("SELECT Content FROM AuthLog ORDER BY rowid"))
      contents.push_back(row.at("Content"));
    EXPECT_TRUE(db_.ok()) << db_.error();
    return contents;
  }

  testing_radius::HalvexEnvironment env_;
  FileDatabase db_{env_.database_path()};
  // Picked when the fixture is built; SetUp writes it into RadiusConfig, and the clients send to
  // it.
  std::uint16_t port_ = testing_support::FreeLoopbackPort(SOCK_DGRAM);
  RunningPeer halvex_;
  TempDir dir_;
};

TEST_F(HalvexRun, AnswersPapFromTheDatabaseLogsAndStopsCleanlyOnSigterm) {
  Start();
  const PeerResult accepted = Radclient("alice", "wonderland");
  ASSERT_TRUE(accepted.started) << "radclient is not installed (scripts/install-deps.sh)";
  EXPECT_NE(accepted.output.find("Received Access-Accept"), std::string::npos) << accepted.output;
  const PeerResult rejected = Radclient("alice", "not-wonderland");
  EXPECT_NE(rejected.output.find("Received Access-Reject"), std::string::npos) << rejected.output;
  const PeerResult quoted = Radclient("o'brien", "quote's");
  EXPECT_NE(quoted.output.find("Received Access-Accept"), std::string::npos) << quoted.output;
  // An EmployeeID absent from the tables is rejected.
  const PeerResult stranger = Radclient("mallory", "x");
  EXPECT_NE(stranger.output.find("Received Access-Reject"), std::string::npos) << stranger.output;

  // Stopping with SIGTERM must end with status 0, and the stop line must come after the start
  // line.
  const PeerResult stopped = Stop();
  ASSERT_TRUE(stopped.finished) << stopped.output;
  EXPECT_EQ(stopped.exit_code, 0) << stopped.output;
  EXPECT_NE(stopped.output.find("Service stopped"), std::string::npos) << stopped.output;
  EXPECT_LT(stopped.output.find("Service started"), stopped.output.find("Service stopped"));

  // The rows are in the file once the server has stopped: a user unknown to
  // the tables leaves none.
  EXPECT_EQ(LogContents(),
            (std::vector<std::string>{"Accept with pwd", "Reject with pwd", "Accept with pwd"}));
  // The first row is alice's accepted request.
  const auto rows =
      db_.Query("SELECT EmployeeID, NASIPAddress, ConnectInfo FROM AuthLog ORDER BY rowid LIMIT 1");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("EmployeeID"), "alice");
  // The NAS address is the client's, here the loopback address.
  EXPECT_EQ(rows[0].at("NASIPAddress"), "127.0.0.1");
  const auto auth = db_.Query("SELECT AuthFlag FROM UserCardAuth WHERE EmployeeID = 'alice'");
  ASSERT_EQ(auth.size(), 1u);
  // The accepted login promoted AuthFlag to 1 through the UserCardAuth update.
  EXPECT_EQ(auth[0].at("AuthFlag"), "1");
}

TEST_F(HalvexRun, AnswersEapMd5FromTheDatabase) {
  Start();
  const PeerResult good = EapolTest("alice", "wonderland");
  ASSERT_TRUE(good.started) << "eapol_test is not installed (scripts/install-deps.sh)";
  EXPECT_EQ(good.exit_code, 0) << good.output;
  EXPECT_NE(good.output.find("SUCCESS"), std::string::npos) << good.output;
  const PeerResult bad = EapolTest("alice", "not-wonderland");
  EXPECT_NE(bad.exit_code, 0) << bad.output;
  EXPECT_EQ(Stop().exit_code, 0);
  // Each EAP-MD5 exchange logs one row for the challenge and one for its outcome.
  EXPECT_EQ(LogContents(), (std::vector<std::string>{"Challenge", "Challenge Success", "Challenge",
                                                     "Reject Challenge"}));
}

TEST_F(HalvexRun, RegisteredAsServiceButStartedByHandRunsInTheForeground) {
  // -Service marks the program as a service, but a start from a shell does not come from systemd,
  // so Start falls back to the foreground.
  ASSERT_EQ(RunPeer(HALVEX_PROGRAM, {"-Service"}).exit_code, 0);
  Start();  // "Service started" on standard output, not in syslog
  const PeerResult stopped = Stop();
  EXPECT_EQ(stopped.exit_code, 0) << stopped.output;
  EXPECT_NE(stopped.output.find("Service stopped"), std::string::npos) << stopped.output;
}

TEST_F(HalvexRun, RefusesToStartNamingTheCause) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* cause;
  };
  // Each case spoils one thing, and the expected text is part of the message StartServer builds
  // for that cause.
  const Case cases[] = {
      {"port 0", [this] { db_.SetRadiusConfig("0", kSecret); }, "PortNumber \"0\""},
      {"port out of range", [this] { db_.SetRadiusConfig("65536", kSecret); }, "not a UDP port"},
      {"port NULL", [this] { db_.SetRadiusConfig("", kSecret); }, "not a UDP port"},
      {"no RadiusConfig row", [this] { db_.Execute("DELETE FROM RadiusConfig"); },
       "has no PortNumber"},
      {"bad bind address", [] { ::setenv("ORVEX_RADIUS_ADDRESS", "localhost", 1); },
       "not an IPv4 address"},
      // An address of no interface here (a documentation address).
      {"foreign bind address", [] { ::setenv("ORVEX_RADIUS_ADDRESS", "192.0.2.1", 1); },
       "on 192.0.2.1 cannot be bound: Cannot assign requested address"},
      // Last: the database is gone for good.
      {"no database file", [this] { std::filesystem::remove(env_.database_path()); },
       "database cannot be reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores a valid port and address before each spoil, since the cases share one database and
    // one environment.
    db_.SetRadiusConfig(std::to_string(port_), kSecret);
    ::setenv("ORVEX_RADIUS_ADDRESS", "127.0.0.1", 1);
    c.spoil();
    const PeerResult result = RunExpectingFailure();
    ASSERT_TRUE(result.finished) << result.output;
    EXPECT_NE(result.exit_code, 0) << result.output;
    EXPECT_NE(result.output.find(c.cause), std::string::npos) << result.output;
    // The refusal happens before Run would log the start line.
    EXPECT_EQ(result.output.find("Service started"), std::string::npos) << result.output;
  }
}

TEST_F(HalvexRun, RefusesToStartWhenThePortIsTaken) {
  std::optional<PeerResult> result;
  {
    const LoopbackClient holder("127.0.0.1", port_);
    ASSERT_TRUE(holder.ok());
    result = RunExpectingFailure();
  }
  EXPECT_NE(result->exit_code, 0) << result->output;
  EXPECT_EQ(result->output.find("Service started"), std::string::npos) << result->output;
  // This is the text StartServer builds when Listen fails, followed by the system's reason.
  EXPECT_NE(result->output.find("UDP port " + std::to_string(port_) +
                                " on 127.0.0.1 cannot be bound: Address already in use"),
            std::string::npos)
      << result->output;
}

}  // namespace
}  // namespace ixtora::tests
