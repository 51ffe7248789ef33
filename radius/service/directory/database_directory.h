// The RADIUS server's user directory on the console's database: the settings
// (database kind from the registry, "DBaseInfo.dat" next to the program, the
// installation's server settings) and the user tables, through platform/db.
//
// Database kinds (registry value "Database" under HKEY_LOCAL_MACHINE
// SOFTWARE\Ambrel\OrvexNMS\CurrentVersion):
//  - "aceess2000": the embedded file database, an SQLite file. Its default
//    is kDefaultFileDatabaseName in the program directory; it must exist (it
//    is never created by the server).
//  - "sql2000", "sql2005" and anything else: a database server through ODBC.
//    Settings read from the same key (all REG_SZ, all optional):
//      "DatabaseServer"    host name              default "localhost"
//      "DatabaseUser"      login                  default "orvex"
//      "DatabasePassword"  password (secret)      default empty
//      "DatabasePort"      port of "sql2005"      default: the driver's
//                          ("sql2000" always uses 1433)
//      "DatabaseDriver"    ODBC driver: a name from odbcinst.ini or the path
//                          of the driver's shared library; default "FreeTDS"
//    Values present in "DBaseInfo.dat" win over these settings.
//
// Each request the server handles is one transaction (BEGIN IMMEDIATE on
// SQLite, auto-commit off on ODBC), opened by its first statement and
// committed before its reply is sent; a failed statement or commit rolls it
// back and closes the connection. The server then connects again and does
// the request once more with each statement on its own
// (UserDirectory::RequestMode): a failed read fails it again, while a
// refused AuthLog insert or UserCardAuth update is reported and the reply
// still goes.
//
// The file kind's write-ahead log is copied into the database file by a
// thread of the directory (platform::db::WalCheckpointer, every 100 ms over a
// second connection), not by the request that happens to fill it: the
// receive thread never waits for a checkpoint's disk syncs. The log stays
// near 64 MiB at most under steady load. The thread starts with the first
// file connection and stops when the directory is destroyed.
//
// Errors are reported through DirectorySettings::report_error, in texts that
// never hold a password or a connection string, once per cause (see
// failure_reports.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/database.h"
#include "radius/protocol/file_operation.h"
#include "radius/protocol/user_directory.h"

namespace halvex {

// The file database's default name in the program directory.
inline constexpr std::string_view kDefaultFileDatabaseName = ixtora::kFileDatabaseName;
// The settings file's name in the program directory.
inline constexpr std::string_view kInfoFileName = "DBaseInfo.dat";

// Opens a connection for a kind and its settings. Tests put a
// fault-injecting connection in between.
using Connector = std::function<platform::Result<std::unique_ptr<platform::db::Connection>>(
    ixtora::DatabaseKind, const ixtora::ConnectionSettings&)>;

struct DirectorySettings {
  // Where "DBaseInfo.dat" and the file database live; without a trailing
  // '/'. Usually the directory of the program's executable.
  std::string program_directory;
  // Receives a line for a failed statement or connect, once per cause until
  // the operation works again; may be empty. Called on the thread that uses
  // the directory.
  std::function<void(std::string_view)> report_error;
  // Empty: the standard connector (SQLite for the file kind, ODBC for the
  // server kinds).
  Connector connector;
};

// A directory for one server object. Its connection is opened by Connect and
// reopened by the next Connect after a statement failed (ConnectionLost).
// Same threading contract as ixtora::UserDirectory.
[[nodiscard]] std::unique_ptr<ixtora::UserDirectory> MakeDatabaseDirectory(
    DirectorySettings settings);

// The standard connector: the kind's connection, as described above. The
// file kind's connection makes no checkpoints of its own (the directory's
// thread does).
[[nodiscard]] platform::Result<std::unique_ptr<platform::db::Connection>> OpenStandardConnection(
    ixtora::DatabaseKind kind, const ixtora::ConnectionSettings& settings);

// The schema script of the console's RADIUS tables (schema/sqlite.sql),
// built into the program. PostgreSQL takes it as it stands.
[[nodiscard]] std::string_view SqliteSchema();

// Creates a new SQLite file database at path (owner-only, refused when the
// file exists) and runs the schema script (the text of schema/sqlite.sql) in
// it. On failure the half-made file is removed. Give SqliteSchema() unless
// testing another layout.
[[nodiscard]] platform::Result<void> CreateFileDatabase(const std::string& path,
                                                        std::string_view schema_sql);

// Writes "DBaseInfo.dat" into directory (owner-only, atomically) holding the
// settings as the console stores them.
[[nodiscard]] platform::Result<void> WriteInfoFile(const std::string& directory,
                                                   const ixtora::ConnectionSettings& settings);

}  // namespace halvex
