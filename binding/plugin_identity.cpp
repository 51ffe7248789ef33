// The Tessmar plug-in module: the binding wizard (CTessmarFunc) and the
// Function Customization dialog (CTessmarCfg).
#include "framework/plugin/plugin_identity.h"

#include "binding/tessmar_commands.h"
#include "framework/plugin/plugin_module.h"

namespace {

using platform::com::MakeGuid;

// Both classes share the menu path, the toolbar texts and the description
// in the registry.
constexpr LONG kMenuPath = 101;
// Ids shared by both classes are named; those used once stand in kClasses.
constexpr LONG kToolbarMenuText = 103;
constexpr LONG kToolbarName = 104;
constexpr UINT kRegistrationDescription = 106;

// Gives the wizard the plug-in's resource instance, the global opened submap id and this module's
// own state object.
void RunBindingWizard() {
  tessmar::RunTessmarWizard({.resources = framework::PlugInResourceInstance(),
                             .openedSubmapId = g_lOpenedSubmapID,
                             .state = &tessmar::ModuleState()});
}

void RunCustomization() {
  tessmar::RunFunctionCustomization(framework::PlugInResourceInstance());
}

// The wizard opens a submap and answers aux calls, and the customization dialog does neither. Both
// leave the reserved calls unimplemented, and each names the command run when it is invoked.
constexpr framework::PlugInClass kClasses[] = {
    {
        .className = "CTessmarFunc",
        .dualInterface = "ICTessmarFunc",
        .dualIid = MakeGuid("{5D592621-AB37-489E-A92A-EE6B499BD3AF}"),
        .clsid = MakeGuid("{8B76B537-A232-491C-AD04-8AA0CE71EF4B}"),
        .progIdName = "CTessmarFunc",
        .menuPathId = kMenuPath,
        .menuTextId = 102,
        .descriptionId = 105,
        .registrationDescriptionId = kRegistrationDescription,
        .toolbarMenuTextId = kToolbarMenuText,
        .toolbarNameId = kToolbarName,
        .opensSubmap = true,
        .answersAux = true,
        .reservedCalls = framework::ReservedCalls::kNotImplemented,
        .runCommand = &RunBindingWizard,
    },
    {
        .className = "CTessmarCfg",
        .dualInterface = "ICTessmarCfg",
        .dualIid = MakeGuid("{ED7E4713-4B19-42FB-9A1C-583014B72F9B}"),
        .clsid = MakeGuid("{F8F803F5-5C09-4B90-ABBC-F4725099FBD4}"),
        .progIdName = "CTessmarCfg",
        .menuPathId = kMenuPath,
        .menuTextId = 124,
        .descriptionId = 125,
        .registrationDescriptionId = kRegistrationDescription,
        .toolbarMenuTextId = kToolbarMenuText,
        .toolbarNameId = kToolbarName,
        .opensSubmap = false,
        .answersAux = false,
        .reservedCalls = framework::ReservedCalls::kNotImplemented,
        .runCommand = &RunCustomization,
    },
};

// Puts both classes under one type library with its own library id.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "Tessmar",
    .libraryName = "TessmarLib",
    .libid = MakeGuid("{1257C359-3698-430D-B6A7-6CB6374CE31B}"),
    .classes = kClasses,
    .initialOpenedSubmapId = -1,
};

}  // namespace

// Returns a reference to one constant that lives as long as the module.
const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
