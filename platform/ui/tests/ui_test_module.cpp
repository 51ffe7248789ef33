/*
 * Builds one resource script holding a string table, a controls dialog and generated page dialogs,
 * and registers it as a resource module for the window tests. TestModule keeps the handle in a
 * function-local static, so the script is registered on the first call and every later call
 * returns the same instance.
 */
#include "platform/ui/tests/ui_test_module.h"

#include <string>

#include "platform/resources/resources.h"

namespace platform::ui::tests {
namespace {

// Dialog 500 holds one control of each kind the tests drive. The GROUP on 507 opens a radio group,
// and the GROUP on 520 closes it after three radios. The mixed-case combo items exercise SORT.
constexpr const char* kControlsScript = R"(# window layer tests
STRINGTABLE 1033
101 "Caption from the string table"
102 "Please select device!"
END

DIALOG 500 0 0 400 300
CAPTION "Controls"
FONT 9 "Arial"
CONTROL EDIT 501 "start" 5 5 80 12 TABSTOP
CONTROL COMBOBOX 502 "" 5 20 80 60 DROPLIST SORT TABSTOP
ITEM "kvn4520"
ITEM "KRT4110"
ITEM "Kvn4620"
CONTROL LISTCTRL 503 "" 100 5 280 120 REPORT SINGLESEL SHOWSELALWAYS TABSTOP
CONTROL TREE 504 "" 5 130 120 160 HASBUTTONS HASLINES LINESATROOT SHOWSELALWAYS TABSTOP
CONTROL BUTTON 505 "Apply" 300 270 50 14 DEFAULT TABSTOP
CONTROL CHECKBOX 506 "Option" 150 140 60 10 TABSTOP
CONTROL RADIO 507 "One" 150 155 60 10 GROUP TABSTOP
CONTROL RADIO 508 "Two" 150 167 60 10
CONTROL RADIO 509 "Three" 150 179 60 10
CONTROL CHECKBOX 520 "After the group" 150 191 60 10 GROUP
CONTROL IPADDRESS 510 "" 150 205 80 12 TABSTOP
CONTROL PROGRESS 511 "" 150 220 100 10 HIDDEN
CONTROL STATIC 512 "Label" 150 235 60 10
CONTROL STATIC -1 "unnamed" 150 245 60 10
CONTROL EDIT 514 "" 250 140 40 12 NUMBER
CONTROL EDIT 515 "fixed" 250 155 40 12 READONLY
CONTROL BUTTON 516 "Hidden" 250 170 40 12 HIDDEN
CONTROL COMBOBOX 517 "" 250 185 60 40 DROPDOWN
END
)";

// Five pages alike but for their id and caption, each with one edit.
std::string PagesScript() {
  // The loop indexes `captions` once per kPageIds entry, so kPageIds must not hold more than five
  // ids.
  const char* captions[] = {"Page one", "Page two", "Page three", "Page four", "Page five"};
  std::string script;
  for (std::size_t i = 0; i < std::size(kPageIds); ++i) {
    script += "DIALOG " + std::to_string(kPageIds[i]) + " 0 0 200 100\n";
    script += "CAPTION \"" + std::string(captions[i]) + "\"\n";
    // Every page reuses the one kPageEdit id, so the tests can find the edit the same way on any
    // page.
    script += "CONTROL EDIT " + std::to_string(kPageEdit) + " \"\" 10 10 80 12 TABSTOP\nEND\n";
  }
  // The large page is sized 280x160 against the others' 200x100, the only difference besides its
  // id and caption.
  script += "DIALOG " + std::to_string(kLargePage) + " 0 0 280 160\nCAPTION \"Large page\"\n";
  script += "CONTROL EDIT " + std::to_string(kPageEdit) + " \"\" 10 10 80 12 TABSTOP\nEND\n";
  return script;
}

}  // namespace

HINSTANCE TestModule() {
  // A function-local static is initialised once even under concurrent first calls, so the module
  // is registered only once.
  static const HINSTANCE module =
      resources::RegisterResourceModule("ui-test-module", kControlsScript + PagesScript());
  return module;
}

}  // namespace platform::ui::tests
