/*
 * Reads the console's settings through ReadKey, SubkeyNames and ReadTextValue: the map root's
 * caption, and each device type's value for one feature, from which the offered types are then
 * filtered. A key that cannot be opened or a value that cannot be read becomes an empty text or a
 * shorter list, never an error.
 */
#include "framework/documents/console_settings.h"

#include "framework/documents/registry_text.h"

namespace framework {

std::string ReadRootCaption(const std::string& settingsKey) {
  const ReadKey key(HKEY_CURRENT_USER, settingsKey);
  return ReadTextValue(key, kRootNameValue, kSettingTextRoom).value_or("");
}

std::vector<FeatureValue> ReadFeatureValues(const std::string& featureRegistryKey,
                                            const std::string& featureValueName) {
  std::vector<FeatureValue> values;
  const ReadKey features(HKEY_CURRENT_USER, featureRegistryKey);
  for (std::string& name : SubkeyNames(features, kDeviceTypeNameRoom)) {
    const ReadKey deviceType(features.Get(), name);
    if (!deviceType.IsOpen())
      continue;
    // A missing value keeps the type in the list with empty text; ReadOfferedDeviceTypes then
    // drops it.
    std::string value =
        ReadTextValue(deviceType, featureValueName.c_str(), kSettingTextRoom).value_or("");
    values.push_back({std::move(name), std::move(value)});
  }
  return values;
}

std::vector<std::string> ReadOfferedDeviceTypes(const std::string& featureRegistryKey,
                                                const std::string& featureValueName) {
  std::vector<std::string> offered;
  for (FeatureValue& type : ReadFeatureValues(featureRegistryKey, featureValueName)) {
    if (!type.value.empty())
      offered.push_back(std::move(type.deviceType));
  }
  return offered;
}

}  // namespace framework
