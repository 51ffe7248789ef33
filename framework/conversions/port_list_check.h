// Checks of the port-list text a user types: numbers, not characters.
#pragma once

#include <string_view>

namespace framework {

// While the user types: false only for what typing more cannot mend, a
// character other than a digit, "," or "-", or a number above `portCount`.
// Incomplete texts ("3-", "1,") pass. A number written with one digit is
// never compared with `portCount` (in either check): "9" passes on an 8-port
// switch, "1" on a switch whose port count is unknown (0).
[[nodiscard]] bool IsTypablePortList(std::string_view text, int portCount);

// A complete list: empty, or entries separated by ",", each a port number n
// or a range "a-b", with 1 <= n <= portCount and 1 <= a <= b <= portCount
// (a one-digit n, a or b only from 1).
// No length limit.
[[nodiscard]] bool IsValidPortList(std::string_view text, int portCount);

// The highest number written in `text` (its longest runs of digits read as
// numbers, a number too large for an int as the largest int); 0 for none.
// Every number counts, one of a single digit too: what a port map must hold.
[[nodiscard]] int HighestNumberIn(std::string_view text);

// A port list that was not typed (read from a switch or a file): as
// IsValidPortList, but every number, one of a single digit too, from 1 to
// `portCount`; so none while the port count is 0, not known.
[[nodiscard]] bool IsPortListWithin(std::string_view text, int portCount);

}  // namespace framework
