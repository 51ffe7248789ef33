/*
 * Reads the console's database settings below HKEY_LOCAL_MACHINE\kConsoleKey and builds a server
 * kind's ODBC connection string. Setting gives each value a fallback, and ReadServerAccess drops a
 * port that platform::DigitsValue rejects. ServerConnectionText joins driver, server, port,
 * catalog, login and password through AppendPair, which wraps in braces any value that would
 * otherwise end or split its pair.
 */
#include "radius/service/directory/server_settings.h"

#include <optional>

#include "platform/base/decimal_text.h"
#include "platform/registry/string_value.h"

namespace halvex {
namespace {

// The console writes the kind into a 50-byte text.
constexpr DWORD kKindRoom = 50;
// Room for the other settings, terminator included.
constexpr DWORD kSettingRoom = 256;

constexpr const char* kKindValue = "Database";
constexpr const char* kServerValue = "DatabaseServer";
constexpr const char* kUserValue = "DatabaseUser";
constexpr const char* kPasswordValue = "DatabasePassword";
constexpr const char* kPortValue = "DatabasePort";
constexpr const char* kDriverValue = "DatabaseDriver";

constexpr std::string_view kDefaultServer = "localhost";
constexpr std::string_view kDefaultUser = "orvex";
constexpr std::string_view kDefaultDriver = "FreeTDS";
// The first server kind names its port; the other leaves it to the driver.
constexpr std::string_view kFixedServerPort = "1433";

std::string Setting(const char* name, std::string_view fallback) {
  std::optional<std::string> value =
      platform::registry::ReadStringValue(HKEY_LOCAL_MACHINE, kConsoleKey, name, kSettingRoom);
  // An empty registry value counts as missing, so a blank entry still gets the default. A value
  // that does not fit kSettingRoom also falls back if the read yields nothing.
  return value && !value->empty() ? *value : std::string(fallback);
}

// One "key=value;" pair; a value that holds a separator, a brace or edge
// blanks goes in braces, with '}' doubled.
void AppendPair(std::string& text, std::string_view key, std::string_view value) {
  text += key;
  text += '=';
  // "abc" stays bare, while "a;b" becomes {a;b} and "x}y" becomes {x}}y}. A leading or trailing
  // blank also forces braces, so the driver keeps the blank.
  const bool plain = value.find_first_of(";{}=") == std::string_view::npos &&
                     (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (plain) {
    text += value;
  } else {
    text += '{';
    for (char c : value) {
      text += c;
      if (c == '}')
        text += '}';
    }
    text += '}';
  }
  text += ';';
}

}  // namespace

std::string ReadDatabaseKindText() {
  // kKindRoom caps the read at the console's 50 bytes. A value that is missing or too long reads
  // as an empty text.
  return platform::registry::ReadStringValue(HKEY_LOCAL_MACHINE, kConsoleKey, kKindValue, kKindRoom)
      .value_or("");
}

ixtora::InstallationSettings ReadInstallationSettings(const std::string& program_directory) {
  ixtora::InstallationSettings settings;
  settings.database_server = Setting(kServerValue, kDefaultServer);
  settings.database_user = Setting(kUserValue, kDefaultUser);
  settings.database_password = Setting(kPasswordValue, "");
  settings.program_directory = program_directory;
  return settings;
}

ServerAccess ReadServerAccess() {
  ServerAccess access;
  access.driver = Setting(kDriverValue, kDefaultDriver);
  access.port = Setting(kPortValue, "");
  // A port that fails the digit check is dropped, so the driver's default applies instead of a
  // malformed Port pair.
  if (!platform::DigitsValue(access.port))
    access.port.clear();
  return access;
}

std::string ServerConnectionText(ixtora::DatabaseKind kind,
                                 const ixtora::ConnectionSettings& settings,
                                 const ServerAccess& access) {
  std::string text;
  AppendPair(text, "Driver", access.driver);
  AppendPair(text, "Server", settings.server);
  // The 2000 kind always gets port 1433 and ignores DatabasePort. Other kinds send a port only
  // when ReadServerAccess kept one.
  if (kind == ixtora::DatabaseKind::kSqlServer2000)
    AppendPair(text, "Port", kFixedServerPort);
  else if (!access.port.empty())
    AppendPair(text, "Port", access.port);
  AppendPair(text, "Database", settings.catalog);
  AppendPair(text, "UID", settings.user_id);
  // The password makes the whole text secret; OpenStandardConnection overwrites its copy after
  // opening.
  AppendPair(text, "PWD", settings.password);
  return text;
}

}  // namespace halvex
