// A transport that answers from a script and records what was sent: for
// answers no well-behaved agent gives (OIDs that go backwards, bindings that
// are missing) and for checking what left the session.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/snmp/transport.h"

namespace platform::snmp {

class ScriptedTransport : public Transport {
 public:
  // The next answer; once the script is used up, nothing answers.
  void Then(std::optional<Response> answer) { script_.push_back(std::move(answer)); }

  [[nodiscard]] const std::vector<Request>& requests() const { return requests_; }
  [[nodiscard]] const std::vector<std::string>& addresses() const { return addresses_; }

  std::optional<Response> Exchange(const std::string& agentIp, const Request& request,
                                   std::chrono::milliseconds) override {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    addresses_.push_back(agentIp);
    if (script_.empty())
      return std::nullopt;
    const bool answers = script_.front().has_value();
    Response answer = answers ? std::move(*script_.front()) : Response{};
    script_.pop_front();
    if (!answers)
      return std::nullopt;
    return answer;
  }

 private:
  std::mutex mutex_;
  std::deque<std::optional<Response>> script_;
  std::vector<Request> requests_;
  std::vector<std::string> addresses_;
};

}  // namespace platform::snmp
