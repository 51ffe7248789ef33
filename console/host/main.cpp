// orvex-console: the console host as a command-line program.
//
//   orvex-console [--data DIR] register FOLDER   register every plug-in module of FOLDER
//   orvex-console [--data DIR] commands          list the registered commands
//   orvex-console [--data DIR] run NAME [--submap ID]
//                                                run a command (NAME: ProgID or menu text)
//
// DIR is a console data directory (map, device lists, selection); it defaults
// to the demo directory shipped with the sources. ID is a submap ID, a whole
// number that fits a LONG; anything else is refused with exit status 2, as
// is a command line of another shape. Settings (the registry) live in
// $ORVEX_SETTINGS_DIR.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "console/host/plugin_catalog.h"
#include "console/services/console_services.h"
#include "platform/ui/reader_threads.h"
#include "platform/xml/dom.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: orvex-console [--data DIR] register FOLDER\n"
               "       orvex-console [--data DIR] commands\n"
               "       orvex-console [--data DIR] run NAME [--submap ID]\n");
}

// The submap ID `text` names: optional "-", then decimal digits, the whole
// text, within the LONG range. Nothing otherwise.
std::optional<LONG> SubmapId(const std::string& text) {
  LONG id = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, id);
  if (error != std::errc() || stop != end)
    return std::nullopt;
  return id;
}

int Register(const std::string& folder) {
  int failures = 0;
  const auto results = console::RegisterPlugInFolder(folder);
  for (const auto& r : results) {
    std::printf("%s %s (0x%08X)\n", SUCCEEDED(r.result) ? "registered" : "FAILED    ",
                r.file.c_str(), static_cast<unsigned>(r.result));
    failures += FAILED(r.result) ? 1 : 0;
  }
  if (results.empty())
    std::fprintf(stderr, "no plug-in modules in %s\n", folder.c_str());
  return failures == 0 && !results.empty() ? 0 : 1;
}

int Commands() {
  const auto commands = console::ListCommands();
  if (commands.empty())
    std::printf("no commands registered\n");
  for (const auto& c : commands) {
    if (FAILED(c.status)) {
      std::printf("%s  (cannot be created: 0x%08X)\n", platform::com::FormatGuid(c.clsid).c_str(),
                  static_cast<unsigned>(c.status));
      continue;
    }
    std::printf("%s/%s\n    %s  [%s]\n", console::MenuCaption(c.menuPath).c_str(),
                console::MenuCaption(c.menuText).c_str(), c.description.c_str(), c.progId.c_str());
  }
  return 0;
}

int Run(const std::string& name, LONG submap) {
  for (const auto& c : console::ListCommands()) {
    if (c.progId == name || c.progId == name + ".1" || console::MenuCaption(c.menuText) == name) {
      const HRESULT hr = console::RunCommand(c.clsid, submap);
      // The plug-ins answer E_NOTIMPL when the command has run.
      return hr == E_NOTIMPL || SUCCEEDED(hr) ? 0 : 1;
    }
  }
  std::fprintf(stderr, "no command named %s\n", name.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string dataDir = ORVEX_DEMO_DATA_DIR;
  std::optional<LONG> submap;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data" && i + 1 < args.size()) {
      dataDir = args[++i];
    } else if (args[i] == "--submap" && i + 1 < args.size()) {
      submap = SubmapId(args[++i]);
      if (!submap) {
        std::fprintf(stderr,
                     "orvex-console: --submap takes a submap ID, a whole number from %d to %d, "
                     "not \"%s\"\n",
                     std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(),
                     args[i].c_str());
        return 2;
      }
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.empty()) {
    Usage();
    return 2;
  }

  std::string error;
  auto data = console::LoadConsoleData(dataDir, error);
  if (!data) {
    std::fprintf(stderr, "orvex-console: %s\n", error.c_str());
    return 1;
  }
  const LONG opened = submap.value_or(data->currentId);
  if (FAILED(platform::xml::RegisterDomClass())) {
    std::fprintf(stderr, "orvex-console: the XML document class cannot be registered\n");
    return 1;
  }
  int exitCode = 2;
  {
    console::ConsoleServicesHost host(std::move(*data));
    if (words[0] == "register" && words.size() == 2) {
      exitCode = Register(words[1]);
    } else if (words[0] == "commands" && words.size() == 1) {
      exitCode = Commands();
    } else if (words[0] == "run" && words.size() == 2) {
      exitCode = Run(words[1], opened);
    } else {
      Usage();
    }
  }
  // A reader a wizard left behind ends at its switch's next answer or
  // time-out; the process does not end under it, nor under its thread's
  // clean-up, unless it is still running at the limit.
  if (!platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit)) {
    std::fprintf(stderr, "orvex-console: %zu switch reader(s) still running; ending without them\n",
                 platform::ui::RunningReaderThreads());
  }
  (void)platform::xml::RevokeDomClass();
  return exitCode;
}
