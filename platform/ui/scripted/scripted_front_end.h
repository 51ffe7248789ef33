// The scripted front end for tests: plays the user. It installs itself as
// the process's front end for its lifetime.
//
//   platform::ui::ScriptedFrontEnd ui;
//   ui.ExpectModal([&](platform::ui::ModalDriver& run) {
//     EXPECT_EQ(run.PageCaption(), "Traffic Segmentation:Device List");
//     EXPECT_TRUE(run.ClickTreeItem(215, {"Root", "Domain 1", "Floor 2"}));
//     EXPECT_TRUE(run.ClickListCell(216, 0, 1));
//     ui.QueueAnswer(IDOK);                      // for the box Next will show
//     EXPECT_TRUE(run.PressNext());
//     EXPECT_EQ(ui.MessageBoxes().back().text, "Please select device!");
//     EXPECT_TRUE(run.PressCancel());
//   });
//   plugin->Execute(0);                          // DoModal runs the script
//   EXPECT_TRUE(ui.Errors().empty());
//
// Each modal run takes the next queued script; it runs on the UI thread inside
// DoModal. Every action is refused (false, and recorded in Errors()) when a
// user could not do it (hidden or disabled control, no such item); after each
// action the UI queue is pumped (posted wizard buttons, rows of readers that
// have already arrived). A run the script leaves open is closed with IDCANCEL
// and recorded as an error; a modal run without a script is recorded and
// closed with IDCANCEL. Message boxes take the queued answers in order; a box
// without a queued answer is answered with its default button and recorded
// with expected == false (UnexpectedBoxes()); it is not an error.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/front_end.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/model.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/tree_ctrl.h"

namespace platform::ui {

struct ShownMessageBox {
  std::string text;
  std::string caption;
  UINT type = MB_OK;
  int answer = 0;
  bool expected = true;  // false: no answer was queued for it
};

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
  explicit ModalDriver(const ModalRun& run, class ScriptedFrontEnd& owner);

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

class ScriptedFrontEnd : public FrontEnd {
 public:
  using Script = std::function<void(ModalDriver&)>;

  ScriptedFrontEnd();
  ~ScriptedFrontEnd() override;
  ScriptedFrontEnd(const ScriptedFrontEnd&) = delete;
  ScriptedFrontEnd& operator=(const ScriptedFrontEnd&) = delete;

  // The script for the next modal run (queued in order).
  void ExpectModal(Script script);
  // The answer for the next message box (queued in order).
  void QueueAnswer(int answer);

  const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }
  std::vector<std::string> MessageTexts() const;
  // The boxes no answer was queued for.
  std::vector<ShownMessageBox> UnexpectedBoxes() const;
  void ClearMessageBoxes() { boxes_.clear(); }
  // Faults: refused steps, unexpected modal runs, runs left open, the
  // layer's own error reports.
  const std::vector<std::string>& Errors() const { return errors_; }
  int ModalRunCount() const { return modalRuns_; }
  std::size_t PendingScripts() const { return scripts_.size(); }
  std::size_t PendingAnswers() const { return answers_.size(); }

  void RunModal(const ModalRun& run) override;
  int ShowMessageBox(const MessageBoxRequest& box) override;
  void ReportError(const std::string& text) override;

 private:
  friend class ModalDriver;
  FrontEnd* previous_;
  std::deque<Script> scripts_;
  std::deque<int> answers_;
  std::vector<ShownMessageBox> boxes_;
  std::vector<std::string> errors_;
  int modalRuns_ = 0;
};

}  // namespace platform::ui
