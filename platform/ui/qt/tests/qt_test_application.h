// The QApplication of a test binary that shows windows: created once before
// the first test (on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise), destroyed after the last. Link the target
// platform_ui_qt_test_support; nothing to call.
#pragma once

#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QString;
class QTableView;
class QTimer;

namespace platform::ui::qt::tests {

// Processes Qt's events until `done()` or `timeout` passed; returns done().
bool ProcessUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The child widget of the top modal window (or of `root`) with this object
// name, e.g. "ctl-212"; null when there is none.
QWidget* FindWidget(const std::string& objectName, QWidget* root = nullptr);

// The widget of the control with id `id` (object name "ctl-<id>") in the top
// modal window, as a `T`; null when there is none or it is no `T`.
template <class T>
T* FindControl(int id) {
  return qobject_cast<T*>(FindWidget("ctl-" + std::to_string(id)));
}

// Runs `steps` from Qt's event loop as soon as it runs again (inside the
// modal run that the caller starts next), then presses Escape on every modal
// window still open, so that a failed step cannot leave the run hanging.
void DriveNextRun(std::function<void()> steps);

// Runs `action` once a modal window with this object name is up (e.g.
// "message-box"); gives up after `timeout`.
void WhenModalShows(const std::string& objectName, std::function<void()> action,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Types `keys` as a keyboard does: each key to the window with the keyboard
// (the top modal window), which hands it to its focused widget.
void TypeKeys(const QString& keys);

// The texts of a list's table as shown, row by row.
std::vector<std::vector<std::string>> TableRows(QTableView* table);
// The check boxes of a list's column 0 as shown.
std::vector<bool> ShownChecks(QTableView* table);

// Answers every message box that shows while it lives with its OK button
// (polling every kPollMs), and keeps the boxes' texts; with `screenshots`
// given, a picture of each is saved first as <deliverable>/<screenshots>-<n>.
class MessageBoxWatch {
 public:
  explicit MessageBoxWatch(std::string deliverable = {}, std::string screenshots = {});
  ~MessageBoxWatch();
  MessageBoxWatch(const MessageBoxWatch&) = delete;
  MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;
  [[nodiscard]] const std::vector<std::string>& Texts() const { return texts_; }
  void Clear() { texts_.clear(); }

 private:
  static constexpr int kPollMs = 20;
  std::unique_ptr<QTimer> timer_;
  std::vector<std::string> texts_;
};

// Where pictures of windows go: $ORVEX_SCREENSHOT_DIR/<deliverable>, else
// <build folder>/artifacts/screenshots/<deliverable>; created on demand.
std::filesystem::path ScreenshotDir(const std::string& deliverable);
// Saves a picture of `window` as <ScreenshotDir(deliverable)>/<name>.png;
// false when it cannot be written.
bool SaveScreenshot(QWidget& window, const std::string& deliverable, const std::string& name);

}  // namespace platform::ui::qt::tests
