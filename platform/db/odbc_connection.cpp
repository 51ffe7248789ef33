// The ODBC back-end: database servers through the driver manager.
#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstring>
#include <limits>

#include "platform/db/database.h"

namespace platform::db {
namespace {

// Room for one SQLSTATE message, and for one piece of a long text value.
constexpr std::size_t kMessageRoom = 1024;
// ReadText reads long values in pieces of this size; each piece carries at most 4095 bytes, since
// the driver ends it with a terminator.
constexpr std::size_t kTextPieceRoom = 4096;
// The driver cuts a longer column name to fit and still reports success, so such names come back
// shortened.
constexpr std::size_t kColumnNameRoom = 256;
// At most this many diagnostic records go into one error text, which keeps it bounded.
constexpr std::size_t kMostDiagnostics = 4;

// SQL_SUCCESS_WITH_INFO counts as success; SQL_NO_DATA does not, so callers that expect it test
// for it before calling this.
bool Succeeded(SQLRETURN code) {
  return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}

// Replaces each occurrence of each secret with "***". For example, secret "pw1" turns "login
// failed: pw1" into "login failed: ***". Empty secrets are skipped, because an empty text matches
// at every position.
void Blank(std::string& text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    if (secret.empty())
      continue;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
      text.replace(at, secret.size(), "***");
  }
}

// The driver's diagnostics of the last call on handle, without secrets.
Error Diagnostics(SQLSMALLINT type, SQLHANDLE handle, std::string_view what,
                  const std::vector<std::string>& secrets) {
  // Builds e.g. "ODBC: cannot connect: 28000 Login failed; 01S00 Invalid attribute": the operation
  // first, then each SQLSTATE with its message.
  std::string text = "ODBC: " + std::string(what);
  // Records are numbered from 1, and the loop stops at the first one the driver does not return.
  for (SQLSMALLINT record = 1; record <= static_cast<SQLSMALLINT>(kMostDiagnostics); ++record) {
    // A SQLSTATE is five characters, plus the terminator.
    std::array<SQLCHAR, 6> state{};
    std::array<SQLCHAR, kMessageRoom> message{};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!Succeeded(SQLGetDiagRec(type, handle, record, state.data(), &native, message.data(),
                                 static_cast<SQLSMALLINT>(message.size()), &length))) {
      break;
    }
    // The first record follows a colon, and later ones a semicolon.
    text += record == 1 ? ": " : "; ";
    text += reinterpret_cast<const char*>(state.data());
    text += ' ';
    text += reinterpret_cast<const char*>(message.data());
  }
  // Blanking after the text is whole also covers the operation name and every record.
  Blank(text, secrets);
  return Error{std::move(text)};
}

// One statement handle, freed on scope exit.
class Statement {
 public:
  // On failure the handle stays null; Run and ExecuteScript test for that and then read the
  // diagnostics from the connection handle instead.
  explicit Statement(SQLHDBC dbc) {
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_)))
      handle_ = SQL_NULL_HSTMT;
  }
  // Not copyable, so each handle is freed exactly once.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() {
    if (handle_ != SQL_NULL_HSTMT)
      SQLFreeHandle(SQL_HANDLE_STMT, handle_);
  }
  [[nodiscard]] SQLHSTMT get() const { return handle_; }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// Columns of these types are read as 64-bit integers; all others, decimals and floating types
// included, come back as text.
bool IsIntegerType(SQLSMALLINT type) {
  switch (type) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT:
      return true;
    default:
      return false;
  }
}

// Owns the environment and connection handles until destruction. in_transaction_ records whether
// auto-commit is off.
class OdbcConnection final : public Connection {
 public:
  // Only the secrets and timeouts are needed after connecting. The connection string's bytes are
  // overwritten before clear() so the password does not linger in the kept buffer.
  OdbcConnection(SQLHENV env, SQLHDBC dbc, OdbcOptions options)
      : env_(env), dbc_(dbc), options_(std::move(options)) {
    std::fill(options_.connection_string.begin(), options_.connection_string.end(), '\0');
    options_.connection_string.clear();
  }
  ~OdbcConnection() override {
    // A connection in manual-commit mode with work pending refuses to
    // disconnect; the work is undone first.
    if (in_transaction_)
      (void)EndTransaction(SQL_ROLLBACK, "cannot roll back");
    // Child handles go before their parent: disconnect, then the connection handle, then the
    // environment.
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
  }

  Result<Rows> Query(std::string_view sql, std::span<const Value> parameters,
                     std::size_t row_limit) override {
    // The statement handle is freed on every return, including early errors.
    Statement statement(dbc_);
    if (auto run = Run(statement, sql, parameters); !run)
      return run.error();
    SQLSMALLINT count = 0;
    if (!Succeeded(SQLNumResultCols(statement.get(), &count)))
      return Fail(statement, "cannot read the result");
    std::vector<std::string> columns;
    std::vector<bool> integer;
    // ODBC numbers columns from 1.
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
      std::array<SQLCHAR, kColumnNameRoom> name{};
      SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
      SQLULEN size = 0;
      if (!Succeeded(SQLDescribeCol(statement.get(), i, name.data(),
                                    static_cast<SQLSMALLINT>(name.size()), &name_length, &type,
                                    &size, &digits, &nullable))) {
        return Fail(statement, "cannot describe the result");
      }
      columns.emplace_back(reinterpret_cast<const char*>(name.data()));
      // The read type is chosen once per column here and then used for every row.
      integer.push_back(IsIntegerType(type));
    }
    Rows rows(std::move(columns));
    // Stops at row_limit; rows still pending are never fetched and go with the statement handle. A
    // row_limit of 0 returns the column names only.
    while (rows.size() < row_limit) {
      const SQLRETURN fetched = SQLFetch(statement.get());
      if (fetched == SQL_NO_DATA)
        break;
      if (!Succeeded(fetched))
        return Fail(statement, "cannot fetch a row");
      std::vector<Value> row;
      for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        // Columns are read in ascending order, which SQLGetData requires of many drivers; integer
        // is indexed from 0, hence i - 1.
        auto value = integer[i - 1] ? ReadInteger(statement, i) : ReadText(statement, i);
        if (!value)
          return value.error();
        row.push_back(std::move(*value));
      }
      rows.Add(std::move(row));
    }
    return rows;
  }

  Result<std::int64_t> Execute(std::string_view sql, std::span<const Value> parameters) override {
    Statement statement(dbc_);
    auto run = Run(statement, sql, parameters);
    if (!run)
      return run.error();
    if (!*run)  // SQL_NO_DATA: a searched change that met no row
      return std::int64_t{0};
    SQLLEN changed = 0;
    // A driver that cannot count the changed rows reports -1, which is returned as it stands.
    if (!Succeeded(SQLRowCount(statement.get(), &changed)))
      return Fail(statement, "cannot read the row count");
    return static_cast<std::int64_t>(changed);
  }

  Result<void> ExecuteScript(std::string_view sql) override {
    Statement statement(dbc_);
    if (statement.get() == SQL_NULL_HSTMT)
      return Diagnostics(SQL_HANDLE_DBC, dbc_, "cannot allocate a statement", options_.secrets);
    // The whole script goes to the server in one SQLExecDirect call, unprepared. The copy is
    // needed because the call takes a non-const pointer.
    std::string text(sql);
    const SQLRETURN code = SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()),
                                         static_cast<SQLINTEGER>(text.size()));
    // SQL_NO_DATA only means a statement in the script changed no row.
    if (!Succeeded(code) && code != SQL_NO_DATA)
      return Fail(statement, "script failed");
    return {};
  }

  // ODBC has no BEGIN: switching auto-commit off makes the next statements
  // one transaction, which SQLEndTran ends.
  Result<void> BeginTransaction() override {
    if (!Succeeded(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
      return Diagnostics(SQL_HANDLE_DBC, dbc_, "cannot start a transaction", options_.secrets);
    }
    // Read by the destructor, so a connection dropped mid-transaction is rolled back before it
    // disconnects.
    in_transaction_ = true;
    return {};
  }
  Result<void> Commit() override { return EndTransaction(SQL_COMMIT, "cannot commit"); }
  Result<void> Rollback() override { return EndTransaction(SQL_ROLLBACK, "cannot roll back"); }

 private:
  Result<void> EndTransaction(SQLSMALLINT completion, std::string_view what) {
    if (!Succeeded(SQLEndTran(SQL_HANDLE_DBC, dbc_, completion)))
      return Diagnostics(SQL_HANDLE_DBC, dbc_, what, options_.secrets);
    // Cleared only after SQLEndTran succeeds, so a failed Commit still counts as open and is
    // rolled back on destruction.
    in_transaction_ = false;
    // Back to one commit per statement. If this fails, the transaction has already ended, yet the
    // error still comes back.
    if (!Succeeded(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0))) {
      return Diagnostics(SQL_HANDLE_DBC, dbc_, "cannot end the transaction", options_.secrets);
    }
    return {};
  }

  // Prepares, binds and executes; true when it ran, false on SQL_NO_DATA.
  Result<bool> Run(Statement& statement, std::string_view sql, std::span<const Value> parameters) {
    if (statement.get() == SQL_NULL_HSTMT)
      return Diagnostics(SQL_HANDLE_DBC, dbc_, "cannot allocate a statement", options_.secrets);
    // The result is not checked, so a driver that refuses the timeout still runs the statement.
    SQLSetStmtAttr(statement.get(), SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(options_.query_timeout_s)), 0);
    std::string text(sql);
    if (!Succeeded(SQLPrepare(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()),
                              static_cast<SQLINTEGER>(text.size())))) {
      return Fail(statement, "cannot prepare statement");
    }
    // Bound buffers must stay put until the statement has run.
    std::vector<SQLLEN> lengths(parameters.size());
    // Both vectors are sized before binding and never grow, so the addresses handed to the driver
    // stay valid until SQLExecute.
    std::vector<std::int64_t> numbers(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      // Parameters are numbered from 1.
      const auto index = static_cast<SQLUSMALLINT>(i + 1);
      SQLRETURN bound;
      if (const auto* number = std::get_if<std::int64_t>(&parameters[i])) {
        numbers[i] = *number;
        // The C buffer is always 64-bit, but the declared SQL type narrows when the value fits.
        // For example, 5 is sent as INTEGER and 3000000000 as BIGINT.
        const bool small = *number >= std::numeric_limits<std::int32_t>::min() &&
                           *number <= std::numeric_limits<std::int32_t>::max();
        // Any indicator other than SQL_NULL_DATA marks the value as present.
        lengths[i] = 0;
        bound =
            SQLBindParameter(statement.get(), index, SQL_PARAM_INPUT, SQL_C_SBIGINT,
                             small ? SQL_INTEGER : SQL_BIGINT, 0, 0, &numbers[i], 0, &lengths[i]);
      } else {
        // Anything that is not a number or a text is monostate, which is bound as NULL.
        const auto* value = std::get_if<std::string>(&parameters[i]);
        lengths[i] = value ? static_cast<SQLLEN>(value->size()) : SQL_NULL_DATA;
        // A VARCHAR column size of 0 is not valid, so an empty text or NULL declares a size of 1.
        const SQLULEN size = value && !value->empty() ? value->size() : 1;
        // Binds the caller's own bytes with no copy. They stay alive because SQLExecute runs
        // before Run returns, and an input parameter is only read.
        bound = SQLBindParameter(statement.get(), index, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                 size, 0, value ? const_cast<char*>(value->data()) : nullptr,
                                 value ? static_cast<SQLLEN>(value->size()) : 0, &lengths[i]);
      }
      if (!Succeeded(bound))
        return Fail(statement, "cannot bind parameter");
    }
    const SQLRETURN code = SQLExecute(statement.get());
    // A searched UPDATE or DELETE that met no row returns SQL_NO_DATA; Execute reports that as 0
    // changed rows.
    if (code == SQL_NO_DATA)
      return false;
    if (!Succeeded(code))
      return Fail(statement, "statement failed");
    return true;
  }

  // The driver converts the field to a 64-bit integer, e.g. a BIT of 1 becomes 1; a NULL field
  // gives monostate.
  Result<Value> ReadInteger(Statement& statement, SQLUSMALLINT column) {
    std::int64_t number = 0;
    SQLLEN indicator = 0;
    if (!Succeeded(SQLGetData(statement.get(), column, SQL_C_SBIGINT, &number, sizeof(number),
                              &indicator))) {
      return Fail(statement, "cannot read a field");
    }
    if (indicator == SQL_NULL_DATA)
      return Value{};
    return Value{number};
  }

  // A text of any length, read piece by piece.
  Result<Value> ReadText(Statement& statement, SQLUSMALLINT column) {
    std::string text;
    std::array<char, kTextPieceRoom> piece{};
    for (;;) {
      SQLLEN indicator = 0;
      // Each further call on the same column returns the next part of the value.
      const SQLRETURN code = SQLGetData(statement.get(), column, SQL_C_CHAR, piece.data(),
                                        static_cast<SQLLEN>(piece.size()), &indicator);
      if (code == SQL_NO_DATA)
        break;
      if (!Succeeded(code))
        return Fail(statement, "cannot read a field");
      // A NULL shows up on the first call, before any text is appended.
      if (indicator == SQL_NULL_DATA)
        return Value{};
      // A piece that did not hold the rest is full up to its terminator.
      const bool partial =
          code == SQL_SUCCESS_WITH_INFO &&
          (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(piece.size()));
      // A partial piece drops its terminator. For example, 10000 bytes arrive as 4095, 4095 and
      // then 1810, where the last call reports 1810 with SQL_SUCCESS.
      const std::size_t n = partial ? piece.size() - 1 : static_cast<std::size_t>(indicator);
      text.append(piece.data(), n);
      if (!partial)
        break;
    }
    return Value{std::move(text)};
  }

  // Needs a valid statement handle, since the diagnostics are read from it.
  Error Fail(Statement& statement, std::string_view what) const {
    return Diagnostics(SQL_HANDLE_STMT, statement.get(), what, options_.secrets);
  }

  SQLHENV env_;
  SQLHDBC dbc_;
  OdbcOptions options_;
  // Set by BeginTransaction and cleared by a successful EndTransaction.
  bool in_transaction_ = false;
};

}  // namespace

Result<std::unique_ptr<Connection>> OpenOdbc(const OdbcOptions& options) {
  SQLHENV env = SQL_NULL_HENV;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
    return Error{"ODBC: cannot allocate an environment"};
  // The ODBC version must be set on the environment before a connection handle can be allocated
  // from it.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return Error{"ODBC: cannot allocate a connection"};
  }
  // Set before connecting, since it limits the connect call itself.
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                    reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(options.login_timeout_s)), 0);
  // A copy, because SQLDriverConnect takes a non-const pointer; it is wiped after the call.
  std::string text = options.connection_string;
  // The driver writes the completed connection string here, cut short if it does not fit.
  std::array<SQLCHAR, kMessageRoom> completed{};
  SQLSMALLINT completed_length = 0;
  // NOPROMPT with no window: the driver never opens a dialog and fails instead when details are
  // missing.
  const SQLRETURN code = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                          static_cast<SQLSMALLINT>(text.size()), completed.data(),
                                          static_cast<SQLSMALLINT>(completed.size()),
                                          &completed_length, SQL_DRIVER_NOPROMPT);
  // Both copies hold the password.
  std::fill(text.begin(), text.end(), '\0');
  std::fill(completed.begin(), completed.end(), 0);
  if (!Succeeded(code)) {
    // The diagnostics live on the connection handle, so they are read before it is freed.
    Error error = Diagnostics(SQL_HANDLE_DBC, dbc, "cannot connect", options.secrets);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return error;
  }
  // The caller's options are left untouched; the connection wipes its own copy of the connection
  // string and owns both handles from here on.
  return std::unique_ptr<Connection>(std::make_unique<OdbcConnection>(env, dbc, options));
}

}  // namespace platform::db
