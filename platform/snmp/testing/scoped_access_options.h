// Installs switch access options (access_options.h) for the life of a test
// scope and puts the previous ones back afterwards:
//
//   platform::snmp::ScopedAccessOptions noPauses{{.pause = platform::snmp::NoPause}};
//   platform::snmp::ScopedAccessOptions shortWalks{{.walkRowBound = 64}};
//
// A reader thread that outlives the scope keeps the options it took.
#pragma once

#include <chrono>
#include <memory>
#include <utility>

#include "platform/snmp/access_options.h"

namespace platform::snmp {

// A pause that returns at once.
inline void NoPause(std::chrono::milliseconds) {}

class ScopedAccessOptions {
 public:
  explicit ScopedAccessOptions(AccessOptions options)
      : previous_(UseAccessOptions(std::make_shared<const AccessOptions>(std::move(options)))) {}
  ~ScopedAccessOptions() { (void)UseAccessOptions(std::move(previous_)); }
  ScopedAccessOptions(const ScopedAccessOptions&) = delete;
  ScopedAccessOptions& operator=(const ScopedAccessOptions&) = delete;

 private:
  std::shared_ptr<const AccessOptions> previous_;
};

}  // namespace platform::snmp
