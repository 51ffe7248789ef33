#include "testing/switches/simulated_switch.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "testing/support/file_text.h"
#include "testing/support/spawned_process.h"
#include "testing/switches/agent_probe.h"
#include "testing/switches/udp_endpoint.h"

namespace testing_switches {
using testing_support::FileTail;
using testing_support::SpawnProcess;
using testing_support::StopProcessGroup;
using testing_support::WaitForExit;
namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);
// Between probes the agent process and the back-end's errors are checked.
constexpr auto kProbeWait = std::chrono::milliseconds(100);
constexpr auto kStopGrace = std::chrono::seconds(3);
constexpr std::size_t kErrorLogTail = 3000;
constexpr unsigned kLoopbackFirstOctet = 127;
constexpr unsigned kFirstOctetShift = 24;
constexpr std::size_t kLogFields = 4;  // oid, type, value, the answer given
// snmpd hands our back-end everything below this OID.
constexpr auto kServedSubtree = ".1.3.6.1";
// Of snmpd's own modules only the pass-through and the community settings
// run, so the switch serves the fixture and nothing else.
constexpr auto kAgentModules = "pass_persist,vacm_conf";

// Words of snmpd.conf lines are separated by blanks; "#" starts a comment.
bool IsConfigWord(const std::string& text) {
  if (text.empty())
    return false;
  for (const char c : text) {
    if (c <= ' ' || c > '~' || c == '#' || c == '"' || c == '\'')
      return false;
  }
  return true;
}

bool IsLoopback(const sockaddr_in& endpoint) {
  return (ntohl(endpoint.sin_addr.s_addr) >> kFirstOctetShift) == kLoopbackFirstOctet;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream text(line);
  for (std::string field; std::getline(text, field, '\t');)
    fields.push_back(field);
  if (!line.empty() && line.back() == '\t')
    fields.emplace_back();
  return fields;
}

struct AgentFiles {
  std::string config;
  std::string backend;
  std::string fixture;
  std::string refused;
  std::string recreationRefused;
  std::string backendErrors;
  std::string persistent;
};

std::string AgentConfig(const std::string& address, std::uint16_t port,
                        const SwitchOptions& options, const AgentFiles& files,
                        const std::string& setLogPath) {
  std::ostringstream config;
  config << "agentaddress udp:" << address << ":" << port << "\n"
         << "rocommunity " << options.readCommunity << " 127.0.0.0/8\n"
         << "rwcommunity " << options.writeCommunity << " 127.0.0.0/8\n"
         << "dontLogTCPWrappersConnects yes\n"
         // The back-end ends the agent when this process ends without
         // stopping it (a crashed test), so no agent outlives its test.
         << "pass_persist " << kServedSubtree << " " << ORVEX_PYTHON3 << " -I -B " << files.backend
         << " --errors " << files.backendErrors << " --owner " << ::getpid();
  if (!files.refused.empty())
    config << " --refused " << files.refused;
  if (!files.recreationRefused.empty())
    config << " --recreation-refused " << files.recreationRefused;
  config << " " << files.fixture << " " << setLogPath << "\n";
  return config.str();
}

}  // namespace

SimulatedSwitch::SimulatedSwitch(std::string address, std::uint16_t port,
                                 const std::string& fixturePath, SwitchOptions options)
    : address_(std::move(address)), port_(port) {
  agentLogPath_ = directory_.Path() + "/agent.log";
  setLogPath_ = directory_.Path() + "/set.log";
  error_ = Start(fixturePath, options);
  if (!error_.empty())
    Stop();
}

SimulatedSwitch::~SimulatedSwitch() {
  Stop();
}

std::string SimulatedSwitch::Start(const std::string& fixturePath, const SwitchOptions& options) {
  const auto endpoint = Ipv4Endpoint(address_, port_);
  if (!endpoint || !IsLoopback(*endpoint) || port_ == 0)
    return "not a loopback address and port: " + address_ + ":" + std::to_string(port_);
  if (!IsConfigWord(options.readCommunity) || !IsConfigWord(options.writeCommunity))
    return "communities must be printable words without blanks, quotes or #";
  for (const char* program : {ORVEX_SNMPD, ORVEX_PYTHON3}) {
    if (::access(program, X_OK) != 0)
      return std::string(program) + " cannot be run (install snmpd and python3)";
  }

  // The agent gets its own copies, so every path it sees is a plain word in
  // our directory, and the fixture is the one given at the start.
  const std::string& dir = directory_.Path();
  const AgentFiles files{.config = dir + "/snmpd.conf",
                         .backend = dir + "/agent_backend.py",
                         .fixture = dir + "/fixture.oids",
                         .refused = options.refusedOids.empty() ? "" : dir + "/refused.oids",
                         .recreationRefused = options.recreationRefused.empty()
                                                  ? ""
                                                  : dir + "/recreation-refused.oids",
                         .backendErrors = dir + "/backend.errors",
                         .persistent = dir + "/persistent"};
  if (!IsConfigWord(dir))
    return "the temporary directory " + dir + " has blanks or quotes in its path";
  std::error_code failed;
  std::filesystem::copy_file(ORVEX_SWITCH_BACKEND, files.backend, failed);
  if (failed)
    return std::string("cannot copy ") + ORVEX_SWITCH_BACKEND + ": " + failed.message();
  std::filesystem::copy_file(fixturePath, files.fixture, failed);
  if (failed)
    return "cannot read the fixture " + fixturePath + ": " + failed.message();
  const auto writeOids = [this](const char* name, const std::vector<std::string>& oids) {
    std::ostringstream lines;
    for (const std::string& oid : oids)
      lines << oid << "\n";
    (void)directory_.Write(name, lines.str());
  };
  if (!files.refused.empty())
    writeOids("refused.oids", options.refusedOids);
  if (!files.recreationRefused.empty())
    writeOids("recreation-refused.oids", options.recreationRefused);
  (void)directory_.Write("snmpd.conf", AgentConfig(address_, port_, options, files, setLogPath_));
  (void)directory_.Write("set.log", "");

  const std::vector<std::string> argv = {
      ORVEX_SNMPD, "-f", "-C", "-c", files.config, "-Lf", agentLogPath_, "-I", kAgentModules};
  // Nothing of the user's or the system's snmp settings is read, and
  // nothing is written outside our directory.
  const std::vector<std::string> environment = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "HOME=" + dir,
                                                "MIBS=", "SNMPCONFPATH=" + dir,
                                                "SNMP_PERSISTENT_DIR=" + files.persistent};
  std::string spawnError;
  agent_ = SpawnProcess(argv, environment, agentLogPath_, spawnError);
  if (agent_ < 0)
    return spawnError;
  const std::string notAnswering = WaitUntilAnswering(options.readCommunity, files.backendErrors);
  if (notAnswering.empty())
    return "";
  return notAnswering + "\n(" + files.fixture + " is a copy of " + fixturePath + ")";
}

std::string SimulatedSwitch::WaitUntilAnswering(const std::string& community,
                                                const std::string& backendErrors) {
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  const auto failure = [this](const std::string& what) {
    return "the switch at " + address_ + ":" + std::to_string(port_) + " " + what + "; its log:\n" +
           FileTail(agentLogPath_, kErrorLogTail);
  };
  AgentProbe probe(address_, port_, community);
  while (std::chrono::steady_clock::now() < deadline) {
    if (WaitForExit(agent_, std::chrono::milliseconds(0))) {
      agent_ = -1;
      return failure("ended at its start");
    }
    // The first request starts the back-end, which reports a fixture or
    // refused list it cannot use before it ends; snmpd starts it again for
    // every request.
    const bool answered = probe.Answered(kProbeWait);
    const std::string backendError = testing_support::ReadFile(backendErrors);
    if (!backendError.empty())
      return failure("cannot start its back-end: " + backendError);
    if (answered)
      return "";
  }
  return failure("did not answer within " + std::to_string(kStartLimit.count()) + " s");
}

void SimulatedSwitch::Stop() {
  StopProcessGroup(agent_, kStopGrace);
  agent_ = -1;
}

std::vector<SetRecord> SimulatedSwitch::SetLog() const {
  std::vector<SetRecord> records;
  std::istringstream text(testing_support::ReadFile(setLogPath_));
  // getline also yields a last line without its newline: one still being
  // written, which is not a record yet.
  for (std::string line; std::getline(text, line);) {
    if (text.eof())
      break;
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() == kLogFields)
      records.push_back({.oid = fields[0], .type = fields[1], .value = fields[2]});
  }
  return records;
}

std::string SimulatedSwitch::AgentLog() const {
  return testing_support::ReadFile(agentLogPath_);
}

}  // namespace testing_switches
