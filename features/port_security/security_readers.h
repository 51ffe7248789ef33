// The three readers of the port security page: the port security table,
// the trap/log state and the binding port table of one switch. Each runs on
// a reader thread of its own slot and posts what it read to the page.
#pragma once

#include <string>
#include <vector>

#include "features/port_security/security_models.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace velloc {

// One row of the port list, as shown.
struct PortSecurityRow {
  std::string port;         // the port index as decimal text
  std::string adminState;   // "Enabled", "Disabled" or "other"
  std::string maxLearning;  // as read
  std::string lockMode;     // "Permanent", "DeleteOnTimeout", "DeleteOnReset" or "other"

  friend bool operator==(const PortSecurityRow&, const PortSecurityRow&) = default;
};

// The trap/log state read (kTrapLogEnabled or kTrapLogDisabled).
struct TrapLogReading {
  int state;
};

// One row of the binding port table, as read.
struct BindingRow {
  std::string port;
  std::string state;

  friend bool operator==(const BindingRow&, const BindingRow&) = default;
};

using SecuritySlot = platform::ui::ReaderSlot<framework::ReadTarget, PortSecurityRow>;
using TrapLogSlot = platform::ui::ReaderSlot<framework::ReadTarget, TrapLogReading>;
using BindingSlot = platform::ui::ReaderSlot<framework::ReadTarget, BindingRow>;

// The OIDs each reader asks for, in the order its rows take them: port
// index, admin state, maximum learning, lock mode; the trap/log state; the
// binding port index and state.
[[nodiscard]] std::vector<std::string> SecurityTableOids(const SecurityOids& oids);
[[nodiscard]] std::vector<std::string> TrapLogOids(const SecurityOids& oids);
[[nodiscard]] std::vector<std::string> BindingTableOids(const SecurityOids& oids);

// The row of a walked port security row; a missing value reads as empty.
[[nodiscard]] PortSecurityRow PortSecurityRowOf(const framework::WalkRow& values);
// The row of a walked binding row.
[[nodiscard]] BindingRow BindingRowOf(const framework::WalkRow& values);

// Reader functions (reader thread), each given the OIDs above. The table
// readers walk their columns and post each row, stopping early when asked
// to; the trap/log reader asks for the state once and posts it only when the
// switch answered. They return framework::kReaderDone.
DWORD ReadSecurityTableThread(const framework::ReadTarget& target,
                              platform::ui::ReaderContext<PortSecurityRow>& context);
DWORD ReadTrapLogThread(const framework::ReadTarget& target,
                        platform::ui::ReaderContext<TrapLogReading>& context);
DWORD ReadBindingStateThread(const framework::ReadTarget& target,
                             platform::ui::ReaderContext<BindingRow>& context);

}  // namespace velloc
