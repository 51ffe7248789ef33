#include "acl/wizard/radius_site.h"

#include <algorithm>

#include "framework/documents/registry_text.h"
#include "platform/resources/resources.h"
#include "platform/shell/launcher.h"
#include "platform/ui/message_box.h"

namespace corvane {
namespace {

constexpr std::string_view kDriveMark = ":\\";
constexpr std::string_view kLowerExtension = ".exe";
constexpr std::string_view kUpperExtension = ".EXE";
constexpr std::string_view kBlanks = " \t";
constexpr char kQuote = '"';

// The path from the drive letter before the first ":\" to the end of the
// first `extension`; empty when either is missing, when ":\" has no drive
// letter before it, or when the extension comes before the drive letter.
std::string_view DriveLetterPath(std::string_view command, std::string_view extension) {
  const std::size_t drive = command.find(kDriveMark);
  const std::size_t found = command.find(extension);
  if (drive == std::string_view::npos || found == std::string_view::npos || drive == 0 ||
      found < drive)
    return {};
  const std::size_t start = drive - 1;
  return command.substr(start, found + extension.size() - start);
}

// The command's first word: the text inside the quotes it starts with, or
// the text up to the first blank.
std::string_view FirstWord(std::string_view command) {
  const std::size_t start = command.find_first_not_of(kBlanks);
  if (start == std::string_view::npos)
    return {};
  command.remove_prefix(start);
  if (command.front() == kQuote) {
    command.remove_prefix(1);
    return command.substr(0, command.find(kQuote));
  }
  return command.substr(0, command.find_first_of(kBlanks));
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string BrowserPathOfCommand(std::string_view command) {
  for (const std::string_view extension : {kLowerExtension, kUpperExtension}) {
    if (const std::string_view path = DriveLetterPath(command, extension); !path.empty())
      return std::string(path);
  }
  const std::string_view word = FirstWord(command);
  if (!word.empty() && word.front() == '/')
    return std::string(word);
  return {};
}

std::string GetBrowserPath() {
  const framework::ReadKey key(HKEY_CLASSES_ROOT, kHttpOpenCommandKey);
  const std::optional<std::string> command =
      framework::ReadTextValue(key, nullptr, kHttpOpenCommandRoom);
  return command ? BrowserPathOfCommand(*command) : std::string();
}

bool IsUsableSiteAddress(std::string_view address) {
  return !address.empty() && address.front() != '-' &&
         std::none_of(address.begin(), address.end(), IsControl);
}

std::optional<std::string> ReadRadiusSite(const std::string& settingsKey) {
  const framework::ReadKey key(HKEY_CURRENT_USER, settingsKey);
  std::optional<std::string> address =
      framework::ReadTextValue(key, kRadiusSiteValue, kRadiusSiteRoom);
  if (!address || !IsUsableSiteAddress(*address))
    return std::nullopt;
  return address;
}

std::vector<std::string> BrowserArguments(const std::string& browserPath,
                                          const std::optional<std::string>& address) {
  std::vector<std::string> argv{browserPath};
  if (address)
    argv.push_back(*address);
  return argv;
}

void OpenRadiusSite(HINSTANCE resources, UINT settingsKeyString) {
  const std::string settingsKey =
      platform::resources::FindString(resources, settingsKeyString).value_or(std::string());
  const std::optional<std::string> address = ReadRadiusSite(settingsKey);
  const std::string browser = GetBrowserPath();
  if (browser.empty()) {
    AfxMessageBox(kNoBrowserMessage, MB_OK);
    return;
  }
  // The browser runs on its own; a start that fails is not reported.
  (void)platform::shell::StartProgram(BrowserArguments(browser, address));
}

}  // namespace corvane
