// How a test waits for what reader threads do, when pumping the window
// thread's queue is not what it waits for: a reader held until the test lets
// it go (or until it is asked to stop), rows piling up in the queue, a module
// whose last lock goes. One wait, with one limit for all of them
// (kReadersEndLimit), so that a hang fails the test instead of CTest's
// time-out.
#pragma once

#include <chrono>
#include <thread>

#include "platform/ui/testing/readers_end_limit.h"

namespace platform::ui {

// Asks `done` every millisecond, without handing on the window thread's
// queue, until it holds or `limit` has passed; true when it holds. Any
// thread; a reader thread's own waits included.
template <class Done>
[[nodiscard]] bool PollUntil(const Done& done, std::chrono::milliseconds limit = kReadersEndLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace platform::ui
