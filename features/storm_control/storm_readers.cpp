/*
 * Builds the storm page's reads. StormReadColumns lists the column OIDs walked for a model,
 * StormRowOf turns each walked row into a StormRow of cells, and TrapSettingOf turns the trap get
 * into a cell. The two thread functions run the table walk and the scalar get with these
 * conversions. Value positions follow the order of StormReadColumns, so the enum and that list
 * must change together.
 */
#include "features/storm_control/storm_readers.h"

#include <array>
#include <optional>

namespace ondrel {
namespace {

// Positions of the values in a walked row (the order of StormReadColumns).
enum StormValue : std::size_t {
  kPortValue,
  kBroadcastValue,
  kMulticastValue,
  kUnknownUnicastValue,
  kActionValue,
  // Position 5 holds whichever threshold column the model names, 2 or 10, because StormReadColumns
  // puts model.thresholdColumn right after the action.
  kThresholdValue,
  kCountDownValue,
  kIntervalValue,
  // Present only when the model reads shutdown-forever; otherwise the row has 8 values and IsRead
  // guards this position.
  kShutdownForeverValue,
};

constexpr std::size_t kTrapValue = 0;

// Every storm column and the trap setting are INTEGERs.
constexpr auto kStormKinds = [] {
  // Nine kinds, one per position, even for models that walk only 8 columns.
  std::array<platform::snmp::ValueKind, kShutdownForeverValue + 1> kinds{};
  kinds.fill(platform::snmp::ValueKind::kInteger);
  return kinds;
}();
constexpr platform::snmp::ValueKind kTrapKinds[] = {platform::snmp::ValueKind::kInteger};

// The three flags as one type: read only when all three are. Flags that
// name no type show as the list's "Other", as an unnamed action does.
framework::Cell StormTypeCell(const framework::WalkRow& values) {
  // If any flag is unread, the cell stays empty, so the type shows blank and is not written.
  for (const std::size_t flag : {kBroadcastValue, kMulticastValue, kUnknownUnicastValue}) {
    if (!values.IsRead(flag))
      return {};
  }
  const std::optional<std::string_view> type =
      StormTypeText(values[kBroadcastValue], values[kMulticastValue], values[kUnknownUnicastValue]);
  // A flag combination StormTypeText cannot name shows kUnnamedTypeText and is marked kUnnamed
  // rather than read.
  if (!type) {
    return {.text = std::string(kUnnamedTypeText),
            .state = framework::CellState::kUnnamed,
            .asRead = std::nullopt};
  }
  return {.text = std::string(*type), .state = framework::CellState::kRead, .asRead = std::nullopt};
}

}  // namespace

std::vector<std::string> StormReadColumns(const StormModel& model) {
  std::vector<std::string> columns;
  for (const StormColumn column :
       {StormColumn::kPortIndex, StormColumn::kBroadcast, StormColumn::kMulticast,
        StormColumn::kUnknownUnicast, StormColumn::kAction, model.thresholdColumn,
        StormColumn::kCountDown, StormColumn::kInterval}) {
    columns.push_back(StormColumnOid(column));
  }
  // KRT4110 leaves this column out and walks the 8 columns above.
  if (model.readsShutdownForever)
    columns.push_back(StormColumnOid(StormColumn::kShutdownForever));
  return columns;
}

StormRow StormRowOf(const framework::WalkRow& values) {
  using framework::ReadCell;
  return {
      .port = ReadCell(values, kPortValue),
      .type = StormTypeCell(values),
      .action = framework::NamedCell(values, kActionValue, ActionNames(), kUnnamedActionText),
      .threshold = ReadCell(values, kThresholdValue),
      .countDown = ReadCell(values, kCountDownValue),
      .interval = ReadCell(values, kIntervalValue),
      .shutdownForever = values.IsRead(kShutdownForeverValue)
                             ? std::string(ShutdownForeverText(values[kShutdownForeverValue]))
                             : std::string(),
  };
}

framework::Cell TrapSettingOf(const framework::WalkRow& values) {
  // A value TrapSettingNames does not name gets an empty fallback text.
  return framework::NamedCell(values, kTrapValue, TrapSettingNames(), {});
}

DWORD ReadStormTableThread(const framework::ReadTarget& target, StormTableContext& context) {
  return framework::PostTableRows(target, kStormKinds, context, &StormRowOf);
}

DWORD ReadTrapSettingThread(const framework::ReadTarget& target, TrapSettingContext& context) {
  return framework::PostScalarRow(target, kTrapKinds, context, &TrapSettingOf);
}

}  // namespace ondrel
