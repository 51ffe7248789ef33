// CFileOperation: the connection settings of the server's database, from the
// settings file and the defaults of the database kind.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "radius/protocol/user_directory.h"

namespace ixtora {

// The settings file holds at most this many bytes; more is not read.
inline constexpr std::size_t kInfoFileCapacity = 256;

// Decodes the settings file: every byte complemented, five fields separated by
// ',' and ended by ';' (field 1, server, catalog, user id, password). Each
// field keeps at most the size of its text less the terminator (49, 99, 49,
// 99, 99 bytes); extra characters are dropped.
[[nodiscard]] ConnectionSettings DecodeInfoFile(std::span<const std::uint8_t> stored);

// The settings file's form of the settings (the inverse of DecodeInfoFile);
// nullopt when a text holds ',' or ';', does not fit its field, or the whole
// is longer than the file may be.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> EncodeInfoFile(
    const ConnectionSettings& settings);

// The file kind's default database: this name in the program's directory.
inline constexpr std::string_view kFileDatabaseName = "RadiusDB.sqlite";

// Fills the connection texts the settings file left empty with the defaults
// of the kind; what the file gives is kept. The file kind opens
// kFileDatabaseName in the program's directory, catalog "RadiusDB", with no
// user; the server kinds use the installation's server and password,
// catalog "Orvex3" and the installation's user (default "orvex").
void ApplyKindDefaults(DatabaseKind kind, const InstallationSettings& installation,
                       ConnectionSettings& settings);

class CFileOperation {
 public:
  CFileOperation() = default;
  CFileOperation(const CFileOperation&) = delete;
  CFileOperation& operator=(const CFileOperation&) = delete;
  virtual ~CFileOperation();

  // Reads the settings file into the buffer (at most 256 bytes); true when
  // something was read. Needs a source (SetSettingsSource).
  bool ReadInfoFile();
  // Fills the connection texts from the file and the defaults of the kind.
  void LoadConnectionSettings();

  void SetKind(DatabaseKind kind) { kind_ = kind; }
  [[nodiscard]] DatabaseKind kind() const { return kind_; }
  [[nodiscard]] const ConnectionSettings& connection_settings() const { return settings_; }

 protected:
  // The backend that reads the settings; not owned, must outlive this object.
  void SetSettingsSource(UserDirectory* source) { source_ = source; }

 private:
  UserDirectory* source_ = nullptr;
  ConnectionSettings settings_;
  DatabaseKind kind_ = DatabaseKind::kSqlServer2000;
  std::vector<std::uint8_t> file_buffer_;
};

}  // namespace ixtora
