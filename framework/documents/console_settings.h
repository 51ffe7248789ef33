// The console's settings the plug-ins read under HKEY_CURRENT_USER: the map
// root's caption and the feature registry. Each deliverable names its keys in
// its string table, so they are parameters here
// ("Software\\Ambrel\\OrvexNMS\\Settings", "Software\\Ambrel\\Function\\DeviceType").
//
// Keys are opened for reading; a key that cannot be opened counts as empty.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace framework {

// Room for a text value, terminating zero included. A value that needs more
// counts as absent. Fixed: the console writes within it.
inline constexpr DWORD kSettingTextRoom = 60;
// Room for a device type's subkey name, terminating zero not included.
inline constexpr DWORD kDeviceTypeNameRoom = 100;

// The value that holds the map root's caption.
inline constexpr const char* kRootNameValue = "RootName";

// The caption of the map's root: RootName under `settingsKey`. Empty (no
// caption: the root keeps its id) when the key or value is missing, the value
// is empty, or it needs more than kSettingTextRoom bytes.
[[nodiscard]] std::string ReadRootCaption(const std::string& settingsKey);

// One device type of the feature registry and its value for a feature.
struct FeatureValue {
  std::string deviceType;  // the subkey's name
  // The value's text; empty when it is missing, not a text or needs more
  // than kSettingTextRoom bytes.
  std::string value;

  friend bool operator==(const FeatureValue&, const FeatureValue&) = default;
};

// Every device type of the feature registry with its value `featureValueName`,
// in the key's enumeration order. A subkey that cannot be opened, or whose
// name needs more than kDeviceTypeNameRoom characters, is passed over.
[[nodiscard]] std::vector<FeatureValue> ReadFeatureValues(const std::string& featureRegistryKey,
                                                          const std::string& featureValueName);

// The device types offered to a feature, in the key's enumeration order: the
// subkeys of `featureRegistryKey` whose value `featureValueName` (e.g.
// "TRAFFICExe") is a non-empty text within kSettingTextRoom bytes. The text is
// only tested for emptiness: one blank offers the type. A subkey whose name
// needs more than kDeviceTypeNameRoom characters is passed over.
[[nodiscard]] std::vector<std::string> ReadOfferedDeviceTypes(const std::string& featureRegistryKey,
                                                              const std::string& featureValueName);

}  // namespace framework
