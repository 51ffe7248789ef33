// The launcher for tests: records every argument vector it is asked to
// start and starts nothing. It installs itself as the process's launcher for
// its lifetime (platform/shell/launcher.h), so code that starts programs is
// tested without a process being created.
//
//   platform::shell::RecordingLauncher launcher;
//   RunTheCommand();
//   EXPECT_EQ(launcher.Started(), (std::vector<Argv>{{"/usr/bin/browser", "http://a/"}}));
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/launcher.h"

namespace platform::shell {

class RecordingLauncher final : public Launcher {
 public:
  using Argv = std::vector<std::string>;

  RecordingLauncher();
  ~RecordingLauncher() override;

  // Every start asked for, in order, failed ones included.
  [[nodiscard]] std::vector<Argv> Started() const;
  // From now on every start fails with `error` (nothing: they succeed).
  void FailWith(std::optional<Error> error);

  Result<void> Start(const std::vector<std::string>& argv) override;

 private:
  Launcher* previous_;
  mutable std::mutex mutex_;
  std::vector<Argv> started_;
  std::optional<Error> failure_;
};

}  // namespace platform::shell
