// The user's hands in one modal run of the scripted front end: what a
// script reads of the dialog or sheet, and the steps it takes as a user
// would. How steps are refused and when the queue is pumped is told in
// platform/ui/testing/scripted_front_end.h. UI thread, inside DoModal.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/front_end.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/model.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/tree_ctrl.h"

namespace platform::ui {

class ScriptedFrontEnd;

// What a user sees of a wizard's buttons.
struct WizardButtonState {
  bool backEnabled = false;
  bool nextShown = false;
  bool nextEnabled = false;
  bool finishShown = false;
  bool finishEnabled = false;
  bool cancelEnabled = false;
  bool helpShown = false;
};

struct TreeItemView {
  int depth = 0;
  std::string text;
  int image = 0;
  int selectedImage = 0;
  DWORD_PTR data = 0;
  bool bold = false;
  bool expanded = false;
  bool selected = false;
};

class ModalDriver {
 public:
  explicit ModalDriver(const ModalRun& run, ScriptedFrontEnd& owner);

  CWnd& Window() const { return run_.Window(); }
  bool IsOpen() const { return !run_.IsDone(); }
  CPropertySheet* Sheet() const;      // null for a dialog run
  CPropertyPage* ActivePage() const;  // null for a dialog run
  int ActiveIndex() const;            // -1 for a dialog run
  // The page's caption (sheet run) or the dialog's window text.
  std::string PageCaption() const;
  std::string Title() const;  // the sheet's or dialog's window text
  WizardButtonState Buttons() const;

  // Wizard buttons (refused when hidden or disabled).
  bool PressNext();
  bool PressBack();
  bool PressFinish();
  bool PressCancel();

  // Controls of the active page (sheet run) or the dialog; then of the
  // window itself (the sheet's buttons).
  CWnd* Control(int id) const;
  template <class T>
  T* ControlAs(int id) const {
    return dynamic_cast<T*>(Control(id));
  }
  std::string Text(int id) const;
  bool IsEnabled(int id) const;
  bool IsVisible(int id) const;
  int Check(int id) const;  // button check state

  bool ClickButton(int id);
  bool TypeText(int id, const std::string& text);    // edit, drop-down combo, IP address
  bool PickCombo(int id, const std::string& entry);  // exact entry text
  bool PickComboIndex(int id, int index);
  bool PressKey(int id, UINT virtualKey);
  bool PressAt(int id, CPoint point, MouseButton button = MouseButton::kLeft,
               bool doubleClick = false);

  // List: presses at the centre of a cell (the row is scrolled into view first);
  // column 0 presses land beside its check box. `keys`: MK_CONTROL or
  // MK_SHIFT held down (to select several rows).
  bool ClickListCell(int id, int row, int column, MouseButton button = MouseButton::kLeft,
                     bool doubleClick = false, WPARAM keys = 0);
  bool ClickListCheckBox(int id, int row);
  bool ClickListBelowRows(int id);
  bool ClickHeader(int id, int column);
  // Rows as shown (masked columns masked), row checks (column 0 box, false without one).
  std::vector<std::vector<std::string>> ListRows(int id) const;
  std::vector<bool> ListChecks(int id) const;
  std::vector<std::string> ListColumnTitles(int id) const;
  int ListSelection(int id) const;  // first selected row, -1 when none

  // Tree: `path` is the texts from a top-level item down.
  bool ClickTreeItem(int id, const std::vector<std::string>& path,
                     MouseButton button = MouseButton::kLeft, bool doubleClick = false);
  bool ClickTreeItem(int id, HTREEITEM item, MouseButton button = MouseButton::kLeft,
                     bool doubleClick = false);
  std::vector<TreeItemView> TreeItems(int id) const;  // depth-first, all items
  std::string TreeSelection(int id) const;            // text of the selected item

  std::vector<std::string> ComboEntries(int id) const;

  // Runs posted work now; waits (pumping) until `done()` or `timeout`.
  void Pump();
  bool WaitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Records a fault of the script (a step a user could not do) and returns false.
  bool Refuse(const std::string& what);

 private:
  bool PressSheetButton(int id);
  const ModalRun& run_;
  ScriptedFrontEnd& owner_;
};

}  // namespace platform::ui
