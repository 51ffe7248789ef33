// An in-memory UserDirectory for tests: the console's tables as maps, shared
// between the test and the server it hands a directory to. Changes a request
// makes in one transaction (between BeginRequest and EndRequest) reach the
// tables only when the request ends, as a transaction's would; changes made
// statement by statement, or outside a request, at once.
//
// Thread-safe: the receive thread writes while a test reads.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "radius/protocol/user_directory.h"

namespace ixtora::tests {

struct MemoryUser {
  std::optional<std::string> password;  // nullopt: NULL in the table
  UserRecord record;
  bool profile_readable = true;  // false: a column of the row cannot be read
};

struct CardAuthRow {
  std::optional<std::int32_t> auth_flag;  // nullopt: NULL
  std::string last_auth_date;
};

// The tables and what the server did to them.
class MemoryDatabase : public std::enable_shared_from_this<MemoryDatabase> {
 public:
  // Seeds RadiusConfig's "OXRadius" row.
  void SetRadiusConfig(std::optional<std::string> port, std::optional<std::string> secret);
  void AddUser(const std::string& name, const std::string& password,
               const UserProfile& profile = {});
  void SetUser(const std::string& name, const MemoryUser& user);
  void SetCardAuth(const std::string& name, std::optional<std::int32_t> flag);
  void SetReachable(bool reachable);
  // GetAuthFlag answers kAuthFlagDatabaseError, the connection kept (a flag
  // that holds no number).
  void SetAuthFlagError(bool failing);

  // A database failure as a real directory meets it. In a request's
  // transaction any of them fails the unit: its changes are discarded and
  // the connection is lost until the next Connect. Statement by statement
  // (the server's retry) a failed read or a lost connection fails the unit
  // again, while a refused write only leaves its row unwritten (counted in
  // refused_writes()); there is no commit to fail.
  enum class Fault {
    kNone,
    kCommit,         // ending the request's transaction
    kLogWrite,       // the AuthLog insert
    kCardAuthWrite,  // the UserCardAuth update
    kPasswordRead,   // CardReader_User.Password
    kAuthFlagRead,   // UserCardAuth.AuthFlag
    kProfileRead,    // the CardReader_User row for a reply
  };
  void SetFault(Fault fault);
  // Ending a request waits this long before its changes reach the tables.
  void SetCommitDelay(std::chrono::milliseconds delay);

  [[nodiscard]] std::vector<AuthLogRow> log() const;
  [[nodiscard]] std::optional<CardAuthRow> card_auth(const std::string& name) const;
  [[nodiscard]] int connect_attempts() const;
  [[nodiscard]] int card_auth_updates() const;
  [[nodiscard]] int refused_writes() const;
  // Every key value the server looked up, in order (checks that request data
  // arrive as data, unchanged).
  [[nodiscard]] std::vector<std::string> looked_up_keys() const;

  // A directory over these tables, for one server object. The database must
  // be held by a shared_ptr (MakeStandardDatabase, std::make_shared).
  [[nodiscard]] std::unique_ptr<UserDirectory> MakeDirectory();

 private:
  friend class MemoryDirectory;
  mutable std::mutex mutex_;
  bool reachable_ = true;
  bool auth_flag_error_ = false;
  Fault fault_ = Fault::kNone;
  std::chrono::milliseconds commit_delay_{0};
  std::map<std::string, std::optional<std::string>> radius_config_;  // column -> value
  bool has_radius_row_ = false;
  std::map<std::string, MemoryUser> users_;
  std::map<std::string, CardAuthRow> card_auth_;
  std::vector<AuthLogRow> log_;
  std::vector<std::string> looked_up_keys_;
  int connect_attempts_ = 0;
  int card_auth_updates_ = 0;
  int refused_writes_ = 0;
};

// A shared database with one user and the standard configuration, for the
// common case: port 1812, secret "xyzzy5461".
[[nodiscard]] std::shared_ptr<MemoryDatabase> MakeStandardDatabase();

}  // namespace ixtora::tests
