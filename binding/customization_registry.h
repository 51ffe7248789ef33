// What the Function Customization dialog reads and writes of the registry:
// the features it offers (each one value of the feature registry), the
// device types the console knows, and the one write it makes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace tessmar {

// One entry of the dialog's Function list and the feature registry value
// it edits.
struct CustomizableFunction {
  std::string_view entry;
  std::string_view valueName;
};

// The value edited for Function entry `index`; the fallback value for an
// index outside the list.
[[nodiscard]] std::string_view FunctionValueName(int index);

// The device types the console knows, in the registry's order: below
// `deviceTypeKey` (HKEY_CURRENT_USER) one subkey per group and below each a
// subkey per device type, whose value TypeName gives the entry (empty when
// it cannot be read within 60 bytes). The group "GenDevice" is left out.
[[nodiscard]] std::vector<std::string> ReadSupportedDevices(const std::string& deviceTypeKey);

// True when `deviceType` can name one subkey of the feature registry: not
// empty and without a backslash (which would name a key further down).
[[nodiscard]] bool IsDeviceTypeName(std::string_view deviceType);

// Writes value `name` of the existing key `subKey` below `root`: REG_SZ the
// text with its terminating zero, REG_DWORD the text's leading decimal
// number in four bytes. 1 when the value was written; 0 when the key did not
// open, the type is neither or the write failed.
[[nodiscard]] int SetRegistryValue(HKEY root, const std::string& subKey, DWORD type,
                                   const std::string& name, const std::string& data);

}  // namespace tessmar
