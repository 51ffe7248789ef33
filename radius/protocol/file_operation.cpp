/*
 * Loads the database connection settings in three steps, which LoadConnectionSettings runs in
 * order. ReadInfoFile copies at most kInfoFileCapacity bytes from the source into file_buffer_,
 * and DecodeInfoFile splits them into five texts. ApplyKindDefaults then fills only the texts
 * still empty, so values from the file win over the defaults for kind_. EncodeInfoFile produces
 * the stored form that DecodeInfoFile reads.
 */
#include "radius/protocol/file_operation.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace ixtora {

CFileOperation::~CFileOperation() {
  // The buffer and texts hold the database password.
  std::fill(file_buffer_.begin(), file_buffer_.end(), 0);
  std::fill(settings_.password.begin(), settings_.password.end(), '\0');
}

namespace {

// The settings file's five fields, how much each keeps and its separators.
constexpr std::size_t kFieldCount = 5;
// Most characters per field, in the order field1, server, catalog, user_id, password. Decoding
// drops characters beyond these, and encoding refuses longer texts.
constexpr std::array<std::size_t, kFieldCount> kFieldRoom = {49, 99, 49, 99, 99};
constexpr char kFieldSeparator = ',';
constexpr char kEnd = ';';

constexpr std::string_view kFileCatalog = "RadiusDB";
constexpr std::string_view kServerCatalog = "Orvex3";
constexpr std::string_view kServerUser = "orvex";

// Bitwise NOT is its own inverse, so the same function encodes and decodes; ',' (0x2C) is stored
// as 0xD3.
std::uint8_t Complement(char c) {
  return static_cast<std::uint8_t>(~static_cast<std::uint8_t>(c));
}

void DefaultIfEmpty(std::string& text, std::string_view fallback) {
  if (text.empty())
    text = std::string(fallback);
}

}  // namespace

ConnectionSettings DecodeInfoFile(std::span<const std::uint8_t> stored) {
  ConnectionSettings settings;
  const std::array<std::string*, kFieldCount> fields = {
      &settings.field1, &settings.server, &settings.catalog, &settings.user_id, &settings.password};
  std::size_t field = 0;
  // Stops at the end of the data, at 256 bytes, or at the first decoded ';', whichever comes
  // first.
  for (std::size_t i = 0; i < stored.size() && i < kInfoFileCapacity; ++i) {
    const char c = static_cast<char>(Complement(static_cast<char>(stored[i])));
    if (c == kEnd)
      break;
    if (c == kFieldSeparator) {
      // A separator after the fifth field ends decoding, so field never indexes past the array.
      if (++field == fields.size())
        break;
      continue;
    }
    // Characters past a field's room are skipped, but the walk continues to the next separator, so
    // later fields do not shift.
    if (fields[field]->size() < kFieldRoom[field])
      fields[field]->push_back(c);
  }
  return settings;
}

std::optional<std::vector<std::uint8_t>> EncodeInfoFile(const ConnectionSettings& settings) {
  const std::array<const std::string*, kFieldCount> fields = {
      &settings.field1, &settings.server, &settings.catalog, &settings.user_id, &settings.password};
  std::vector<std::uint8_t> stored;
  for (std::size_t field = 0; field < fields.size(); ++field) {
    const std::string& text = *fields[field];
    // A separator or end character inside a text would split it on decoding, so the text is
    // refused rather than escaped.
    if (text.size() > kFieldRoom[field] ||
        text.find_first_of(std::string{kFieldSeparator, kEnd}) != std::string::npos) {
      return std::nullopt;
    }
    for (char c : text)
      stored.push_back(Complement(c));
    // Every field but the last ends with ',', and the password ends with ';'; five empty fields
    // encode as five bytes.
    stored.push_back(Complement(field + 1 < fields.size() ? kFieldSeparator : kEnd));
  }
  // The field limits total 395 characters plus 5 terminators, beyond 256, so this whole-size check
  // is needed besides the per-field ones.
  if (stored.size() > kInfoFileCapacity)
    return std::nullopt;
  return stored;
}

void ApplyKindDefaults(DatabaseKind kind, const InstallationSettings& installation,
                       ConnectionSettings& settings) {
  if (kind == DatabaseKind::kFile) {
    DefaultIfEmpty(settings.server,
                   installation.program_directory + "/" + std::string(kFileDatabaseName));
    DefaultIfEmpty(settings.catalog, kFileCatalog);
    // user_id and password keep whatever the file gave, possibly empty.
    return;  // no user: the file needs none
  }
  DefaultIfEmpty(settings.server, installation.database_server);
  DefaultIfEmpty(settings.catalog, kServerCatalog);
  // The installation's user when it is set, otherwise kServerUser.
  DefaultIfEmpty(settings.user_id, installation.database_user.empty()
                                       ? kServerUser
                                       : std::string_view(installation.database_user));
  DefaultIfEmpty(settings.password, installation.database_password);
}

bool CFileOperation::ReadInfoFile() {
  file_buffer_.clear();
  if (source_ == nullptr)
    return false;
  std::optional<std::vector<std::uint8_t>> stored = source_->ReadInfoFile();
  if (!stored || stored->empty())
    return false;
  // Only the first 256 bytes are kept; the rest never reach decoding.
  file_buffer_.assign(stored->begin(), stored->begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             stored->size(), kInfoFileCapacity)));
  // The returned copy is zeroed so it does not keep the password once this call ends.
  std::fill(stored->begin(), stored->end(), 0);
  return true;
}

void CFileOperation::LoadConnectionSettings() {
  (void)ReadInfoFile();  // a missing file leaves only the defaults, as intended
  // With an empty buffer (no source or no file), decoding yields five empty texts, and every text
  // then comes from the defaults.
  settings_ = DecodeInfoFile(file_buffer_);
  const InstallationSettings installation =
      source_ != nullptr ? source_->ReadInstallationSettings() : InstallationSettings{};
  ApplyKindDefaults(kind_, installation, settings_);
}

}  // namespace ixtora
