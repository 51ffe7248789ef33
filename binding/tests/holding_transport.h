// Transports for the binding wizard's tests that keep a request waiting for
// as long as a test needs: HoldingTransport lets the first few rows of a
// walk of one column through, then holds the walk until the test opens it;
// GateTransport holds the requests a test picks (a switch's, of one kind).
// Every wait is bounded.
//
// Threads: Exchange runs on reader threads; the other members on the test's.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/snmp/transport.h"

namespace tessmar::tests {

// Lets the first `rows` GetNext requests of a walk of `column` through to
// `inner`, then holds the next ones until Open(). Only walks of at least
// `columns` columns count: a test of the port page passes 2, since the
// binding table page counts ports by walking the port column alone, and that
// walk may still run while the port page reads.
class HoldingTransport : public platform::snmp::Transport {
 public:
  static constexpr std::chrono::seconds kWaitLimit{10};

  HoldingTransport(std::shared_ptr<platform::snmp::Transport> inner, const char* column, int rows,
                   std::size_t columns = 1)
      : inner_(std::move(inner)),
        column_(*platform::snmp::ParseOid(column)),
        rowsLeft_(rows),
        columns_(columns) {}

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    if (request.type == platform::snmp::PduType::kGetNext && !request.bindings.empty() &&
        request.bindings.size() >= columns_ &&
        (request.bindings[0].oid == column_ ||
         platform::snmp::IsBelow(request.bindings[0].oid, column_))) {
      std::unique_lock lock(mutex_);
      if (rowsLeft_ > 0) {
        --rowsLeft_;
      } else {
        held_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, kWaitLimit, [&] { return open_; });
      }
    }
    return inner_->Exchange(ip, request, timeout);
  }

  // True once a request is held (waits at most kWaitLimit).
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return held_; });
  }
  // Lets the held requests and every later one through.
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  platform::snmp::Oid column_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int rowsLeft_;
  std::size_t columns_;
  bool held_ = false;
  bool open_ = false;
};

// Holds every request that `match` picks, while armed, until Open(), on the
// thread that sends it (a reader held inside its walk); the others pass at
// once. Every wait is bounded.
class GateTransport : public platform::snmp::Transport {
 public:
  static constexpr std::chrono::seconds kWaitLimit{10};
  using Match = std::function<bool(const std::string& ip, const platform::snmp::Request&)>;

  GateTransport(std::shared_ptr<platform::snmp::Transport> inner, Match match, bool armed = true)
      : inner_(std::move(inner)), match_(std::move(match)), armed_(armed) {}

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    bool answer = true;
    if (match_(ip, request)) {
      std::unique_lock lock(mutex_);
      if (armed_ && !open_) {
        ++held_;
        ++waiting_;
        changed_.notify_all();
        changed_.wait_for(lock, kWaitLimit, [&] { return open_; });
        --waiting_;
        answer = answerHeld_;
      }
    }
    if (!answer)
      return std::nullopt;
    return inner_->Exchange(ip, request, timeout);
  }

  // From now on the requests `match` picks are held.
  void Arm() {
    const std::lock_guard lock(mutex_);
    armed_ = true;
  }
  // True once a request is held (waits at most kWaitLimit).
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return held_ > 0; });
  }
  // How many requests are held now: their senders are still waiting.
  int Waiting() {
    const std::lock_guard lock(mutex_);
    return waiting_;
  }
  // True once `count` requests are held at once (waits at most kWaitLimit).
  bool WaitUntilWaiting(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return waiting_ >= count; });
  }
  // Lets every later request through; the held ones get their answer, or
  // (`answerHeld` false, as from a switch that never answered them) none.
  void Open(bool answerHeld = true) {
    const std::lock_guard lock(mutex_);
    open_ = true;
    answerHeld_ = answerHeld;
    changed_.notify_all();
  }

 private:
  std::shared_ptr<platform::snmp::Transport> inner_;
  Match match_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_;
  int held_ = 0;
  int waiting_ = 0;
  bool open_ = false;
  bool answerHeld_ = true;
};

// Requests of `type` to the switch at `ip` of at least `bindings` bindings,
// whose first binding is `oid` or lies below it.
inline GateTransport::Match RequestsTo(std::string ip, const char* oid,
                                       platform::snmp::PduType type, std::size_t bindings = 1) {
  return [ip = std::move(ip), prefix = *platform::snmp::ParseOid(oid), type, bindings](
             const std::string& to, const platform::snmp::Request& request) {
    return to == ip && request.type == type && request.bindings.size() >= bindings &&
           (request.bindings[0].oid == prefix ||
            platform::snmp::IsBelow(request.bindings[0].oid, prefix));
  };
}

}  // namespace tessmar::tests
