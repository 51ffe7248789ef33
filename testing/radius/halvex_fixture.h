// Fixtures for running Halvex as a child process: its directories and
// settings, and its file database made from the schema scripts.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testing/support/file_text.h"
#include "testing/support/temp_dir.h"

namespace testing_radius {

// A settings directory (registry), a unit directory and a data directory in
// a temporary directory, exported for the fixture's life through
// ORVEX_SETTINGS_DIR, ORVEX_UNIT_DIR and ORVEX_RADIUS_DIR, with
// ORVEX_RADIUS_ADDRESS = 127.0.0.1, so that this process's registry and every
// program it starts use them. One at a time per process.
class HalvexEnvironment {
 public:
  HalvexEnvironment();
  ~HalvexEnvironment();
  HalvexEnvironment(const HalvexEnvironment&) = delete;
  HalvexEnvironment& operator=(const HalvexEnvironment&) = delete;

  [[nodiscard]] const std::string& settings_dir() const { return settings_dir_; }
  [[nodiscard]] const std::string& unit_dir() const { return unit_dir_; }
  [[nodiscard]] const std::string& data_dir() const { return data_dir_; }
  // The file database's default path in the data directory.
  [[nodiscard]] std::string database_path() const;

  // Sets the registry's database kind (HKEY_LOCAL_MACHINE
  // SOFTWARE\Ambrel\OrvexNMS\CurrentVersion, Database).
  void SetDatabaseKind(const std::string& kind_text) const;

 private:
  testing_support::TempDir root_;
  std::string settings_dir_;
  std::string unit_dir_;
  std::string data_dir_;
};

// An SQLite file database made with the schema script, filled with the
// parameterised scripts that the README documents.
class FileDatabase {
 public:
  using Row = std::map<std::string, std::string>;  // column -> text ("NULL" for NULL)

  // Creates the file (owner-only) and runs the schema. Check ok().
  explicit FileDatabase(std::string path);
  [[nodiscard]] bool ok() const { return error_.empty(); }
  [[nodiscard]] const std::string& error() const { return error_; }

  // The RadiusConfig row of "OXRadius"; a port text of "" stores NULL.
  void SetRadiusConfig(const std::string& port, const std::string& secret);
  void AddUser(const std::string& name, const std::string& password);
  // Runs statements without parameters (test set-up only).
  void Execute(const std::string& sql);
  // Every row of a query, columns by name.
  [[nodiscard]] std::vector<Row> Query(const std::string& sql);

 private:
  void RunScript(const std::string& script_name, const std::map<std::string, std::string>& values);

  std::string path_;
  std::string error_;
};

// Waits until the file holds text or the time is up; true when it appeared.
[[nodiscard]] bool WaitForText(const std::string& path, const std::string& text,
                               std::chrono::milliseconds limit);
using testing_support::ReadFile;

}  // namespace testing_radius
