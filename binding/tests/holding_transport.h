// A transport for the binding wizard's tests that keeps a table walk
// running for as long as a test needs: it lets the first few rows of a walk
// of one column through, then holds the walk until the test opens it. Every
// wait is bounded.
//
// Threads: Exchange runs on reader threads; the other members on the test's.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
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

}  // namespace tessmar::tests
