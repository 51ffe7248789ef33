// The profile IDs the add-profile page offers: 1 to the mode's highest ID,
// less those any chosen switch uses (FreeProfileIds). The profile-ID box,
// each time it opens, also drops the leading decimal values of the profile
// list's first column, at most kUsedProfileIdRoom of them recorded in the
// wizard's state (UsedProfileIds, RemoveUsedProfileIds).
//
// Any thread; pure functions.
#pragma once

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// Room for the profile IDs found on a switch.
inline constexpr std::size_t kUsedProfileIdRoom = 256;

// "1" to "max" in ascending order; nothing for max < 1.
[[nodiscard]] std::vector<std::string> ProfileIdRange(int max);

// The IDs of `idTexts` (a profile list's first column, in row order), at
// most `room` of them, each its leading decimal value (0 for none).
[[nodiscard]] std::vector<int> UsedProfileIds(std::span<const std::string> idTexts,
                                              std::size_t room);

// Removes from `offered` the text of each of the first `max` entries of
// `used` that is above 0.
void RemoveUsedProfileIds(std::vector<std::string>& offered, std::span<const int> used, int max);

// "1" to "max" in ascending order less the IDs of `inUse`.
[[nodiscard]] std::vector<std::string> FreeProfileIds(int max, const std::set<int>& inUse);

}  // namespace corvane
