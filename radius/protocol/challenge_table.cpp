/*
 * Holds pending challenges in an ordered map keyed by (NAS, user name). Put inserts or replaces an
 * entry, evicting one when the map is full. Take erases the entry on every lookup, so each
 * challenge answers at most once; expiry is judged by the time the caller passes in.
 */
#include "radius/protocol/challenge_table.h"

#include <algorithm>

namespace ixtora {

// Capacity is at least 1, so when the full branch in Put runs, the map holds an entry for
// min_element to find.
ChallengeTable::ChallengeTable(std::size_t capacity, Clock::duration lifetime)
    : capacity_(std::max<std::size_t>(capacity, 1)), lifetime_(lifetime) {}

void ChallengeTable::DropExpired(Clock::time_point now) {
  std::erase_if(entries_, [now](const auto& item) { return item.second.expires <= now; });
}

void ChallengeTable::Put(std::uint32_t nas, std::string_view user,
                         const PendingChallenge& challenge, Clock::time_point now) {
  Key key{nas, std::string(user)};
  auto found = entries_.find(key);
  // Eviction happens only for a new key, because replacing an existing pair does not grow the map.
  if (found == entries_.end() && entries_.size() >= capacity_) {
    DropExpired(now);
    if (entries_.size() >= capacity_) {
      // All entries share lifetime_, so the soonest expiry is the earliest Put.
      auto oldest = std::min_element(
          entries_.begin(), entries_.end(),
          [](const auto& a, const auto& b) { return a.second.expires < b.second.expires; });
      entries_.erase(oldest);
    }
  }
  entries_.insert_or_assign(std::move(key), Entry{challenge, now + lifetime_});
}

std::optional<PendingChallenge> ChallengeTable::Take(std::uint32_t nas, std::string_view user,
                                                     Clock::time_point now) {
  auto found = entries_.find(Key{nas, std::string(user)});
  if (found == entries_.end())
    return std::nullopt;
  const Entry entry = found->second;
  // The entry is erased before the expiry check, so an expired entry is cleared here too.
  entries_.erase(found);
  if (entry.expires <= now)
    return std::nullopt;
  return entry.challenge;
}

}  // namespace ixtora
