// Cells (framework/switch_access/read_cells.h) and read rows as the tests
// of the pages' readers and requests write them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "framework/switch_access/read_cells.h"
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

}  // namespace framework::testing_page
