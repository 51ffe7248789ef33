// The three readers of the port security page: the port security table,
// the trap/log state and the binding port table of one switch. Each runs on
// a reader thread of its own slot and posts what it read to the page.
#pragma once

#include <string>
#include <vector>

#include "features/port_security/security_models.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace velloc {

// One row of the port list: its cells, each read, set by the person or
// neither (framework::Cell).
struct PortSecurityRow {
  framework::Cell port;         // the port index as decimal text
  framework::Cell adminState;   // "Enabled", "Disabled"; another value: unnamed "other"
  framework::Cell maxLearning;  // as read
  framework::Cell lockMode;     // "Permanent", "DeleteOnTimeout", "DeleteOnReset"; or unnamed

  friend bool operator==(const PortSecurityRow&, const PortSecurityRow&) = default;
};

// One row of the binding port table, as read.
struct BindingRow {
  std::string port;
  std::string state;

  friend bool operator==(const BindingRow&, const BindingRow&) = default;
};

using SecurityContext = platform::ui::ReaderContext<PortSecurityRow>;
// The trap/log reader posts the state as a cell named by TrapLogNames.
using TrapLogContext = platform::ui::ReaderContext<framework::Cell>;
using BindingContext = platform::ui::ReaderContext<BindingRow>;

// The OIDs each reader asks for, in the order its rows take them: port
// index, admin state, maximum learning, lock mode; the trap/log state; the
// binding port index and state.
[[nodiscard]] std::vector<std::string> SecurityTableOids(const SecurityOids& oids);
[[nodiscard]] std::vector<std::string> TrapLogOids(const SecurityOids& oids);
[[nodiscard]] std::vector<std::string> BindingTableOids(const SecurityOids& oids);

// The row of a walked port security row. A value the row lacks, or one of
// another kind, is a cell not read, shown empty; an admin state or lock mode
// the page has no name for is unnamed, shown "other" and never written.
[[nodiscard]] PortSecurityRow PortSecurityRowOf(const framework::WalkRow& values);
// The trap/log state of the read scalar (TrapLogNames; another value is
// unnamed, with an empty text).
[[nodiscard]] framework::Cell TrapLogOf(const framework::WalkRow& values);
// The row of a walked binding row; a value not read is empty.
[[nodiscard]] BindingRow BindingRowOf(const framework::WalkRow& values);

// Reader functions (reader thread), each given the OIDs above. The table
// readers walk their columns and post each row, stopping early when asked
// to; they return framework::kReaderIncomplete for a table the switch did
// not end (its rows read so far posted). The trap/log reader asks for the
// state once and posts it only when the switch answered (else
// kReaderIncomplete).
DWORD ReadSecurityTableThread(const framework::ReadTarget& target, SecurityContext& context);
DWORD ReadTrapLogThread(const framework::ReadTarget& target, TrapLogContext& context);
DWORD ReadBindingStateThread(const framework::ReadTarget& target, BindingContext& context);

}  // namespace velloc
