#include "radius/service/directory/database_directory.h"

#include <fstream>

#include "platform/db/wal_checkpointer.h"
#include "radius/protocol/file_operation.h"
#include "radius/service/directory/failure_reports.h"
#include "radius/service/directory/server_settings.h"
#include "radius/service/directory/user_tables.h"

namespace halvex {
namespace {

using platform::Error;
using platform::db::Connection;
using platform::db::Value;

// The lookups read the first row only.
constexpr std::size_t kFirstRowOnly = 1;

class DatabaseDirectory final : public ixtora::UserDirectory {
 public:
  explicit DatabaseDirectory(DirectorySettings settings)
      : settings_(std::move(settings)), failures_(settings_.report_error) {
    if (!settings_.connector)
      settings_.connector = OpenStandardConnection;
  }

  std::string ReadDatabaseKindText() override { return halvex::ReadDatabaseKindText(); }

  std::optional<std::vector<std::uint8_t>> ReadInfoFile() override {
    std::ifstream in(settings_.program_directory + "/" + std::string(kInfoFileName),
                     std::ios::binary);
    if (!in)
      return std::nullopt;
    std::vector<std::uint8_t> bytes(ixtora::kInfoFileCapacity);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
  }

  ixtora::InstallationSettings ReadInstallationSettings() override {
    return halvex::ReadInstallationSettings(settings_.program_directory);
  }

  bool Connect(ixtora::DatabaseKind kind, const ixtora::ConnectionSettings& settings) override {
    connection_.reset();
    transaction_open_ = false;
    auto opened = settings_.connector(kind, settings);
    if (!opened) {
      // A database that stays away is tried at every request; say so once.
      failures_.Failed(FailureTopic::kConnect,
                       "cannot connect to the database: " + opened.error().text);
      return false;
    }
    failures_.Succeeded(FailureTopic::kConnect);
    connection_ = std::move(*opened);
    if (kind == ixtora::DatabaseKind::kFile)
      KeepLogShort(settings.server);
    return true;
  }

  bool ConnectionLost() const override { return connection_ == nullptr; }

  std::optional<std::string> SelectField(std::string_view table, std::string_view key_column,
                                         std::string_view value_column,
                                         std::string_view key_value) override {
    const std::optional<std::string> sql = SelectFieldStatement(table, key_column, value_column);
    if (!sql) {
      Report("refused a lookup with a malformed table or column name");
      return std::nullopt;
    }
    auto rows = Query(*sql, key_value);
    if (!rows || rows->empty())
      return std::nullopt;
    // The value is the second column selected.
    return platform::db::AsText(rows->row(0).at(1));
  }

  std::optional<ixtora::UserRecord> LoadUserProfile(std::string_view employee_id) override {
    auto rows = Query(kSelectUser, employee_id);
    if (!rows || rows->empty())
      return std::nullopt;
    std::optional<ixtora::UserRecord> record = UserRecordFromRow(*rows);
    if (!record)
      Report("a CardReader_User column is missing or unreadable");
    return record;
  }

  std::int32_t GetAuthFlag(std::string_view employee_id) override {
    auto rows = Query(kSelectCardAuth, employee_id);
    if (!rows)
      return ixtora::kAuthFlagDatabaseError;
    if (rows->empty())
      return ixtora::kAuthFlagNoRow;
    const std::optional<std::int32_t> flag = AuthFlagFromRow(*rows);
    if (!flag)
      Report("UserCardAuth.AuthFlag is missing or holds no number");
    return flag.value_or(ixtora::kAuthFlagDatabaseError);
  }

  void UpdateCardAuth(const ixtora::CardAuthUpdate& update) override {
    Write(CardAuthStatement(update), FailureTopic::kCardAuth,
          "the UserCardAuth update was not made: ");
  }

  void WriteAuthLog(const ixtora::AuthLogRow& row) override {
    Write(AuthLogStatement(row), FailureTopic::kAuthLog, "the AuthLog row was not written: ");
  }

  void BeginRequest(RequestMode mode) override {
    in_request_ = true;
    mode_ = mode;
    request_failed_ = false;
  }

  bool EndRequest() override {
    ReportCheckpointFailure();
    if (transaction_open_) {
      // After a failure nothing of the request's transaction is kept.
      auto ended = request_failed_ ? connection_->Rollback() : connection_->Commit();
      if (ended) {
        transaction_open_ = false;
        if (!request_failed_)
          failures_.Succeeded(FailureTopic::kTransaction);
      } else {
        Lose(ended.error());  // still inside the request: it fails
      }
    }
    in_request_ = false;
    return !request_failed_;
  }

 private:
  // Inside a request the first statement opens the request's transaction:
  // one commit per request instead of one per statement, and a request that
  // runs no statement opens none.
  bool EnterRequestTransaction() {
    if (!in_request_ || mode_ != RequestMode::kOneTransaction || transaction_open_)
      return true;
    if (auto begun = connection_->BeginTransaction(); !begun) {
      Lose(begun.error());
      return false;
    }
    transaction_open_ = true;
    return true;
  }

  platform::Result<platform::db::Rows> Query(std::string_view sql, std::string_view key) {
    if (!connection_)
      return Error{"not connected"};
    if (!EnterRequestTransaction())
      return Error{"no transaction"};
    const Value parameters[] = {Value{std::string(key)}};
    auto rows = connection_->Query(sql, parameters, kFirstRowOnly);
    if (!rows)
      Lose(rows.error());
    return rows;
  }

  // The request's writes. In a transaction a failure fails the request; on
  // their own (the retry) it is reported and the request goes on. The
  // connection is kept then: if it is broken, the next request finds out.
  void Write(const Statement& statement, FailureTopic topic, const std::string& what) {
    if (!connection_ || !EnterRequestTransaction())
      return;
    auto done = connection_->Execute(statement.sql, statement.parameters);
    if (done) {
      failures_.Succeeded(topic);
    } else if (in_request_ && mode_ == RequestMode::kEachStatementAlone) {
      failures_.Failed(topic, what + done.error().text);
    } else {
      Lose(done.error());
    }
  }

  // A failed statement may have left the connection unusable (a server that
  // went away, a broken transaction): it is closed, and the server connects
  // anew (for the same request's retry, or the next request).
  void Lose(const Error& error) {
    failures_.Failed(FailureTopic::kTransaction, "database statement failed: " + error.text);
    if (transaction_open_)
      (void)connection_->Rollback();  // closing the connection undoes it anyway
    transaction_open_ = false;
    connection_.reset();
    request_failed_ = request_failed_ || in_request_;
  }

  // The server's connection leaves checkpoints to a thread of its own
  // (see OpenStandardConnection): a checkpoint syncs the disk twice, which
  // the receive thread must not wait for.
  void KeepLogShort(const std::string& path) {
    if (checkpointer_ && checkpointer_->path() == path)
      return;
    checkpointer_.reset();
    checkpointer_ = std::make_unique<platform::db::WalCheckpointer>(
        platform::db::WalCheckpointerOptions{.path = path});
  }

  // Reported on this thread, once while the cause stays the same.
  void ReportCheckpointFailure() {
    if (!checkpointer_)
      return;
    std::optional<std::string> failure = checkpointer_->TakeError();
    if (!failure || *failure == last_checkpoint_error_)
      return;
    Report("cannot checkpoint the database log: " + *failure);
    last_checkpoint_error_ = std::move(*failure);
  }

  void Report(const std::string& line) const {
    if (settings_.report_error)
      settings_.report_error(line);
  }

  DirectorySettings settings_;
  FailureReports failures_;
  std::unique_ptr<Connection> connection_;
  bool in_request_ = false;
  RequestMode mode_ = RequestMode::kOneTransaction;
  bool transaction_open_ = false;
  bool request_failed_ = false;
  std::unique_ptr<platform::db::WalCheckpointer> checkpointer_;
  std::string last_checkpoint_error_;
};

}  // namespace

std::unique_ptr<ixtora::UserDirectory> MakeDatabaseDirectory(DirectorySettings settings) {
  return std::make_unique<DatabaseDirectory>(std::move(settings));
}

platform::Result<std::unique_ptr<Connection>> OpenStandardConnection(
    ixtora::DatabaseKind kind, const ixtora::ConnectionSettings& settings) {
  if (kind == ixtora::DatabaseKind::kFile)
    return platform::db::OpenSqlite({.path = settings.server, .automatic_checkpoints = false});
  platform::db::OdbcOptions options;
  options.connection_string = ServerConnectionText(kind, settings, ReadServerAccess());
  options.secrets = {settings.password};
  auto opened = platform::db::OpenOdbc(options);
  std::fill(options.connection_string.begin(), options.connection_string.end(), '\0');
  return opened;
}

}  // namespace halvex
