// What both applies check before they ask a switch to save: whether a
// pending list holds rows that no writer of the model writes (a leftover
// staging file of a type the model has no table for). Such rows are never
// sent, so no switch may show that the apply succeeded.
//
// Any thread: a pure function.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace corvane {

// True when a list of `lists` (indexed as the writers' lists are) that none
// of `writers` writes holds rows; `listOf(writer)` gives a writer's list.
template <class Writer, class Lists, class ListOf>
[[nodiscard]] bool HoldsUnwrittenRows(std::span<const Writer> writers, const Lists& lists,
                                      ListOf listOf) {
  for (std::size_t list = 0; list < lists.size(); ++list) {
    const bool written = std::any_of(writers.begin(), writers.end(), [&](const Writer& writer) {
      return static_cast<std::size_t>(listOf(writer)) == list;
    });
    if (!lists[list].empty() && !written)
      return true;
  }
  return false;
}

}  // namespace corvane
