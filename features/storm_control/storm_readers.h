// The two readers of the storm page: the storm reader walks the storm control
// table of one switch and posts one row per port; the trap reader reads the
// switch's storm trap setting. Each runs on a reader thread of its own slot
// with a snapshot of the current switch (framework::ReadTarget).
#pragma once

#include <string>
#include <vector>

#include "features/storm_control/storm_models.h"
#include "features/storm_control/storm_settings.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace ondrel {

using StormTableContext = platform::ui::ReaderContext<StormRow>;
// The trap reader posts the trap setting as a cell named by
// TrapSettingNames.
using TrapSettingContext = platform::ui::ReaderContext<framework::Cell>;

// The columns the storm reader walks, in the order StormRowOf takes their
// values: port index, broadcast, multicast, unknown unicast, action,
// threshold (the model's column), count down, interval and, where the model
// has it, shutdown forever.
[[nodiscard]] std::vector<std::string> StormReadColumns(const StormModel& model);

// The port list row of one walked table row. A value the row lacks, or one
// of another kind, is a cell not read, shown empty; the type is read only
// when all three flags are, and flags that name no storm type make it
// unnamed (shown empty, never written). An action the page cannot name is
// unnamed too (ActionNames).
[[nodiscard]] StormRow StormRowOf(const framework::WalkRow& values);

// The trap setting of the read scalar (TrapSettingNames; a value no entry
// names is unnamed, with an empty text).
[[nodiscard]] framework::Cell TrapSettingOf(const framework::WalkRow& values);

// Reader functions (reader thread): they post what they read. The storm
// reader walks the target's columns (StormReadColumns) and stops early when
// asked to; it returns framework::kReaderIncomplete for a table the switch
// did not end (its rows read so far posted). The trap reader reads the
// target's one scalar (kTrapSettingOid) and posts nothing, returning
// kReaderIncomplete, when the switch does not answer it.
DWORD ReadStormTableThread(const framework::ReadTarget& target, StormTableContext& context);
DWORD ReadTrapSettingThread(const framework::ReadTarget& target, TrapSettingContext& context);

}  // namespace ondrel
