// How the plug-ins of this process reach their switches: the most rows a
// table walk takes, how long each request waits for its answer, and the
// pauses they make where a switch needs time between requests (after a row
// is destroyed or created, before a survey's join, ...). One value for the
// process, as the transport is: every plug-in module loaded into it reads the
// same one. The defaults are the product's; a test installs its own (a small
// row bound, pauses that return at once) and puts the previous one back
// afterwards (testing/scoped_access_options.h).
//
// Thread-safe: reader threads and the UI thread read the options, and pause,
// at once; a caller keeps the value it took for as long as it uses it. The
// process's options are never destroyed: a reader thread may still read
// them while the process ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/snmp/snmp.h"

namespace platform::snmp {

// How long each request of the plug-ins waits for its answer.
inline constexpr std::chrono::milliseconds kRequestTimeout{3000};

// Sleeps the calling thread `duration`: the product's pause.
void SleepFor(std::chrono::milliseconds duration);

struct AccessOptions {
  // The most rows a walk takes; a table that goes on past it is not ended by
  // its switch, and the walk counts as failed (CSnmpTable::overran).
  std::size_t walkRowBound = kMaxWalkRows;
  // How long each request waits for its answer.
  std::chrono::milliseconds timeout = kRequestTimeout;
  // Every pause the plug-ins make between requests; an empty one sleeps.
  std::function<void(std::chrono::milliseconds)> pause = SleepFor;

  // The time-out as the sessions' calls take it.
  [[nodiscard]] int TimeoutMs() const { return static_cast<int>(timeout.count()); }
};

// The options in force: the installed ones, else the product's.
[[nodiscard]] std::shared_ptr<const AccessOptions> CurrentAccessOptions();
// Installs `options` for every later read of the process (null: back to the
// product's); returns the ones it replaces.
std::shared_ptr<const AccessOptions> UseAccessOptions(std::shared_ptr<const AccessOptions> options);

// Pauses `duration` as the options in force say, after notice of the wait
// (platform/base/wait_notice.h).
void Pause(std::chrono::milliseconds duration);

}  // namespace platform::snmp
