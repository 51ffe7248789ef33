#include "binding/port_ini.h"

#include "framework/rows_file/rows_file.h"

namespace tessmar {

std::vector<std::string> PortIniRows(const std::vector<PortTessmarSetting>& settings) {
  std::vector<std::string> rows;
  rows.reserve(settings.size());
  for (const PortTessmarSetting& setting : settings) {
    const std::string fields[] = {setting.port, setting.state, setting.zeroIp};
    rows.push_back(framework::JoinRowFields(fields, kPortIniSeparator));
  }
  return rows;
}

platform::Result<void> SavePortIni(const std::vector<PortTessmarSetting>& settings) {
  const platform::Result<std::string> path = framework::CurrentDirectoryFile(kPortIniName);
  if (!path)
    return path.error();
  return framework::WriteRowsFile(*path, PortIniRows(settings),
                                  framework::RowsFileWrite::kReplaceFile);
}

}  // namespace tessmar
