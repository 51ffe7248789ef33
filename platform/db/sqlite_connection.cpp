// The SQLite back-end: the embedded file database.
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "platform/base/files.h"
#include "platform/db/database.h"

namespace platform::db {
namespace {

constexpr std::string_view kInMemory = ":memory:";
// Prepared statements kept per connection. The server runs a handful of
// fixed statements; the bound only keeps a caller with changing texts from
// growing the cache without end.
constexpr std::size_t kStatementCacheLimit = 32;

// Lets the statement cache be searched with a string_view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

Error SqliteError(sqlite3* db, std::string_view what) {
  return Error{"SQLite: " + std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory")};
}

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection() override {
    if (!sqlite3_get_autocommit(db_))  // undone, as closing would do anyway
      (void)sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto& [text, statement] : statements_)
      sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
  }

  Result<Rows> Query(std::string_view sql, std::span<const Value> parameters,
                     std::size_t row_limit) override {
    auto prepared = Prepare(sql, parameters);
    if (!prepared)
      return prepared.error();
    sqlite3_stmt* statement = *prepared;
    const int count = sqlite3_column_count(statement);
    std::vector<std::string> columns;
    for (int i = 0; i < count; ++i)
      columns.emplace_back(sqlite3_column_name(statement, i));
    Rows rows(std::move(columns));
    int step = SQLITE_ROW;
    while (rows.size() < row_limit && (step = sqlite3_step(statement)) == SQLITE_ROW)
      rows.Add(ReadRow(statement, count));
    if (step != SQLITE_ROW && step != SQLITE_DONE)
      return Finish(statement, SqliteError(db_, "query failed"));
    Finish(statement);
    return rows;
  }

  Result<std::int64_t> Execute(std::string_view sql, std::span<const Value> parameters) override {
    auto prepared = Prepare(sql, parameters);
    if (!prepared)
      return prepared.error();
    sqlite3_stmt* statement = *prepared;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE)
      return Finish(statement, SqliteError(db_, "statement failed"));
    Finish(statement);
    return static_cast<std::int64_t>(sqlite3_changes64(db_));
  }

  Result<void> ExecuteScript(std::string_view sql) override {
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
      return {};
    Error error{"SQLite: script failed: " + std::string(message ? message : "unknown error")};
    sqlite3_free(message);
    if (!sqlite3_get_autocommit(db_))  // a transaction the script opened stays undone
      (void)sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
  }

  // IMMEDIATE: the write lock is taken now, so a statement of the
  // transaction never fails halfway for a lock another connection holds.
  Result<void> BeginTransaction() override { return Run("BEGIN IMMEDIATE"); }
  Result<void> Commit() override { return Run("COMMIT"); }
  Result<void> Rollback() override { return Run("ROLLBACK"); }

 private:
  Result<void> Run(std::string_view sql) {
    if (auto done = Execute(sql, {}); !done)
      return done.error();
    return {};
  }

  Result<sqlite3_stmt*> Prepare(std::string_view sql, std::span<const Value> parameters) {
    // Looked up by the caller's text: a cached statement (every statement of
    // a request, after the first) costs no copy of its text.
    auto found = statements_.find(sql);
    sqlite3_stmt* statement = nullptr;
    if (found != statements_.end()) {
      statement = found->second;
    } else {
      if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
          SQLITE_OK) {
        return SqliteError(db_, "cannot prepare statement");
      }
      if (statements_.size() >= kStatementCacheLimit) {
        for (auto& [old_text, old] : statements_)
          sqlite3_finalize(old);
        statements_.clear();
      }
      statements_.emplace(std::string(sql), statement);
    }
    if (static_cast<std::size_t>(sqlite3_bind_parameter_count(statement)) != parameters.size())
      return Error{"SQLite: parameter count does not match the statement"};
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      const Value& value = parameters[i];
      int bound = SQLITE_OK;
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        bound = sqlite3_bind_int64(statement, index, *number);
      } else if (const auto* text_value = std::get_if<std::string>(&value)) {
        // The parameter outlives the statement's run (Finish clears it).
        bound = sqlite3_bind_text64(statement, index, text_value->data(), text_value->size(),
                                    SQLITE_STATIC, SQLITE_UTF8);
      } else {
        bound = sqlite3_bind_null(statement, index);
      }
      if (bound != SQLITE_OK)
        return Finish(statement, SqliteError(db_, "cannot bind parameter"));
    }
    return statement;
  }

  static std::vector<Value> ReadRow(sqlite3_stmt* statement, int count) {
    std::vector<Value> row;
    row.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      switch (sqlite3_column_type(statement, i)) {
        case SQLITE_NULL:
          row.emplace_back();
          break;
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, i)));
          break;
        default: {  // text, blob and real come back as their bytes
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
          const int size = sqlite3_column_bytes(statement, i);
          row.emplace_back(std::string(bytes ? bytes : "", static_cast<std::size_t>(size)));
        }
      }
    }
    return row;
  }

  template <class T = std::monostate>
  static T Finish(sqlite3_stmt* statement, T result = {}) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
  }

  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

// An owner-only empty file: SQLite takes an empty file as an empty database,
// and gives its log files the same permissions.
Result<void> CreateOwnerOnly(const std::string& path) {
  auto created = CreateNewFile(path);
  if (!created && created.error().system_error != EEXIST)
    return Error{"SQLite: " + created.error().text, created.error().system_error};
  return {};
}

}  // namespace

Result<std::unique_ptr<Connection>> OpenSqlite(const SqliteOptions& options) {
  const bool in_memory = options.path == kInMemory;
  if (options.create && !in_memory) {
    if (auto created = CreateOwnerOnly(options.path); !created)
      return created.error();
  }
  sqlite3* db = nullptr;
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (in_memory ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(options.path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    Error error = SqliteError(db, "cannot open " + options.path);
    sqlite3_close_v2(db);
    return error;
  }
  auto connection = std::make_unique<SqliteConnection>(db);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, options.busy_timeout_ms);
  // The log mode is kept in the file; setting it also proves the file is a
  // database. NORMAL syncs the log only at checkpoints: a committed
  // statement is already written to the log, which a process crash cannot
  // undo.
  if (auto mode = connection->Query("PRAGMA journal_mode=WAL", {}, 1); !mode)
    return mode.error();
  if (auto sync = connection->Execute("PRAGMA synchronous=NORMAL", {}); !sync)
    return sync.error();
  if (!options.automatic_checkpoints) {
    if (auto off = connection->Query("PRAGMA wal_autocheckpoint=0", {}, 1); !off)
      return off.error();
  }
  return std::unique_ptr<Connection>(std::move(connection));
}

}  // namespace platform::db
