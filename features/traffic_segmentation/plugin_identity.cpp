// The Traffic Segmentation plug-in module (Mervel).
#include "framework/plugin/plugin_identity.h"

#include "features/traffic_segmentation/traffic_apply.h"
#include "framework/wizard/plugin_wizard.h"

namespace {

using platform::com::MakeGuid;

// The module's only class; its run command instantiates the shared plug-in wizard with
// CTrafficApply as the page, and the remaining numbers pass to the framework unchanged.
constexpr framework::PlugInClass kClasses[] = {{
    .className = "CTraffic",
    .dualInterface = "ICTraffic",
    .dualIid = MakeGuid("{12A41FF9-8EDE-4381-9F78-500AD3C22E97}"),
    .clsid = MakeGuid("{57304FB0-D14C-41D1-8D13-122D404685C5}"),
    .progIdName = "CTraffic",
    .menuPathId = 102,
    .menuTextId = 103,
    .descriptionId = 104,
    .registrationDescriptionId = 101,
    .runCommand = &framework::RunPlugInWizard<mervel::CTrafficApply>,
}};

// Refers to kClasses, so that array must be defined above it; the wizard block holds the page's
// dialog, control and message settings in the form the framework takes them.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "Mervel",
    .libraryName = "MERVELLib",
    .libid = MakeGuid("{C8816113-C520-4AB1-8AFE-A12B6BB615A2}"),
    .classes = kClasses,
    .wizard = {.devicePageDialog = 202,
               .featurePageDialog = 201,
               .groupBox = 232,
               .hiddenDeviceTypeCombo = 207,
               .wizardIcon = 205,
               .treeBitmap = 206,
               .headerBitmap = 207,
               .settingsKeyString = 108,
               .featureRegistryKeyString = 121,
               .featureValueName = "TRAFFICExe",
               .messageNoDevice = 124,
               .messageMixedTypes = 123,
               .messageTypeNotOffered = 122,
               .variant = framework::SelectionVariant::kA,
               .columnStrings = {114, 115, 113, 116, 117, 118, 119},
               .sheetCaption = "Traffic"},
};

}  // namespace

// Returns a reference to a namespace-scope constant with static storage, so it stays valid for the
// whole run and every call yields the same object.
const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
