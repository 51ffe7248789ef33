// The text of a systemd service unit, made from a description of the service.
// Pure functions: no files.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::service {

enum class StartType {
  kAutomatic,  // started at boot (wanted by multi-user.target)
  kManual,     // started only on request
};

struct UnitDefinition {
  std::string name;          // unit name without ".service"; letters, digits, ":-_.\\"
  std::string description;   // one line
  std::string program_path;  // absolute path of the program
  std::vector<std::string> arguments;
  StartType start_type = StartType::kAutomatic;
  // Extra units started before this one (After= and Wants=).
  std::vector<std::string> after;
  // Environment the program is started with, as name and value.
  std::vector<std::pair<std::string, std::string>> environment;
};

// The unit file name for a service name: "<name>.service".
[[nodiscard]] std::string UnitFileName(const std::string& name);

// True when name can be a unit name (1 to 200 characters of letters,
// digits and ":-_.\").
[[nodiscard]] bool IsValidUnitName(const std::string& name);

// The unit file text: a notify-type service that systemd stops with SIGTERM.
// Paths, arguments and environment values are quoted and escaped so that
// systemd reads back exactly the given bytes. Nothing when the definition cannot be
// written safely: an invalid name, a relative program path, a line break or
// other control character anywhere, or an environment name that is not a
// shell identifier.
[[nodiscard]] std::optional<std::string> FormatUnitFile(const UnitDefinition& definition);

}  // namespace platform::service
