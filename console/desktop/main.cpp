// orvex-console-desktop: the console host as a desktop program.
//
//   orvex-console-desktop [--data DIR] [--plugins DIR]
//
// DIR of --data is a console data directory (map, device lists, selection;
// default: the demo directory of the sources). Every plug-in module of the
// --plugins folder (default: the build's plug-in folder) is registered at
// start. Settings (the registry) live in $ORVEX_SETTINGS_DIR.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "console/desktop/console_window.h"
#include "console/host/plugin_catalog.h"
#include "console/services/console_services.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/reader_threads.h"
#include "platform/xml/dom.h"

namespace {

struct Options {
  std::string dataDir = ORVEX_DEMO_DATA_DIR;
  std::string pluginDir = ORVEX_PLUGIN_DIR;
};

bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data" && i + 1 < args.size())
      options.dataDir = args[++i];
    else if (args[i] == "--plugins" && i + 1 < args.size())
      options.pluginDir = args[++i];
    else
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Orvex console"));
  Options options;
  const QStringList arguments = QApplication::arguments();
  std::vector<std::string> args;
  for (qsizetype i = 1; i < arguments.size(); ++i)
    args.push_back(arguments[i].toStdString());
  if (!ParseOptions(args, options)) {
    std::fprintf(stderr, "usage: orvex-console-desktop [--data DIR] [--plugins DIR]\n");
    return 2;
  }
  std::string error;
  auto data = console::LoadConsoleData(options.dataDir, error);
  if (!data) {
    std::fprintf(stderr, "orvex-console-desktop: %s\n", error.c_str());
    return 1;
  }
  if (FAILED(platform::xml::RegisterDomClass())) {
    std::fprintf(stderr, "orvex-console-desktop: the XML document class cannot be registered\n");
    return 1;
  }
  int exitCode = 0;
  {
    const std::string mapXml = data->mapXml;
    const LONG opened = data->currentId;
    console::ConsoleServicesHost host(std::move(*data));
    for (const auto& registration : console::RegisterPlugInFolder(options.pluginDir)) {
      if (FAILED(registration.result))
        std::fprintf(stderr, "orvex-console-desktop: %s not registered (0x%08X)\n",
                     registration.file.c_str(), static_cast<unsigned>(registration.result));
    }
    platform::ui::qt::QtFrontEnd frontEnd;
    console::desktop::ConsoleWindow window(mapXml, opened, console::ListCommands());
    window.show();
    exitCode = QApplication::exec();
  }
  // A reader a wizard left behind ends at its switch's next answer or
  // time-out; the process does not end under it, nor under its thread's
  // clean-up, unless it is still running at the limit.
  if (!platform::ui::WaitForReaderThreads(platform::ui::kReaderThreadsLimit)) {
    std::fprintf(stderr,
                 "orvex-console-desktop: %zu switch reader(s) still running; ending without them\n",
                 platform::ui::RunningReaderThreads());
  }
  (void)platform::xml::RevokeDomClass();
  return exitCode;
}
