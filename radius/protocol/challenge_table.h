// EAP-MD5 challenges awaiting their response, one per (NAS address,
// User-Name), bounded in number and expiring, so that logins from several
// switches and users can interleave.
//
// Not thread-safe: used by the receive thread only. Times are passed in, so
// the table holds no clock of its own.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "radius/protocol/radius_constants.h"

namespace ixtora {

struct PendingChallenge {
  std::array<std::uint8_t, eap::kMd5ValueSize> value{};
  std::uint8_t eap_identifier = 0;  // of the EAP-Request that carried it
};

class ChallengeTable {
 public:
  using Clock = std::chrono::steady_clock;

  // At most capacity challenges are kept, each for lifetime after it was put.
  ChallengeTable(std::size_t capacity, Clock::duration lifetime);

  // Keeps the challenge sent to user through nas, replacing an earlier one of
  // the pair. When the table is full, expired entries go first, then the
  // entry closest to expiry.
  void Put(std::uint32_t nas, std::string_view user, const PendingChallenge& challenge,
           Clock::time_point now);

  // Removes and returns the pair's challenge; nullopt when there is none or
  // it has expired. A challenge answers one response only.
  [[nodiscard]] std::optional<PendingChallenge> Take(std::uint32_t nas, std::string_view user,
                                                     Clock::time_point now);

  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    PendingChallenge challenge;
    Clock::time_point expires;
  };
  using Key = std::pair<std::uint32_t, std::string>;

  void DropExpired(Clock::time_point now);

  std::size_t capacity_;
  Clock::duration lifetime_;
  std::map<Key, Entry, std::less<>> entries_;
};

}  // namespace ixtora
