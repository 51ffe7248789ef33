#include "platform/snmp/tz_snmp_setup.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> g_initialised{false};
std::atomic<int> g_timeoutMs{static_cast<int>(platform::snmp::kTzSnmpDefaultTimeout.count())};

}  // namespace

int SnmpInit(CWinApp*) {
  // The sessions reach the network through the snmp layer's transport, which
  // needs no set-up of its own: only remember that the library was asked.
  g_initialised = true;
  return 1;
}

void SetSnmpTimeout(int milliseconds) {
  g_timeoutMs = std::max(milliseconds, 0);
}

namespace platform::snmp {

std::chrono::milliseconds TzSnmpTimeout() {
  return std::chrono::milliseconds(g_timeoutMs.load());
}

bool TzSnmpInitialised() {
  return g_initialised.load();
}

}  // namespace platform::snmp
