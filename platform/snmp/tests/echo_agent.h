// The smallest agent a real client accepts: it answers every request with
// the request itself turned into a response (same request id, same
// bindings, error status 0). It can send a forged answer first (error
// status genErr), to show that the client takes only the agent's own answer.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace platform::snmp {

class EchoAgent {
 public:
  enum class Forgery {
    kNone,
    kFromOtherPort,   // the right request id, sent from another port
    kOtherRequestId,  // from the agent's port, with another request id
    kOtherCommunity,  // from the agent's port, the right id, another community
  };

  // Listens on address:port (dotted IPv4 of the loopback net); check ok().
  // The first request is answered only after `firstAnswerDelay` (the
  // requests after it wait their turn).
  explicit EchoAgent(std::uint16_t port, Forgery forgery = Forgery::kNone,
                     std::chrono::milliseconds firstAnswerDelay = {},
                     const std::string& address = "127.0.0.1");
  ~EchoAgent();  // stops within a poll interval
  EchoAgent(const EchoAgent&) = delete;
  EchoAgent& operator=(const EchoAgent&) = delete;

  [[nodiscard]] bool ok() const { return socket_ >= 0 && forger_ >= 0; }
  // Requests received so far (counted before they are answered).
  [[nodiscard]] int received() const { return received_.load(); }

 private:
  void Serve();
  void Answer(std::string message, const void* peer, unsigned peerLength);

  Forgery forgery_;
  std::chrono::milliseconds firstAnswerDelay_;
  int socket_ = -1;
  int forger_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<int> received_{0};
  std::thread server_;
};

}  // namespace platform::snmp
