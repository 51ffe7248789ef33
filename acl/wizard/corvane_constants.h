// Corvane's fixed resource ids and the constants with which the ACL wizard
// uses the framework's sheet and device page.
#pragma once

#include "framework/plugin/plugin_identity.h"

namespace corvane {

// String ids of Corvane's string table.
inline constexpr UINT kSettingsKeyString = 108;         // "Software\Ambrel\OrvexNMS\Settings"
inline constexpr UINT kFeatureRegistryKeyString = 109;  // "Software\Ambrel\Function\DeviceType"
inline constexpr UINT kNoDeviceMessage = 123;           // "Please select the device !"
inline constexpr UINT kTypeNotServedMessage = 148;
inline constexpr UINT kMixedTypesMessage = 149;

// The ACL wizard's device page: dialog 214 with tree 201, list 202, the
// hidden device-type combo 253 and the caption 232.
inline constexpr UINT kDevicePageDialog = 214;

inline constexpr framework::WizardConstants kAclWizardConstants = {
    .devicePageDialog = kDevicePageDialog,
    .featurePageDialog = 0,  // the ACL wizard has pages of its own
    .groupBox = 232,
    .hiddenDeviceTypeCombo = 253,
    .wizardIcon = 206,
    .treeBitmap = 201,
    .headerBitmap = 202,
    .settingsKeyString = kSettingsKeyString,
    .featureRegistryKeyString = kFeatureRegistryKeyString,
    .featureValueName = "ACLExe",
    .messageNoDevice = kNoDeviceMessage,
    .messageMixedTypes = kMixedTypesMessage,
    .messageTypeNotOffered = kTypeNotServedMessage,
    // At most 10 devices, and the device list saved as the feature wizards
    // with 10 save it.
    .variant = framework::SelectionVariant::kA,
    .columnStrings = {110, 111, 112, 113, 114, 115, 116},
    .sheetCaption = "ACL",
    .mapTree = 201,
    .deviceList = 202,
};

}  // namespace corvane
