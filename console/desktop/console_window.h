// The console's main window on a desktop: the map tree of the console data
// (Root, its domains and their nested submaps) on the left, a menu entry for
// every registered plug-in command at its menu path, with the command's
// description as its status tip. Choosing a command tells the plug-in the
// submap chosen in the tree (OpenedSubmapID) and runs it (Execute); the
// wizard shows through the installed front end. UI thread.
#pragma once

#include <QMainWindow>
#include <string>
#include <vector>

#include "console/host/plugin_catalog.h"

class QTreeWidget;

namespace console::desktop {

class ConsoleWindow : public QMainWindow {
 public:
  // `mapXml`: the map document; `openedSubmapId`: the submap chosen at start.
  ConsoleWindow(const std::string& mapXml, LONG openedSubmapId,
                const std::vector<PlugInCommand>& commands);

  // The id of the submap chosen in the tree.
  [[nodiscard]] LONG OpenedSubmapId() const;
  // Chooses the tree item of `submapId`; false when the map has none.
  bool OpenSubmap(LONG submapId);

 private:
  // Fills the tree from the map document; false when it cannot be read.
  bool FillMap(const std::string& mapXml);
  void AddCommand(const PlugInCommand& command);
  void Run(const PlugInCommand& command);

  QTreeWidget* tree_;
  LONG fallbackSubmap_;
};

}  // namespace console::desktop
