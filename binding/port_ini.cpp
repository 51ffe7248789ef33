/*
 * Converts port settings to rows of a rows file and back, always in the current directory.
 * SavePortIni writes PortIniRows over any existing file, and LoadPortIni splits each row read into
 * port, state and zero-IP state.
 */
#include "binding/port_ini.h"

#include "binding/binding_files.h"
#include "framework/rows_file/rows_file.h"

namespace tessmar {

std::vector<std::string> PortIniRows(const std::vector<PortTessmarSetting>& settings) {
  std::vector<std::string> rows;
  rows.reserve(settings.size());
  for (const PortTessmarSetting& setting : settings) {
    // This field order must match the order LoadPortIni reads the fields back.
    const std::string fields[] = {setting.port, setting.state, setting.zeroIp};
    rows.push_back(framework::JoinRowFields(fields, kPortIniSeparator));
  }
  return rows;
}

platform::Result<void> SavePortIni(const std::vector<PortTessmarSetting>& settings) {
  const platform::Result<std::string> path = framework::CurrentDirectoryFile(kPortIniName);
  // If no path can be formed, it returns before any file is touched.
  if (!path)
    return path.error();
  return framework::WriteRowsFile(*path, PortIniRows(settings),
                                  framework::RowsFileWrite::kReplaceFile);
}

platform::Result<std::vector<PortTessmarSetting>> LoadPortIni() {
  const platform::Result<std::string> path = framework::CurrentDirectoryFile(kPortIniName);
  if (!path)
    return path.error();
  const platform::Result<std::vector<std::string>> rows = framework::ReadRowsFile(*path);
  if (!rows)
    return rows.error();
  constexpr std::size_t kPortFields = 3;
  std::vector<PortTessmarSetting> settings;
  for (const std::string& row : *rows) {
    // Fields 0 to 2 are indexed, so this relies on SplitRowFields giving kPortFields fields for
    // every row.
    std::vector<std::string> fields = SplitRowFields(row, kPortIniSeparator, kPortFields);
    settings.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2])});
  }
  return settings;
}

}  // namespace tessmar
