/*
 * Builds the SetRequests a page sends, addresses created and deleted rows to switches, and merges
 * where an added row went. Each cell binding first checks IsSendable, so a cell the page does not
 * send adds nothing; RequestOf drops those empties, and RequestIfAny turns an empty result into
 * nothing. ListedRowFrom picks whether a listed row is a read row or an added one, and
 * CreatedRowRequests and CreatedRowDeletion turn that choice into addressed requests.
 * RowCarried::Add merges one Apply's switches; CarriedTo::Add folds a later Apply into the record
 * kept since the reading.
 */
#include "framework/switch_access/row_requests.h"

#include <utility>
#include <vector>

namespace framework {

// For example, column "1.3.6.1.2.1" and index "7" give "1.3.6.1.2.1.7".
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
  // A text that no entry names gives no binding, so the cell is left out of the request rather
  // than sent as a guess.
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
    addressed.emplace_back(RequestToSwitches{.request = std::move(request)});
  return addressed;
}

std::variant<RowAdded, RowRead> ListedRowFrom(bool readRow, bool destroySent, std::size_t position,
                                              std::optional<SetRequest> changes) {
  if (readRow && !destroySent)
    return RowRead{.changes = std::move(changes)};
  return RowAdded{.position = position};
}

std::vector<AddressedRequest> CreatedRowRequests(ListedRow listed) {
  std::vector<AddressedRequest> requests;
  std::optional<std::size_t> addedAt;
  // `addedAt` stays empty for a read row.
  if (const auto* added = std::get_if<RowAdded>(&listed.from)) {
    addedAt = added->position;
  } else if (auto& changes = std::get<RowRead>(listed.from).changes) {
    requests.emplace_back(
        RequestToSwitches{.request = std::move(*changes), .to = Recipients::kSwitchRead});
  }
  requests.emplace_back(RowToCreate{
      .row = std::move(listed.row), .addedAt = addedAt, .name = std::move(listed.name)});
  return requests;
}

AddressedRequest CreatedRowDeletion(bool readRow, SetRequest destroy, CarriedTo carried,
                                    std::vector<std::string> rowName) {
  // Uses the default recipients, so the deletion goes to every switch.
  if (readRow)
    return RequestToSwitches{.request = std::move(destroy)};
  return AddedRowDeletion{
      .destroy = std::move(destroy), .carriedTo = std::move(carried), .name = std::move(rowName)};
}

void RowCarried::Add(const RowCarried& others) {
  // All four sets are unions, so a switch added twice appears once.
  row = others.row;
  took.insert(others.took.begin(), others.took.end());
  unanswered.insert(others.unanswered.begin(), others.unanswered.end());
  heldAlike.insert(others.heldAlike.begin(), others.heldAlike.end());
  heldOtherwise.insert(others.heldOtherwise.begin(), others.heldOtherwise.end());
}

void CarriedTo::Add(const RowCarried& later) {
  // For example, switch A left a SET carrying row R unanswered. If `later.row` is R and A is found
  // held alike, A moves to `took`. If A is found held otherwise, it leaves `unanswered`. If the
  // row was edited, A stays unchanged.
  took.insert(later.took.begin(), later.took.end());
  // What a switch whose SET went unanswered is found holding, the row being
  // as that SET carried it, tells whether the SET reached it.
  const auto sentAsListed = [&](const std::string& ip) {
    const auto sent = unanswered.find(ip);
    return sent != unanswered.end() && sent->second == later.row;
  };
  for (const std::string& ip : later.heldAlike) {
    if (sentAsListed(ip))
      took.insert(ip);
  }
  for (const std::string& ip : later.heldOtherwise) {
    if (sentAsListed(ip))
      unanswered.erase(ip);
  }
  // Replaces any earlier entry, so the latest unanswered SET's row is the one kept.
  for (const std::string& ip : later.unanswered)
    unanswered.insert_or_assign(ip, later.row);
  // A switch that took the row holds it as the page wrote it.
  std::erase_if(unanswered, [this](const auto& sent) { return took.contains(sent.first); });
}

}  // namespace framework
