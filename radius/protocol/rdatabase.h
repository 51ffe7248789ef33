// CRDatabase: the server's connection to the console's database and the
// operations the decisions call, over a UserDirectory backend.
//
// Not thread-safe: after construction only the receive thread uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "radius/protocol/user_directory.h"

namespace ixtora {

// The database kind named by the registry text: "sql2000", "aceess2000" (so
// spelled by the console) and "sql2005", compared case-sensitively at the
// start of the text; anything else is the first kind.
[[nodiscard]] DatabaseKind DatabaseKindFromText(std::string_view text);

class CRDatabase {
 public:
  // Takes the backend; a null backend behaves as a database that never
  // connects.
  explicit CRDatabase(std::unique_ptr<UserDirectory> directory);
  CRDatabase(const CRDatabase&) = delete;
  CRDatabase& operator=(const CRDatabase&) = delete;
  virtual ~CRDatabase();

  // The program's hook: the backend that CRPDU() (no arguments) uses. Set it
  // once before constructing the server; without it the server has no
  // database and rejects every request.
  static void SetDirectoryFactory(DirectoryFactory factory);
  [[nodiscard]] static std::unique_ptr<UserDirectory> MakeDirectory();

  void SetDbType(DatabaseKind kind) { kind_ = kind; }
  [[nodiscard]] DatabaseKind GetDbType() const { return kind_; }
  [[nodiscard]] bool IsConnected() const { return connected_; }

  // Opens the connection for the current kind; the connected flag takes the
  // result. It stays connected until an operation finds the connection lost
  // (a database error), so that the next request, or the retry of the
  // current one, connects again; not the rest of the request that lost it
  // (refused: false).
  bool Connect(const ConnectionSettings& settings);

  // One-value lookup. Fills out and returns true when a row was found and its
  // value fits in capacity - 1 bytes (the texts of the user tables end with a
  // terminator); a longer value is reported as not fitting (false) rather
  // than cut, so a cut secret or password can never match.
  [[nodiscard]] bool SelectField(std::string_view table, std::string_view key_column,
                                 std::string_view value_column, std::string_view key_value,
                                 std::size_t capacity, std::string& out);

  // Reads the user's profile; profile_found() tells whether it was read.
  void LoadUserProfile(std::string_view employee_id);
  [[nodiscard]] bool profile_found() const { return profile_found_; }
  [[nodiscard]] const UserProfile& profile() const { return record_.profile; }
  [[nodiscard]] const TunnelInfo& tunnel() const { return record_.tunnel; }

  // The user's AuthFlag, or kAuthFlagDatabaseError / kAuthFlagNoRow.
  [[nodiscard]] std::int32_t GetAuthFlag(std::string_view employee_id);
  // Records a handled request of a known user with the flag GetAuthFlag gave.
  void UpdateCardAuth(std::string_view employee_id, std::int32_t flag);
  // Writes one AuthLog row (nothing when not connected).
  void WriteAuthLog(const AuthLogRow& row);

  // The unit of work of one request (UserDirectory::BeginRequest and
  // EndRequest, with its RequestMode). EndRequest returns true when the
  // request's database work is durable and its reply may go: false when the
  // directory could not keep it, or when the connection was lost during the
  // request (the decision may rest on a failed read).
  using RequestMode = UserDirectory::RequestMode;
  void BeginRequest(RequestMode mode);
  [[nodiscard]] bool EndRequest();

 protected:
  UserDirectory* directory() const { return directory_.get(); }

 private:
  // Clears the connected flag when the last operation lost the connection.
  void NoteLostConnection();

  std::unique_ptr<UserDirectory> directory_;
  DatabaseKind kind_ = DatabaseKind::kSqlServer2000;
  bool connected_ = false;
  bool in_request_ = false;
  bool lost_in_request_ = false;
  bool profile_found_ = false;
  UserRecord record_;
};

// Local time as "%Y-%m-%d %H:%M:%S", the form of the date columns.
[[nodiscard]] std::string LocalTimeText();

}  // namespace ixtora
