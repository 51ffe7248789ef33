// The guest VLAN plug-in module (Solvane).
#include "framework/plugin/plugin_identity.h"

#include "features/guest_vlan/guest_vlan_apply.h"
#include "framework/wizard/plugin_wizard.h"

namespace {

using platform::com::MakeGuid;

// The single class the module registers; its run command opens the plug-in wizard with
// CTrafficApply as the feature page.
constexpr framework::PlugInClass kClasses[] = {{
    .className = "AuthorizationSolvane",
    .dualInterface = "IAuthorizationSolvane",
    .dualIid = MakeGuid("{70196A2F-E38A-4381-A3C8-CCE39663DEAE}"),
    .clsid = MakeGuid("{46699988-EBF3-4146-934F-6280EB6E62FA}"),
    .progIdName = "AuthorizationSolvane",
    .menuPathId = 102,
    .menuTextId = 103,
    .descriptionId = 104,
    .registrationDescriptionId = 101,
    .runCommand = &framework::RunPlugInWizard<solvane::CTrafficApply>,
}};

// The module's identity: its type library, its classes and the wizard settings. featurePageDialog
// and groupBox hold the same values as kGuestVlanPageDialog (204) and kStatusGroupId (208) in
// guest_vlan_apply.h, which names the page's dialog and status group.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "Solvane",
    .libraryName = "SOLVANELib",
    .libid = MakeGuid("{9F03EF97-A888-4677-BFA2-5D4D69DE6F7A}"),
    .classes = kClasses,
    .wizard = {.devicePageDialog = 205,
               .featurePageDialog = 204,
               .groupBox = 208,
               .hiddenDeviceTypeCombo = 207,
               .wizardIcon = 203,
               .treeBitmap = 202,
               .headerBitmap = 201,
               .settingsKeyString = 105,
               .featureRegistryKeyString = 106,
               .featureValueName = "SolvaneExe",
               .messageNoDevice = 109,
               .messageMixedTypes = 112,
               .messageTypeNotOffered = 113,
               .variant = framework::SelectionVariant::kA,
               .columnStrings = {114, 115, 116, 117, 118, 119, 120},
               .sheetCaption = "Solvane"},
};

}  // namespace

// Returns the static identity, so the reference stays valid for the whole run of the program.
const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
