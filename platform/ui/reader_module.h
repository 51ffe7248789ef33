// The module whose code a page's reader threads run.
//
// A reader thread runs code of the module that started it: the read
// function, and the page's handlers it carries to the UI thread. A host that
// unloads the modules whose DllCanUnloadNow allows it must not remove that
// code while such a thread still runs, also after its slot has superseded
// it or gone (nobody waits for the thread). So every reader thread holds a
// lock on its module (the lock count DllCanUnloadNow answers from) from the
// moment it is started until it has dropped the last of the module's code,
// and every row it posts holds one until the UI thread has handled or
// dropped it.
//
// A module names its COM module once, before any of its readers start (a
// plug-in module does so when its module object is first asked for). The
// setting belongs to the module: it lives behind hidden symbols, so every
// loaded plug-in module keeps its own, and a slot reads the one of the
// module its code was compiled into. Without a setting (a test program, the
// console) readers take no lock.
//
// Threads: set while the module loads or on the UI thread; read by
// ReaderSlot::Start on the UI thread.
#pragma once

#include "platform/com/module.h"

namespace platform::ui {

namespace detail {
// This module's setting (one per loaded module: hidden).
[[gnu::visibility("hidden")]] inline com::ComModule*& ThisModulesReaderModule() {
  static com::ComModule* module = nullptr;
  return module;
}
}  // namespace detail

// Names the COM module the readers of this module lock; null takes the
// setting back. `module` must outlive every reader the module starts (a
// module's own static ComModule does).
[[gnu::visibility("hidden")]] inline void SetReaderModule(com::ComModule* module) {
  detail::ThisModulesReaderModule() = module;
}

// The COM module this module's readers lock; null when none was named.
[[gnu::visibility("hidden")]] inline com::ComModule* ReaderModule() {
  return detail::ThisModulesReaderModule();
}

}  // namespace platform::ui
