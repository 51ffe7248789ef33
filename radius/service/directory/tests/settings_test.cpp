// Where the directory takes its settings from, the files it makes, and what
// it never reveals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/registry/registry.h"
#include "radius/protocol/file_operation.h"
#include "radius/protocol/rdatabase.h"
#include "radius/service/directory/database_directory.h"
#include "radius/service/directory/server_settings.h"
#include "radius/service/directory/tests/backends.h"
#include "testing/databases/postgres_cluster.h"

namespace halvex::tests {
namespace {

using ixtora::DatabaseKind;

// Returns only the permission bits, masked with perms::all; for example 0600 for a file only its
// owner can read and write. A failed status call is recorded, and the comparison still runs.
unsigned PermissionsOf(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  EXPECT_FALSE(error) << path;
  return static_cast<unsigned>(status.permissions() & std::filesystem::perms::all);
}

// A private registry for one test.
class RegistryScope {
 public:
  // Points the registry at a fresh temporary directory, so console values set in one test cannot
  // reach another. The destructor's empty path restores the default.
  RegistryScope() { platform::registry::SetSettingsDirectory(dir_.Path()); }
  ~RegistryScope() { platform::registry::SetSettingsDirectory(""); }
  RegistryScope(const RegistryScope&) = delete;
  RegistryScope& operator=(const RegistryScope&) = delete;

 private:
  // Members are destroyed after the destructor body, so the registry path is reset while this
  // directory still exists.
  testing_support::TempDir dir_;
};

TEST(ServerConnectionText, NamesPort1433ForTheFirstKindAndTheSettingForTheOther) {
  const ixtora::ConnectionSettings settings{"", "db.example", "Orvex3", "orvex", "pw"};
  struct Case {
    DatabaseKind kind;
    std::string port;
    std::string expected;
  };
  // With kSqlServer2000 the port is always 1433, whatever the setting says. With kSqlServer2005,
  // Port= appears only when a port is set, so an empty port leaves the driver's default.
  const Case cases[] = {
      {DatabaseKind::kSqlServer2000, "",
       "Driver=FreeTDS;Server=db.example;Port=1433;Database=Orvex3;UID=orvex;PWD=pw;"},
      {DatabaseKind::kSqlServer2000, "1500",
       "Driver=FreeTDS;Server=db.example;Port=1433;Database=Orvex3;UID=orvex;PWD=pw;"},
      {DatabaseKind::kSqlServer2005, "",
       "Driver=FreeTDS;Server=db.example;Database=Orvex3;UID=orvex;PWD=pw;"},
      {DatabaseKind::kSqlServer2005, "1500",
       "Driver=FreeTDS;Server=db.example;Port=1500;Database=Orvex3;UID=orvex;PWD=pw;"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ServerConnectionText(c.kind, settings, {"FreeTDS", c.port}), c.expected) << c.port;
}

TEST(ServerConnectionText, BracesValuesThatWouldEndOrChangeTheString) {
  // The password holds ';', '=' and '}', which could end the value or add another key. The
  // expected text wraps it in braces and doubles the closing brace: a;PWD=x} becomes {a;PWD=x}}}.
  const ixtora::ConnectionSettings settings{"", "db", "c", "u", "a;PWD=x}"};
  EXPECT_EQ(ServerConnectionText(DatabaseKind::kSqlServer2005, settings, {"FreeTDS", ""}),
            "Driver=FreeTDS;Server=db;Database=c;UID=u;PWD={a;PWD=x}}};");
}

// With no console values in the fresh registry, the kind text is empty, the server is localhost,
// the user is orvex, the password is empty, the driver is FreeTDS and the port is empty. The
// program directory is passed through unchanged.
TEST(RegistrySettings, DefaultsWithoutTheConsolesValues) {
  RegistryScope registry;
  EXPECT_EQ(ReadDatabaseKindText(), "");
  const ixtora::InstallationSettings installation = ReadInstallationSettings("/opt/x");
  EXPECT_EQ(installation.database_server, "localhost");
  EXPECT_EQ(installation.database_user, "orvex");
  EXPECT_EQ(installation.database_password, "");
  EXPECT_EQ(installation.program_directory, "/opt/x");
  const ServerAccess access = ReadServerAccess();
  EXPECT_EQ(access.driver, "FreeTDS");
  EXPECT_EQ(access.port, "");
}

TEST(RegistrySettings, TheConsolesValuesWin) {
  RegistryScope registry;
  SetConsoleValue("Database", "sql2005 sp1");
  SetConsoleValue("DatabaseServer", "db.example");
  SetConsoleValue("DatabaseUser", "radius");
  SetConsoleValue("DatabasePassword", "s3cret");
  SetConsoleValue("DatabaseDriver", "/usr/lib/x/libtdsodbc.so");
  SetConsoleValue("DatabasePort", "1500");
  EXPECT_EQ(ixtora::DatabaseKindFromText(ReadDatabaseKindText()), DatabaseKind::kSqlServer2005);
  const ixtora::InstallationSettings installation = ReadInstallationSettings("/opt/x");
  EXPECT_EQ(installation.database_server, "db.example");
  EXPECT_EQ(installation.database_user, "radius");
  EXPECT_EQ(installation.database_password, "s3cret");
  EXPECT_EQ(ReadServerAccess().driver, "/usr/lib/x/libtdsodbc.so");
  EXPECT_EQ(ReadServerAccess().port, "1500");

  // A value with anything besides digits is not taken as a port, and the port reads as empty.
  SetConsoleValue("DatabasePort", "1500;x");  // not a port: the driver's default
  EXPECT_EQ(ReadServerAccess().port, "");
  // "aceess2000" plus 45 spaces is 55 bytes, over the 50-byte limit, so the whole value is dropped
  // rather than cut short.
  SetConsoleValue("Database", "aceess2000" + std::string(45, ' '));  // more than the 50 bytes
  EXPECT_EQ(ReadDatabaseKindText(), "");
}

TEST(InfoFile, IsWrittenOwnerOnlyAndReadBackNextToTheProgram) {
  testing_support::TempDir program;
  auto directory = MakeDatabaseDirectory({.program_directory = program.Path()});
  // Before any file has been written, ReadInfoFile returns nothing.
  EXPECT_FALSE(directory->ReadInfoFile());

  const ixtora::ConnectionSettings settings{"f", "db.example", "Cat", "user", "pw"};
  ASSERT_TRUE(WriteInfoFile(program.Path(), settings));
  const std::string path = program.Path() + "/DBaseInfo.dat";
  // 0600 means only the owner can read and write the file.
  EXPECT_EQ(PermissionsOf(path), 0600u);
  const auto stored = directory->ReadInfoFile();
  ASSERT_TRUE(stored);
  const ixtora::ConnectionSettings back = ixtora::DecodeInfoFile(*stored);
  EXPECT_EQ(back.server, "db.example");
  EXPECT_EQ(back.password, "pw");

  // A server value containing a comma makes WriteInfoFile refuse.
  EXPECT_FALSE(WriteInfoFile(program.Path(), {"", "a,b", "", "", ""}));
  // The file is overwritten with 1000 bytes; it is still read, but only up to kInfoFileCapacity.
  std::ofstream(path, std::ios::trunc) << std::string(1000, 'x');
  ASSERT_TRUE(directory->ReadInfoFile());
  EXPECT_EQ(directory->ReadInfoFile()->size(), ixtora::kInfoFileCapacity);
}

TEST(FileDatabase, IsCreatedOwnerOnlyWithTheTablesAndNeverOverAnExistingFile) {
  testing_support::TempDir dir;
  const std::string path = dir.Path() + "/RadiusDB.sqlite";
  ASSERT_TRUE(CreateFileDatabase(path, SqliteSchema()));
  EXPECT_EQ(PermissionsOf(path), 0600u);
  auto opened = platform::db::OpenSqlite({.path = path});
  ASSERT_TRUE(opened);
  for (const char* table : {"RadiusConfig", "CardReader_User", "UserCardAuth", "AuthLog"}) {
    EXPECT_TRUE((*opened)->Query("SELECT * FROM " + std::string(table), {}, 1)) << table;
  }
  const platform::db::Value row[] = {std::string("OXRadius")};
  // A row is added so the second create can be shown not to replace the file.
  ASSERT_TRUE((*opened)->Execute("INSERT INTO RadiusConfig (ProfileName) VALUES (?)", row));

  auto again = CreateFileDatabase(path, SqliteSchema());
  ASSERT_FALSE(again);
  // Still one row: the refused create left the existing file untouched.
  EXPECT_EQ((*opened)->Query("SELECT * FROM RadiusConfig", {}, 5)->size(), 1u);

  const std::string broken = dir.Path() + "/broken.sqlite";
  // A schema that fails part way through must not leave a file behind.
  EXPECT_FALSE(CreateFileDatabase(broken, "CREATE TABLE t (x); NOT SQL;"));
  EXPECT_FALSE(std::filesystem::exists(broken));
}

TEST(FileDatabase, AMissingFileIsNotCreatedByTheServer) {
  RegistryScope registry;
  SetConsoleValue("Database", "aceess2000");
  testing_support::TempDir program;
  std::vector<std::string> reports;
  ixtora::CRDatabase db(MakeDatabaseDirectory(
      {.program_directory = program.Path(),
       .report_error = [&](std::string_view line) { reports.emplace_back(line); }}));
  db.SetDbType(DatabaseKind::kFile);
  ixtora::ConnectionSettings settings;
  ixtora::ApplyKindDefaults(DatabaseKind::kFile, {.program_directory = program.Path()}, settings);
  // Connecting with the file kind fails while RadiusDB.sqlite is missing. The file is not created,
  // and exactly one report names it.
  EXPECT_FALSE(db.Connect(settings));
  EXPECT_FALSE(std::filesystem::exists(program.Path() + "/RadiusDB.sqlite"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("RadiusDB.sqlite"), std::string::npos) << reports[0];
}

TEST(Reports, NeverHoldThePasswordOrTheConnectionString) {
  const std::string driver = testing_databases::PostgresOdbcDriverPath();
  // The PostgreSQL ODBC driver only has to exist; it is used as a real driver that fails to
  // connect.
  if (driver.empty())
    GTEST_SKIP() << testing_databases::PostgresUnavailable();
  RegistryScope registry;
  const std::string password = "Very-Secret-Pw-77";
  SetConsoleValue("Database", "sql2005");
  SetConsoleValue("DatabaseServer", "127.0.0.1");
  // Nothing listens on port 1, so the connection fails and the failure reports are produced.
  SetConsoleValue("DatabasePort", "1");  // nothing listens there
  SetConsoleValue("DatabasePassword", password);
  SetConsoleValue("DatabaseDriver", driver);
  testing_support::TempDir program;
  std::vector<std::string> reports;
  auto directory = MakeDatabaseDirectory(
      {.program_directory = program.Path(),
       .report_error = [&](std::string_view line) { reports.emplace_back(line); }});
  ixtora::ConnectionSettings settings;
  ixtora::ApplyKindDefaults(DatabaseKind::kSqlServer2005, directory->ReadInstallationSettings(),
                            settings);
  // The password reaches the settings from the registry through ReadInstallationSettings, so the
  // connect attempt really carries it.
  EXPECT_EQ(settings.password, password);
  EXPECT_FALSE(directory->Connect(DatabaseKind::kSqlServer2005, settings));
  ASSERT_FALSE(reports.empty());
  for (const std::string& line : reports) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
    // No report line may contain the password or a "PWD" key, which would show that a connection
    // string leaked into the report.
    EXPECT_EQ(line.find("PWD"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace halvex::tests
