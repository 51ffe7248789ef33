#include "platform/db/wal_checkpointer.h"

#include <utility>

namespace platform::db {
namespace {

// PRAGMA wal_checkpoint returns one row: busy, frames in the log, frames
// checkpointed. The two counts are -1 when the database is not in WAL mode,
// and also when another connection's checkpoint was running: then busy is 1
// and nothing was looked at.
constexpr std::size_t kBusyColumn = 0;
constexpr std::size_t kLogColumn = 1;
constexpr std::size_t kCheckpointedColumn = 2;

Result<WalState> RunCheckpoint(Connection& connection, std::string_view sql) {
  auto rows = connection.Query(sql, {}, 1);
  if (!rows)
    return rows.error();
  if (rows->empty() || rows->row(0).size() <= kCheckpointedColumn)
    return Error{"SQLite: the checkpoint returned no state"};
  const auto busy = AsInt32(rows->row(0)[kBusyColumn]);
  const auto log = AsInt32(rows->row(0)[kLogColumn]);
  const auto checkpointed = AsInt32(rows->row(0)[kCheckpointedColumn]);
  if (!busy || !log || !checkpointed)
    return Error{"SQLite: the checkpoint returned no state"};
  if (*log < 0) {
    if (*busy != 0)
      return WalState{.busy = true};
    return Error{"SQLite: the database is not in write-ahead-log mode"};
  }
  return WalState{.log_frames = *log, .checkpointed_frames = *checkpointed, .busy = *busy != 0};
}

}  // namespace

Result<WalState> CheckpointWal(Connection& connection, std::int64_t restart_frames) {
  auto passive = RunCheckpoint(connection, "PRAGMA wal_checkpoint(PASSIVE)");
  if (!passive || passive->busy || passive->log_frames < restart_frames)
    return passive;
  auto restart = RunCheckpoint(connection, "PRAGMA wal_checkpoint(RESTART)");
  if (restart)
    restart->restarted = true;
  return restart;
}

WalCheckpointer::WalCheckpointer(WalCheckpointerOptions options)
    : options_(std::move(options)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::int64_t WalCheckpointer::passes() const {
  std::lock_guard lock(mutex_);
  return passes_;
}

std::optional<std::string> WalCheckpointer::TakeError() {
  std::lock_guard lock(mutex_);
  return std::exchange(error_, std::nullopt);
}

void WalCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, options_.interval, [this] { return stopping_; })) {
    lock.unlock();
    Pass();
    lock.lock();
    ++passes_;
  }
  lock.unlock();
  connection_.reset();  // closed on the thread that used it
}

void WalCheckpointer::Pass() {
  std::optional<Error> failure;
  if (!connection_) {
    auto opened = OpenSqlite({.path = options_.path});
    if (opened)
      connection_ = std::move(*opened);
    else
      failure = opened.error();
  }
  if (connection_) {
    if (auto done = CheckpointWal(*connection_, options_.restart_frames); !done) {
      failure = done.error();
      connection_.reset();  // a fresh connection at the next pass
    }
  }
  if (failure) {
    std::lock_guard lock(mutex_);
    error_ = std::move(failure->text);
  }
}

}  // namespace platform::db
