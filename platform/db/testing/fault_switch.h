// For tests only (built with ORVEX_TESTS, never shipped): a connection that
// wraps another and fails the calls a switch names, to show how code over
// platform/db behaves when the database refuses it.
//
// The wrapper forwards every call to the inner connection until the switch
// is set, then fails every call with "injected fault" until it is cleared.
// Narrower: FailStatementsContaining fails only the statements whose text
// holds the fragment; BeginTransaction, Commit and Rollback count as the
// statements "BEGIN", "COMMIT" and "ROLLBACK".
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/db/database.h"

namespace platform::db {

// Thread-safe: a test flips it while another thread uses the connection.
class FaultSwitch {
 public:
  void Set(bool failing) { failing_.store(failing); }
  [[nodiscard]] bool failing() const { return failing_.load(); }
  // Empty: no statement fails for its text.
  void FailStatementsContaining(std::string fragment);
  // Whether a call running sql fails now.
  [[nodiscard]] bool Fails(std::string_view sql) const;

 private:
  std::atomic<bool> failing_{false};
  mutable std::mutex mutex_;
  std::string fragment_;
};

// Wraps inner; the wrapper owns it and shares the switch with the test.
[[nodiscard]] std::unique_ptr<Connection> MakeFaultInjectingConnection(
    std::unique_ptr<Connection> inner, std::shared_ptr<const FaultSwitch> faults);

}  // namespace platform::db
