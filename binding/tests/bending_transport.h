// A transport for the binding wizard's tests that answers as a buggy or
// hostile switch would: every request goes to the in-memory agent (so SETs
// land in its log), and a rule the test sets may then change the answer or
// drop it, as a switch whose answer comes too late or never; the rules the
// tests use; values to put in the agent's switches.
//
// Threads: Exchange runs on reader threads and the UI thread; Bend may be
// called from the test's thread at any time.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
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

// No answer to requests of `type`.
inline BendingTransport::Rule Unanswered(platform::snmp::PduType type) {
  return [type](const platform::snmp::Request& request,
                std::optional<platform::snmp::Response> answer) {
    return request.type == type ? std::nullopt : answer;
  };
}

// GET answers naming the asked objects in reverse order.
inline BendingTransport::Rule ReorderedGets() {
  return
      [](const platform::snmp::Request& request, std::optional<platform::snmp::Response> answer) {
        if (answer && request.type == platform::snmp::PduType::kGet)
          std::reverse(answer->bindings.begin(), answer->bindings.end());
        return answer;
      };
}

// A walk that starts at column `column` answers its first `rows` requests,
// then too late.
inline BendingTransport::Rule WalkLateAfter(const std::string& column, int rows) {
  const platform::snmp::Oid first = *platform::snmp::ParseOid(column);
  auto answered = std::make_shared<std::atomic<int>>(0);
  return [answered, rows, first](const platform::snmp::Request& request,
                                 std::optional<platform::snmp::Response> answer) {
    const bool walks = request.type == platform::snmp::PduType::kGetNext &&
                       !request.bindings.empty() &&
                       (request.bindings[0].oid == first ||
                        platform::snmp::IsBelow(request.bindings[0].oid, first));
    if (walks && answered->fetch_add(1) >= rows)
      return std::optional<platform::snmp::Response>();
    return answer;
  };
}

inline platform::snmp::Value Octets(std::string bytes) {
  return {.kind = platform::snmp::ValueKind::kOctetString, .bytes = std::move(bytes)};
}

inline platform::snmp::Value Integer(std::int64_t number) {
  return {.kind = platform::snmp::ValueKind::kInteger, .number = number};
}

inline platform::snmp::Value Address(std::string bytes) {
  return {.kind = platform::snmp::ValueKind::kIpAddress, .bytes = std::move(bytes)};
}

}  // namespace tessmar::tests
