/*
 * Keeps remembered replies in a deque in store order, oldest at the front. Find drops expired
 * entries from the front and then scans for an equal key. Store first removes any entry with the
 * same key, so a key is held at most once.
 */
#include "radius/protocol/reply_cache.h"

#include <algorithm>

namespace ixtora {

ReplyCache::ReplyCache(std::size_t capacity, Clock::duration lifetime)
    : capacity_(std::max<std::size_t>(capacity, 1)), lifetime_(lifetime) {}

std::optional<std::span<const std::uint8_t>> ReplyCache::Find(const RequestKey& key,
                                                              Clock::time_point now) {
  while (!entries_.empty() && entries_.front().expires <= now)
    entries_.pop_front();
  for (const Entry& entry : entries_) {
    if (entry.key == key)
      return std::span<const std::uint8_t>(entry.reply);
  }
  return std::nullopt;
}

void ReplyCache::Store(const RequestKey& key, std::span<const std::uint8_t> reply,
                       Clock::time_point now) {
  std::erase_if(entries_, [&key](const Entry& entry) { return entry.key == key; });
  if (entries_.size() >= capacity_)
    entries_.pop_front();
  entries_.push_back(
      Entry{key, std::vector<std::uint8_t>(reply.begin(), reply.end()), now + lifetime_});
}

}  // namespace ixtora
