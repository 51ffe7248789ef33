// A transport for the ACL page tests in front of the in-memory agent: a
// SetRequest that names one of the chosen objects gets no answer (as from a
// switch that answers reads but not those writes) and never reaches the
// switch; everything else passes on. The requests it swallowed are counted.
//
// Threads: Exchange runs on reader threads too; the other members on the
// test's.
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

class UnansweredSets : public platform::snmp::Transport {
 public:
  UnansweredSets(std::shared_ptr<platform::snmp::Transport> inner,
                 std::vector<std::string> unansweredOids)
      : inner_(std::move(inner)) {
    for (const std::string& oid : unansweredOids)
      unanswered_.push_back(platform::snmp::ParseOid(oid).value());
  }

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    const bool swallowed =
        request.type == platform::snmp::PduType::kSet &&
        std::any_of(request.bindings.begin(), request.bindings.end(), [&](const auto& binding) {
          return std::find(unanswered_.begin(), unanswered_.end(), binding.oid) !=
                 unanswered_.end();
        });
    if (!swallowed)
      return inner_->Exchange(ip, request, timeout);
    ++swallowed_;
    return std::nullopt;
  }

  // The SetRequests that got no answer so far.
  [[nodiscard]] int Swallowed() const { return swallowed_; }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  std::vector<platform::snmp::Oid> unanswered_;
  std::atomic<int> swallowed_ = 0;
};

}  // namespace corvane::tests
