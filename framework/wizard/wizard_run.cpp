/*
 * Runs a property sheet as a modal wizard from a list of pages, skipping null entries. Also gives
 * each wizard sheet its large icon with the Help button hidden.
 */
#include "framework/wizard/wizard_run.h"

#include "platform/ui/gdi.h"

namespace framework {

void RunWizardSheet(CPropertySheet& sheet, std::initializer_list<CPropertyPage*> pages) {
  RunWizardSheet(sheet, std::span<CPropertyPage* const>(pages.begin(), pages.size()));
}

void RunWizardSheet(CPropertySheet& sheet, std::span<CPropertyPage* const> pages) {
  CPropertyPage* first = nullptr;
  for (CPropertyPage* page : pages) {
    if (!page)
      continue;
    sheet.AddPage(page);
    // The first non-null page becomes active; with no pages the sheet runs with none set active.
    if (!first)
      first = page;
  }
  sheet.SetWizardMode();
  if (first)
    sheet.SetActivePage(first);
  (void)sheet.DoModal();
}

void ShowWizardIconWithoutHelp(CPropertySheet& sheet, HINSTANCE resources, UINT iconId) {
  sheet.SetIcon(LoadIcon(resources, MAKEINTRESOURCE(iconId)), TRUE);
  if (CWnd* help = sheet.GetDlgItem(IDHELP))
    help->ShowWindow(SW_HIDE);
}

}  // namespace framework
