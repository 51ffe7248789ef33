// The two readers of the loopback page: the port reader walks the port table
// (port index, detection state, loop status) and posts one row per port; the
// global reader asks for the global scalars in one request and posts them
// once. Each runs on a reader thread of its own slot.
#pragma once

#include <string>

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace kastrin {

// One row of the port list: its cells, each read, set by the person or
// neither (framework::Cell).
struct LoopbackPortRow {
  framework::Cell port;    // the port index as the switch gives it
  framework::Cell state;   // "Enabled" or "Disabled" (StateNames)
  std::string loopStatus;  // "Normal", "Loop", "Error" or "None"; shown only, empty when not read

  friend bool operator==(const LoopbackPortRow&, const LoopbackPortRow&) = default;
};

// The global settings as read, set by the person, or neither: the state and
// mode named by StateNames and ModeNames, the interval and recover time as
// decimal text. A model without a mode object never reads its mode.
struct GlobalCells {
  framework::Cell state;
  framework::Cell interval;
  framework::Cell mode;
  framework::Cell recoverTime;

  friend bool operator==(const GlobalCells&, const GlobalCells&) = default;
};

using PortReaderContext = platform::ui::ReaderContext<LoopbackPortRow>;
using GlobalReaderContext = platform::ui::ReaderContext<GlobalCells>;

// The list row of a walked row (port index, state, loop status). A value
// the row lacks, or one of another kind, is a cell not read, shown empty; a
// port state neither name stands for is unnamed, shown "Other"
// (kUnnamedPortStateText) and never written.
[[nodiscard]] LoopbackPortRow PortRowOf(const framework::WalkRow& values);
// The global cells of a read row, by position (state, interval, recover
// time, mode); a state or mode no name stands for is unnamed and shows no
// entry; no mode when the row holds no fourth value.
[[nodiscard]] GlobalCells GlobalCellsOf(const framework::WalkRow& values);

// Reader functions (reader thread). The port reader walks the target's
// three columns and posts each row until the walk ends or it is asked to
// stop; it returns framework::kReaderIncomplete for a table the switch did
// not end (its rows read so far posted). The global reader asks for the
// target's scalars (global state, interval, recover time and, for a model
// that has one, mode) and posts the cells when the switch answered;
// nothing, returning kReaderIncomplete, otherwise.
DWORD ReadLoopbackPortThread(const framework::ReadTarget& target, PortReaderContext& context);
DWORD ReadGlobalStateThread(const framework::ReadTarget& target, GlobalReaderContext& context);

}  // namespace kastrin
