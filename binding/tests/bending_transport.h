// A transport for the binding wizard's tests that answers as a buggy or
// hostile switch would: every request goes to the in-memory agent (so SETs
// land in its log), and a rule the test sets may then change the answer or
// drop it, as a switch whose answer comes too late or never.
//
// Threads: Exchange runs on reader threads and the UI thread; Bend may be
// called from the test's thread at any time.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/snmp/transport.h"

namespace tessmar::tests {

class BendingTransport : public platform::snmp::Transport {
 public:
  // The answer the switch gives to `request`, from the one the agent gave.
  using Rule = std::function<std::optional<platform::snmp::Response>(
      const platform::snmp::Request& request, std::optional<platform::snmp::Response> answer)>;

  explicit BendingTransport(std::shared_ptr<platform::snmp::Transport> inner)
      : inner_(std::move(inner)) {}

  // From now on answers go through `rule` (null: as the agent gives them).
  void Bend(Rule rule) {
    const std::lock_guard lock(mutex_);
    rule_ = std::make_shared<const Rule>(std::move(rule));
  }

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    std::shared_ptr<const Rule> rule;
    {
      const std::lock_guard lock(mutex_);
      rule = rule_;
    }
    std::optional<platform::snmp::Response> answer = inner_->Exchange(ip, request, timeout);
    if (rule && *rule)
      return (*rule)(request, std::move(answer));
    return answer;
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  std::mutex mutex_;
  std::shared_ptr<const Rule> rule_;
};

}  // namespace tessmar::tests
