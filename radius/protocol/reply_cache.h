// Replies kept for a few seconds so that a retransmitted request (same source
// address and port, identifier and Request Authenticator; RFC 5080 section
// 2.2.2) gets the same reply again instead of being decided anew: a second
// decision would, for instance, replace the EAP challenge the first reply
// carried.
//
// Not thread-safe: used by the receive thread only.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "radius/protocol/radius_constants.h"

namespace ixtora {

struct RequestKey {
  std::uint32_t address = 0;  // network byte order
  std::uint16_t port = 0;     // network byte order
  std::uint8_t identifier = 0;
  std::array<std::uint8_t, kAuthenticatorSize> authenticator{};
  bool operator==(const RequestKey&) const = default;
};

class ReplyCache {
 public:
  using Clock = std::chrono::steady_clock;

  ReplyCache(std::size_t capacity, Clock::duration lifetime);

  // The reply sent to this request, while it is fresh.
  [[nodiscard]] std::optional<std::span<const std::uint8_t>> Find(const RequestKey& key,
                                                                  Clock::time_point now);
  // Remembers a reply; the oldest goes when the cache is full.
  void Store(const RequestKey& key, std::span<const std::uint8_t> reply, Clock::time_point now);

 private:
  struct Entry {
    RequestKey key;
    std::vector<std::uint8_t> reply;
    Clock::time_point expires;
  };
  std::size_t capacity_;
  Clock::duration lifetime_;
  std::deque<Entry> entries_;  // oldest first
};

}  // namespace ixtora
