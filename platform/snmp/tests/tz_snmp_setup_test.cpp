// TzSnmp's set-up calls.
#include "platform/snmp/tz_snmp_setup.h"

#include <gtest/gtest.h>

namespace platform::snmp {
namespace {

// The time-out reads as the default before any set. SnmpInit returns 1 on every call.
TEST(TzSnmpSetup, InitialisesAndKeepsTheLastTimeOut) {
  EXPECT_EQ(TzSnmpTimeout(), kTzSnmpDefaultTimeout);
  EXPECT_EQ(SnmpInit(nullptr), 1);
  EXPECT_EQ(SnmpInit(nullptr), 1) << "again does no harm";
  EXPECT_TRUE(TzSnmpInitialised());
  SetSnmpTimeout(5000);
  EXPECT_EQ(TzSnmpTimeout(), std::chrono::milliseconds(5000));
  // A negative time-out becomes 0 ms.
  SetSnmpTimeout(-1);
  EXPECT_EQ(TzSnmpTimeout(), std::chrono::milliseconds(0));
  // Restoring the default keeps later tests in the process from seeing 0 ms.
  SetSnmpTimeout(static_cast<int>(kTzSnmpDefaultTimeout.count()));
}

}  // namespace
}  // namespace platform::snmp
