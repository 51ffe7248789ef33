// Cells (framework/switch_access/read_cells.h) and read rows as the tests
// of the pages' readers and requests write them, and the requests built as
// a switch that lacks every row gets them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/row_requests.h"
#include "framework/switch_access/switch_io.h"

namespace framework::testing_page {

// A cell read as `text`.
[[nodiscard]] inline Cell ReadAs(std::string text) {
  return {.text = std::move(text), .state = CellState::kRead, .asRead = std::nullopt};
}
// A port map read as `bytes`, shown as `ports` (port_map_cells.h).
[[nodiscard]] inline Cell ReadMapAs(std::string ports, std::string bytes) {
  return {.text = std::move(ports), .state = CellState::kRead, .asRead = std::move(bytes)};
}
// A cell read as a state the page has no name for, shown as `text`.
[[nodiscard]] inline Cell UnnamedAs(std::string text) {
  return {.text = std::move(text), .state = CellState::kUnnamed, .asRead = std::nullopt};
}
inline const Cell kNotReadCell{};

// `values` with value `index` of another kind than the reader expects, as
// the walk gives it: empty and not read.
[[nodiscard]] inline WalkRow OtherKindAt(WalkRow values, std::size_t index) {
  values[index].clear();
  values.MarkNotRead(index);
  return values;
}

// What `request` sends a switch that lacks every row it goes to: a row to
// create whole (its columns and createAndGo), a deletion's destroy.
[[nodiscard]] inline SetRequest AsToALackingSwitch(const AddressedRequest& request) {
  if (const auto* created = std::get_if<RowToCreate>(&request))
    return WholeRowRequest(created->row);
  if (const auto* deletion = std::get_if<AddedRowDeletion>(&request))
    return deletion->destroy;
  return std::get<RequestToSwitches>(request).request;
}

// `requests` as a switch that lacks every row gets them: each row to create
// as a request of the row whole to the switches it goes to (every switch
// for a row added, every other one for a row read), without its rule of
// comparison, place and name.
[[nodiscard]] inline std::vector<AddressedRequest> AsToSwitchesLackingThem(
    std::vector<AddressedRequest> requests) {
  for (AddressedRequest& request : requests) {
    if (const auto* created = std::get_if<RowToCreate>(&request)) {
      request = RequestToSwitches{
          .request = WholeRowRequest(created->row),
          .to = created->addedAt ? Recipients::kEverySwitch : Recipients::kOtherSwitches};
    }
  }
  return requests;
}

}  // namespace framework::testing_page
