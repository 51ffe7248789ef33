/*
 * Implements UserDirectory over a MemoryDatabase that tests seed with users, card-auth rows, the
 * radius config and faults, and later inspect. Every table access takes the database's mutex. In
 * one-transaction mode, card-auth updates and log rows written between BeginRequest and EndRequest
 * are queued and applied only at EndRequest, unless a fault lost the connection during the unit. A
 * fault set on the database applies to every matching call until changed. A failed read marks the
 * connection lost, and a refused write either loses it inside a transaction or is only counted.
 * MakeDirectory calls shared_from_this, so the database must be owned by a shared_ptr.
 */
#include "radius/protocol/tests/memory_directory.h"

#include <thread>

namespace ixtora::tests {

class MemoryDirectory final : public UserDirectory {
 public:
  using Fault = MemoryDatabase::Fault;

  explicit MemoryDirectory(std::shared_ptr<MemoryDatabase> db) : db_(std::move(db)) {}

  std::string ReadDatabaseKindText() override { return "sql2005"; }
  std::optional<std::vector<std::uint8_t>> ReadInfoFile() override { return std::nullopt; }
  InstallationSettings ReadInstallationSettings() override {
    return {"localhost", "not-a-real-password", "/nonexistent"};
  }

  // Each attempt is counted, and the lost flag is cleared even when the database is unreachable;
  // the result is only whether it is reachable.
  bool Connect(DatabaseKind, const ConnectionSettings&) override {
    std::lock_guard lock(db_->mutex_);
    ++db_->connect_attempts_;
    lost_ = false;
    return db_->reachable_;
  }

  bool ConnectionLost() const override { return lost_; }

  std::optional<std::string> SelectField(std::string_view table, std::string_view key_column,
                                         std::string_view value_column,
                                         std::string_view key_value) override {
    std::lock_guard lock(db_->mutex_);
    // The key is recorded before the reachability check, so lookups show up even while the
    // database is unreachable.
    db_->looked_up_keys_.emplace_back(key_value);
    if (!db_->reachable_)
      return std::nullopt;
    // Only the OXRadius profile row exists. A column set to nullopt reads back as an empty string,
    // while a missing row or column reads as nullopt.
    if (table == "RadiusConfig" && key_column == "ProfileName") {
      if (!db_->has_radius_row_ || key_value != "OXRadius")
        return std::nullopt;
      auto found = db_->radius_config_.find(std::string(value_column));
      if (found == db_->radius_config_.end())
        return std::nullopt;
      return found->second.value_or("");
    }
    if (table == "CardReader_User" && key_column == "EmployeeID" && value_column == "Password") {
      if (FailsRead(Fault::kPasswordRead))
        return std::nullopt;
      auto found = db_->users_.find(std::string(key_value));
      if (found == db_->users_.end())
        return std::nullopt;
      return found->second.password.value_or("");
    }
    return std::nullopt;
  }

  std::optional<UserRecord> LoadUserProfile(std::string_view employee_id) override {
    std::lock_guard lock(db_->mutex_);
    if (!db_->reachable_ || FailsRead(Fault::kProfileRead))
      return std::nullopt;
    auto found = db_->users_.find(std::string(employee_id));
    // A user whose profile is marked unreadable looks the same as an unknown one.
    if (found == db_->users_.end() || !found->second.profile_readable)
      return std::nullopt;
    return found->second.record;
  }

  // There are three outcomes: the database-error value, the no-row value for a user without a
  // card-auth row, or the stored flag, with an unset flag read as 0.
  std::int32_t GetAuthFlag(std::string_view employee_id) override {
    std::lock_guard lock(db_->mutex_);
    if (!db_->reachable_ || db_->auth_flag_error_ || FailsRead(Fault::kAuthFlagRead))
      return kAuthFlagDatabaseError;
    auto found = db_->card_auth_.find(std::string(employee_id));
    if (found == db_->card_auth_.end())
      return kAuthFlagNoRow;
    return found->second.auth_flag.value_or(0);
  }

  void UpdateCardAuth(const CardAuthUpdate& update) override {
    std::lock_guard lock(db_->mutex_);
    // Every call is counted, including refused ones and those made while unreachable.
    ++db_->card_auth_updates_;
    if (!db_->reachable_ || RefusesWrite(Fault::kCardAuthWrite))
      return;
    if (InTransaction())
      pending_card_auth_.push_back(update);
    else
      ApplyCardAuth(update);
  }

  void WriteAuthLog(const AuthLogRow& row) override {
    std::lock_guard lock(db_->mutex_);
    if (!db_->reachable_ || RefusesWrite(Fault::kLogWrite))
      return;
    if (InTransaction())
      pending_log_.push_back(row);
    else
      db_->log_.push_back(row);
  }

  void BeginRequest(RequestMode mode) override {
    in_request_ = true;
    mode_ = mode;
    unit_failed_ = false;
  }

  // The commit delay is copied and the lock released before sleeping, so other threads can use the
  // database during a slow commit.
  bool EndRequest() override {
    const bool transaction = InTransaction();
    std::chrono::milliseconds delay{0};
    {
      std::lock_guard lock(db_->mutex_);
      delay = db_->commit_delay_;
    }
    if (transaction)
      std::this_thread::sleep_for(delay);
    std::lock_guard lock(db_->mutex_);
    // Lose runs while in_request_ is still true, so it marks the unit failed. Clearing in_request_
    // first would keep the queued work.
    if (transaction && db_->fault_ == Fault::kCommit)
      Lose();
    in_request_ = false;
    const bool kept = !unit_failed_;
    if (kept) {
      for (const CardAuthUpdate& update : pending_card_auth_)
        ApplyCardAuth(update);
      db_->log_.insert(db_->log_.end(), pending_log_.begin(), pending_log_.end());
    }
    // The queues are emptied either way, so a failed unit's work can never be applied by a later
    // EndRequest.
    pending_card_auth_.clear();
    pending_log_.clear();
    return kept;
  }

 private:
  [[nodiscard]] bool InTransaction() const {
    return in_request_ && mode_ == RequestMode::kOneTransaction;
  }

  // Caller holds the database's mutex. A failed read loses the connection
  // in either mode.
  bool FailsRead(Fault fault) {
    if (db_->fault_ != fault)
      return false;
    Lose();
    return true;
  }

  // The connection is gone, and with it the open unit's work: kept off the
  // tables even if the server connects again before the unit ends.
  void Lose() {
    lost_ = true;
    // The failure flag is set only inside a request and stays set until the next BeginRequest.
    unit_failed_ = unit_failed_ || in_request_;
  }

  // Caller holds the database's mutex. True when the write is not made.
  bool RefusesWrite(Fault fault) {
    if (db_->fault_ != fault)
      return false;
    // Outside a transaction, a refused write is dropped and counted without losing the connection.
    if (InTransaction())
      Lose();
    else
      ++db_->refused_writes_;
    return true;
  }

  // Caller holds the database's mutex.
  void ApplyCardAuth(const CardAuthUpdate& update) {
    auto found = db_->card_auth_.find(update.employee_id);
    if (found == db_->card_auth_.end())
      return;  // rows are never created
    CardAuthRow& row = found->second;
    // A promotion sets the flag to 1 unless it holds the refused value, e.g. 0 becomes 1. The
    // last-auth date is updated in both cases.
    if (update.promote_flag && row.auth_flag.value_or(0) != kAuthFlagRefused)
      row.auth_flag = 1;
    row.last_auth_date = update.last_auth_date;
  }

  std::shared_ptr<MemoryDatabase> db_;
  // The connection and the open request (touched by the server's thread
  // only, under the database's mutex like the tables).
  bool lost_ = false;
  bool in_request_ = false;
  // Set when the connection is lost during an open request; it decides whether EndRequest applies
  // the queues.
  bool unit_failed_ = false;
  RequestMode mode_ = RequestMode::kOneTransaction;
  // Work queued inside a transaction, waiting for EndRequest.
  std::vector<CardAuthUpdate> pending_card_auth_;
  std::vector<AuthLogRow> pending_log_;
};

// Calling this creates the config row. A nullopt port or secret still creates its column, which
// then reads as an empty string.
void MemoryDatabase::SetRadiusConfig(std::optional<std::string> port,
                                     std::optional<std::string> secret) {
  std::lock_guard lock(mutex_);
  has_radius_row_ = true;
  radius_config_["PortNumber"] = std::move(port);
  radius_config_["NASSecurity"] = std::move(secret);
}

void MemoryDatabase::AddUser(const std::string& name, const std::string& password,
                             const UserProfile& profile) {
  MemoryUser user;
  user.password = password;
  user.record.profile = profile;
  SetUser(name, user);
}

void MemoryDatabase::SetUser(const std::string& name, const MemoryUser& user) {
  std::lock_guard lock(mutex_);
  users_[name] = user;
}

void MemoryDatabase::SetCardAuth(const std::string& name, std::optional<std::int32_t> flag) {
  std::lock_guard lock(mutex_);
  // Replaces any existing row and resets its last-auth date to empty.
  card_auth_[name] = CardAuthRow{flag, ""};
}

void MemoryDatabase::SetReachable(bool reachable) {
  std::lock_guard lock(mutex_);
  reachable_ = reachable;
}

void MemoryDatabase::SetAuthFlagError(bool failing) {
  std::lock_guard lock(mutex_);
  auth_flag_error_ = failing;
}

void MemoryDatabase::SetFault(Fault fault) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
}

void MemoryDatabase::SetCommitDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  commit_delay_ = delay;
}

// Returns a copy taken under the lock, so the caller's snapshot does not change while the server
// keeps writing.
std::vector<AuthLogRow> MemoryDatabase::log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

std::optional<CardAuthRow> MemoryDatabase::card_auth(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto found = card_auth_.find(name);
  if (found == card_auth_.end())
    return std::nullopt;
  return found->second;
}

int MemoryDatabase::connect_attempts() const {
  std::lock_guard lock(mutex_);
  return connect_attempts_;
}

int MemoryDatabase::card_auth_updates() const {
  std::lock_guard lock(mutex_);
  return card_auth_updates_;
}

int MemoryDatabase::refused_writes() const {
  std::lock_guard lock(mutex_);
  return refused_writes_;
}

std::vector<std::string> MemoryDatabase::looked_up_keys() const {
  std::lock_guard lock(mutex_);
  return looked_up_keys_;
}

std::unique_ptr<UserDirectory> MemoryDatabase::MakeDirectory() {
  // The directory shares ownership, so the database lives at least as long as any directory made
  // from it.
  return std::make_unique<MemoryDirectory>(shared_from_this());
}

std::shared_ptr<MemoryDatabase> MakeStandardDatabase() {
  auto db = std::make_shared<MemoryDatabase>();
  // This database has only the radius config row and no users or card-auth rows.
  db->SetRadiusConfig("1812", "xyzzy5461");
  return db;
}

}  // namespace ixtora::tests
