// What the console stand-in serves to plug-ins: its map, the device list of
// each submap, the opened context, the selected device and its error texts.
//
// On disk a console data directory holds:
//   map.xml               the map document (Operation/PXS/Root/Domain/Submap)
//   submaps/<id>.xml      the device-list document of submap <id>
//   console.ini           [Console] CurrentId, MapStatus, SelectedDeviceIp
//                         [ErrorTexts] <status code>=<text>
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/base/types.h"

namespace console {

struct ConsoleData {
  std::string mapXml;
  std::map<LONG, std::string> deviceLists;  // device-list document by submap id
  LONG currentId = 0;                       // context id handed to GetMapXml
  LONG mapStatus = 1;                       // 0 and 1: the map may be read
  std::optional<std::string> selectedDeviceIp;
  std::map<LONG, std::string> errorTexts;
};

// Reads a console data directory. A missing map.xml is an error (nothing
// returned, `error` says which file); a missing console.ini leaves the
// defaults above.
[[nodiscard]] std::optional<ConsoleData> LoadConsoleData(const std::string& directory,
                                                         std::string& error);

}  // namespace console
