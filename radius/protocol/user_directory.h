// The seam between the RADIUS server and the console's database.
//
// CRDatabase and CFileOperation keep the server's rules (when to connect, what
// a missing row means, how a log row is made from a request); a UserDirectory
// does the storage work behind them. A real one runs statements against the
// console's database; tests use an in-memory one.
//
// Contracts for every implementation:
//  - Every value that comes from a request or a user (user names, log texts,
//    key values) is data: it goes into a statement as a parameter, never into
//    the statement's text. Table and column names come only from this library
//    and are fixed identifiers.
//  - No call throws; failures are reported by the return value.
//  - Calls arrive from one thread at a time (the receive thread, or the thread
//    constructing the server), never concurrently.
//  - Secrets (the connection password, NASSecurity, user passwords) are never
//    written to logs or error texts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ixtora {

// The database kinds the console's registry value names.
enum class DatabaseKind : std::uint8_t {
  kSqlServer2000 = 0,  // server database, port 1433 given explicitly
  kFile = 1,           // the embedded file database
  kSqlServer2005 = 2,  // server database, default port
};

// The five texts of the connection settings. password is secret.
struct ConnectionSettings {
  std::string field1;  // read from the settings file, not used to connect
  std::string server;  // server name, or the data source of the file kind
  std::string catalog;
  std::string user_id;
  std::string password;
};

// What the installation provides for the defaults of the server kinds, and
// where the program lives (the file kind's database is next to it).
struct InstallationSettings {
  std::string database_server;
  std::string database_password;  // secret
  std::string program_directory;  // without a trailing '/'
  std::string database_user;      // empty: the built-in login
};

// One user's row of CardReader_User as the replies use it. Integers are
// 32-bit; 65535 (text "65535") means "not sent". NULL integers read as 0 and
// NULL texts as empty.
struct UserProfile {
  std::int32_t user_level = 0;
  std::int32_t ingress_bandwidth = 0;
  std::int32_t egress_bandwidth = 0;
  std::int32_t priority_8021 = 0;
  std::string vlan_name;
  std::string vlan_id;
  std::string acl_profile;
  std::string acl_rule;
};

struct TunnelInfo {
  std::int32_t tunnel_type = 0;
  std::int32_t tunnel_medium_type = 0;
  std::string tunnel_private_id;
};

struct UserRecord {
  UserProfile profile;
  TunnelInfo tunnel;
};

// GetAuthFlag results besides the flag itself.
inline constexpr std::int32_t kAuthFlagRefused = -1;        // the user may not authenticate
inline constexpr std::int32_t kAuthFlagDatabaseError = -3;  // not connected, or an error
inline constexpr std::int32_t kAuthFlagNoRow = -4;          // no UserCardAuth row

// One handled request of a known user, for UserCardAuth.
struct CardAuthUpdate {
  std::string employee_id;
  std::string last_auth_date;  // "%Y-%m-%d %H:%M:%S", local time
  // When true: AuthFlag becomes 1 in the user's rows, except rows holding -1,
  // which keep it. LastAuthDate is set in all the user's rows either way.
  bool promote_flag = false;
};

// One AuthLog row, the columns in table order.
struct AuthLogRow {
  std::string employee_id;
  std::string card_id;  // always "1"
  std::int32_t status_flag = 1;
  std::string content;   // the result text
  std::string log_date;  // "%Y-%m-%d %H:%M:%S", local time
  std::string nas_ip_address;
  std::string nas_identifier;
  std::int32_t nas_port = 0;
  std::int32_t nas_port_type = 0;
  std::string nas_port_id;
  std::int32_t service_type = 0;
  std::int32_t framed_mtu = 0;
  std::string switch_port_mac;
  std::string client_mac;
  std::string connect_info;
  bool operator==(const AuthLogRow&) const = default;
};

class UserDirectory {
 public:
  UserDirectory() = default;
  UserDirectory(const UserDirectory&) = delete;
  UserDirectory& operator=(const UserDirectory&) = delete;
  virtual ~UserDirectory() = default;

  // --- settings (CFileOperation and the kind) ---

  // The console's database kind text (registry value "Database" under
  // HKEY_LOCAL_MACHINE SOFTWARE\Ambrel\OrvexNMS\CurrentVersion); empty when
  // the key or value is missing.
  virtual std::string ReadDatabaseKindText() = 0;
  // The bytes of the settings file "DBaseInfo.dat" next to the program (still
  // complemented as stored); nullopt when it cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> ReadInfoFile() = 0;
  virtual InstallationSettings ReadInstallationSettings() = 0;

  // --- the database ---

  // Opens the connection for the kind with the settings; true when open. May
  // be called again after a failure, or after ConnectionLost() turned true;
  // otherwise never once it succeeded.
  virtual bool Connect(DatabaseKind kind, const ConnectionSettings& settings) = 0;
  // After a successful Connect: true once a statement failed in a way that
  // leaves the connection in doubt (the next Connect replaces it). A missing
  // row or column is no such failure. A directory that cannot lose its
  // connection keeps false.
  [[nodiscard]] virtual bool ConnectionLost() const { return false; }
  // SELECT value_column FROM table WHERE key_column = key_value: the value of
  // the first row as text (empty when NULL); nullopt when there is no row or
  // on a database error.
  virtual std::optional<std::string> SelectField(std::string_view table,
                                                 std::string_view key_column,
                                                 std::string_view value_column,
                                                 std::string_view key_value) = 0;
  // The CardReader_User row whose EmployeeID is employee_id; nullopt when
  // there is none, or when a column is missing or unreadable.
  virtual std::optional<UserRecord> LoadUserProfile(std::string_view employee_id) = 0;
  // The user's UserCardAuth.AuthFlag (0 when NULL), kAuthFlagNoRow without a
  // row, kAuthFlagDatabaseError on an error.
  virtual std::int32_t GetAuthFlag(std::string_view employee_id) = 0;
  // Applies the update. Never creates a row. A failure is the directory's
  // to report; what it means for the request is told under RequestMode.
  virtual void UpdateCardAuth(const CardAuthUpdate& update) = 0;
  // Inserts the row into AuthLog; failures as for UpdateCardAuth.
  virtual void WriteAuthLog(const AuthLogRow& row) = 0;

  // --- the unit of work of one request ---

  // The server calls BeginRequest before handling one received request and
  // EndRequest once the request is decided and before its reply is sent.
  // The calls between form the request's unit of work, run in one of two
  // ways:
  //  - kOneTransaction (every request first): a directory may run the
  //    unit's statements in one transaction, begun at the first statement (a
  //    request that reaches no statement costs nothing). EndRequest makes
  //    the unit's changes durable and returns true; or returns false when
  //    they are not all kept: a statement of the unit failed (then
  //    ConnectionLost() turned true) or the commit did. A directory with
  //    transactions then keeps none of the unit's changes and leaves no
  //    transaction open.
  //  - kEachStatementAlone (the server's one retry of a request whose first
  //    unit was lost, on a connection opened again): every statement commits
  //    on its own. A failed read (SelectField, LoadUserProfile, GetAuthFlag)
  //    still fails the unit as above; a failed UpdateCardAuth or
  //    WriteAuthLog is reported and leaves the unit standing, so that a
  //    table refusing the server's writes cannot silence it.
  // The server sends no reply for a request whose unit failed, so no answered
  // request lacks an AuthLog row that could be written. Calls outside
  // BeginRequest/EndRequest (construction, tests) each stand alone. The
  // pair never nests. The defaults do nothing: every statement stands alone
  // and EndRequest returns true.
  enum class RequestMode { kOneTransaction, kEachStatementAlone };
  virtual void BeginRequest(RequestMode /*mode*/) {}
  [[nodiscard]] virtual bool EndRequest() { return true; }
};

// Makes the backend of a server object built with no arguments. A program
// sets it once, before constructing the server.
using DirectoryFactory = std::function<std::unique_ptr<UserDirectory>()>;

}  // namespace ixtora
