/*
 * CRDatabase wraps a UserDirectory backend, checking connected_ before every query and clipping
 * profile texts to record sizes. After each backend call, NoteLostConnection asks whether the link
 * dropped. If it did, the object becomes disconnected, and inside a BeginRequest/EndRequest pair
 * the request is marked lost: Connect then refuses until the next BeginRequest, and EndRequest
 * reports failure. A process-wide factory guarded by a mutex creates backends.
 */
#include "radius/protocol/rdatabase.h"

#include <ctime>
#include <mutex>
#include <utility>

namespace ixtora {
namespace {

// Field sizes of the profile record: texts longer than these are cut, as the
// record keeps no more (31 and 127 characters plus the terminator).
constexpr std::size_t kShortProfileText = 31;
constexpr std::size_t kLongProfileText = 127;

// Guards only the factory; CRDatabase objects themselves are not locked.
std::mutex g_factory_mutex;
DirectoryFactory& Factory() {
  // A function-local static exists on first use, whatever the initialization order of other
  // globals.
  static DirectoryFactory factory;
  return factory;
}

void Clip(std::string& text, std::size_t most) {
  if (text.size() > most)
    text.resize(most);
}

}  // namespace

DatabaseKind DatabaseKindFromText(std::string_view text) {
  // Matched by prefix, and the first match wins; text matching none, including empty text, gives
  // kSqlServer2000.
  if (text.starts_with("sql2000"))
    return DatabaseKind::kSqlServer2000;
  if (text.starts_with("aceess2000"))
    return DatabaseKind::kFile;
  if (text.starts_with("sql2005"))
    return DatabaseKind::kSqlServer2005;
  return DatabaseKind::kSqlServer2000;
}

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's tm instead of a shared static one.
  localtime_r(&now, &local);
  char text[32];
  // strftime returns 0 when the text does not fit; this format needs 19 characters, within 32.
  const std::size_t n = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, n);
}

CRDatabase::CRDatabase(std::unique_ptr<UserDirectory> directory)
    : directory_(std::move(directory)) {}

CRDatabase::~CRDatabase() = default;

void CRDatabase::SetDirectoryFactory(DirectoryFactory factory) {
  std::lock_guard lock(g_factory_mutex);
  Factory() = std::move(factory);
}

std::unique_ptr<UserDirectory> CRDatabase::MakeDirectory() {
  std::lock_guard lock(g_factory_mutex);
  // An empty factory yields nullptr instead of calling an empty std::function, which would throw.
  return Factory() ? Factory()() : nullptr;
}

bool CRDatabase::Connect(const ConnectionSettings& settings) {
  // When already connected, the settings are not applied again.
  if (connected_)
    return true;
  // A request that lost its connection fails as a whole; nothing more of it
  // may reach the database (its decision may rest on the failed read).
  if (in_request_ && lost_in_request_)
    return false;
  // A null directory leaves the object disconnected, so every query then fails before touching it.
  connected_ = directory_ != nullptr && directory_->Connect(kind_, settings);
  return connected_;
}

bool CRDatabase::SelectField(std::string_view table, std::string_view key_column,
                             std::string_view value_column, std::string_view key_value,
                             std::size_t capacity, std::string& out) {
  if (!connected_)
    return false;
  std::optional<std::string> value =
      directory_->SelectField(table, key_column, value_column, key_value);
  NoteLostConnection();
  // capacity counts a terminator: capacity 32 accepts at most 31 characters. Longer values and
  // capacity 0 fail, leaving out unchanged.
  if (!value || capacity == 0 || value->size() > capacity - 1)
    return false;
  out = std::move(*value);
  return true;
}

void CRDatabase::LoadUserProfile(std::string_view employee_id) {
  // Reset first, so a disconnected or failed lookup leaves an empty record and profile_found_
  // false, not the previous user's.
  profile_found_ = false;
  record_ = UserRecord{};
  if (!connected_)
    return;
  std::optional<UserRecord> record = directory_->LoadUserProfile(employee_id);
  NoteLostConnection();
  if (!record)
    return;
  record_ = std::move(*record);
  Clip(record_.profile.vlan_name, kShortProfileText);
  Clip(record_.profile.vlan_id, kShortProfileText);
  Clip(record_.profile.acl_profile, kLongProfileText);
  Clip(record_.profile.acl_rule, kLongProfileText);
  Clip(record_.tunnel.tunnel_private_id, kLongProfileText);
  profile_found_ = true;
}

std::int32_t CRDatabase::GetAuthFlag(std::string_view employee_id) {
  if (!connected_)
    return kAuthFlagDatabaseError;
  const std::int32_t flag = directory_->GetAuthFlag(employee_id);
  NoteLostConnection();
  return flag;
}

void CRDatabase::UpdateCardAuth(std::string_view employee_id, std::int32_t flag) {
  if (!connected_)
    return;
  // The last field is true when flag is below 1: 0 and -1 give true, 1 gives false. The time is
  // local-time text.
  directory_->UpdateCardAuth(CardAuthUpdate{std::string(employee_id), LocalTimeText(), flag < 1});
  NoteLostConnection();
}

void CRDatabase::WriteAuthLog(const AuthLogRow& row) {
  if (!connected_)
    return;
  directory_->WriteAuthLog(row);
  NoteLostConnection();
}

void CRDatabase::BeginRequest(RequestMode mode) {
  in_request_ = true;
  // Clears the previous request's lost mark, which lets Connect try again.
  lost_in_request_ = false;
  if (directory_)
    directory_->BeginRequest(mode);
}

bool CRDatabase::EndRequest() {
  // A missing directory counts as kept, but the result is still false if the connection was lost
  // during the request, including in this call.
  const bool kept = directory_ == nullptr || directory_->EndRequest();
  NoteLostConnection();
  in_request_ = false;
  return kept && !lost_in_request_;
}

void CRDatabase::NoteLostConnection() {
  // A connection that failed is not trusted again: the next request opens a
  // new one (ConnectIfNeeded) rather than failing for the life of the server.
  if (connected_ && directory_->ConnectionLost()) {
    connected_ = false;
    // Only losses while in_request_ mark the request, and the mark stays until the next
    // BeginRequest.
    lost_in_request_ = lost_in_request_ || in_request_;
  }
}

}  // namespace ixtora
