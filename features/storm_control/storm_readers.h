// The two readers of the storm page: the storm reader walks the storm control
// table of one switch and posts one row per port; the trap reader reads the
// switch's storm trap setting. Each runs on a reader thread of its own slot
// with a snapshot of the current switch (framework::ReadTarget).
#pragma once

#include <string>
#include <vector>

#include "features/storm_control/storm_models.h"
#include "features/storm_control/storm_settings.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace ondrel {

using StormTableSlot = platform::ui::ReaderSlot<framework::ReadTarget, StormRow>;
using StormTableContext = platform::ui::ReaderContext<StormRow>;
// The trap reader posts the index of the trap combo's entry to select.
using TrapSettingSlot = platform::ui::ReaderSlot<framework::ReadTarget, int>;
using TrapSettingContext = platform::ui::ReaderContext<int>;

// The columns the storm reader walks, in the order StormRowOf takes their
// values: port index, broadcast, multicast, unknown unicast, action,
// threshold (the model's column), count down, interval and, where the model
// has it, shutdown forever.
[[nodiscard]] std::vector<std::string> StormReadColumns(const StormModel& model);

// The port list row of one walked table row. A value the row lacks reads as
// empty; flags that name no storm type leave the type empty.
[[nodiscard]] StormRow StormRowOf(const framework::WalkRow& values);

// Reader functions (reader thread): they post what they read and return
// framework::kReaderDone. The storm reader walks the target's columns
// (StormReadColumns) and stops early when asked to; the trap reader reads
// the target's one scalar (kTrapSettingOid) and posts nothing when it cannot
// be read.
DWORD ReadStormTableThread(const framework::ReadTarget& target, StormTableContext& context);
DWORD ReadTrapSettingThread(const framework::ReadTarget& target, TrapSettingContext& context);

}  // namespace ondrel
