#include "platform/ui/qt/column_fit.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace platform::ui::qt {

std::vector<int> FitColumns(const std::vector<int>& given, const std::vector<int>& needed,
                            int room) {
  const std::size_t columns = std::min(given.size(), needed.size());
  std::vector<int> wanted(columns);
  std::vector<int> least(columns);
  for (std::size_t c = 0; c < columns; ++c) {
    least[c] = given[c] > 0 ? std::max(needed[c], 0) : 0;
    wanted[c] = given[c] > 0 ? std::max(given[c], least[c]) : 0;
  }
  const long long total = std::accumulate(wanted.begin(), wanted.end(), 0LL);
  const long long leastTotal = std::accumulate(least.begin(), least.end(), 0LL);
  if (total <= room)
    return wanted;
  if (leastTotal >= room)
    return least;
  // Each column keeps what its texts need and its share of the rest, by what
  // it has to spare; the pixels the shares round away go to the first ones.
  const long long spare = room - leastTotal;
  const long long surplus = total - leastTotal;
  std::vector<int> shown(columns);
  long long handed = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    const long long share = (wanted[c] - least[c]) * spare / surplus;
    shown[c] = least[c] + static_cast<int>(share);
    handed += share;
  }
  for (std::size_t c = 0; c < columns && handed < spare; ++c) {
    if (wanted[c] > shown[c]) {
      ++shown[c];
      ++handed;
    }
  }
  return shown;
}

}  // namespace platform::ui::qt
