// The UI thread and its queue. Every window belongs to the UI thread: the
// first thread that creates a window, runs a modal loop or pumps the queue
// (the console's thread; a test's main thread). Other threads never touch
// windows or page members: they post a function here, and the UI thread runs
// it when its queue is pumped (modal loops and message boxes pump it).
#pragma once

#include <chrono>
#include <functional>

#include "platform/ui/basic_types.h"

namespace platform::ui {

// Any thread. Tasks run on the UI thread in the order they were posted.
void PostToUiThread(std::function<void()> task);

// True on the UI thread (binds the calling thread when none is bound yet).
bool IsUiThread();

inline constexpr int kPumpLimit = 10000;

// UI thread: runs the tasks queued now and those they queue, at most `limit`
// (a task that keeps re-posting itself cannot hang the caller); returns how
// many ran. Does not wait.
int PumpPending(int limit = kPumpLimit);

// UI thread: pumps, waiting for posts in between, until `done()` is true or
// `timeout` has passed (tasks that keep coming stop at it too); returns
// done(). `done` is checked before waiting and after every task, and like
// the tasks it is called with the queue unlocked: it may wait for a thread
// that is posting (join finished reader threads, reader_threads.h).
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// Number of tasks waiting (any thread; a snapshot).
std::size_t PendingCount();

// Called (on the posting thread, under the queue's lock) after every post; a
// graphical front end uses it to wake its event loop. An empty function
// removes the hook; once SetWakeHook returns, the hook it replaced is not
// running and is never called again (its owner may go). Under the lock the
// hook must not post (the lock is not recursive) nor wait for anything the
// UI thread may hold: only hand a wake-up to the event loop.
void SetWakeHook(std::function<void()> hook);

}  // namespace platform::ui

// Any thread: queues the message for the window of `hwnd`; it is dropped when
// that window is destroyed before the queue reaches it. FALSE for a handle
// that is not live now.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// UI thread: delivers the message now; 0 for a handle that is not live.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
