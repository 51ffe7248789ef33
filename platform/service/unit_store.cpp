/*
 * Writes and removes systemd unit files, and their multi-user.target.wants links, in a unit
 * directory that is looked up again on every call. UnitDirectory picks the directory set under the
 * mutex, else the environment variable, else the default, so a change between calls redirects
 * later ones. InstallUnit formats the text, writes the file, then replaces the link. UninstallUnit
 * asks a live unit to stop, then removes the link and the file. systemd is reloaded only when the
 * directory is the default one and systemd is running.
 */
#include "platform/service/unit_store.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/base/files.h"
#include "platform/service/service_manager.h"

namespace platform::service {
namespace {

constexpr const char* kUnitDirectoryVariable = "ORVEX_UNIT_DIR";
constexpr const char* kWantsDirectory = "multi-user.target.wants";

// The set directory lives in a function-local static; every read and write of it goes through
// g_directory_mutex.
std::mutex g_directory_mutex;
std::string& ConfiguredDirectory() {
  static std::string directory;
  return directory;
}

std::string UnitPath(const std::string& directory, const std::string& name) {
  return directory + "/" + UnitFileName(name);
}

std::string WantsLinkPath(const std::string& directory, const std::string& name) {
  return directory + "/" + kWantsDirectory + "/" + UnitFileName(name);
}

// The live service manager is told only about the system's own directory:
// a unit elsewhere is not one that systemd loads.
bool DirectoryIsLive(const std::string& directory) {
  return directory == kDefaultUnitDirectory && SystemdIsRunning();
}

UnitResult Failure(std::string error) {
  return {false, std::move(error)};
}

// True when the path is gone afterwards, including when it never existed (ENOENT), so removing
// twice is no error. errno is read before any other call can change it.
bool RemoveIfPresent(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT)
    return true;
  error = "cannot remove " + path + ": " + std::strerror(errno);
  return false;
}

}  // namespace

void SetUnitDirectory(std::string directory) {
  std::lock_guard lock(g_directory_mutex);
  ConfiguredDirectory() = std::move(directory);
}

// The lock is released before getenv. An empty set value falls through: with nothing set and
// ORVEX_UNIT_DIR empty, the result is "/etc/systemd/system".
std::string UnitDirectory() {
  {
    std::lock_guard lock(g_directory_mutex);
    if (!ConfiguredDirectory().empty())
      return ConfiguredDirectory();
  }
  const char* from_environment = std::getenv(kUnitDirectoryVariable);
  if (from_environment != nullptr && *from_environment != '\0')
    return from_environment;
  return kDefaultUnitDirectory;
}

bool IsUnitInstalled(const std::string& name) {
  // An invalid name answers false without touching the file system; a file-system error also reads
  // as not installed.
  if (!IsValidUnitName(name))
    return false;
  std::error_code ignored;
  return std::filesystem::is_regular_file(UnitPath(UnitDirectory(), name), ignored);
}

UnitResult InstallUnit(const UnitDefinition& definition) {
  // Formatting comes first, so a definition that cannot be described fails before any directory or
  // file is touched.
  const std::optional<std::string> text = FormatUnitFile(definition);
  if (!text)
    return Failure("the service " + definition.name + " cannot be described as a unit");
  const std::string directory = UnitDirectory();
  if (const Result<void> made = MakeDirectories(directory); !made)
    return Failure(made.error().text);
  const std::string path = UnitPath(directory, definition.name);
  // The file is written before the link, so a new link points at a file that is already complete.
  if (const Result<void> written = ReplaceFileAtomically(path, *text, FileAccess::kOwnerOnly);
      !written) {
    return Failure(written.error().text);
  }

  if (definition.start_type == StartType::kAutomatic) {
    const std::string link = WantsLinkPath(directory, definition.name);
    std::string error;
    if (const Result<void> made = MakeDirectories(directory + "/" + kWantsDirectory); !made)
      return Failure(made.error().text);
    // An existing entry at the link path is removed first because symlink fails on an existing
    // path; between the removal and the new link the unit is briefly not enabled.
    if (!RemoveIfPresent(link, error))
      return Failure(error);
    // The target is the full path, e.g. "/etc/systemd/system/x.service" for name x.
    if (::symlink(path.c_str(), link.c_str()) != 0)
      return Failure("cannot link " + link + ": " + std::strerror(errno));
  }
  // The reload comes only after the file and the link are both in place.
  if (DirectoryIsLive(directory))
    ReloadSystemd();
  return {true, {}};
}

UnitResult UninstallUnit(const std::string& name) {
  if (!IsValidUnitName(name))
    return Failure("not a unit name: " + name);
  const std::string directory = UnitDirectory();
  // Liveness is decided once, so the stop at the start and the reload at the end agree.
  const bool live = DirectoryIsLive(directory);
  // The stop is requested while the file still exists, by its full unit file name.
  if (live && IsUnitInstalled(name))
    RequestStop(UnitFileName(name));
  std::string error;
  // The link goes before the file; the || stops at the first failure, leaving the file in place,
  // and error names the path.
  if (!RemoveIfPresent(WantsLinkPath(directory, name), error) ||
      !RemoveIfPresent(UnitPath(directory, name), error)) {
    return Failure(error);
  }
  if (live)
    ReloadSystemd();
  return {true, {}};
}

}  // namespace platform::service
