// The codes a profile staging row holds for the definition pages' check
// boxes, as the profile tables take them: a field switched on or off, and
// the state of a pair of masks (source and destination).
//
// Any thread: pure functions.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// "1" on, "2" off.
[[nodiscard]] std::string OnOffCode(bool on);

// "1" neither mask, "2" the destination only, "3" the source only, "4" both.
[[nodiscard]] std::string MaskStateCode(bool source, bool destination);

// The masks a mask state code switches on; neither for another text.
struct MaskState {
  bool source = false;
  bool destination = false;
};
[[nodiscard]] MaskState MaskStateOf(std::string_view code);

}  // namespace corvane
