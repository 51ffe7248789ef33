// The two readers of the loopback page: the port reader walks the port table
// (port index, detection state, loop status) and posts one row per port; the
// global reader asks for the global scalars in one request and posts them
// once. Each runs on a reader thread of its own slot.
#pragma once

#include <optional>
#include <string>

#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace kastrin {

// One row of the port list, as shown.
struct LoopbackPortRow {
  std::string port;        // the port index as the switch gives it
  std::string state;       // "Enabled" or "Disabled"
  std::string loopStatus;  // "Normal", "Loop", "Error" or "None"

  friend bool operator==(const LoopbackPortRow&, const LoopbackPortRow&) = default;
};

// The global settings as the switch gives them (INTEGERs as decimal text);
// no mode for a model without one.
struct GlobalValues {
  std::string state;
  std::string interval;
  std::string recoverTime;
  std::optional<std::string> mode;

  friend bool operator==(const GlobalValues&, const GlobalValues&) = default;
};

using PortReaderSlot = platform::ui::ReaderSlot<framework::ReadTarget, LoopbackPortRow>;
using PortReaderContext = platform::ui::ReaderContext<LoopbackPortRow>;
using GlobalReaderSlot = platform::ui::ReaderSlot<framework::ReadTarget, GlobalValues>;
using GlobalReaderContext = platform::ui::ReaderContext<GlobalValues>;

// The list row of a walked row (port index, state, loop status); a missing
// value reads as empty.
[[nodiscard]] LoopbackPortRow PortRowOf(const framework::WalkRow& values);
// The global values of a read row, by position (state, interval, recover
// time, mode); the mode only when the row holds a fourth value.
[[nodiscard]] GlobalValues GlobalValuesOf(const framework::WalkRow& values);

// Reader functions (reader thread). The port reader walks the target's
// three columns and posts each row until the walk ends or it is asked to
// stop; the global reader asks for the target's scalars (global state,
// interval, recover time and, for a model that has one, mode) and posts the
// values when the switch answered, nothing otherwise. Both return 0.
DWORD ReadLoopbackPortThread(const framework::ReadTarget& target, PortReaderContext& context);
DWORD ReadGlobalStateThread(const framework::ReadTarget& target, GlobalReaderContext& context);

}  // namespace kastrin
