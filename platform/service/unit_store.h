// Installing and removing systemd service units in the unit directory.
//
// Unit directory: SetUnitDirectory's argument when one was set, else
// $ORVEX_UNIT_DIR, else "/etc/systemd/system". Tests point it at a temporary
// directory. When the directory is the system's own and systemd runs the
// machine, systemd is told about every change (daemon-reload), and a unit
// being removed is asked to stop first, without waiting for it.
//
// Thread-safety: every function may be called from any thread.
#pragma once

#include <string>

#include "platform/service/unit_file.h"

namespace platform::service {

inline constexpr const char* kDefaultUnitDirectory = "/etc/systemd/system";

// Uses directory from now on; an empty text returns to the default.
void SetUnitDirectory(std::string directory);
[[nodiscard]] std::string UnitDirectory();

struct UnitResult {
  bool ok = false;
  std::string error;  // why it failed, naming the file; empty on success
};

// True when the unit file of the service exists in the unit directory.
[[nodiscard]] bool IsUnitInstalled(const std::string& name);

// Writes the unit file (atomically, replacing one of the same name) and, for
// an automatic start, links it into multi-user.target.wants as
// "systemctl enable" would. An existing unit is left unchanged on failure.
[[nodiscard]] UnitResult InstallUnit(const UnitDefinition& definition);

// Removes the unit's link and file. A unit that is not installed is no error.
[[nodiscard]] UnitResult UninstallUnit(const std::string& name);

}  // namespace platform::service
