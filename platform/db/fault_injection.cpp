/*
 * Wraps another connection so a test can make its statement calls fail on demand. Query, Execute
 * and ExecuteScript each ask the shared FaultSwitch whether it is failing(). If it is, they return
 * an "injected fault" error without reaching the inner connection; otherwise they pass the call
 * through unchanged.
 */
#include "platform/db/database.h"

namespace platform::db {
namespace {

class FaultInjectingConnection final : public Connection {
 public:
  FaultInjectingConnection(std::unique_ptr<Connection> inner,
                           std::shared_ptr<const FaultSwitch> faults)
      : inner_(std::move(inner)), faults_(std::move(faults)) {}

  Result<Rows> Query(std::string_view sql, std::span<const Value> parameters,
                     std::size_t row_limit) override {
    if (faults_->failing())
      return Injected();
    return inner_->Query(sql, parameters, row_limit);
  }
  Result<std::int64_t> Execute(std::string_view sql, std::span<const Value> parameters) override {
    if (faults_->failing())
      return Injected();
    return inner_->Execute(sql, parameters);
  }
  Result<void> ExecuteScript(std::string_view sql) override {
    if (faults_->failing())
      return Injected();
    return inner_->ExecuteScript(sql);
  }

 private:
  static Error Injected() { return Error{"injected fault"}; }

  std::unique_ptr<Connection> inner_;
  // Shared with whoever flips the switch; failing() is read on every call, so a change takes
  // effect at the next statement.
  std::shared_ptr<const FaultSwitch> faults_;
};

}  // namespace

std::unique_ptr<Connection> MakeFaultInjectingConnection(
    std::unique_ptr<Connection> inner, std::shared_ptr<const FaultSwitch> faults) {
  return std::make_unique<FaultInjectingConnection>(std::move(inner), std::move(faults));
}

}  // namespace platform::db
