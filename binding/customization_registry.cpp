/*
 * Answers the Function Customization dialog's registry questions: which feature value a Function
 * entry edits, which device types the console knows, whether a name can be one subkey, and the
 * single write. Reads go through the framework's read keys; the write opens an existing key for
 * writing only, closes it through OpenedKey, and reports success as 1 or 0, so the dialog can
 * create the key and try again.
 */
#include "binding/customization_registry.h"

#include <cstdint>
#include <cstring>

#include "framework/documents/console_settings.h"
#include "framework/documents/registry_text.h"
#include "platform/base/decimal_text.h"

namespace tessmar {
namespace {

// The dialog passes the Function combo's selected index, so an entry's position here is the index
// that maps to its value name.
constexpr CustomizableFunction kFunctions[] = {
    {"802.1X", "8021XExe"},
    {"WAC", "WACExe"},
    {"MAC", "MBAExe"},
    {"Solvane", "SolvaneExe"},
    {"Traffic Segmentation", "TRAFFICExe"},
    {"ACL Manager", "ACLExe"},
    {"Port Security", "VELLOCExe"},
    {"Tessmar", "TessmarExe"},
    {"Broadcast Storm Control", "BROADSTORMExe"},
};
// Returned for any index outside the table, for example -1 or 9.
constexpr std::string_view kOtherFunctionValue = "SWFILEExe";

constexpr const char* kSkippedGroup = "GenDevice";
constexpr const char* kTypeNameValue = "TypeName";

// Closes the key it holds.
class OpenedKey {
 public:
  // A failed open leaves key_ null, which callers check through Get before using the key.
  OpenedKey(HKEY root, const std::string& path, REGSAM rights) {
    if (RegOpenKeyExA(root, path.c_str(), 0, rights, &key_) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  ~OpenedKey() {
    if (key_)
      RegCloseKey(key_);
  }
  [[nodiscard]] HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

std::string_view FunctionValueName(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= std::size(kFunctions))
    return kOtherFunctionValue;
  return kFunctions[index].valueName;
}

std::vector<std::string> ReadSupportedDevices(const std::string& deviceTypeKey) {
  std::vector<std::string> devices;
  const framework::ReadKey types(HKEY_CURRENT_USER, deviceTypeKey);
  for (const std::string& group : framework::SubkeyNames(types, framework::kDeviceTypeNameRoom)) {
    if (group == kSkippedGroup)
      continue;
    const framework::ReadKey groupKey(types.Get(), group);
    for (const std::string& type :
         framework::SubkeyNames(groupKey, framework::kDeviceTypeNameRoom)) {
      const framework::ReadKey typeKey(groupKey.Get(), type);
      // A type whose TypeName cannot be read still adds an empty entry, so there is one entry per
      // type subkey.
      devices.push_back(
          framework::ReadTextValue(typeKey, kTypeNameValue, framework::kSettingTextRoom)
              .value_or(std::string()));
    }
  }
  return devices;
}

bool IsDeviceTypeName(std::string_view deviceType) {
  // For example "A\B" is refused because it would name a key two levels down.
  return !deviceType.empty() && deviceType.find('\\') == std::string_view::npos;
}

int SetRegistryValue(HKEY root, const std::string& subKey, DWORD type, const std::string& name,
                     const std::string& data) {
  const OpenedKey key(root, subKey, KEY_WRITE);
  if (!key.Get())
    return 0;
  LONG written = ERROR_INVALID_PARAMETER;
  if (type == REG_SZ) {
    // The size counts the terminating zero: "abc" writes 4 bytes.
    written = RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>(data.size() + 1));
  } else if (type == REG_DWORD) {
    // For example "42" writes 42; the copy keeps the host's byte order, which is the little-endian
    // order REG_DWORD stores.
    const auto number = static_cast<std::uint32_t>(platform::DecimalPrefixValue(data));
    BYTE bytes[sizeof number];
    std::memcpy(bytes, &number, sizeof number);
    written = RegSetValueExA(key.Get(), name.c_str(), 0, REG_DWORD, bytes, sizeof bytes);
  }
  return written == ERROR_SUCCESS ? 1 : 0;
}

}  // namespace tessmar
