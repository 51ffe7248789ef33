// Talking to systemd, the service manager: whether it started this process,
// telling it the service's state, and asking it to reload or stop units.
//
// Thread-safety: every function may be called from any thread.
#pragma once

#include <string>

namespace platform::service {

// True when this process was started by systemd as a service: systemd's
// invocation id is in the environment and systemd is its parent. A program
// started by hand, even with a unit installed, is not.
[[nodiscard]] bool StartedByServiceManager();

// The states a service reports.
enum class ServiceState {
  kRunning,   // ready to serve
  kStopping,  // stop requested, shutting down
};

// Tells systemd the state through $NOTIFY_SOCKET ("READY=1", "STOPPING=1").
// Does nothing when the variable is not set (not started by systemd, or a
// unit type that does not listen). Returns false only when a message could
// not be delivered.
bool NotifyServiceManager(ServiceState state);

// True when systemd runs the machine (/run/systemd/system exists).
[[nodiscard]] bool SystemdIsRunning();

// "systemctl daemon-reload", waiting for it; its result is not looked at.
void ReloadSystemd();

// "systemctl stop --no-block <unit>": asks for a stop without waiting and
// without looking at the result.
void RequestStop(const std::string& unit);

}  // namespace platform::service
