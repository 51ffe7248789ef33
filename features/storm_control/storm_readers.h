// The two readers of the storm page: the storm reader walks the storm control
// table of one switch and posts one row per port; the trap reader reads the
// switch's storm trap setting. Each runs on a reader thread of its own slot.
#pragma once

#include <string>
#include <vector>

#include "features/storm_control/storm_models.h"
#include "features/storm_control/storm_settings.h"
#include "framework/feature_page/switch_io.h"
#include "platform/ui/reader_slot.h"

namespace ondrel {

// What a storm reader run reads: a snapshot of the page's current switch and
// the columns of its model.
struct StormTableInputs {
  std::string ip;
  std::string readCommunity;
  std::vector<std::string> columns;  // StormReadColumns of the model
};

// What a trap reader run reads.
struct TrapSettingInputs {
  std::string ip;
  std::string readCommunity;
};

using StormTableSlot = platform::ui::ReaderSlot<StormTableInputs, StormRow>;
using StormTableContext = platform::ui::ReaderContext<StormRow>;
// The trap reader posts the index of the trap combo's entry to select.
using TrapSettingSlot = platform::ui::ReaderSlot<TrapSettingInputs, int>;
using TrapSettingContext = platform::ui::ReaderContext<int>;

// The columns the storm reader walks, in the order StormRowOf takes their
// values: port index, broadcast, multicast, unknown unicast, action,
// threshold (the model's column), count down, interval and, where the model
// has it, shutdown forever.
[[nodiscard]] std::vector<std::string> StormReadColumns(const StormModel& model);

// The port list row of one walked table row. A value the row lacks reads as
// empty; flags that name no storm type leave the type empty.
[[nodiscard]] StormRow StormRowOf(const framework::WalkRow& values);

// Reader functions (reader thread): they post what they read and return 0;
// the storm reader stops early when asked to. A trap setting that cannot be
// read posts nothing.
DWORD ReadStormTableThread(const StormTableInputs& inputs, StormTableContext& context);
DWORD ReadTrapSettingThread(const TrapSettingInputs& inputs, TrapSettingContext& context);

}  // namespace ondrel
