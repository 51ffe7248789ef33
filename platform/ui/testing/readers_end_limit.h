// How long a test waits, at most, for what it has set going to end: long
// enough for a loaded machine running the suite in parallel under the
// sanitizers, short enough that a hang fails the test rather than CTest's
// time-out.
#pragma once

#include <chrono>

namespace platform::ui {

// The reader threads a test leaves behind (superseded, or their page gone)
// all end within this: each ends at its switch's next answer or time-out.
inline constexpr std::chrono::seconds kReadersEndLimit{30};

}  // namespace platform::ui
