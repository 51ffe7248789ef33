// Views of whole windows: the controls of one dialog or page (WindowView),
// and the top-level window of a modal run (RunWindow): a dialog with its
// controls, or a wizard or property sheet with its active page above the
// sheet's buttons. Views keep window handles only; Sync brings them in step
// with the model, creates views for controls that appeared and drops those of
// controls that are gone. UI thread.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/qt/control_view.h"

class QHBoxLayout;

namespace platform::ui::qt {

class WindowView : public QWidget {
 public:
  WindowView(CWnd& window, QWidget* parent);
  ~WindowView() override;

  [[nodiscard]] HWND Handle() const { return hwnd_; }
  // False once the window is destroyed.
  bool Sync();
  // Gives the keyboard focus to the control the model has it on (page code
  // may move the focus itself, to the field it found wrong; an address box
  // moves it from field to field), and only then: the focus the user gave a
  // control stays there.
  void FollowFocus();
  // The views of the controls (by handle), for checks of their geometry.
  [[nodiscard]] const std::map<HWND, std::unique_ptr<ControlView>>& Controls() const {
    return controls_;
  }

 private:
  HWND hwnd_;
  std::map<HWND, std::unique_ptr<ControlView>> controls_;
};

class RunWindow : public QDialog {
 public:
  // `window`: a dialog or a property sheet of a modal run (or a dialog shown
  // modeless, for screenshots).
  explicit RunWindow(CWnd& window);
  ~RunWindow() override;

  void Sync();
  // Tells whether the modal run has ended; keys and closing are ignored then
  // (the window is still up until the loop returns).
  void SetRunEnded(std::function<bool()> ended) { runEnded_ = std::move(ended); }
  // True once the modal run has ended (its window closes when the run's
  // event loop next gets control).
  [[nodiscard]] bool RunEnded() const { return runEnded_ && runEnded_(); }
  // The view of the dialog, or of the sheet's active page.
  [[nodiscard]] WindowView* ActiveView() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void SyncSheet(CWnd& sheet);
  void ShowDefaultButton(const CWnd& window);
  // Escape and Enter go to the model's focused control (or the window), as a
  // dialog's message loop hands them over: the window model's rules decide
  // what they press (platform/ui/model.h, DefaultButton).
  void PressDialogKey(UINT virtualKey);

  HWND hwnd_;
  WindowView* dialogView_ = nullptr;  // a dialog run
  QWidget* pageArea_ = nullptr;       // a sheet run: the pages' views
  QHBoxLayout* buttonRow_ = nullptr;  // and its buttons
  std::map<HWND, WindowView*> pageViews_;
  std::map<HWND, std::unique_ptr<ControlView>> buttons_;
  HWND activePage_ = nullptr;
  // A sheet takes the size of its largest page once, as it opens.
  bool pageAreaSized_ = false;
  std::function<bool()> runEnded_;
};

}  // namespace platform::ui::qt
