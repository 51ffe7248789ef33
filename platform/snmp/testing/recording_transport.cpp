/*
 * Passes each exchange on to the inner transport, then logs its agent, request, time-out and
 * whether an answer came back. Log copies that log and Clear empties it, both under the same
 * mutex.
 */
#include "platform/snmp/testing/recording_transport.h"

#include <utility>

namespace platform::snmp {

RecordingTransport::RecordingTransport(std::shared_ptr<Transport> inner)
    : inner_(std::move(inner)) {}

std::optional<Response> RecordingTransport::Exchange(const std::string& agentIp,
                                                     const Request& request,
                                                     std::chrono::milliseconds timeout) {
  // The lock is taken only after the inner call returns, so exchanges can overlap and are logged
  // in the order they finish.
  std::optional<Response> answer = inner_->Exchange(agentIp, request, timeout);
  const std::lock_guard lock(mutex_);
  log_.push_back({agentIp, request, timeout, answer.has_value()});
  return answer;
}

std::vector<RecordedExchange> RecordingTransport::Log() const {
  const std::lock_guard lock(mutex_);
  return log_;
}

void RecordingTransport::Clear() {
  const std::lock_guard lock(mutex_);
  log_.clear();
}

}  // namespace platform::snmp
