#include "acl/switch/free_profile_ids.h"

#include <algorithm>

#include "platform/base/decimal_text.h"

namespace corvane {

std::vector<std::string> ProfileIdRange(int max) {
  std::vector<std::string> ids;
  for (int id = 1; id <= max; ++id)
    ids.push_back(std::to_string(id));
  return ids;
}

std::vector<int> UsedProfileIds(std::span<const std::string> idTexts, std::size_t room) {
  std::vector<int> used;
  for (std::size_t i = 0; i < idTexts.size() && i < room; ++i)
    used.push_back(platform::DecimalPrefixValue(idTexts[i]));
  return used;
}

void RemoveUsedProfileIds(std::vector<std::string>& offered, std::span<const int> used, int max) {
  const std::size_t looked = std::min(used.size(), static_cast<std::size_t>(std::max(max, 0)));
  for (std::size_t i = 0; i < looked; ++i) {
    if (used[i] <= 0)
      continue;
    const auto found = std::find(offered.begin(), offered.end(), std::to_string(used[i]));
    if (found != offered.end())
      offered.erase(found);
  }
}

std::vector<std::string> FreeProfileIds(int max, const std::set<int>& inUse) {
  std::vector<std::string> ids;
  for (int id = 1; id <= max; ++id) {
    if (!inUse.contains(id))
      ids.push_back(std::to_string(id));
  }
  return ids;
}

}  // namespace corvane
