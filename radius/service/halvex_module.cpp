/*
 * Drives the program's two jobs: registration (AppID keys, type library and an optional systemd
 * unit) and running the RADIUS server until a stop signal. RegisterServer and UnregisterServer
 * call Install and Uninstall for the unit. A run goes StartFromRegistration, then Start, then
 * ServiceMain or Run. These share status_, service_mode_ and server_, and status_.win32_exit_code
 * becomes the process's exit status.
 */
#include "radius/service/halvex_module.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/registry/registry.h"
#include "platform/service/service_manager.h"
#include "platform/service/unit_store.h"
#include "radius/service/app_registration.h"
#include "radius/service/program_location.h"
#include "radius/service/server_start.h"

namespace halvex {
namespace {

constexpr int kLargestExitStatus = 255;
constexpr int kFailedExitStatus = 1;
// Orders the service after the network is up (the RADIUS socket binds to it).
constexpr const char* kNetworkTarget = "network-online.target";
constexpr const char* kSettingsDirectoryVariable = "ORVEX_SETTINGS_DIR";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// systemd starts a service in "/": directories must not be relative.
std::string Absolute(const std::string& path) {
  // On failure absolute() gives an empty path, and the original text is kept.
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  // For example, "../conf" resolved from "/opt/app/bin" becomes "/opt/app/conf".
  return absolute.empty() ? path : absolute.lexically_normal().string();
}

platform::service::UnitDefinition ServiceUnit(const std::string& name) {
  platform::service::UnitDefinition definition;
  definition.name = name;
  definition.description = name;
  definition.program_path = ProgramPath();
  definition.start_type = platform::service::StartType::kAutomatic;
  definition.after = {kNetworkTarget};
  // systemd starts services with an empty environment: the service must see
  // the registry (and the data) of whoever installed it.
  definition.environment.emplace_back(kSettingsDirectoryVariable,
                                      Absolute(platform::registry::SettingsDirectory()));
  // The data directory goes into the unit only when the installer had set it, written as an
  // absolute path with no trailing '/'. Otherwise the service falls back to its own directory.
  if (!Environment(kDataDirectoryVariable).empty())
    definition.environment.emplace_back(kDataDirectoryVariable, Absolute(ProgramDirectory()));
  // The bind address is copied as given; StartServer checks it at run time.
  if (const std::string address = Environment(kBindAddressVariable); !address.empty())
    definition.environment.emplace_back(kBindAddressVariable, address);
  return definition;
}

}  // namespace

int ExitStatus(LONG code) {
  if (code == ERROR_SUCCESS)
    return 0;
  // ERROR_FILE_NOT_FOUND (2) gives 2; 300 or -1 gives 1.
  return (code > 0 && code <= kLargestExitStatus) ? static_cast<int>(code) : kFailedExitStatus;
}

CHalvexModule::CHalvexModule(platform::service::StopSignals& stop_signals)
    : stop_signals_(stop_signals), events_(kServiceName) {}

CHalvexModule::~CHalvexModule() = default;

void CHalvexModule::Init() {
  service_name_ = kServiceName;
  status_ = ServiceStatus{};
  server_.reset();
}

void CHalvexModule::ShowMessage(std::string_view text) const {
  // %.*s prints exactly size() bytes, since a string_view need not end in a NUL.
  std::fprintf(stderr, "%s: %.*s\n", service_name_.c_str(), static_cast<int>(text.size()),
               text.data());
}

LONG CHalvexModule::RegisterServer(bool register_type_library, bool as_service) {
  (void)Uninstall();
  LONG rc = ApplyAppIdKeys();
  if (rc == ERROR_SUCCESS)
    rc = WriteServiceValues(as_service, service_name_);
  if (rc != ERROR_SUCCESS) {
    ShowMessage("Couldn't write the registration (registry error " + std::to_string(rc) + ")");
    return rc;
  }
  // A service that could not be installed is a failed registration: the
  // caller asked for a service and has none.
  if (as_service && !Install())
    return ERROR_CANTWRITE;
  if (register_type_library) {
    // A type-library error is reported and returned, while the keys and the unit stay in place.
    rc = RegisterTypeLibrary(ProgramPath());
    if (rc != ERROR_SUCCESS)
      ShowMessage("Couldn't register the type library (registry error " + std::to_string(rc) + ")");
  }
  return rc;
}

LONG CHalvexModule::UnregisterServer() {
  // All three removals run even when one fails. rc keeps the first registry error, the AppID error
  // before the type-library error.
  LONG rc = RemoveAppIdKeys();
  const bool uninstalled = Uninstall();
  const LONG library = UnregisterTypeLibrary(ProgramPath());
  if (rc == ERROR_SUCCESS)
    rc = library;
  if (rc != ERROR_SUCCESS)
    ShowMessage("Couldn't remove the registration (registry error " + std::to_string(rc) + ")");
  // A unit that could not be removed turns an otherwise successful result into ERROR_CANTWRITE;
  // Uninstall has already shown why.
  if (rc == ERROR_SUCCESS && !uninstalled)
    rc = ERROR_CANTWRITE;
  return rc;
}

bool CHalvexModule::IsInstalled() const {
  return platform::service::IsUnitInstalled(service_name_);
}

bool CHalvexModule::Install() {
  // Already installed counts as success, so the unit is not rewritten.
  if (IsInstalled())
    return true;
  const platform::service::UnitResult result =
      platform::service::InstallUnit(ServiceUnit(service_name_));
  if (!result.ok) {
    ShowMessage("Couldn't create service: " + result.error);
    return false;
  }
  return true;
}

bool CHalvexModule::Uninstall() {
  if (!IsInstalled())
    return true;
  const platform::service::UnitResult result = platform::service::UninstallUnit(service_name_);
  if (!result.ok) {
    ShowMessage("Service could not be deleted: " + result.error);
    return false;
  }
  return true;
}

int CHalvexModule::StartFromRegistration() {
  service_mode_ = true;
  const RegistrationState registration = ReadRegistration();
  // An unregistered program refuses to run and exits with the registry's code, for example 2 for a
  // missing key.
  if (registration.status != ERROR_SUCCESS) {
    ShowMessage("not registered (run it once with -RegServer or -Service); registry error " +
                std::to_string(registration.status));
    return ExitStatus(registration.status);
  }
  service_mode_ = registration.service_mode;
  Start();
  // This is 0 unless Run failed to start the server, which sets it to 1.
  return static_cast<int>(status_.win32_exit_code);
}

void CHalvexModule::Start() {
  // Registered as a service but started by hand: run in the foreground.
  if (service_mode_ && !platform::service::StartedByServiceManager())
    service_mode_ = false;
  // Messages go to syslog under systemd and to the console otherwise.
  events_.SetTarget(service_mode_ ? platform::service::EventTarget::kSyslog
                                  : platform::service::EventTarget::kConsole);
  if (service_mode_)
    ServiceMain();
  else
    Run();
}

void CHalvexModule::ServiceMain() {
  SetServiceStatus(ServiceState::kStartPending);
  status_.win32_exit_code = 0;
  status_.check_point = 0;
  status_.wait_hint = 0;
  Run();
  SetServiceStatus(ServiceState::kStopped);
  LogEvent("Service stopped");
}

void CHalvexModule::Run() {
  ServerStartSettings settings;
  settings.program_directory = ProgramDirectory();
  settings.bind_address = Environment(kBindAddressVariable);
  // Database failure lines from the starting thread and the receive thread go to the event log as
  // errors.
  settings.report_error = [this](std::string_view line) {
    LogEvent(line, platform::service::EventSeverity::kError);
  };
  ServerStart started = StartServer(settings);
  // A refused start ends here with exit status 1 and no server kept.
  if (!started.server) {
    LogEvent(started.failure, platform::service::EventSeverity::kError);
    status_.win32_exit_code = kFailedExitStatus;
    SetServiceStatus(ServiceState::kStopped);
    return;
  }
  server_ = std::move(started.server);
  // Reported only now that the socket is bound and the thread runs.
  LogEvent("Service started");
  SetServiceStatus(ServiceState::kRunning);

  (void)stop_signals_.Wait();

  SetServiceStatus(ServiceState::kStopPending);
  server_->Stop();
  server_.reset();
  // In service mode ServiceMain logs the stop and reports kStopped, so only the foreground run
  // does it here.
  if (!service_mode_) {
    LogEvent("Service stopped");
    SetServiceStatus(ServiceState::kStopped);
  }
}

void CHalvexModule::SetServiceStatus(ServiceState state) {
  status_.current_state = state;
  if (!service_mode_)
    return;
  // Only kRunning and kStopPending reach systemd, and only in service mode; every other state is
  // recorded in status_ alone.
  if (state == ServiceState::kRunning)
    (void)platform::service::NotifyServiceManager(platform::service::ServiceState::kRunning);
  else if (state == ServiceState::kStopPending)
    (void)platform::service::NotifyServiceManager(platform::service::ServiceState::kStopping);
}

void CHalvexModule::LogEvent(std::string_view text, platform::service::EventSeverity severity) {
  events_.Report(text, severity);
}

}  // namespace halvex
