// How a list's columns share the list's width on screen. A page gives each
// column a width (in pixels of its own font); the texts of a column (its
// heading, its cells) may need more, and the columns together may need more
// or less than the list has. On screen:
// - a column whose texts need more than its page width gets what they need,
//   from the room left beside the columns;
// - columns that together would not fit the list give back the room their
//   texts do not need, each in proportion to what it has to spare, until
//   they fit;
// - when the texts alone need more than the list has, each column gets what
//   its texts need and the list scrolls;
// - a column the page made 0 wide stays hidden.
#pragma once

#include <vector>

namespace platform::ui::qt {

// `given`: the page's widths; `needed`: what each column's texts need (as
// many as `given`); `room`: the width the list shows. Returns the widths to
// show.
[[nodiscard]] std::vector<int> FitColumns(const std::vector<int>& given,
                                          const std::vector<int>& needed, int room);

}  // namespace platform::ui::qt
