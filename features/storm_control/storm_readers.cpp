#include "features/storm_control/storm_readers.h"

#include <array>
#include <optional>

namespace ondrel {
namespace {

using framework::ValueAt;

// Positions of the values in a walked row (the order of StormReadColumns).
enum StormValue : std::size_t {
  kPortValue,
  kBroadcastValue,
  kMulticastValue,
  kUnknownUnicastValue,
  kActionValue,
  kThresholdValue,
  kCountDownValue,
  kIntervalValue,
  kShutdownForeverValue,
};

constexpr std::size_t kTrapValue = 0;

// Every storm column and the trap setting are INTEGERs.
constexpr auto kStormKinds = [] {
  std::array<platform::snmp::ValueKind, kShutdownForeverValue + 1> kinds{};
  kinds.fill(platform::snmp::ValueKind::kInteger);
  return kinds;
}();
constexpr platform::snmp::ValueKind kTrapKinds[] = {platform::snmp::ValueKind::kInteger};

}  // namespace

std::vector<std::string> StormReadColumns(const StormModel& model) {
  std::vector<std::string> columns;
  for (const StormColumn column :
       {StormColumn::kPortIndex, StormColumn::kBroadcast, StormColumn::kMulticast,
        StormColumn::kUnknownUnicast, StormColumn::kAction, model.thresholdColumn,
        StormColumn::kCountDown, StormColumn::kInterval}) {
    columns.push_back(StormColumnOid(column));
  }
  if (model.readsShutdownForever)
    columns.push_back(StormColumnOid(StormColumn::kShutdownForever));
  return columns;
}

StormRow StormRowOf(const framework::WalkRow& values) {
  const bool hasShutdownForever = kShutdownForeverValue < values.size();
  return {
      .port = ValueAt(values, kPortValue),
      .type = std::string(StormTypeText(ValueAt(values, kBroadcastValue),
                                        ValueAt(values, kMulticastValue),
                                        ValueAt(values, kUnknownUnicastValue))
                              .value_or(std::string_view())),
      .action = std::string(ActionText(ValueAt(values, kActionValue))),
      .threshold = ValueAt(values, kThresholdValue),
      .countDown = ValueAt(values, kCountDownValue),
      .interval = ValueAt(values, kIntervalValue),
      .shutdownForever = hasShutdownForever
                             ? std::string(ShutdownForeverText(values[kShutdownForeverValue]))
                             : std::string(),
  };
}

DWORD ReadStormTableThread(const framework::ReadTarget& target, StormTableContext& context) {
  return framework::PostTableRows(target, kStormKinds, context, &StormRowOf);
}

DWORD ReadTrapSettingThread(const framework::ReadTarget& target, TrapSettingContext& context) {
  const std::optional<framework::WalkRow> values = framework::ReadScalars(target, kTrapKinds);
  // Without an answer the combo keeps what it shows.
  if (values && !values->empty())
    (void)context.Post(TrapEntryIndex(ValueAt(*values, kTrapValue)));
  return framework::kReaderDone;
}

}  // namespace ondrel
