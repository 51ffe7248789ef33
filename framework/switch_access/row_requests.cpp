#include "framework/switch_access/row_requests.h"

#include <utility>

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

std::vector<AddressedRequest> CreatedRowRequests(bool readRow, std::optional<CreatedRow> row,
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
                        .rowName = std::move(rowName)});
  }
  return requests;
}

}  // namespace framework
