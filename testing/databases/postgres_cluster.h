// A throw-away PostgreSQL cluster for tests: made in a temporary directory,
// listening on a free 127.0.0.1 port and a socket in that directory, and
// removed with the object. Nothing outside the directory is touched.
//
// The server refuses to run as root, so a root process runs initdb, pg_ctl
// and psql as the "postgres" system user (or "nobody"), which then owns the
// directory. Every wait is bounded.
//
// Not thread-safe; one test uses one cluster.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace testing_databases {

// The ODBC driver's shared library of the PostgreSQL driver, or empty.
[[nodiscard]] std::string PostgresOdbcDriverPath();

// Empty when PostgreSQL and its ODBC driver are installed; otherwise why a
// test cannot use them (for GTEST_SKIP).
[[nodiscard]] std::string PostgresUnavailable();

class PostgresCluster {
 public:
  PostgresCluster();
  ~PostgresCluster();  // stops the server (immediate) and removes the directory
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // Creates the cluster on the first call (with a login role and a database
  // it owns, reached over TCP with a password), then starts the server and
  // waits until it accepts connections.
  [[nodiscard]] platform::Result<void> Start();
  // Stops the server (fast shutdown) and waits for it to be gone.
  [[nodiscard]] platform::Result<void> Stop();

  // Runs SQL as the login role in its database (psql through the socket,
  // stop at the first error), so that the role owns what it creates.
  [[nodiscard]] platform::Result<void> RunSql(const std::string& sql);
  // The same for a script file; the files it includes (\ir) are listed
  // after it. They are copied into the cluster's directory first, so the
  // server user need not read the caller's tree.
  [[nodiscard]] platform::Result<void> RunSqlScript(const std::vector<std::string>& files);

  [[nodiscard]] std::uint16_t port() const { return port_; }
  [[nodiscard]] static std::string database() { return "Orvex3"; }
  [[nodiscard]] static std::string user() { return "orvex"; }
  [[nodiscard]] static std::string password() { return "orvex-test-pw"; }
  // A DSN-less ODBC connection string for the role's database.
  [[nodiscard]] std::string OdbcConnectionString() const;

 private:
  platform::Result<void> Create();
  platform::Result<void> StartServer();
  platform::Result<void> RunSqlAs(const std::string& role, const std::string& database_name,
                                  const std::string& sql);
  platform::Result<void> RunPsql(const std::string& role, const std::string& database_name,
                                 const std::string& script);

  std::string directory_;
  std::uint16_t port_ = 0;
  bool created_ = false;
  bool running_ = false;
};

}  // namespace testing_databases
