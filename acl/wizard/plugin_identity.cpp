// The Corvane plug-in module: the RADIUS web page command (CCorvane) and the
// ACL wizard (CCorvaneCfg).
#include "framework/plugin/plugin_identity.h"

#include "acl/wizard/acl_command.h"
#include "acl/wizard/corvane_constants.h"
#include "acl/wizard/radius_site.h"
#include "framework/plugin/plugin_module.h"

namespace {

using platform::com::MakeGuid;

// Both classes share the toolbar texts and the description in the registry.
constexpr LONG kToolbarMenuText = 103;
constexpr LONG kToolbarName = 104;
constexpr UINT kRegistrationDescription = 106;

// Command of CCorvane: opens the RADIUS site using the plug-in's resources and the settings key.
void RunRadiusSiteCommand() {
  corvane::OpenRadiusSite(framework::PlugInResourceInstance(), corvane::kSettingsKeyString);
}

// Command of CCorvaneCfg. It passes the wizard constants read back through ThisPlugIn(), the
// plug-in resources, and g_lOpenedSubmapID as it stands when the command runs.
void RunAclWizardCommand() {
  corvane::RunAclWizard({.constants = &ThisPlugIn().wizard,
                         .resources = framework::PlugInResourceInstance(),
                         .openedSubmapId = g_lOpenedSubmapID});
}

// Each row binds one class's COM identity, menu and toolbar string IDs and its command function.
// Only CCorvaneCfg sets opensSubmap, which matches its command being the one that passes the
// opened submap ID.
constexpr framework::PlugInClass kClasses[] = {
    {
        .className = "CCorvane",
        .dualInterface = "ICCorvane",
        .dualIid = MakeGuid("{821663CB-4A33-4B0C-B0EF-6967395DB955}"),
        .clsid = MakeGuid("{675B7A65-506E-4EB5-8B8A-928796B41712}"),
        .progIdName = "CCorvane",
        .menuPathId = 160,
        .menuTextId = 102,
        .descriptionId = 105,
        .registrationDescriptionId = kRegistrationDescription,
        .toolbarMenuTextId = kToolbarMenuText,
        .toolbarNameId = kToolbarName,
        .opensSubmap = false,
        .answersAux = false,
        .reservedCalls = framework::ReservedCalls::kNotImplemented,
        .runCommand = &RunRadiusSiteCommand,
    },
    {
        .className = "CCorvaneCfg",
        .dualInterface = "ICCorvaneCfg",
        .dualIid = MakeGuid("{278011DE-281A-4C83-ACD4-387E9DBE8238}"),
        .clsid = MakeGuid("{6E0B0993-B31A-45E4-A308-7DBDA91F9D43}"),
        .progIdName = "CCorvaneCfg",
        .menuPathId = 101,
        .menuTextId = 127,
        .descriptionId = 128,
        .registrationDescriptionId = kRegistrationDescription,
        .toolbarMenuTextId = kToolbarMenuText,
        .toolbarNameId = kToolbarName,
        .opensSubmap = true,
        .answersAux = false,
        .reservedCalls = framework::ReservedCalls::kNotImplemented,
        .runCommand = &RunAclWizardCommand,
    },
};

// The module's identity. Its wizard member is what RunAclWizardCommand reads back, so the wizard
// gets kAclWizardConstants through this object.
constexpr framework::PlugInIdentity kPlugIn = {
    .deliverable = "Corvane",
    .libraryName = "CORVANELib",
    .libid = MakeGuid("{30949055-CEF3-4A08-A1DA-159A343EF2F3}"),
    .classes = kClasses,
    .wizard = corvane::kAclWizardConstants,
};

}  // namespace

// Defined outside the unnamed namespace so other units can reach it. It refers to static constant
// data that lives for the whole program.
const framework::PlugInIdentity& ThisPlugIn() {
  return kPlugIn;
}
