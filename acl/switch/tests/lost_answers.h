// A transport for the ACL tests in front of the in-memory agent: an answer
// that names one of the chosen objects is lost, as the network loses an
// answer holding a number wider than its field (platform/snmp/
// integer_widths.h), so the walk that asked for it ends there as on
// silence; of one switch alone where one is named. Everything else passes
// on. The answers it lost are counted.
//
// Threads: Exchange runs on reader threads; the other members on the test's.
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/snmp/transport.h"

namespace corvane::tests {

class LostAnswers : public platform::snmp::Transport {
 public:
  LostAnswers(std::shared_ptr<platform::snmp::Transport> inner, std::vector<std::string> lostOids,
              std::string onlyFromIp = {})
      : inner_(std::move(inner)), onlyFromIp_(std::move(onlyFromIp)) {
    for (const std::string& oid : lostOids)
      lost_.push_back(platform::snmp::ParseOid(oid).value());
  }

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    std::optional<platform::snmp::Response> answer = inner_->Exchange(ip, request, timeout);
    const bool lost =
        answer && (onlyFromIp_.empty() || ip == onlyFromIp_) &&
        std::any_of(answer->bindings.begin(), answer->bindings.end(), [&](const auto& binding) {
          return std::find(lost_.begin(), lost_.end(), binding.oid) != lost_.end();
        });
    if (!lost)
      return answer;
    ++count_;
    return std::nullopt;
  }

  // The answers lost so far.
  [[nodiscard]] int Lost() const { return count_; }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  std::string onlyFromIp_;  // empty: every switch
  std::vector<platform::snmp::Oid> lost_;
  std::atomic<int> count_ = 0;
};

}  // namespace corvane::tests
