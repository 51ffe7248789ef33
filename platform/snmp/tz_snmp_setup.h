// TzSnmp's process-wide set-up, as the binding wizard calls it once each time
// its device page initialises: SnmpInit, then SetSnmpTimeout. The sessions
// TzSnmp writes binding rows with (CSnmpClass) wait for an answer as long as
// the last SetSnmpTimeout said.
//
// Thread-safe: the settings are atomic; every thread sees the last one set.
#pragma once

#include <chrono>

class CWinApp;

// Prepares the library for the process. The application object is not
// needed here and may be null. Returns 1; calling it again does no harm.
int SnmpInit(CWinApp* application);

// How long each TzSnmp request waits for its answer; a negative time counts
// as 0 (send without waiting).
void SetSnmpTimeout(int milliseconds);

namespace platform::snmp {

// The time-out TzSnmp sessions use until SetSnmpTimeout is called.
inline constexpr std::chrono::milliseconds kTzSnmpDefaultTimeout{3000};

[[nodiscard]] std::chrono::milliseconds TzSnmpTimeout();
// True once SnmpInit has run in this process.
[[nodiscard]] bool TzSnmpInitialised();

}  // namespace platform::snmp
