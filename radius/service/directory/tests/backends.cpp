/*
 * Test backends that run the directory against a real database: SqliteBackend on a newly created
 * file database, and PostgresBackend on a test PostgreSQL cluster reached through ODBC. Prepare
 * points the registry layer at the test's settings directory, writes the console values the
 * directory reads and creates the schema. MakeDirectory then builds a directory whose connector
 * wraps every connection from the subclass's Connect in a fault-injecting connection that shares
 * faults_. Open gives a direct, unwrapped connection, and Stop and Start take the database away
 * and bring it back.
 */
#include "radius/service/directory/tests/backends.h"

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "radius/service/directory/database_directory.h"
#include "radius/service/directory/server_settings.h"

namespace halvex::tests {
namespace {

using platform::Result;
using platform::db::Connection;

// The file kind. "Stopping" it fails every statement of open connections and
// every new connection, as a lost file system would.
class SqliteBackend final : public Backend {
 public:
  std::string Prepare() override {
    // Must come before SetConsoleValue, so the values land in settings_dir_; the destructor resets
    // the directory to empty.
    platform::registry::SetSettingsDirectory(settings_dir_.Path());
    SetConsoleValue("Database", "aceess2000");
    path_ = program_directory() + "/RadiusDB.sqlite";
    auto made = CreateFileDatabase(path_, SqliteSchema());
    // An empty text means the backend is ready; any other text is the reason it cannot run.
    return made ? "" : made.error().text;
  }
  std::unique_ptr<Connection> Open() override {
    auto opened = platform::db::OpenSqlite({.path = path_});
    EXPECT_TRUE(opened) << opened.error().text;
    return opened ? std::move(*opened) : nullptr;
  }
  bool Stop() override {
    // Only the shared fault switch flips: open connections fail through the wrapper, Connect
    // refuses new ones, and nothing on disk changes.
    faults_->Set(true);
    return true;
  }
  bool Start() override {
    faults_->Set(false);
    return true;
  }

 protected:
  Result<std::unique_ptr<Connection>> Connect(ixtora::DatabaseKind kind,
                                              const ixtora::ConnectionSettings& settings) override {
    // Checked before opening, so a reconnect while stopped fails as well as the statements of open
    // connections.
    if (faults_->failing())
      return platform::Error{"database file unreachable"};
    return OpenStandardConnection(kind, settings);
  }

 private:
  std::string path_;
};

// A server kind: the cluster's connection settings come from the settings
// file and the registry, as an installation would give them.
class PostgresBackend final : public Backend {
 public:
  std::string Prepare() override {
    // A non-empty reason means PostgreSQL is not available, and the backend reports that as its
    // reason not to run.
    if (std::string why = testing_databases::PostgresUnavailable(); !why.empty())
      return why;
    if (auto started = cluster_.Start(); !started)
      return started.error().text;
    // The schema file as an administrator would run it with psql.
    const std::string schema = HALVEX_SCHEMA_DIR;
    // Both scripts run against the cluster, postgresql.sql before sqlite.sql.
    if (auto made = cluster_.RunSqlScript({schema + "/postgresql.sql", schema + "/sqlite.sql"});
        !made) {
      return made.error().text;
    }
    platform::registry::SetSettingsDirectory(settings_dir_.Path());
    SetConsoleValue("Database", "sql2005");
    SetConsoleValue("DatabaseDriver", testing_databases::PostgresOdbcDriverPath());
    SetConsoleValue("DatabasePort", std::to_string(cluster_.port()));
    // The settings file names the server and the login; catalog and password
    // come from the defaults and the registry.
    SetConsoleValue("DatabasePassword", testing_databases::PostgresCluster::password());
    auto written = WriteInfoFile(
        program_directory(), {"", "127.0.0.1", "", testing_databases::PostgresCluster::user(), ""});
    return written ? "" : written.error().text;
  }
  std::unique_ptr<Connection> Open() override {
    auto opened = platform::db::OpenOdbc({.connection_string = cluster_.OdbcConnectionString()});
    EXPECT_TRUE(opened) << opened.error().text;
    return opened ? std::move(*opened) : nullptr;
  }
  // Stopping the real cluster makes connections fail at the server, unlike the file kind's fault
  // switch.
  bool Stop() override { return cluster_.Stop().ok(); }
  bool Start() override { return cluster_.Start().ok(); }

 protected:
  Result<std::unique_ptr<Connection>> Connect(ixtora::DatabaseKind kind,
                                              const ixtora::ConnectionSettings& settings) override {
    return OpenStandardConnection(kind, settings);
  }

 private:
  testing_databases::PostgresCluster cluster_;
};

}  // namespace

Backend::~Backend() {
  // Clears the redirection so later tests do not read this backend's console values.
  platform::registry::SetSettingsDirectory("");
}

std::unique_ptr<ixtora::UserDirectory> Backend::MakeDirectory() {
  DirectorySettings settings;
  settings.program_directory = program_directory();
  // Each line the directory reports is kept in reports for the test to check.
  settings.report_error = [this](std::string_view line) { reports.emplace_back(line); };
  settings.connector =
      [this](ixtora::DatabaseKind kind,
             const ixtora::ConnectionSettings& connection) -> Result<std::unique_ptr<Connection>> {
    auto opened = Connect(kind, connection);
    if (!opened)
      return opened;
    // Every connection the directory opens, reconnects included, goes through the wrapper that
    // shares faults_, so statements can be made to fail on either backend.
    return platform::db::MakeFaultInjectingConnection(std::move(*opened), faults_);
  };
  return MakeDatabaseDirectory(std::move(settings));
}

std::unique_ptr<Backend> MakeBackend(const std::string& name) {
  if (name == "sqlite")
    return std::make_unique<SqliteBackend>();
  // Any name other than "sqlite" selects the PostgreSQL backend.
  return std::make_unique<PostgresBackend>();
}

void SetConsoleValue(const char* name, const std::string& value) {
  HKEY key = nullptr;
  // ASSERT_EQ returns from this function on failure, so no value is written to an unopened key.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kConsoleKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // The size counts the terminating zero that REG_SZ data carries.
  EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace halvex::tests
