/*
 * Reads the IDs a profile list holds and lists those from 1 to a highest ID that none takes.
 */
#include "acl/switch/free_profile_ids.h"

#include "platform/base/decimal_text.h"

namespace corvane {

std::vector<int> UsedProfileIds(std::span<const std::string> idTexts, std::size_t room) {
  std::vector<int> used;
  // Texts past `room` are dropped: 300 texts with room 256 give 256 IDs.
  for (std::size_t i = 0; i < idTexts.size() && i < room; ++i)
    used.push_back(platform::DecimalPrefixValue(idTexts[i]));
  return used;
}

std::vector<std::string> FreeProfileIds(int max, const std::set<int>& taken) {
  std::vector<std::string> ids;
  for (int id = 1; id <= max; ++id) {
    if (!taken.contains(id))
      ids.push_back(std::to_string(id));
  }
  return ids;
}

}  // namespace corvane
