// Notice of a coming wait. Before a thread blocks on something outside the
// process (a switch's answer to a request, a pause between requests), it
// says so here, and the one hook of the process runs on that thread. The
// graphical front end installs a hook that draws, on the UI thread, what the
// handler holding that thread changed and has not drawn yet: a wait may hold
// the thread for seconds, and a change made just before it would stay
// undrawn until the wait ends.
//
// The hook lives in this shared library, so every plug-in module of the
// process reaches the same one; it is never destroyed, so a reader thread
// may still give notice while the process ends. Any thread may give notice; the hook runs on
// the thread that gives it and must return at once where it has nothing to
// do (on other threads than its own, for a front end).
#pragma once

#include <functional>

namespace platform {

using WaitNoticeHook = std::function<void()>;

// Installs `hook` (empty: none) for every later notice; returns the one it
// replaces.
WaitNoticeHook SetWaitNoticeHook(WaitNoticeHook hook);

// Gives notice of a wait the calling thread is about to make: runs the
// installed hook, if any.
void NoticeComingWait();

}  // namespace platform
