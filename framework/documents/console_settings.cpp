#include "framework/documents/console_settings.h"

#include "framework/documents/registry_text.h"

namespace framework {

std::string ReadRootCaption(const std::string& settingsKey) {
  const ReadKey key(HKEY_CURRENT_USER, settingsKey);
  return ReadTextValue(key, kRootNameValue, kSettingTextRoom).value_or("");
}

std::vector<std::string> ReadOfferedDeviceTypes(const std::string& featureRegistryKey,
                                                const std::string& featureValueName) {
  std::vector<std::string> offered;
  const ReadKey features(HKEY_CURRENT_USER, featureRegistryKey);
  if (!features.IsOpen())
    return offered;
  DWORD subKeys = 0;
  if (RegQueryInfoKeyA(features.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return offered;
  }
  for (DWORD index = 0; index < subKeys; ++index) {
    char name[kDeviceTypeNameRoom + 1] = {};
    DWORD nameSize = sizeof name;
    if (RegEnumKeyExA(features.Get(), index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      continue;
    }
    const ReadKey deviceType(features.Get(), name);
    const auto value = ReadTextValue(deviceType, featureValueName.c_str(), kSettingTextRoom);
    if (value && !value->empty())
      offered.emplace_back(name);
  }
  return offered;
}

}  // namespace framework
