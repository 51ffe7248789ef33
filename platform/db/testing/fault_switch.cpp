/*
 * Wraps another connection so a test can make chosen calls fail. Each call asks the shared
 * FaultSwitch whether to fail: statement calls pass their SQL text, and transaction calls pass a
 * fixed word. A call that fails returns "injected fault" without reaching the inner connection.
 * FailStatementsContaining sets the text to match, and failing() makes every call fail.
 */
#include "platform/db/testing/fault_switch.h"

namespace platform::db {
namespace {

// Transaction calls are matched against these words, so a fragment "COMMIT" fails Commit() and
// also any statement that contains it.
constexpr std::string_view kBegin = "BEGIN";
constexpr std::string_view kCommit = "COMMIT";
constexpr std::string_view kRollback = "ROLLBACK";

class FaultInjectingConnection final : public Connection {
 public:
  FaultInjectingConnection(std::unique_ptr<Connection> inner,
                           std::shared_ptr<const FaultSwitch> faults)
      : inner_(std::move(inner)), faults_(std::move(faults)) {}

  Result<Rows> Query(std::string_view sql, std::span<const Value> parameters,
                     std::size_t row_limit) override {
    if (faults_->Fails(sql))
      return Injected();
    return inner_->Query(sql, parameters, row_limit);
  }
  Result<std::int64_t> Execute(std::string_view sql, std::span<const Value> parameters) override {
    if (faults_->Fails(sql))
      return Injected();
    return inner_->Execute(sql, parameters);
  }
  Result<void> ExecuteScript(std::string_view sql) override {
    if (faults_->Fails(sql))
      return Injected();
    return inner_->ExecuteScript(sql);
  }
  Result<void> BeginTransaction() override {
    if (faults_->Fails(kBegin))
      return Injected();
    return inner_->BeginTransaction();
  }
  Result<void> Commit() override {
    if (faults_->Fails(kCommit))
      return Injected();
    return inner_->Commit();
  }
  Result<void> Rollback() override {
    if (faults_->Fails(kRollback))
      return Injected();
    return inner_->Rollback();
  }

 private:
  static Error Injected() { return Error{"injected fault"}; }

  std::unique_ptr<Connection> inner_;
  std::shared_ptr<const FaultSwitch> faults_;
};

}  // namespace

// The mutex guards fragment_ because Fails may run on connection threads while the test changes
// it. An empty fragment turns matching off.
void FaultSwitch::FailStatementsContaining(std::string fragment) {
  std::lock_guard lock(mutex_);
  fragment_ = std::move(fragment);
}

bool FaultSwitch::Fails(std::string_view sql) const {
  // While failing() is set, every call fails whatever the fragment.
  if (failing())
    return true;
  std::lock_guard lock(mutex_);
  // A case-sensitive substring match, so "insert" does not fail "INSERT INTO t".
  return !fragment_.empty() && sql.find(fragment_) != std::string_view::npos;
}

std::unique_ptr<Connection> MakeFaultInjectingConnection(
    std::unique_ptr<Connection> inner, std::shared_ptr<const FaultSwitch> faults) {
  return std::make_unique<FaultInjectingConnection>(std::move(inner), std::move(faults));
}

}  // namespace platform::db
