// The DHCP Server Screening plug-in module (Wentar).
#include "framework/plugin/plugin_identity.h"

#include "features/dhcp_screening/screening_apply.h"
#include "framework/wizard/plugin_wizard.h"

namespace {

using platform::com::MakeGuid;

// The one class the plug-in registers: its names, interface and class GUIDs, the string resource
// ids of its menu path, menu text and descriptions, and a run command that opens the plug-in
// wizard with CTrafficApply as its feature page.
constexpr framework::PlugInClass kClasses[] = {{
    .className = "DHCPScreen",
    .dualInterface = "IDHCPScreen",
    .dualIid = MakeGuid("{C4269281-2E83-46A5-80C1-542A1ED25784}"),
    .clsid = MakeGuid("{E8895C36-39F9-4023-AB4E-F14E3938E4B6}"),
    .progIdName = "DHCPScreen",
    .menuPathId = 102,
    .menuTextId = 103,
    .descriptionId = 104,
    .registrationDescriptionId = 101,
    .runCommand = &framework::RunPlugInWizard<wentar::CTrafficApply>,
}};

// Ties the class list to its type library; the wizard block gives the resource ids of the device
// and feature page dialogs, icons, bitmaps, messages and seven column strings, and picks selection
// variant kB.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "Wentar",
    .libraryName = "WENTARLib",
    .libid = MakeGuid("{06297980-F281-46E6-9EE3-9B092EB29F74}"),
    .classes = kClasses,
    .wizard = {.devicePageDialog = 204,
               .featurePageDialog = 205,
               .groupBox = 209,
               .hiddenDeviceTypeCombo = 206,
               .wizardIcon = 201,
               .treeBitmap = 203,
               .headerBitmap = 202,
               .settingsKeyString = 105,
               .featureRegistryKeyString = 106,
               .featureValueName = "DHCPExe",
               .messageNoDevice = 112,
               .messageMixedTypes = 111,
               .messageTypeNotOffered = 110,
               .variant = framework::SelectionVariant::kB,
               .columnStrings = {114, 115, 116, 117, 118, 119, 120},
               .sheetCaption = "Traffic"},
};

}  // namespace

const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
