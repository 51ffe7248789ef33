// The Loop Back Detection plug-in module (Kastrin).
#include "framework/plugin/plugin_identity.h"

#include "features/loopback_detection/loopback_apply.h"
#include "framework/wizard/plugin_wizard.h"

namespace {

using platform::com::MakeGuid;

// One COM class; running it opens the plug-in wizard with CTrafficApply as its feature page.
constexpr framework::PlugInClass kClasses[] = {{
    .className = "LoopBack",
    .dualInterface = "ILoopBack",
    .dualIid = MakeGuid("{A682DFB7-702D-4C8D-AF25-AC1C008C0070}"),
    .clsid = MakeGuid("{9B8CE39D-F4CE-4016-AC6B-742698186637}"),
    .progIdName = "LoopBack",
    .menuPathId = 102,
    .menuTextId = 103,
    .descriptionId = 104,
    .registrationDescriptionId = 101,
    .runCommand = &framework::RunPlugInWizard<kastrin::CTrafficApply>,
}};

// The feature page dialog 205 and the group box 209 have the same values the page declares as
// kLoopbackPageDialog and kGlobalGroupId.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "Kastrin",
    .libraryName = "KASTRINLib",
    .libid = MakeGuid("{932BF5C3-930D-409A-9B11-BD0186FFFBBD}"),
    .classes = kClasses,
    .wizard = {.devicePageDialog = 204,
               .featurePageDialog = 205,
               .groupBox = 209,
               .hiddenDeviceTypeCombo = 201,
               .wizardIcon = 203,
               .treeBitmap = 201,
               .headerBitmap = 202,
               .settingsKeyString = 105,
               .featureRegistryKeyString = 113,
               .featureValueName = "LoopBDExe",
               .messageNoDevice = 114,
               .messageMixedTypes = 120,
               .messageTypeNotOffered = 119,
               .variant = framework::SelectionVariant::kB,
               .columnStrings = {106, 107, 108, 109, 110, 111, 112},
               .sheetCaption = "Radius"},
};

}  // namespace

// Returns the one static identity, which stays valid for the life of the module.
const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
