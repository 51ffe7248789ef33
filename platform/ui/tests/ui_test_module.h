// The resource module the window-layer tests build their dialogs from.
#pragma once

#include "platform/ui/afx.h"

namespace platform::ui::tests {

// Dialog ids of the test module.
inline constexpr UINT kPageIds[] = {301, 302, 303, 304, 305};
inline constexpr UINT kLargePage = 306;  // larger than the others, with the same edit
inline constexpr UINT kControlsDialog = 500;
inline constexpr UINT kMissingDialog = 999;

// Control ids of the controls dialog.
enum : int {
  kEdit = 501,
  kCombo = 502,
  kList = 503,
  kTree = 504,
  kButton = 505,
  kCheck = 506,
  kRadio1 = 507,
  kRadio2 = 508,
  kRadio3 = 509,
  kAddress = 510,
  kProgress = 511,
  kLabel = 512,
  kNumberEdit = 514,
  kReadOnlyEdit = 515,
  kHiddenButton = 516,
  kDropDown = 517,
  kPageEdit = 401,
};

inline constexpr UINT kStringCaption = 101;

// Registers (once) and returns the test module.
HINSTANCE TestModule();

}  // namespace platform::ui::tests
