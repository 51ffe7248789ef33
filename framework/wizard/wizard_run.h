// Running a wizard: a property sheet of N pages in wizard mode, shown
// modally on the calling (UI) thread, and the initialisation every wizard
// sheet of the plug-ins shares.
//
// The caller owns the sheet and the pages and destroys them when the run has
// returned: the pages in reverse order, then the sheet (locals declared
// sheet first, then the pages in order, go so).
#pragma once

#include <initializer_list>
#include <span>

#include "platform/ui/property_sheet.h"

namespace framework {

// Adds `pages` to `sheet` in order (null pages are left out), switches the
// sheet to wizard mode, makes the first page active and runs the sheet
// modally. Returns when it closes, whichever button closed it: the wizards
// save nothing themselves, so any way out is the same.
void RunWizardSheet(CPropertySheet& sheet, std::span<CPropertyPage* const> pages);
void RunWizardSheet(CPropertySheet& sheet, std::initializer_list<CPropertyPage*> pages);

// The wizard sheets' initialisation after the base: icon `iconId` of
// `resources` as the sheet's large icon, the Help button hidden.
void ShowWizardIconWithoutHelp(CPropertySheet& sheet, HINSTANCE resources, UINT iconId);

}  // namespace framework
