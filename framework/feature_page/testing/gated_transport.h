// A transport for feature page tests that holds one switch's reads until the
// test lets them through: it keeps a reader running for as long as a test
// needs (a click on the status list while the reader still runs, a page
// closed while it waits for the switch, a walk held past its first rows).
// Every wait is bounded.
//
// Threads: Exchange runs on reader threads; the other members on the test's.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/snmp/transport.h"

namespace framework::testing_page {

class GatedTransport : public platform::snmp::Transport {
 public:
  // How long a held read, and a test waiting for one, wait at most.
  static constexpr std::chrono::seconds kWaitLimit{10};

  // Holds the requests of type `held` (GetNext: table walks) to `gatedIp`
  // but the first `passing` of them; everything passes on to `inner`.
  GatedTransport(std::shared_ptr<platform::snmp::Transport> inner, std::string gatedIp,
                 platform::snmp::PduType held = platform::snmp::PduType::kGetNext, int passing = 0)
      : inner_(std::move(inner)), gatedIp_(std::move(gatedIp)), held_(held), passing_(passing) {}

  // The same for the requests of type `held` whose first object is `object`
  // or lies below it (dotted text: a table column, one reader's walk), the
  // other readers' requests answered at once.
  GatedTransport(std::shared_ptr<platform::snmp::Transport> inner, std::string gatedIp,
                 platform::snmp::PduType held, const std::string& object)
      : GatedTransport(std::move(inner), std::move(gatedIp), held) {
    heldObject_ = platform::snmp::ParseOid(object).value_or(platform::snmp::Oid{});
  }

  std::optional<platform::snmp::Response> Exchange(const std::string& ip,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    if (ip == gatedIp_ && request.type == held_ && NamesHeldObject(request)) {
      std::unique_lock lock(mutex_);
      if (passing_ > 0) {
        --passing_;
      } else {
        ++heldCount_;
        changed_.notify_all();
        changed_.wait_for(lock, kWaitLimit, [&] { return open_; });
      }
    }
    return inner_->Exchange(ip, request, timeout);
  }

  // True once a request is held (waits at most kWaitLimit).
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return heldCount_ > 0; });
  }

  // Lets the held requests and every later one through.
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

  // Holds the later requests again, as before the first Open; WaitUntilHeld
  // then waits for one of them.
  void Close() {
    const std::lock_guard lock(mutex_);
    open_ = false;
    heldCount_ = 0;
  }

 private:
  [[nodiscard]] bool NamesHeldObject(const platform::snmp::Request& request) const {
    if (heldObject_.empty())
      return true;
    if (request.bindings.empty())
      return false;
    const platform::snmp::Oid& first = request.bindings.front().oid;
    return first == heldObject_ || platform::snmp::IsBelow(first, heldObject_);
  }

  std::shared_ptr<platform::snmp::Transport> inner_;
  std::string gatedIp_;
  platform::snmp::PduType held_;
  platform::snmp::Oid heldObject_;  // empty: every request of the type
  std::mutex mutex_;
  int passing_ = 0;
  std::condition_variable changed_;
  int heldCount_ = 0;
  bool open_ = false;
};

}  // namespace framework::testing_page
