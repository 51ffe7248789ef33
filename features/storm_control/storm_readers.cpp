#include "features/storm_control/storm_readers.h"

#include <array>

namespace ondrel {
namespace {

// Positions of the values in a walked row (the order of StormReadColumns).
enum ValueAt : std::size_t {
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

constexpr DWORD kReadDone = 0;

const std::string& ValueOf(const framework::WalkRow& values, ValueAt at) {
  static const std::string kMissing;
  return at < values.size() ? values[at] : kMissing;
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
  if (model.readsShutdownForever)
    columns.push_back(StormColumnOid(StormColumn::kShutdownForever));
  return columns;
}

StormRow StormRowOf(const framework::WalkRow& values) {
  const bool hasShutdownForever = kShutdownForeverValue < values.size();
  return {
      .port = ValueOf(values, kPortValue),
      .type = std::string(StormTypeText(ValueOf(values, kBroadcastValue),
                                        ValueOf(values, kMulticastValue),
                                        ValueOf(values, kUnknownUnicastValue))
                              .value_or(std::string_view())),
      .action = std::string(ActionText(ValueOf(values, kActionValue))),
      .threshold = ValueOf(values, kThresholdValue),
      .countDown = ValueOf(values, kCountDownValue),
      .interval = ValueOf(values, kIntervalValue),
      .shutdownForever = hasShutdownForever
                             ? std::string(ShutdownForeverText(values[kShutdownForeverValue]))
                             : std::string(),
  };
}

DWORD ReadStormTableThread(const StormTableInputs& inputs, StormTableContext& context) {
  (void)framework::WalkTable(inputs.ip, inputs.readCommunity, inputs.columns,
                             [&](framework::WalkRow&& values) {
                               // A stopped run posts nothing more: end the walk.
                               return !context.StopRequested() && context.Post(StormRowOf(values));
                             });
  return kReadDone;
}

DWORD ReadTrapSettingThread(const TrapSettingInputs& inputs, TrapSettingContext& context) {
  const std::array<std::string, 1> oids = {std::string(kTrapSettingOid)};
  const std::optional<framework::WalkRow> values =
      framework::ReadScalars(inputs.ip, inputs.readCommunity, oids);
  // Without an answer the combo keeps what it shows.
  if (values && !values->empty())
    (void)context.Post(TrapEntryIndex(values->front()));
  return kReadDone;
}

}  // namespace ondrel
