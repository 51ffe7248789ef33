#include "framework/switch_access/row_requests.h"

#include <utility>
#include <vector>

namespace framework {

std::string InstanceOid(std::string_view column, std::string_view index) {
  std::string oid(column);
  oid += '.';
  oid += index;
  return oid;
}

std::optional<SetBinding> IntegerCellBinding(std::string oid, const Cell& cell) {
  if (!cell.IsSendable())
    return std::nullopt;
  return IntegerBinding(std::move(oid), cell.text);
}

std::optional<SetBinding> NamedCellBinding(std::string oid, const Cell& cell,
                                           std::span<const CellName> names) {
  if (!cell.IsSendable())
    return std::nullopt;
  const std::optional<std::string_view> value = ValueOfName(names, cell.text);
  if (!value)
    return std::nullopt;
  return IntegerBinding(std::move(oid), std::string(*value));
}

std::optional<SetBinding> OctetsCellBinding(std::string oid, const Cell& cell) {
  if (!cell.IsSendable())
    return std::nullopt;
  return SetBinding{std::move(oid), SNMP_VALUE_OCTETS, cell.Octets()};
}

SetRequest RequestOf(std::initializer_list<std::optional<SetBinding>> bindings) {
  SetRequest request;
  for (const std::optional<SetBinding>& binding : bindings) {
    if (binding)
      request.push_back(*binding);
  }
  return request;
}

std::optional<SetRequest> RequestIfAny(std::initializer_list<std::optional<SetBinding>> bindings) {
  SetRequest request = RequestOf(bindings);
  if (request.empty())
    return std::nullopt;
  return request;
}

std::vector<AddressedRequest> ToEverySwitch(std::vector<SetRequest> requests) {
  std::vector<AddressedRequest> addressed;
  addressed.reserve(requests.size());
  for (SetRequest& request : requests)
    addressed.push_back({.request = std::move(request), .to = Recipients::kEverySwitch});
  return addressed;
}

std::vector<AddressedRequest> CreatedRowRequests(bool readRow, std::size_t position,
                                                 std::optional<CreatedRow> row,
                                                 std::optional<SetRequest> changes,
                                                 std::vector<std::string> rowName) {
  std::vector<AddressedRequest> requests;
  if (readRow && changes)
    requests.push_back({.request = std::move(*changes), .to = Recipients::kSwitchRead});
  if (row) {
    SetRequest whole = WholeRowRequest(*row);
    requests.push_back({.request = std::move(whole),
                        .to = readRow ? Recipients::kOtherSwitches : Recipients::kEverySwitch,
                        .createdRow = std::move(row),
                        .addedRow = readRow ? std::nullopt : std::optional(position),
                        .rowName = std::move(rowName)});
  }
  return requests;
}

AddressedRequest CreatedRowDeletion(bool readRow, SetRequest destroy, CarriedTo carried,
                                    std::vector<std::string> rowName) {
  if (readRow)
    return {.request = std::move(destroy), .to = Recipients::kEverySwitch};
  return {.request = std::move(destroy),
          .to = Recipients::kSwitchesCarried,
          .carriedTo = std::move(carried),
          .rowName = std::move(rowName)};
}

void CarriedTo::Add(const CarriedTo& later) {
  took.insert(later.took.begin(), later.took.end());
  unanswered.insert(later.unanswered.begin(), later.unanswered.end());
  // A switch that took the row holds it as the page wrote it.
  std::erase_if(unanswered, [this](const std::string& ip) { return took.contains(ip); });
}

}  // namespace framework
