// Page code that handles the user's input (a handler: Apply, Next, a check
// on a keystroke) runs on the UI thread, synchronously, while Qt's event loop
// waits for it. HandlerRuns keeps the screen honest meanwhile:
// - the cursor is the wait cursor;
// - what the handler changes that is drawn (DrawnStateChanged: progress bars,
//   texts, list cells, a window shown or hidden) is brought on screen without
//   running anything else (no posted task, no input): at once, at most every
//   kDrawIntervalMs; a change that comes sooner is drawn with the next change
//   after that interval or, at the latest, before the handler waits (for a
//   switch's answer or a pause: platform/base/wait_notice.h), which may hold
//   the thread for seconds;
// - the user's clicks, keys and input-method text made meanwhile are
//   dropped, not replayed once the handler returns: a handler that kept the
//   thread kLongHandlerMs or more takes the events queued meanwhile and drops
//   the user's input among them, as it ends and before any window it opens
//   takes the keyboard (after a shorter one, input waiting in the queue was
//   made before the handler or as it ended, and goes on as usual).
// A window a handler opens for the user (a message box, a dialog, a file
// dialog) takes the input made while it is up, with the arrow cursor; the
// handler's time counts again from its closing. Runs nest. UI thread.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace platform::ui::qt {

class HandlerRuns : public QObject {
 public:
  static constexpr int kDrawIntervalMs = 40;
  static constexpr int kLongHandlerMs = 200;

  // `bringInStep` brings every open window in step with the model without
  // running posted tasks.
  explicit HandlerRuns(std::function<void()> bringInStep);
  ~HandlerRuns() override;
  HandlerRuns(const HandlerRuns&) = delete;
  HandlerRuns& operator=(const HandlerRuns&) = delete;

  // Runs `deliver` (hands one user action to the model) as a handler run.
  void Run(const std::function<void()>& deliver);
  // True while a handler runs and no window of its own is up.
  [[nodiscard]] bool Busy() const;
  // Something drawn changed: drawn while Busy(), now or soon (above).
  void DrawnStateChanged();
  // The handler is about to wait: a change not drawn yet is drawn now.
  void DrawPending();

  // For its life, a window opened by the running handler (or with none
  // running) takes the user's input.
  class UserWindow {
   public:
    explicit UserWindow(HandlerRuns& runs);
    ~UserWindow();
    UserWindow(const UserWindow&) = delete;
    UserWindow& operator=(const UserWindow&) = delete;

   private:
    HandlerRuns& runs_;
    bool overHandler_;  // opened by a handler: the arrow over its wait cursor
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Level {
    bool handler;             // false: a window for the user
    Clock::time_point since;  // a handler: when it last took the thread
  };

  void Draw();
  // Takes the events queued while the running handler held the thread, when
  // it held it kLongHandlerMs or more: the user's input among them is dropped.
  void DropInputMadeMeanwhile();

  std::function<void()> bringInStep_;
  std::vector<Level> levels_;  // innermost last
  Clock::time_point lastDrawn_;
  bool undrawn_ = false;  // a change waits for its drawing
  std::function<void()> previousWaitHook_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform::ui::qt
