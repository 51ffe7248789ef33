// The pauses the binding wizard makes (after a survey's walks, between a
// survey's start and its port count, after each row written or destroyed):
// one function, which tests replace to keep their runs short.
//
// Thread-safe: reader threads and the UI thread pause at once.
#pragma once

#include <chrono>

namespace tessmar {

// Sleeps `duration`, or does what the installed replacement does.
void Pause(std::chrono::milliseconds duration);

// What Pause calls instead of sleeping; null puts sleeping back. Returns the
// one it replaces.
using PauseFunction = void (*)(std::chrono::milliseconds);
PauseFunction ReplacePause(PauseFunction replacement);

}  // namespace tessmar
