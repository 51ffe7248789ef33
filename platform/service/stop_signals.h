// The signals that stop a program running in the foreground or as a service:
// SIGTERM (systemd's stop, kill) and SIGINT (Ctrl-C).
//
// Construct a StopSignals on the main thread before any other thread starts:
// it blocks both signals in that thread, and threads started later inherit
// the mask, so a stop signal is never handled on a random thread and is
// taken only by Wait.
#pragma once

#include <signal.h>

#include <chrono>
#include <optional>

namespace platform::service {

class StopSignals {
 public:
  StopSignals();
  // Restores the signal mask that was in force before.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Waits until a stop signal arrives (or is already pending) and returns
  // its number.
  int Wait();
  // The same, giving up after timeout; nothing when none came.
  [[nodiscard]] std::optional<int> WaitFor(std::chrono::milliseconds timeout);

 private:
  sigset_t stop_set_{};
  sigset_t previous_{};
};

}  // namespace platform::service
