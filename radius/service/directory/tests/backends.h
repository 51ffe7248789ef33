// The two kinds of database the directory is tested against, behind one
// fixture: an SQLite file (the file kind) and a throw-away PostgreSQL
// cluster reached through ODBC (a server kind). Each makes the console's
// tables, the registry values and the settings file a server would find.
#pragma once

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/testing/fault_switch.h"
#include "radius/protocol/user_directory.h"
#include "testing/databases/postgres_cluster.h"
#include "testing/support/temp_dir.h"

namespace halvex::tests {

class Backend {
 public:
  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  // Points the registry back at its default directory.
  virtual ~Backend();
  // Empty when ready; otherwise why the backend cannot be used here (the
  // test is skipped with it).
  [[nodiscard]] virtual std::string Prepare() = 0;
  // A connection of our own for seeding and checking rows.
  [[nodiscard]] virtual std::unique_ptr<platform::db::Connection> Open() = 0;
  // Takes the database away and brings it back.
  [[nodiscard]] virtual bool Stop() = 0;
  [[nodiscard]] virtual bool Start() = 0;
  // Lines the directory reported.
  std::vector<std::string> reports;
  // Faults in the connections the directory opens (from the next statement).
  // Stop() of the file kind sets it too.
  [[nodiscard]] platform::db::FaultSwitch& faults() { return *faults_; }

  // The program directory (with "DBaseInfo.dat") and the settings directory.
  [[nodiscard]] const std::string& program_directory() const { return program_dir_.Path(); }
  // A directory as the program makes it, over this database.
  [[nodiscard]] std::unique_ptr<ixtora::UserDirectory> MakeDirectory();

 protected:
  virtual platform::Result<std::unique_ptr<platform::db::Connection>> Connect(
      ixtora::DatabaseKind kind, const ixtora::ConnectionSettings& settings) = 0;
  std::shared_ptr<platform::db::FaultSwitch> faults_ =
      std::make_shared<platform::db::FaultSwitch>();
  testing_support::TempDir program_dir_;
  testing_support::TempDir settings_dir_;
};

[[nodiscard]] std::unique_ptr<Backend> MakeBackend(const std::string& name);

// Sets a REG_SZ value under the console's key of HKEY_LOCAL_MACHINE.
void SetConsoleValue(const char* name, const std::string& value);

}  // namespace halvex::tests
