// The Broadcast Storm Control plug-in module (Ondrel).
#include "framework/plugin/plugin_identity.h"

#include "features/storm_control/storm_apply.h"
#include "framework/wizard/plugin_wizard.h"

namespace {

using platform::com::MakeGuid;

// One class: its names, the IIDs, the string ids of its menu path, menu text and descriptions, and
// the command that runs the plug-in wizard with CTrafficApply as its feature page.
constexpr framework::PlugInClass kClasses[] = {{
    .className = "BroadcastSt",
    .dualInterface = "IBroadcastSt",
    .dualIid = MakeGuid("{297AC0EE-70DF-4EC9-8F25-0F4C8D02CDB0}"),
    .clsid = MakeGuid("{9AD33788-6C8A-470F-8892-3681D1BB5194}"),
    .progIdName = "CBroadcastSt",
    .menuPathId = 102,
    .menuTextId = 103,
    .descriptionId = 104,
    .registrationDescriptionId = 101,
    .runCommand = &framework::RunPlugInWizard<ondrel::CTrafficApply>,
}};

// Ties the library identity and kClasses to the wizard's resources; featurePageDialog 202 matches
// kStormPageDialog, the dialog CTrafficApply is built on, and the message ids cover no device,
// mixed device types and a type the plug-in does not offer.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "Ondrel",
    .libraryName = "ONDRELLib",
    .libid = MakeGuid("{F17FF066-B100-4141-85B9-812A176DC88C}"),
    .classes = kClasses,
    .wizard = {.devicePageDialog = 203,
               .featurePageDialog = 202,
               .groupBox = 210,
               .hiddenDeviceTypeCombo = 207,
               .wizardIcon = 202,
               .treeBitmap = 203,
               .headerBitmap = 204,
               .settingsKeyString = 108,
               .featureRegistryKeyString = 118,
               .featureValueName = "BROADSTORMExe",
               .messageNoDevice = 119,
               .messageMixedTypes = 117,
               .messageTypeNotOffered = 116,
               .variant = framework::SelectionVariant::kA,
               .columnStrings = {110, 111, 109, 112, 113, 114, 115},
               .sheetCaption = "Traffic"},
};

}  // namespace

// The constant has static storage, so the returned reference stays valid for the whole program.
const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
