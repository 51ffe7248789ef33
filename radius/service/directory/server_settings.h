// The installation's settings of the database, from the registry key the
// console writes (HKEY_LOCAL_MACHINE SOFTWARE\Ambrel\OrvexNMS\CurrentVersion).
#pragma once

#include <string>

#include "radius/protocol/user_directory.h"

namespace halvex {

// The console's key of HKEY_LOCAL_MACHINE that holds these settings.
inline constexpr const char* kConsoleKey = "SOFTWARE\\Ambrel\\OrvexNMS\\CurrentVersion";

// The registry text "Database" naming the kind; empty when missing or longer
// than the 50 bytes the console writes.
[[nodiscard]] std::string ReadDatabaseKindText();

// Server name, login and password of the server kinds (defaults "localhost",
// "orvex", none) and the program directory given.
[[nodiscard]] ixtora::InstallationSettings ReadInstallationSettings(
    const std::string& program_directory);

// How an ODBC connection to a server is made beyond the connection texts.
struct ServerAccess {
  std::string driver;  // odbcinst.ini name or path of the driver library
  std::string port;    // decimal; empty: the driver's default
};
[[nodiscard]] ServerAccess ReadServerAccess();

// The ODBC connection string of a server kind. Values holding characters
// that end a value are enclosed in braces. Secret: holds the password.
[[nodiscard]] std::string ServerConnectionText(ixtora::DatabaseKind kind,
                                               const ixtora::ConnectionSettings& settings,
                                               const ServerAccess& access);

}  // namespace halvex
