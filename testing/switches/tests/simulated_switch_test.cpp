// A simulated switch against net-snmp's own command-line manager tools.
#include "testing/switches/simulated_switch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "testing/support/spawned_process.h"
#include "testing/support/temp_dir.h"
#include "testing/switches/tests/snmp_tools.h"

namespace testing_switches {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::WaitForExit;

constexpr auto kAddress = "127.0.0.2";
constexpr auto kOtherAddress = "127.0.0.3";
constexpr auto kRead = "public";
constexpr auto kWrite = "private";
// A forked test process starts a switch (at most about 10 s) and dies.
constexpr auto kOwnerLimit = std::chrono::seconds(20);
// How long the test keeps trying to bind the address after the owner has died, and how often it
// tries.
constexpr auto kReleaseLimit = std::chrono::seconds(10);
constexpr auto kReleaseCheck = std::chrono::milliseconds(20);

// Objects of every kind, numbered so that numeric and text order differ
// (.10 after .4).
constexpr auto kFixture = R"(# a small switch
1.3.6.1.4.1.171.99.1.0 octets 0F000000
1.3.6.1.4.1.171.99.2.0 string Switch One
1.3.6.1.4.1.171.99.3.0 integer 5
  # indented comment
1.3.6.1.4.1.171.99.4.0 ipaddress 10.1.1.1

1.3.6.1.4.1.171.99.10.0 integer 10
1.3.6.1.4.1.171.99.11.0 octets
)";
// kMissing (.5) is not in the fixture; kLast (.11) is the fixture's last object in numeric order.
constexpr auto kOctets = "1.3.6.1.4.1.171.99.1.0";
constexpr auto kText = "1.3.6.1.4.1.171.99.2.0";
constexpr auto kInteger = "1.3.6.1.4.1.171.99.3.0";
constexpr auto kIp = "1.3.6.1.4.1.171.99.4.0";
constexpr auto kLast = "1.3.6.1.4.1.171.99.11.0";
constexpr auto kMissing = "1.3.6.1.4.1.171.99.5.0";

// Start checks with EXPECT because a function that returns a value cannot use ASSERT; a switch
// that failed to start is still returned, and the test goes on to fail on it. Each call writes
// switch.oids in files_ anew.
class SimulatedSwitchTest : public ::testing::Test {
 protected:
  // Starts a switch serving `fixtureText` at kAddress.
  std::unique_ptr<SimulatedSwitch> Start(const std::string& fixtureText,
                                         SwitchOptions options = {}) {
    const std::uint16_t port = FreeSwitchPort({kAddress});
    EXPECT_NE(port, 0);
    auto started = std::make_unique<SimulatedSwitch>(
        kAddress, port, files_.Write("switch.oids", fixtureText), std::move(options));
    EXPECT_TRUE(started->ok()) << started->error();
    return started;
  }

  // The "address:port" agent argument that the net-snmp tools take.
  static std::string Agent(const SimulatedSwitch& simulated) {
    return simulated.address() + ":" + std::to_string(simulated.port());
  }

  // Returns the single binding snmpget printed, or, when it printed any other number, the tool's
  // whole output in value, so that tests can look for an error such as "(noSuchName)" in it.
  static ToolBinding Get(const SimulatedSwitch& simulated, const std::string& oid) {
    const ToolRun run = RunSnmpTool("snmpget", kRead, Agent(simulated), {oid});
    const std::vector<ToolBinding> bindings = PrintedBindings(run.output);
    return bindings.size() == 1 ? bindings.front() : ToolBinding{.value = run.output};
  }

  // A member, so the fixture files outlive the switches a test body holds, which are destroyed
  // before the members.
  testing_support::TempDir files_;
};

TEST_F(SimulatedSwitchTest, ServesTheFixtureInNumericOrderAndEndsAfterTheLastObject) {
  const auto simulated = Start(kFixture);
  const ToolRun walk = RunSnmpTool("snmpwalk", kRead, Agent(*simulated), {"1.3.6.1"});
  EXPECT_EQ(walk.exitCode, 0) << walk.output;
  EXPECT_THAT(
      PrintedBindings(walk.output),
      ElementsAre(ToolBinding{kOctets, "Hex-STRING", "0F000000"},
                  ToolBinding{kText, "Hex-STRING", "537769746368204F6E65"},
                  ToolBinding{kInteger, "INTEGER", "5"}, ToolBinding{kIp, "IpAddress", "10.1.1.1"},
                  ToolBinding{"1.3.6.1.4.1.171.99.10.0", "INTEGER", "10"},
                  ToolBinding{kLast, "", "\"\""}));

  // SNMP v1 has no end-of-view value: past the last object is noSuchName.
  const ToolRun pastTheEnd = RunSnmpTool("snmpgetnext", kRead, Agent(*simulated), {kLast});
  EXPECT_NE(pastTheEnd.exitCode, 0);
  EXPECT_THAT(pastTheEnd.output, HasSubstr("(noSuchName)"));
  EXPECT_THAT(RunSnmpTool("snmpget", kRead, Agent(*simulated), {kMissing}).output,
              HasSubstr("(noSuchName)"));
}

TEST_F(SimulatedSwitchTest, LogsEachSetBindingOnceWithItsExactValue) {
  const auto simulated = Start(kFixture);
  // Binary octets with zero bytes and printable text reach the back-end in
  // different forms; the log holds the bytes either way.
  const std::vector<std::string> bindings = {
      kOctets,  "x", "00FF0A00", kText, "s", R"( Port "1-3" )",
      kInteger, "i", "-7",       kIp,   "a", "192.168.0.254",
      kLast,    "s", ""};
  // Octet strings are logged as upper-case hex of their bytes, whether they were sent with x or s;
  // integers are logged in decimal, addresses dotted, and the empty text as an empty value.
  const std::vector<SetRecord> expected = {{kOctets, "OCTET STRING", "00FF0A00"},
                                           {kText, "OCTET STRING", "20506F72742022312D332220"},
                                           {kInteger, "INTEGER", "-7"},
                                           {kIp, "IpAddress", "192.168.0.254"},
                                           {kLast, "OCTET STRING", ""}};
  const ToolRun set = RunSnmpTool("snmpset", kWrite, Agent(*simulated), bindings);
  ASSERT_EQ(set.exitCode, 0) << set.output;
  EXPECT_EQ(simulated->SetLog(), expected);

  // Each value that was set is served back by a GET.
  EXPECT_EQ(Get(*simulated, kOctets), (ToolBinding{kOctets, "Hex-STRING", "00FF0A00"}));
  EXPECT_EQ(Get(*simulated, kText), (ToolBinding{kText, "Hex-STRING", "20506F72742022312D332220"}));
  EXPECT_EQ(Get(*simulated, kInteger), (ToolBinding{kInteger, "INTEGER", "-7"}));
  EXPECT_EQ(Get(*simulated, kIp), (ToolBinding{kIp, "IpAddress", "192.168.0.254"}));

  // The same request again: one more line per binding, none repeated.
  ASSERT_EQ(RunSnmpTool("snmpset", kWrite, Agent(*simulated), bindings).exitCode, 0);
  // The second run appends the same five records after the first five.
  std::vector<SetRecord> twice = expected;
  twice.insert(twice.end(), expected.begin(), expected.end());
  EXPECT_EQ(simulated->SetLog(), twice);
}

TEST_F(SimulatedSwitchTest, RefusedOidAnswersBadValueAndKeepsItsValue) {
  // The refused OID is written here with a leading dot, while the log and the tools give it
  // without one.
  const auto simulated = Start(kFixture, {.refusedOids = {std::string(".") + kInteger}});
  const ToolRun refused = RunSnmpTool("snmpset", kWrite, Agent(*simulated), {kInteger, "i", "9"});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_THAT(refused.output, HasSubstr("(badValue)"));
  EXPECT_EQ(Get(*simulated, kInteger).value, "5");
  // Received, so logged.
  EXPECT_THAT(simulated->SetLog(), ElementsAre(SetRecord{kInteger, "INTEGER", "9"}));

  // Other objects still take SETs.
  EXPECT_EQ(RunSnmpTool("snmpset", kWrite, Agent(*simulated), {kOctets, "x", "01"}).exitCode, 0);
  EXPECT_EQ(Get(*simulated, kOctets).value, "01");
}

TEST_F(SimulatedSwitchTest, SetErrorsChangeNothing) {
  const struct {
    const char* what;
    const char* community;
    std::vector<std::string> binding;
    const char* reason;
    bool logged;  // whether the SET reached the back-end
  } cases[] = {
      {"integer into octets", kWrite, {kOctets, "i", "1"}, "(badValue)", true},
      {"text into an integer", kWrite, {kInteger, "s", "7"}, "(badValue)", true},
      {"address into an integer", kWrite, {kInteger, "a", "10.0.0.1"}, "(badValue)", true},
      {"unknown OID", kWrite, {kMissing, "i", "1"}, "(noSuchName)", false},
      {"read community", kRead, {kInteger, "i", "1"}, "(noSuchName)", false},
  };
  const auto simulated = Start(kFixture);
  // A running count of the SETs the log must hold: values of the wrong kind reach the back-end and
  // are logged, while an unknown OID and the read community are answered noSuchName without
  // reaching it.
  std::size_t logged = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun set = RunSnmpTool("snmpset", c.community, Agent(*simulated), c.binding);
    EXPECT_NE(set.exitCode, 0);
    EXPECT_THAT(set.output, HasSubstr(c.reason));
    logged += c.logged ? 1 : 0;
    EXPECT_EQ(simulated->SetLog().size(), logged);
    // After each failed SET, the fixture's values are unchanged.
    EXPECT_EQ(Get(*simulated, kOctets).value, "0F000000");
    EXPECT_EQ(Get(*simulated, kInteger).value, "5");
  }
}

TEST_F(SimulatedSwitchTest, SetCreatesRowsBelowACreatableColumnOnly) {
  constexpr auto kStatusColumn = "1.3.6.1.4.1.171.99.20.1.4";
  constexpr auto kNewRow = "1.3.6.1.4.1.171.99.20.1.4.10.1.1.1";
  constexpr auto kOtherColumnRow = "1.3.6.1.4.1.171.99.20.1.5.10.1.1.1";
  // The fixture gets a creatable integer column; below it, a SET of the right kind creates a row,
  // a wrong kind gives badValue, and the undeclared column .5 gives noSuchName.
  const auto simulated = Start(std::string(kFixture) + kStatusColumn + " creatable integer\n");

  EXPECT_THAT(RunSnmpTool("snmpset", kWrite, Agent(*simulated), {kNewRow, "s", "x"}).output,
              HasSubstr("(badValue)"))
      << "a value of another type creates nothing";
  EXPECT_THAT(RunSnmpTool("snmpset", kWrite, Agent(*simulated), {kOtherColumnRow, "i", "4"}).output,
              HasSubstr("(noSuchName)"));
  const ToolRun created = RunSnmpTool("snmpset", kWrite, Agent(*simulated), {kNewRow, "i", "4"});
  ASSERT_EQ(created.exitCode, 0) << created.output;
  EXPECT_EQ(simulated->SetLog().back(), (SetRecord{kNewRow, "INTEGER", "4"}));
  // The new row is part of the table from now on.
  const ToolRun next = RunSnmpTool("snmpgetnext", kRead, Agent(*simulated), {kStatusColumn});
  EXPECT_THAT(next.output, HasSubstr(std::string(kNewRow) + " = INTEGER: 4"));
}

TEST_F(SimulatedSwitchTest, AnotherCommunityGetsNoAnswer) {
  // Only the configured communities are answered; any other gets no answer at all, so the tools
  // report Timeout after kSilenceTimeout, and a SET sent with it is not logged.
  const auto simulated = Start(kFixture, {.readCommunity = "seen", .writeCommunity = "written"});
  // The usual defaults and a near miss.
  for (const char* community : {"public", "seen-not"}) {
    SCOPED_TRACE(community);
    const ToolRun get =
        RunSnmpTool("snmpget", community, Agent(*simulated), {kInteger}, kSilenceTimeout);
    EXPECT_THAT(get.output, HasSubstr("Timeout"));
  }
  const ToolRun set =
      RunSnmpTool("snmpset", "private", Agent(*simulated), {kInteger, "i", "1"}, kSilenceTimeout);
  EXPECT_THAT(set.output, HasSubstr("Timeout"));
  EXPECT_THAT(simulated->SetLog(), IsEmpty());
  EXPECT_EQ(RunSnmpTool("snmpget", "seen", Agent(*simulated), {kInteger}).exitCode, 0);
  EXPECT_EQ(RunSnmpTool("snmpset", "written", Agent(*simulated), {kInteger, "i", "1"}).exitCode, 0);
}

TEST_F(SimulatedSwitchTest, TwoSwitchesShareOnePortOnTwoAddresses) {
  const std::uint16_t port = FreeSwitchPort({kAddress, kOtherAddress});
  ASSERT_NE(port, 0);
  const SimulatedSwitch first(kAddress, port, files_.Write("a.oids", kFixture));
  // The second switch serves a model fixture on the same port; it has no kInteger, and the SET on
  // the first switch shows only there.
  const SimulatedSwitch second(kOtherAddress, port, FixturePath("KRT4210"));
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();

  ASSERT_EQ(RunSnmpTool("snmpset", kWrite, Agent(first), {kInteger, "i", "6"}).exitCode, 0);
  EXPECT_EQ(Get(first, kInteger).value, "6");
  EXPECT_THAT(Get(second, kInteger).value, HasSubstr("(noSuchName)"));
  EXPECT_EQ(Get(second, "1.3.6.1.2.1.1.5.0").value, "6B7274343231302D73696D");  // krt4210-sim
  EXPECT_EQ(first.SetLog().size(), 1u);
  EXPECT_THAT(second.SetLog(), IsEmpty());
}

TEST_F(SimulatedSwitchTest, StartFailuresSayWhy) {
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  // The messages name the fixture as fixture.oids and the refused OIDs as refused.oids, each with
  // its line number, whatever file the test wrote.
  const struct {
    const char* what;
    std::string address;
    std::string fixture;
    SwitchOptions options;
    const char* says;
  } cases[] = {
      {"bad type",
       kAddress,
       files_.Write("type.oids", "1.3.6.1.4.1.1.0 integer 1\n1.3.6.1.4.1.2.0 bogus 1\n"),
       {},
       "fixture.oids:2: unknown type 'bogus'"},
      {"OID given twice",
       kAddress,
       files_.Write("twice.oids", "1.3.6.1.4.1.1.0 integer 1\n1.3.6.1.4.1.1.0 integer 2\n"),
       {},
       "fixture.oids:2: 1.3.6.1.4.1.1.0 is given twice"},
      {"outside the served subtree",
       kAddress,
       files_.Write("outside.oids", "1.0.8802.1.0 integer 1\n"),
       {},
       "outside 1.3.6.1"},
      {"missing fixture", kAddress, files_.Path() + "/none.oids", {}, "cannot read the fixture"},
      {"bad refused OID",
       kAddress,
       files_.Write("ok.oids", kFixture),
       {.refusedOids = {"1.3.x"}},
       "refused.oids:1: not a dotted OID"},
      {"not loopback",
       "192.0.2.1",
       files_.Write("ok.oids", kFixture),
       {},
       "not a loopback address"},
      {"host name", "localhost", files_.Write("ok.oids", kFixture), {}, "not a loopback address"},
      {"community with a blank",
       kAddress,
       files_.Write("ok.oids", kFixture),
       {.readCommunity = "pub lic"},
       "communities must be"},
  };
  // Every case uses the one port, since none of them gets a running agent.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SimulatedSwitch simulated(c.address, port, c.fixture, c.options);
    EXPECT_FALSE(simulated.ok());
    EXPECT_THAT(simulated.error(), HasSubstr(c.says));
  }
}

TEST_F(SimulatedSwitchTest, PortTakenEndsTheStartWithTheAgentsComplaint) {
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  const SilentAgent squatter(kAddress, port);
  ASSERT_TRUE(squatter.ok());
  const SimulatedSwitch simulated(kAddress, port, files_.Write("ok.oids", kFixture));
  EXPECT_FALSE(simulated.ok());
  EXPECT_THAT(simulated.error(), HasSubstr("ended at its start"));
  EXPECT_THAT(simulated.error(), HasSubstr("udp:127.0.0.2:" + std::to_string(port)));
}

TEST_F(SimulatedSwitchTest, StoppingReleasesTheAddress) {
  std::uint16_t port = 0;
  {
    // Leaving this scope destroys the switch, which must free the address for the SilentAgent
    // below.
    const auto simulated = Start(kFixture);
    port = simulated->port();
  }
  const SilentAgent successor(kAddress, port);
  EXPECT_TRUE(successor.ok());
}

TEST_F(SimulatedSwitchTest, AgentEndsWithAProcessThatDiesWithoutStoppingIt) {
  const std::uint16_t port = FreeSwitchPort({kAddress});
  ASSERT_NE(port, 0);
  const std::string fixture = files_.Write("switch.oids", kFixture);
  // The child starts a switch and then kills itself with SIGKILL, so no destructor stops the
  // switch; it exits with 1 instead when the switch does not start.
  const pid_t owner = ::fork();
  ASSERT_GE(owner, 0);
  if (owner == 0) {
    // A test process that crashes while its switch runs: no destructor runs.
    ::setenv("TMPDIR", files_.Path().c_str(), 1);
    const SimulatedSwitch simulated(kAddress, port, fixture);
    if (!simulated.ok())
      ::_exit(1);
    ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  // A child still running after kOwnerLimit is killed and reaped; status then stays empty, and the
  // assertion below fails.
  const std::optional<int> status = WaitForExit(owner, kOwnerLimit);
  if (!status) {
    ::kill(owner, SIGKILL);
    (void)WaitForExit(owner, kOwnerLimit);
  }
  // Only the SIGKILL path ends by a signal; an exit with 1 means the start failed.
  ASSERT_TRUE(status && WIFSIGNALED(*status)) << "the switch did not start";

  // The agent released its address once its owner was gone.
  const auto deadline = std::chrono::steady_clock::now() + kReleaseLimit;
  bool released = false;
  while (!released && std::chrono::steady_clock::now() < deadline) {
    released = SilentAgent(kAddress, port).ok();
    if (!released)
      std::this_thread::sleep_for(kReleaseCheck);
  }
  EXPECT_TRUE(released);
}

}  // namespace
}  // namespace testing_switches
