// A transport that passes every request on to another one and keeps it as
// it went: the agent, the request (its type, community and bindings, so
// that a test sees how values were grouped into requests), the time-out the
// caller waited and whether an answer came back. A retry would show as the
// same request kept twice.
//
// Thread-safe.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/snmp/transport.h"

namespace platform::snmp {

struct RecordedExchange {
  std::string agentIp;
  Request request;
  std::chrono::milliseconds timeout{0};
  bool answered = false;
};

class RecordingTransport : public Transport {
 public:
  explicit RecordingTransport(std::shared_ptr<Transport> inner);

  std::optional<Response> Exchange(const std::string& agentIp, const Request& request,
                                   std::chrono::milliseconds timeout) override;

  // Every exchange since the start or the last Clear, in order.
  [[nodiscard]] std::vector<RecordedExchange> Log() const;
  void Clear();

 private:
  std::shared_ptr<Transport> inner_;
  mutable std::mutex mutex_;
  std::vector<RecordedExchange> log_;
};

}  // namespace platform::snmp
