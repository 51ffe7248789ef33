// The Port Security plug-in module (Velloc).
#include "framework/plugin/plugin_identity.h"

#include "features/port_security/security_apply.h"
#include "framework/wizard/plugin_wizard.h"

namespace {

using platform::com::MakeGuid;

// The one class the module offers: its command runs the plug-in wizard with CTrafficApply as the
// feature page, and the numeric fields are resource ids for its menu path, menu text and
// descriptions.
constexpr framework::PlugInClass kClasses[] = {{
    .className = "CVelloc",
    .dualInterface = "ICVelloc",
    .dualIid = MakeGuid("{48C3F0B9-710B-447F-B1FC-AE4B93D5123A}"),
    .clsid = MakeGuid("{7A3A01BD-3DB5-443F-A549-5FBE439C42B7}"),
    .progIdName = "CVelloc",
    .menuPathId = 101,
    .menuTextId = 102,
    .descriptionId = 103,
    .registrationDescriptionId = 104,
    .runCommand = &framework::RunPlugInWizard<velloc::CTrafficApply>,
}};

// Ties the library to kClasses and to the wizard's resources: the device and feature page dialogs,
// the icon and bitmaps, the settings and registry key strings, and the messages for no device,
// mixed types or a type not offered.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "Velloc",
    .libraryName = "VELLOCLib",
    .libid = MakeGuid("{C4D1C51A-4311-497E-A9AA-FF96560FD3D9}"),
    .classes = kClasses,
    .wizard = {.devicePageDialog = 202,
               .featurePageDialog = 203,
               .groupBox = 209,
               .hiddenDeviceTypeCombo = 206,
               .wizardIcon = 202,
               .treeBitmap = 203,
               .headerBitmap = 204,
               .settingsKeyString = 105,
               .featureRegistryKeyString = 116,
               .featureValueName = "VELLOCExe",
               .messageNoDevice = 119,
               .messageMixedTypes = 118,
               .messageTypeNotOffered = 117,
               .variant = framework::SelectionVariant::kA,
               .columnStrings = {107, 108, 106, 109, 110, 111, 112},
               .sheetCaption = "Traffic"},
};

}  // namespace

// Returns a namespace-scope constant, so the reference stays valid for the whole run of the
// program.
const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
