/*
 * Implements StopSignals on the POSIX signal mask. The constructor blocks SIGTERM and SIGINT in
 * the calling thread and saves the old mask for the destructor to restore. Both waits then take a
 * pending stop signal synchronously from the blocked set, with no signal handler involved.
 */
#include "platform/service/stop_signals.h"

#include <pthread.h>

#include <cerrno>

namespace platform::service {
namespace {

constexpr long kNanosecondsPerSecond = 1'000'000'000;

}  // namespace

StopSignals::StopSignals() {
  sigemptyset(&stop_set_);
  sigaddset(&stop_set_, SIGTERM);
  sigaddset(&stop_set_, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_set_, &previous_);
}

StopSignals::~StopSignals() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

int StopSignals::Wait() {
  int signal_number = 0;
  // sigwait reports failure through its return value, and the loop retries until a signal is
  // taken.
  while (sigwait(&stop_set_, &signal_number) != 0) {
  }
  return signal_number;
}

std::optional<int> StopSignals::WaitFor(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // The remaining time is recomputed on each round, so an interrupted wait resumes with what is
    // left. For example, 1.5 s left gives tv_sec 1 and tv_nsec 500000000.
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
        deadline - std::chrono::steady_clock::now());
    // When exactly zero is left, one non-blocking check for a pending signal still happens.
    if (left.count() < 0)
      return std::nullopt;
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(left.count() / kNanosecondsPerSecond);
    wait.tv_nsec = static_cast<long>(left.count() % kNanosecondsPerSecond);
    const int taken = sigtimedwait(&stop_set_, nullptr, &wait);
    if (taken > 0)
      return taken;
    // Only an interruption is retried; a timeout or any other error gives up.
    if (errno != EINTR)
      return std::nullopt;
  }
}

}  // namespace platform::service
