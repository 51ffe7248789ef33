// What makes one plug-in module different from another: its COM classes
// (each a console command with its menu texts' ids), its type library, its
// opened submap id at load and the constants its wizard uses. Each module
// contributes one row (ThisPlugIn()); the plug-in objects, the exports and
// the registration are one implementation driven by that row.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace framework {

// How the device selection page takes its devices.
enum class SelectionVariant {
  kA,  // at most 10 records; the device list is also saved to a file
  kB,  // at most 20 records; the list comes from QuerySubmapDevices
};

// The device selection page's map tree and device list in the feature
// wizards' templates.
inline constexpr UINT kFeatureMapTreeId = 215;
inline constexpr UINT kFeatureDeviceListId = 216;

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
  // The device page's map tree and device list, where a deliverable's
  // template gives them other ids than the feature wizards'.
  UINT mapTree = kFeatureMapTreeId;
  UINT deviceList = kFeatureDeviceListId;
};

// How a class answers the console's two reserved calls (Reserved1,
// Reserved2).
enum class ReservedCalls {
  // E_POINTER for a null out pointer, else E_NOTIMPL; nothing is written.
  kCheckOutPointer,
  // E_NOTIMPL at once; no argument is looked at.
  kNotImplemented,
};

// One COM class of a module: a console command with its own dual interface.
struct PlugInClass {
  std::string_view className;      // coclass, e.g. "CTraffic"
  std::string_view dualInterface;  // e.g. "ICTraffic"
  IID dualIid;
  CLSID clsid;
  std::string_view progIdName;  // ProgIDs are "OrvexLib.<name>" and "OrvexLib.<name>.1"
  LONG menuPathId;
  LONG menuTextId;
  LONG descriptionId;
  UINT registrationDescriptionId;  // the class's description in the registry
  // The toolbar getters' ids; none: they write nothing.
  std::optional<LONG> toolbarMenuTextId;
  std::optional<LONG> toolbarNameId;
  // Whether the dual interface carries OpenedSubmapID (dispatch id 1); a
  // dual interface without it has no method of its own.
  bool opensSubmap = true;
  // Whether the class also answers the console's IConsolePlugInAux.
  bool answersAux = false;
  ReservedCalls reservedCalls = ReservedCalls::kCheckOutPointer;
  // Runs the command modally on the calling thread; null while the class
  // has no command.
  void (*runCommand)() = nullptr;
};

// The most classes a module's object map holds.
inline constexpr std::size_t kMaxPlugInClasses = 4;

struct PlugInIdentity {
  std::string_view deliverable;  // module name, e.g. "Mervel"
  std::string_view libraryName;  // type library, e.g. "MERVELLib"
  GUID libid;
  // The module's classes in object-map order: registered, announced to the
  // console and served in this order. At least one, at most
  // kMaxPlugInClasses.
  std::span<const PlugInClass> classes;
  // The opened submap id when the module loads, before the console names one.
  LONG initialOpenedSubmapId = 0;
  // The feature wizard's constants (modules that run CTrafficWizard).
  WizardConstants wizard = {};
};

// Maximum number of device records a sheet holds for a variant.
constexpr int MaxDeviceRecords(SelectionVariant variant) {
  return variant == SelectionVariant::kA ? 10 : 20;
}

}  // namespace framework

// The row of the module being built; defined once in every plug-in module.
const framework::PlugInIdentity& ThisPlugIn();
