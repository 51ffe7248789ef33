/*
 * Turns command-line words into one registry operation: set, read or delete a single value under a
 * root key and path. RunRegistryCommand checks the word count and parses the key, builds a
 * Reporter, and then dispatches to Set, Get or Delete. Reporter turns a failing registry status
 * into a one-line message that names the key and value as typed. Each operation holds its handle
 * in an OpenKey, so the key is closed on every return path. A bad command line gives
 * kCommandUsage, a refused registry call gives kCommandFailed, and success gives kCommandDone.
 */
#include "platform/registry/tool/registry_command.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/registry/registry.h"

namespace platform::registry {
namespace {

constexpr std::string_view kUsage =
    "usage: orvex-reg set KEY NAME sz TEXT\n"
    "       orvex-reg set KEY NAME dword NUMBER\n"
    "       orvex-reg get KEY NAME\n"
    "       orvex-reg delete KEY NAME\n"
    "KEY is HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE (HKCR, HKCU,\n"
    "HKLM), optionally followed by \\ and a key path; an empty NAME is the key's\n"
    "default value.\n";

// Both spellings of a root map to the same predefined key.
struct HiveName {
  std::string_view name;
  std::string_view shortName;
  HKEY root;
};

// A key as the command line names it: a hive root and the path below it.
struct KeyName {
  HKEY root = nullptr;
  std::string path;
};

// Splits at the first backslash: "HKCU" gives an empty path and "HKCU\\Software\\X" gives
// "Software\\X". The root must match case exactly, while the rest is passed on unchecked, so a bad
// path comes back from the registry as ERROR_INVALID_PARAMETER.
std::optional<KeyName> ParseKey(std::string_view text) {
  const std::array<HiveName, 3> hives{{
      {"HKEY_CLASSES_ROOT", "HKCR", HKEY_CLASSES_ROOT},
      {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
      {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
  }};
  // When there is no backslash, npos makes substr take the whole text as the root name.
  const std::size_t slash = text.find('\\');
  const std::string_view rootName = text.substr(0, slash);
  for (const HiveName& hive : hives) {
    if (rootName == hive.name || rootName == hive.shortName) {
      return KeyName{hive.root,
                     slash == std::string_view::npos ? "" : std::string(text.substr(slash + 1))};
    }
  }
  return std::nullopt;
}

// Decimal, or hexadecimal after "0x"; no sign, no spaces, at most 2^32-1.
std::optional<DWORD> ParseDword(std::string_view text) {
  int base = 10;
  // "0x" alone is not stripped, since its size is not above 2; it parses as decimal, stops at 'x'
  // and is refused. "0x1F" gives 31.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  DWORD value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no sign and no leading spaces; an empty text and
  // trailing characters are refused here.
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // A value over 2^32-1, such as "4294967296", gives result_out_of_range and is refused.
  if (text.empty() || error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

enum class ValueType { kSz, kDword };

std::optional<ValueType> ParseType(std::string_view text) {
  // Only these exact spellings are accepted, with case significant.
  if (text == "sz" || text == "REG_SZ")
    return ValueType::kSz;
  if (text == "dword" || text == "REG_DWORD")
    return ValueType::kDword;
  return std::nullopt;
}

// Says why the registry refused, naming what the command line named.
class Reporter {
 public:
  // Holds views, so key and name must outlive the Reporter; RunRegistryCommand passes elements of
  // arguments.
  Reporter(std::ostream& err, std::string_view key, std::string_view name)
      : err_(err), key_(key), name_(name) {}

  // KeyFailed and ValueFailed differ only in how they word ERROR_FILE_NOT_FOUND.
  int KeyFailed(LONG result) const { return Fail(result, "no such key"); }
  int ValueFailed(LONG result) const {
    return Fail(result, "no value \"" + std::string(name_) + "\"");
  }
  int WrongType(DWORD type) const {
    err_ << "orvex-reg: " << key_ << ": value \"" << name_ << "\" is of type " << type
         << "; only REG_SZ and REG_DWORD values are shown\n";
    return kCommandFailed;
  }

 private:
  // Writes one line starting with the key as typed, and every path returns kCommandFailed.
  int Fail(LONG result, const std::string& notFound) const {
    err_ << "orvex-reg: " << key_ << ": ";
    switch (result) {
      case ERROR_FILE_NOT_FOUND:
        err_ << notFound;
        break;
      case ERROR_INVALID_PARAMETER:
        err_ << "not a key path";
        break;
      case ERROR_BADDB:
        err_ << "the registry cannot be read (" << LastError() << ")";
        break;
      case ERROR_CANTWRITE:
        err_ << "the settings directory " << SettingsDirectory() << " cannot be written";
        break;
      case ERROR_ACCESS_DENIED:
        err_ << "access denied";
        break;
      default:
        err_ << "the registry answered error " << result;
        break;
    }
    err_ << "\n";
    return kCommandFailed;
  }

  std::ostream& err_;
  std::string_view key_;
  std::string_view name_;
};

// Closes a key the command opened.
class OpenKey {
 public:
  OpenKey() = default;
  // Closes only when an open or create filled the handle.
  ~OpenKey() {
    if (key_)
      RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  // Gives the open and create calls a place to write the handle; each command calls it once.
  HKEY* Put() { return &key_; }
  [[nodiscard]] HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// Creates the key path if needed, then writes the value; only a bad number is a usage error, and
// registry refusals go through the Reporter.
int Set(const KeyName& key, const std::string& name, ValueType type, const std::string& data,
        const Reporter& report, std::ostream& err) {
  std::string bytes;
  DWORD registryType = REG_SZ;
  if (type == ValueType::kDword) {
    const std::optional<DWORD> number = ParseDword(data);
    if (!number) {
      err << "orvex-reg: \"" << data << "\" is not a number from 0 to 4294967295\n";
      return kCommandUsage;
    }
    // REG_DWORD data are the number's four bytes, least significant first.
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<char>((*number >> shift) & 0xffU));
    registryType = REG_DWORD;
  } else {
    // REG_SZ data count their terminating zero.
    bytes.assign(data.c_str(), data.size() + 1);
  }
  OpenKey opened;
  // The handle needs only the right to set values, together with the right to create subkeys,
  // since creating the path may add keys.
  if (const LONG result =
          RegCreateKeyExA(key.root, key.path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, opened.Put(), nullptr);
      result != ERROR_SUCCESS) {
    return report.KeyFailed(result);
  }
  if (const LONG result = RegSetValueExA(opened.Get(), name.c_str(), 0, registryType,
                                         reinterpret_cast<const BYTE*>(bytes.data()),
                                         static_cast<DWORD>(bytes.size()));
      result != ERROR_SUCCESS) {
    return report.ValueFailed(result);
  }
  return kCommandDone;
}

int Get(const KeyName& key, const std::string& name, const Reporter& report, std::ostream& out) {
  OpenKey opened;
  if (const LONG result =
          RegOpenKeyExA(key.root, key.path.c_str(), 0, KEY_QUERY_VALUE, opened.Put());
      result != ERROR_SUCCESS) {
    return report.KeyFailed(result);
  }
  // The size first, then the data; another process may change the value in
  // between, which the second read reports as ERROR_MORE_DATA: ask again.
  for (;;) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (const LONG result =
            RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &type, nullptr, &size);
        result != ERROR_SUCCESS) {
      return report.ValueFailed(result);
    }
    // A size of 0 gives an empty buffer, and the data read then asks for nothing.
    std::string bytes(size, '\0');
    const LONG result = RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(bytes.data()), &size);
    if (result == ERROR_MORE_DATA)
      continue;
    if (result != ERROR_SUCCESS)
      return report.ValueFailed(result);
    // The second read may report fewer bytes than the first.
    bytes.resize(size);
    if (type == REG_SZ) {
      // The text ends at its first zero byte, as readers of the value take it.
      out << bytes.c_str() << "\n";
      return kCommandDone;
    }
    // REG_DWORD data of any other length, and every other type, are reported as a wrong type.
    if (type == REG_DWORD && bytes.size() == 4) {
      DWORD number = 0;
      // Reassembles the bytes from the most significant down: 2a 00 00 80 gives 0x8000002a,
      // printed as 2147483690.
      for (int i = 3; i >= 0; --i)
        number = (number << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
      out << number << "\n";
      return kCommandDone;
    }
    return report.WrongType(type);
  }
}

// Opens without creating, so a missing key is reported as "no such key".
int Delete(const KeyName& key, const std::string& name, const Reporter& report) {
  OpenKey opened;
  if (const LONG result = RegOpenKeyExA(key.root, key.path.c_str(), 0, KEY_SET_VALUE, opened.Put());
      result != ERROR_SUCCESS) {
    return report.KeyFailed(result);
  }
  if (const LONG result = RegDeleteValueA(opened.Get(), name.c_str()); result != ERROR_SUCCESS)
    return report.ValueFailed(result);
  return kCommandDone;
}

int Usage(std::ostream& err) {
  err << kUsage;
  return kCommandUsage;
}

}  // namespace

int RunRegistryCommand(const std::vector<std::string>& arguments, std::ostream& out,
                       std::ostream& err) {
  // Fewer than three words cannot name a command, a key and a value.
  if (arguments.size() < 3)
    return Usage(err);
  const std::string& command = arguments[0];
  // The key is checked before the command, so a bad key is reported even when the command word is
  // also wrong.
  const std::optional<KeyName> key = ParseKey(arguments[1]);
  if (!key) {
    err << "orvex-reg: \"" << arguments[1]
        << "\" does not start with HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE\n";
    return kCommandUsage;
  }
  const std::string& name = arguments[2];
  const Reporter report(err, arguments[1], name);
  // set needs exactly five words, and get and delete exactly three; any other mix prints the usage
  // text.
  if (command == "set" && arguments.size() == 5) {
    const std::optional<ValueType> type = ParseType(arguments[3]);
    if (!type)
      return Usage(err);
    return Set(*key, name, *type, arguments[4], report, err);
  }
  if (command == "get" && arguments.size() == 3)
    return Get(*key, name, report, out);
  if (command == "delete" && arguments.size() == 3)
    return Delete(*key, name, report);
  return Usage(err);
}

}  // namespace platform::registry
