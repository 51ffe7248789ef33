#include "features/storm_control/storm_requests.h"

#include <optional>
#include <string>

#include "framework/switch_access/row_requests.h"

namespace ondrel {

framework::SetRequest StormPortRequest(const StormModel& model, const StormRow& row) {
  return framework::PortRowRequest(row.port, [&](const std::string& port) {
    const auto binding = [&](StormColumn column, std::string_view value) {
      return framework::IntegerBinding(framework::InstanceOid(StormColumnOid(column), port),
                                       std::string(value));
    };
    framework::SetRequest request;
    if (const std::optional<StormFlags> flags = StormTypeFlags(row.type)) {
      request.push_back(binding(StormColumn::kBroadcast, flags->broadcast));
      request.push_back(binding(StormColumn::kMulticast, flags->multicast));
      request.push_back(binding(StormColumn::kUnknownUnicast, flags->unknownUnicast));
    }
    request.push_back(binding(StormColumn::kAction, ActionValue(row.action)));
    request.push_back(binding(model.thresholdColumn, row.threshold));
    request.push_back(binding(StormColumn::kCountDown, row.countDown));
    request.push_back(binding(StormColumn::kInterval, row.interval));
    return request;
  });
}

framework::SetRequest TrapSettingRequest(std::string_view trapText) {
  return {
      framework::IntegerBinding(std::string(kTrapSettingOid), std::string(TrapValue(trapText)))};
}

std::vector<framework::SetRequest> StormRequests(const StormModel& model,
                                                 std::span<const StormRow> rows,
                                                 std::string_view trapText) {
  std::vector<framework::SetRequest> requests;
  for (const StormRow& row : rows)
    requests.push_back(StormPortRequest(model, row));
  requests.push_back(TrapSettingRequest(trapText));
  return requests;
}

}  // namespace ondrel
