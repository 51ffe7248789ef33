// The text of a box that names rows switch by switch (the rows an Apply did
// not write on the chosen switches): a heading, then each switch's line
// after a blank line, and under it each of its rows on a line of its own,
// marked "- ". A message box wraps a long line back to its left edge,
// whatever it began with: the mark shows where each row begins, and the
// blank line sets each switch apart from what stands before it. The one
// layout of every such box, the X and the
// ACL wizard's alike.
//
//   RowsBySwitchText rows;
//   rows.AddSwitch("Switch 10.0.0.2:");
//   rows.AddRow("The filter of server 10.9.9.1 ...: the switch's answer ...");
//   const std::string box = rows.Under("These filters were not written ...");
//
// Plain text; any thread.
#pragma once

#include <string>
#include <string_view>

namespace framework {

class RowsBySwitchText {
 public:
  // The switch whose rows the next AddRow calls name, by its line.
  void AddSwitch(std::string_view line);
  // A row of the switch last added, by its line.
  void AddRow(std::string_view line);
  // True while no switch was added.
  [[nodiscard]] bool Empty() const { return lines_.empty(); }
  // The switches and their rows under `heading`; empty when no switch was
  // added.
  [[nodiscard]] std::string Under(std::string_view heading) const;

 private:
  std::string lines_;
};

}  // namespace framework
