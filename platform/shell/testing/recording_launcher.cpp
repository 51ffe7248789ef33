/*
 * A test launcher that installs itself when constructed and puts back the one it replaced when
 * destroyed. Nested instances therefore restore correctly only in reverse order of construction.
 */
#include "platform/shell/testing/recording_launcher.h"

namespace platform::shell {

RecordingLauncher::RecordingLauncher() : previous_(InstallLauncher(this)) {}

RecordingLauncher::~RecordingLauncher() {
  InstallLauncher(previous_);
}

std::vector<RecordingLauncher::Argv> RecordingLauncher::Started() const {
  const std::lock_guard lock(mutex_);
  return started_;
}

void RecordingLauncher::FailWith(std::optional<Error> error) {
  const std::lock_guard lock(mutex_);
  failure_ = std::move(error);
}

Result<void> RecordingLauncher::Start(const std::vector<std::string>& argv) {
  const std::lock_guard lock(mutex_);
  // Recorded before the failure check, so failed starts appear in Started() too.
  started_.push_back(argv);
  if (failure_)
    return *failure_;
  return {};
}

}  // namespace platform::shell
