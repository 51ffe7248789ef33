/*
 * Builds, starts and stops a throw-away PostgreSQL 15 cluster by running initdb, pg_ctl and psql
 * through RunProgram, each writing its own log in the cluster directory. The first Start creates
 * the directory, runs initdb and writes pg_hba.conf, then starts the server on a probed loopback
 * port and creates the login role and its database as the superuser; later calls only restart the
 * server. SQL is first written into the cluster directory, owned by the server user, then run by
 * psql over the Unix socket there. created_ and running_ tell Start and the destructor what is
 * already done.
 */
#include "testing/databases/postgres_cluster.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/databases/child_process.h"
#include "testing/support/loopback_port.h"

namespace testing_databases {
namespace {

constexpr std::string_view kProgramDirectory = "/usr/lib/postgresql/15/bin";
constexpr std::array<std::string_view, 3> kOdbcDriverCandidates = {
    "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so",
    "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so",
    "/usr/lib/odbc/psqlodbcw.so",
};
// The users a root process runs the server as, in order of preference.
constexpr std::array<const char*, 2> kServerUsers = {"postgres", "nobody"};
constexpr int kProgramTimeLimitS = 60;
constexpr int kServerWaitS = 30;
constexpr int kPortAttempts = 3;
constexpr std::string_view kSuperuser = "postgres";

std::string Program(std::string_view name) {
  return std::string(kProgramDirectory) + "/" + std::string(name);
}

// Only a root process switches user; otherwise children keep the caller's identity. The first
// listed user found in the password database wins, with a fixed fallback id when neither exists.
std::optional<Identity> ServerIdentity() {
  if (::geteuid() != 0)
    return std::nullopt;
  for (const char* name : kServerUsers) {
    if (const passwd* entry = ::getpwnam(name))
      return Identity{entry->pw_uid, entry->pw_gid};
  }
  return Identity{65534, 65534};
}

// The stream is closed at the inner scope's end before chown, so the file is complete when handed
// over; the check catches open and write failures alike.
platform::Result<void> WriteOwned(const std::string& path, const std::string& text,
                                  const std::optional<Identity>& identity) {
  {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    if (!out)
      return platform::Error{"cannot write " + path};
  }
  if (identity && ::chown(path.c_str(), identity->uid, identity->gid) != 0)
    return platform::Error{"cannot hand " + path + " to the server user"};
  return {};
}

}  // namespace

std::string PostgresOdbcDriverPath() {
  for (std::string_view candidate : kOdbcDriverCandidates) {
    if (std::filesystem::exists(candidate))
      return std::string(candidate);
  }
  return {};
}

std::string PostgresUnavailable() {
  if (!std::filesystem::exists(Program("initdb")) || !std::filesystem::exists(Program("pg_ctl")))
    return "PostgreSQL 15 is not installed (" + std::string(kProgramDirectory) +
           "); install the Debian package postgresql";
  if (PostgresOdbcDriverPath().empty())
    return "the PostgreSQL ODBC driver is not installed; install the Debian package "
           "odbc-postgresql";
  return {};
}

PostgresCluster::PostgresCluster() = default;

// Immediate mode skips a clean shutdown. Errors are ignored here, and remove_all with an
// error_code does not throw.
PostgresCluster::~PostgresCluster() {
  if (running_) {
    (void)RunProgram({Program("pg_ctl"), "-D", directory_ + "/data", "-m", "immediate", "-w", "-t",
                      std::to_string(kServerWaitS), "stop"},
                     ServerIdentity(), directory_ + "/pg_ctl.log", kProgramTimeLimitS);
  }
  if (!directory_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
}

platform::Result<void> PostgresCluster::Create() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvex-postgres-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    return platform::Error{"cannot make a temporary directory"};
  directory_ = pattern;
  const std::optional<Identity> identity = ServerIdentity();
  // initdb runs as the server user and creates data inside this directory, so that user must own
  // it.
  if (identity && ::chown(directory_.c_str(), identity->uid, identity->gid) != 0)
    return platform::Error{"cannot hand " + directory_ + " to the server user"};

  if (auto made =
          RunProgram({Program("initdb"), "-D", directory_ + "/data", "-U", std::string(kSuperuser),
                      "--auth=trust", "-E", "UTF8", "--no-locale", "--no-sync"},
                     identity, directory_ + "/initdb.log", kProgramTimeLimitS);
      !made) {
    return made;
  }
  // The superuser comes in through the socket only; the test's role over
  // TCP with its password, as the server program does.
  if (auto hba = WriteOwned(directory_ + "/data/pg_hba.conf",
                            "local all all trust\n"
                            "host all all 127.0.0.1/32 scram-sha-256\n",
                            identity);
      !hba) {
    return hba;
  }
  // Set only after initdb and pg_hba.conf both succeeded; otherwise the next Start runs Create
  // again.
  created_ = true;
  return {};
}

platform::Result<void> PostgresCluster::StartServer() {
  const std::string options = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port_) +
                              " -c unix_socket_directories=" + directory_ + " -c fsync=off";
  auto started =
      RunProgram({Program("pg_ctl"), "-D", directory_ + "/data", "-l", directory_ + "/server.log",
                  "-o", options, "-w", "-t", std::to_string(kServerWaitS), "start"},
                 ServerIdentity(), directory_ + "/pg_ctl.log", kProgramTimeLimitS);
  // With -w, pg_ctl returns only once the server accepts connections or the -t limit passes, so
  // success means the server is ready.
  if (started)
    running_ = true;
  return started;
}

platform::Result<void> PostgresCluster::Start() {
  if (running_)
    return {};
  if (!created_) {
    if (std::string why = PostgresUnavailable(); !why.empty())
      return platform::Error{why};
    if (auto made = Create(); !made)
      return made;
    // Another process may take the port between our probe and the start.
    platform::Result<void> started = platform::Error{"no free port"};
    // The loop stops at the first success; after three failed starts the last StartServer error is
    // returned, not "no free port".
    for (int attempt = 0; attempt < kPortAttempts && !started; ++attempt) {
      port_ = testing_support::FreeLoopbackPort();
      started = StartServer();
    }
    if (!started)
      return started;
    // Run once, through the socket as the trusted superuser in the postgres database; the new role
    // later logs in over TCP with its password.
    return RunSqlAs(std::string(kSuperuser), "postgres",
                    "CREATE ROLE " + user() + " LOGIN PASSWORD '" + password() +
                        "'; CREATE DATABASE \"" + database() + "\" OWNER " + user() + ";");
  }
  return StartServer();
}

platform::Result<void> PostgresCluster::Stop() {
  if (!running_)
    return {};
  auto stopped = RunProgram({Program("pg_ctl"), "-D", directory_ + "/data", "-m", "fast", "-w",
                             "-t", std::to_string(kServerWaitS), "stop"},
                            ServerIdentity(), directory_ + "/pg_ctl.log", kProgramTimeLimitS);
  // running_ stays true when the stop fails, so the destructor still attempts an immediate stop.
  if (stopped)
    running_ = false;
  return stopped;
}

platform::Result<void> PostgresCluster::RunSql(const std::string& sql) {
  return RunSqlAs(user(), database(), sql);
}

platform::Result<void> PostgresCluster::RunSqlAs(const std::string& role,
                                                 const std::string& database_name,
                                                 const std::string& sql) {
  const std::string script = directory_ + "/script.sql";
  if (auto written = WriteOwned(script, sql, ServerIdentity()); !written)
    return written;
  return RunPsql(role, database_name, script);
}

platform::Result<void> PostgresCluster::RunSqlScript(const std::vector<std::string>& files) {
  if (files.empty())
    return platform::Error{"no script"};
  std::vector<std::string> copies;
  for (const std::string& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    if (!in)
      return platform::Error{"cannot read " + file};
    // Copies keep their base names, so \ir in the first script finds its siblings in the cluster
    // directory; only the first file is handed to psql.
    copies.push_back(directory_ + "/" + std::filesystem::path(file).filename().string());
    if (auto written = WriteOwned(copies.back(), text.str(), ServerIdentity()); !written)
      return written;
  }
  return RunPsql(user(), database(), copies.front());
}

platform::Result<void> PostgresCluster::RunPsql(const std::string& role,
                                                const std::string& database_name,
                                                const std::string& script) {
  // -X skips any psqlrc, ON_ERROR_STOP makes the first SQL error a non-zero exit and so a failed
  // Result, and -h with a directory connects through the socket there.
  return RunProgram({Program("psql"), "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", directory_, "-p",
                     std::to_string(port_), "-U", role, "-d", database_name, "-f", script},
                    ServerIdentity(), directory_ + "/psql.log", kProgramTimeLimitS);
}

std::string PostgresCluster::OdbcConnectionString() const {
  // The driver path is looked up on each call; port_ is 0 until Start has picked a port.
  return "Driver=" + PostgresOdbcDriverPath() + ";Server=127.0.0.1;Port=" + std::to_string(port_) +
         ";Database=" + database() + ";UID=" + user() + ";PWD=" + password() + ";";
}

}  // namespace testing_databases

// The PostgreSQL ODBC driver keeps a few allocations until the process ends;
// they are its own, so the leak checker of sanitized test programs that use
// the cluster leaves them alone. The sanitizer runtime finds this function by
// its name, so it must be visible.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:psqlodbcw.so\nleak:psqlodbca.so\n";
}
