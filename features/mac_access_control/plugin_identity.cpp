// The MAC plug-in module (MAC).
#include "framework/plugin/plugin_identity.h"

#include "features/mac_access_control/mac_apply.h"
#include "framework/wizard/plugin_wizard.h"

namespace {

using platform::com::MakeGuid;

// The one class the plug-in registers; its run command opens the plug-in wizard on a CTrafficApply
// page.
constexpr framework::PlugInClass kClasses[] = {{
    .className = "CMAC",
    .dualInterface = "ICMAC",
    .dualIid = MakeGuid("{450D0FD0-B8F0-48BC-9F3A-4DBC5C1E1676}"),
    .clsid = MakeGuid("{3CD07D28-C9D3-478D-80E9-2EEE6E3E7508}"),
    .progIdName = "CMAC",
    .menuPathId = 102,
    .menuTextId = 103,
    .descriptionId = 104,
    .registrationDescriptionId = 101,
    .runCommand = &framework::RunPlugInWizard<macauth::CTrafficApply>,
}};

// Ties the library's name and type library to the class above and to the wizard's dialogs,
// bitmaps, strings and list columns.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "MAC",
    .libraryName = "MACLib",
    .libid = MakeGuid("{79D52AFB-BB63-4089-8342-9D6DA011C91B}"),
    .classes = kClasses,
    .wizard = {.devicePageDialog = 205,
               .featurePageDialog = 204,
               .groupBox = 209,
               .hiddenDeviceTypeCombo = 206,
               .wizardIcon = 201,
               .treeBitmap = 202,
               .headerBitmap = 203,
               .settingsKeyString = 105,
               .featureRegistryKeyString = 106,
               .featureValueName = "MBAExe",
               .messageNoDevice = 112,
               .messageMixedTypes = 111,
               .messageTypeNotOffered = 110,
               .variant = framework::SelectionVariant::kA,
               .columnStrings = {114, 115, 116, 117, 118, 119, 120},
               .sheetCaption = "Traffic"},
};

}  // namespace

// The object is a namespace-scope constant, so the reference stays valid for the whole run.
const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
