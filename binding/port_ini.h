// "port.ini": the port list of the binding port page as the global
// parameter page reads it back. A rows file (framework/rows_file) in the
// current directory, one row per port: port, binding state and zero-IP
// state, each followed by ",". Replaced whole on every save.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "binding/port_readers.h"
#include "platform/base/result.h"

namespace tessmar {

inline constexpr std::string_view kPortIniName = "port.ini";
inline constexpr std::string_view kPortIniSeparator = ",";

// The rows of `settings`, in order.
[[nodiscard]] std::vector<std::string> PortIniRows(const std::vector<PortTessmarSetting>& settings);

// The rows of "port.ini" in the current directory, each split as
// SplitRowFields splits it into port, state and zero-IP state; none when the
// file is missing.
[[nodiscard]] platform::Result<std::vector<PortTessmarSetting>> LoadPortIni();

// Replaces "port.ini" of the current directory with `settings`.
[[nodiscard]] platform::Result<void> SavePortIni(const std::vector<PortTessmarSetting>& settings);

}  // namespace tessmar
