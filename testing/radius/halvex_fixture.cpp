/*
 * Prepares a test environment for the RADIUS service. HalvexEnvironment points the settings, unit
 * and data directories under root_ through environment variables and the registry layer, and its
 * destructor clears both. FileDatabase creates a SQLite file from the schema scripts, then runs
 * named scripts, ad-hoc SQL and queries against it, each over a fresh connection, reporting
 * failures in error_ instead of throwing. WaitForText polls a file until a text appears or a
 * deadline passes.
 */
#include "testing/radius/halvex_fixture.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "platform/registry/registry.h"

namespace testing_radius {
namespace {

constexpr const char* kSchemaDirectory = ORVEX_SCHEMA_DIR;
constexpr const char* kDatabaseKey = "SOFTWARE\\Ambrel\\OrvexNMS\\CurrentVersion";
constexpr const char* kDatabaseFileName = "RadiusDB.sqlite";
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// One open database, closed at scope end.
class Connection {
 public:
  explicit Connection(const std::string& path) {
    // sqlite3_open may set db_ even on failure, so the message comes from it when present; the
    // destructor closes it either way.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
      error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    } else {
      // Waits up to 5000 ms for a lock held by another connection before a statement reports busy.
      sqlite3_busy_timeout(db_, 5000);
    }
  }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  sqlite3* get() const { return db_; }
  const std::string& error() const { return error_; }

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace

HalvexEnvironment::HalvexEnvironment()
    : settings_dir_(root_.Path() + "/settings"),
      unit_dir_(root_.Path() + "/units"),
      data_dir_(root_.Path() + "/data") {
  std::filesystem::create_directories(data_dir_);
  ::setenv("ORVEX_SETTINGS_DIR", settings_dir_.c_str(), 1);
  ::setenv("ORVEX_UNIT_DIR", unit_dir_.c_str(), 1);
  ::setenv("ORVEX_RADIUS_DIR", data_dir_.c_str(), 1);
  ::setenv("ORVEX_RADIUS_ADDRESS", "127.0.0.1", 1);
  platform::registry::SetSettingsDirectory(settings_dir_);
}

HalvexEnvironment::~HalvexEnvironment() {
  platform::registry::SetSettingsDirectory({});
  for (const char* name :
       {"ORVEX_SETTINGS_DIR", "ORVEX_UNIT_DIR", "ORVEX_RADIUS_DIR", "ORVEX_RADIUS_ADDRESS"}) {
    ::unsetenv(name);
  }
}

std::string HalvexEnvironment::database_path() const {
  return data_dir_ + "/" + kDatabaseFileName;
}

void HalvexEnvironment::SetDatabaseKind(const std::string& kind_text) const {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kDatabaseKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  (void)RegSetValueExA(key, "Database", 0, REG_SZ, reinterpret_cast<const BYTE*>(kind_text.c_str()),
                       static_cast<DWORD>(kind_text.size() + 1));
  RegCloseKey(key);
}

FileDatabase::FileDatabase(std::string path) : path_(std::move(path)) {
  // umask 077 makes the new database file owner-only; the previous mask comes back after the
  // connection is closed.
  const mode_t previous = ::umask(077);
  {
    Connection db(path_);
    if (!db.error().empty()) {
      error_ = db.error();
    } else {
      // Creates the file's base schema; an unreadable script or a failed statement lands in
      // error_.
      RunScript("sqlite.sql", {});
    }
  }
  ::umask(previous);
}

void FileDatabase::RunScript(const std::string& script_name,
                             const std::map<std::string, std::string>& values) {
  const std::string script = ReadFile(std::string(kSchemaDirectory) + "/" + script_name);
  if (script.empty()) {
    error_ = "cannot read " + script_name;
    return;
  }
  Connection db(path_);
  const char* rest = script.c_str();
  // sqlite3_prepare_v2 compiles one statement and moves rest past it, so the loop walks the script
  // a statement at a time. It stops at the end, on the first error, or at once if error_ was
  // already set.
  while (rest != nullptr && *rest != '\0' && error_.empty()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), rest, -1, &statement, &rest) != SQLITE_OK) {
      error_ = script_name + ": " + sqlite3_errmsg(db.get());
      break;
    }
    if (statement == nullptr)
      continue;  // only comments or white space were left
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
      const char* name = sqlite3_bind_parameter_name(statement, i);
      // Names are matched with their prefix, as in ":port"; a missing or empty value binds NULL,
      // so an empty secret is stored as NULL.
      const auto value = name != nullptr ? values.find(name) : values.end();
      if (value == values.end() || value->second.empty())
        sqlite3_bind_null(statement, i);
      else
        sqlite3_bind_text(statement, i, value->second.c_str(), -1, SQLITE_TRANSIENT);
    }
    // Steps until the statement finishes, discarding any rows; anything other than SQLITE_DONE is
    // an error.
    int step = SQLITE_ROW;
    while (step == SQLITE_ROW)
      step = sqlite3_step(statement);
    if (step != SQLITE_DONE)
      error_ = script_name + ": " + sqlite3_errmsg(db.get());
    sqlite3_finalize(statement);
  }
}

void FileDatabase::SetRadiusConfig(const std::string& port, const std::string& secret) {
  RunScript("set-radius-config.sql", {{":port", port}, {":secret", secret}});
}

void FileDatabase::AddUser(const std::string& name, const std::string& password) {
  RunScript("add-user.sql", {{":name", name}, {":password", password}});
}

void FileDatabase::Execute(const std::string& sql) {
  Connection db(path_);
  char* message = nullptr;
  if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    error_ = message != nullptr ? message : "error";
    sqlite3_free(message);
  }
}

std::vector<FileDatabase::Row> FileDatabase::Query(const std::string& sql) {
  std::vector<Row> rows;
  Connection db(path_);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    error_ = sqlite3_errmsg(db.get());
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    Row row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      // SQL NULL reads back as the text "NULL", so a test cannot tell it from that string.
      row[sqlite3_column_name(statement, i)] =
          text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return rows;
}

bool WaitForText(const std::string& path, const std::string& text,
                 std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // With a 1000 ms limit and 20 ms polls this reads the file about 50 times; the check after the
  // loop gives one last chance at the deadline.
  while (std::chrono::steady_clock::now() < deadline) {
    if (ReadFile(path).find(text) != std::string::npos)
      return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  return ReadFile(path).find(text) != std::string::npos;
}

}  // namespace testing_radius
