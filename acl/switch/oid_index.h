// The check every writer makes before an ID of a pending row becomes part of
// an OID: the switch tables are indexed by profile ID (and access ID), and
// only the plain decimal form of an ID the model has may address a cell.
//
// Any thread: a pure function.
#pragma once

#include <string_view>

namespace corvane {

// True when `text` is decimal digits without a leading zero whose value lies
// within [low, high].
[[nodiscard]] bool IsOidIndex(std::string_view text, int low, int high);

}  // namespace corvane
