/*
 * Routes every pause through one atomic function pointer, so a replacement installed from any
 * thread takes effect at the next Pause.
 */
#include "binding/pause.h"

#include <atomic>
#include <thread>

namespace tessmar {
namespace {

std::atomic<PauseFunction> g_replacement{nullptr};

}  // namespace

void Pause(std::chrono::milliseconds duration) {
  // Loaded once, so the function called is the one tested even if ReplacePause runs meanwhile.
  if (const PauseFunction replacement = g_replacement.load())
    replacement(duration);
  else
    std::this_thread::sleep_for(duration);
}

PauseFunction ReplacePause(PauseFunction replacement) {
  return g_replacement.exchange(replacement);
}

}  // namespace tessmar
