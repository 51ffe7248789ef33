// What makes one feature plug-in module different from another: its COM
// identity, its menu texts' ids and the constants its wizard uses. Each
// module contributes one row (ThisPlugIn()); the plug-in object, the exports
// and the registration are one implementation driven by that row.
#pragma once

#include <array>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace framework {

// How the device selection page takes its devices.
enum class SelectionVariant {
  kA,  // at most 10 records; the device list is also saved to a file
  kB,  // at most 20 records; the list comes from QuerySubmapDevices
};

struct WizardConstants {
  UINT devicePageDialog;
  UINT featurePageDialog;
  UINT groupBox;
  UINT hiddenDeviceTypeCombo;
  UINT wizardIcon;
  UINT treeBitmap;
  UINT headerBitmap;
  UINT settingsKeyString;         // string id of "Software\Ambrel\OrvexNMS\Settings"
  UINT featureRegistryKeyString;  // string id of "Software\Ambrel\Function\DeviceType"
  std::string_view featureValueName;
  UINT messageNoDevice;
  UINT messageMixedTypes;
  UINT messageTypeNotOffered;
  SelectionVariant variant;
  // Device list column titles: Device ID, Device Name, Device Type, Device IP,
  // Port Number, Read Community, Write Community.
  std::array<UINT, 7> columnStrings;
  std::string_view sheetCaption;
};

struct PlugInIdentity {
  std::string_view deliverable;    // module name, e.g. "Mervel"
  std::string_view className;      // coclass, e.g. "CTraffic"
  std::string_view dualInterface;  // e.g. "ICTraffic"
  IID dualIid;
  CLSID clsid;
  std::string_view libraryName;  // type library, e.g. "MERVELLib"
  GUID libid;
  std::string_view progIdName;  // ProgIDs are "OrvexLib.<name>" and "OrvexLib.<name>.1"
  LONG menuPathId;
  LONG menuTextId;
  LONG descriptionId;
  UINT registrationDescriptionId;  // the class's description in the registry
  WizardConstants wizard;
  // Runs the command modally on the calling thread; null while the module
  // has no wizard.
  void (*runCommand)();
};

// Maximum number of device records a sheet holds for a variant.
constexpr int MaxDeviceRecords(SelectionVariant variant) {
  return variant == SelectionVariant::kA ? 10 : 20;
}

}  // namespace framework

// The row of the module being built; defined once in every plug-in module.
const framework::PlugInIdentity& ThisPlugIn();
