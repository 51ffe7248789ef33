#include "radius/protocol/file_operation.h"

#include <array>
#include <span>
#include <string>

namespace ixtora {

CFileOperation::~CFileOperation() {
  // The buffer and texts hold the database password.
  std::fill(file_buffer_.begin(), file_buffer_.end(), 0);
  std::fill(settings_.password.begin(), settings_.password.end(), '\0');
}

ConnectionSettings DecodeInfoFile(std::span<const std::uint8_t> stored) {
  ConnectionSettings settings;
  const std::array<std::string*, 5> fields = {&settings.field1, &settings.server, &settings.catalog,
                                              &settings.user_id, &settings.password};
  const std::array<std::size_t, 5> room = {49, 99, 49, 99, 99};
  std::size_t field = 0;
  for (std::size_t i = 0; i < stored.size() && i < kInfoFileCapacity; ++i) {
    const char c = static_cast<char>(static_cast<std::uint8_t>(~stored[i]));
    if (c == ';')
      break;
    if (c == ',') {
      if (++field == fields.size())
        break;
      continue;
    }
    if (fields[field]->size() < room[field])
      fields[field]->push_back(c);
  }
  return settings;
}

void ApplyKindDefaults(DatabaseKind kind, const InstallationSettings& installation,
                       ConnectionSettings& settings) {
  if (kind == DatabaseKind::kFile) {
    settings.server = installation.program_directory + "/RadiusDB.mdb";
    settings.catalog = "RadiusDB";
    settings.user_id.clear();
    settings.password.clear();
    return;
  }
  settings.server = installation.database_server;
  settings.catalog = "Orvex3";
  settings.user_id = "orvex";
  settings.password = installation.database_password;
}

bool CFileOperation::ReadInfoFile() {
  file_buffer_.clear();
  if (source_ == nullptr)
    return false;
  std::optional<std::vector<std::uint8_t>> stored = source_->ReadInfoFile();
  if (!stored || stored->empty())
    return false;
  file_buffer_.assign(stored->begin(), stored->begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             stored->size(), kInfoFileCapacity)));
  std::fill(stored->begin(), stored->end(), 0);
  return true;
}

void CFileOperation::LoadConnectionSettings() {
  (void)ReadInfoFile();  // a missing file leaves only the defaults, as intended
  settings_ = DecodeInfoFile(file_buffer_);
  const InstallationSettings installation =
      source_ != nullptr ? source_->ReadInstallationSettings() : InstallationSettings{};
  ApplyKindDefaults(kind_, installation, settings_);
}

}  // namespace ixtora
