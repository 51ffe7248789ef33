// CHalvexModule: the RADIUS service program. It registers and unregisters
// itself (AppID keys, optionally as the systemd service "OXRadius"), and runs
// the one RADIUS server object until a stop signal arrives: in the
// foreground, or as a service when systemd started it.
//
// Threads: the main thread runs everything here; the server adds its receive
// thread. Construct the module after the StopSignals, before any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/service/event_log.h"
#include "platform/service/stop_signals.h"
#include "radius/protocol/rpdu.h"

namespace halvex {

inline constexpr const char* kServiceName = "OXRadius";

// The states a service status reports.
enum class ServiceState : DWORD {
  kStopped = 1,
  kStartPending = 2,
  kStopPending = 3,
  kRunning = 4,
};

struct ServiceStatus {
  static constexpr DWORD kOwnProcess = 16;
  static constexpr DWORD kAcceptStop = 1;
  DWORD service_type = kOwnProcess;
  ServiceState current_state = ServiceState::kStopped;
  DWORD controls_accepted = kAcceptStop;
  DWORD win32_exit_code = 0;
  DWORD service_specific_exit_code = 0;
  DWORD check_point = 0;
  DWORD wait_hint = 0;
};

// The exit status a result code gives: 0 for success, the code itself when
// it fits in an exit status, else 1.
[[nodiscard]] int ExitStatus(LONG code);

class CHalvexModule {
 public:
  explicit CHalvexModule(platform::service::StopSignals& stop_signals);
  CHalvexModule(const CHalvexModule&) = delete;
  CHalvexModule& operator=(const CHalvexModule&) = delete;
  ~CHalvexModule();

  // Service name, status as at start-up, no server.
  void Init();

  // Removes an installed service, writes the AppID keys, marks or unmarks
  // the program as a service (installing the unit), and registers the type
  // library. ERROR_SUCCESS, or the first error (a failed unit install too).
  [[nodiscard]] LONG RegisterServer(bool register_type_library, bool as_service);
  // Removes the AppID keys, the service and the type library.
  [[nodiscard]] LONG UnregisterServer();

  [[nodiscard]] bool Install();
  [[nodiscard]] bool Uninstall();
  [[nodiscard]] bool IsInstalled() const;

  // Without a switch: refuses to run unregistered (returning the registry's
  // error), else runs as a service when registered as one and started by
  // systemd, in the foreground otherwise. Returns the exit status.
  [[nodiscard]] int StartFromRegistration();

  // Runs the service under systemd, or Run in the foreground.
  void Start();
  // The service's life under systemd: Run, then "Service stopped".
  void ServiceMain();
  // Starts the server, reports it started, waits for a stop signal, stops it.
  void Run();

  void SetServiceStatus(ServiceState state);
  void LogEvent(std::string_view text, platform::service::EventSeverity severity =
                                           platform::service::EventSeverity::kInformation);

  [[nodiscard]] const ServiceStatus& status() const { return status_; }
  [[nodiscard]] bool service_mode() const { return service_mode_; }

 private:
  // A message the user must see at once (on Windows a message box).
  void ShowMessage(std::string_view text) const;

  platform::service::StopSignals& stop_signals_;
  std::unique_ptr<ixtora::CRPDU> server_;
  std::string service_name_;
  ServiceStatus status_;
  bool service_mode_ = false;
  platform::service::EventLog events_;
};

}  // namespace halvex
