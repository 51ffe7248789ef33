// The profile IDs the add-profile page offers: 1 to the mode's highest ID,
// less those taken (FreeProfileIds); and the IDs a profile list shows, as
// the wizard's state records them for the profile-ID page (UsedProfileIds).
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

// The IDs of `idTexts` (a profile list's first column, in row order), at
// most `room` of them, each its leading decimal value (0 for none).
[[nodiscard]] std::vector<int> UsedProfileIds(std::span<const std::string> idTexts,
                                              std::size_t room);

// "1" to "max" in ascending order less the IDs of `taken`; nothing for
// max < 1.
[[nodiscard]] std::vector<std::string> FreeProfileIds(int max, const std::set<int>& taken);

}  // namespace corvane
