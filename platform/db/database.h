// Database access: one connection interface over an embedded SQLite file and
// over ODBC data sources.
//
// Statements use '?' for parameters; every value from outside goes in as a
// parameter. Results come back whole as rows of values, with fields found by
// column name (ASCII case ignored, as database servers fold or ignore case).
//
// Contracts:
//  - No call throws; failures come back as Error values.
//  - A connection is used by one thread at a time (it may move between
//    threads between calls).
//  - Error texts never hold the connection string or a password.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/result.h"

namespace platform::db {

// A parameter or a field: NULL, an integer or a text (bytes, not checked for
// any encoding).
using Value = std::variant<std::monostate, std::int64_t, std::string>;

[[nodiscard]] inline bool IsNull(const Value& value) {
  return std::holds_alternative<std::monostate>(value);
}
// The value as text: an integer in decimal, NULL as empty.
[[nodiscard]] std::string AsText(const Value& value);
// The value as a 32-bit integer: an integer keeps its low 32 bits, a text
// must be a whole decimal number in range; nullopt otherwise and for NULL.
[[nodiscard]] std::optional<std::int32_t> AsInt32(const Value& value);

// The rows of a query.
class Rows {
 public:
  Rows() = default;
  explicit Rows(std::vector<std::string> columns) : columns_(std::move(columns)) {}

  void Add(std::vector<Value> row) { rows_.push_back(std::move(row)); }

  [[nodiscard]] bool empty() const { return rows_.empty(); }
  [[nodiscard]] std::size_t size() const { return rows_.size(); }
  [[nodiscard]] const std::vector<std::string>& columns() const { return columns_; }
  [[nodiscard]] const std::vector<Value>& row(std::size_t index) const { return rows_[index]; }
  // The field of the column named name in row index; nullptr when no column
  // has that name. Precondition: index < size().
  [[nodiscard]] const Value* Field(std::size_t index, std::string_view name) const;

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<Value>> rows_;
};

class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  virtual ~Connection() = default;

  // Runs a statement that returns rows; at most row_limit rows are read.
  [[nodiscard]] virtual Result<Rows> Query(std::string_view sql, std::span<const Value> parameters,
                                           std::size_t row_limit) = 0;
  // Runs a statement that returns no rows; the number of rows it changed.
  // Outside a transaction each statement commits on its own.
  [[nodiscard]] virtual Result<std::int64_t> Execute(std::string_view sql,
                                                     std::span<const Value> parameters) = 0;
  // Runs a script of statements separated by ';' without parameters (schema
  // files), all or nothing where the database allows it. Not inside a
  // transaction.
  [[nodiscard]] virtual Result<void> ExecuteScript(std::string_view sql) = 0;

  // A transaction: the statements between BeginTransaction and Commit take
  // effect together, or not at all after Rollback. SQLite takes the write
  // lock at the start (BEGIN IMMEDIATE), so a database another process holds
  // makes the start wait and fail, never a statement halfway. Precondition:
  // no transaction open for Begin; one open for Commit and Rollback. A failed
  // Commit leaves the transaction open: roll it back or close the connection.
  // Closing a connection rolls back a transaction still open.
  [[nodiscard]] virtual Result<void> BeginTransaction() = 0;
  [[nodiscard]] virtual Result<void> Commit() = 0;
  [[nodiscard]] virtual Result<void> Rollback() = 0;
};

struct SqliteOptions {
  std::string path;  // ":memory:" for a private in-memory database
  // Create the file (owner-only) when it does not exist; otherwise a missing
  // file is an error.
  bool create = false;
  // How long a statement waits for another process's lock before failing.
  int busy_timeout_ms = 2000;
  // false: this connection never copies the log into the database file after
  // a commit (SQLite's automatic checkpoint, which syncs the disk twice).
  // Someone else must then do it (WalCheckpointer), or the log grows.
  bool automatic_checkpoints = true;
};

// Opens an SQLite database in write-ahead-log mode with synchronous NORMAL:
// every commit (a statement outside a transaction, or Commit) is in the log
// file before it returns, so it survives a crash of the process.
[[nodiscard]] Result<std::unique_ptr<Connection>> OpenSqlite(const SqliteOptions& options);

struct OdbcOptions {
  // A DSN-less connection string ("Driver=...;Server=...;..."). Secret.
  std::string connection_string;
  // Texts to blank out of error texts should a driver echo them (passwords).
  std::vector<std::string> secrets;
  int login_timeout_s = 30;
  int query_timeout_s = 30;
};

// Opens an ODBC connection through the driver manager (unixODBC).
[[nodiscard]] Result<std::unique_ptr<Connection>> OpenOdbc(const OdbcOptions& options);

}  // namespace platform::db
