// Keeps an SQLite database's write-ahead log short from a thread of its own,
// so that the connection serving requests (opened with automatic checkpoints
// off) never waits for the two disk syncs a checkpoint needs.
//
// How the log stays bounded: a writer starts the log over from its beginning
// only when a checkpoint has copied every frame of it into the database file.
// Each pass first runs a PASSIVE checkpoint, which copies what it can without
// waiting for or blocking the writer. Under steady writing new frames arrive
// during every passive checkpoint, so the log would never be fully copied;
// once it holds restart_frames or more, a RESTART checkpoint follows at once:
// it waits for the writer's current transaction, holds new ones off while it
// copies the few frames the passive pass left and syncs, and so lets the next
// transaction start the log over. The log file thus stays near
// restart_frames pages plus what one interval writes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/db/database.h"

namespace platform::db {

// The log after one checkpoint pass.
struct WalState {
  std::int64_t log_frames = 0;           // frames in the log
  std::int64_t checkpointed_frames = 0;  // of those, already in the database file
  bool restarted = false;                // the pass ran a RESTART checkpoint
  // The checkpoint could not do all it was asked: another connection's
  // checkpoint was running (then nothing was done and both counts are 0),
  // or a RESTART was held off by a reader or writer. No error: the next pass
  // tries again.
  bool busy = false;
};

// One pass as described above, on connection (an SQLite database in WAL
// mode). A pass that finds the checkpoint busy is no error (WalState::busy).
[[nodiscard]] Result<WalState> CheckpointWal(Connection& connection, std::int64_t restart_frames);

struct WalCheckpointerOptions {
  std::string path;  // an existing SQLite database file
  std::chrono::milliseconds interval{100};
  // 16384 frames of 4 KiB pages: a log of about 64 MiB.
  std::int64_t restart_frames = 16384;
};

// A thread running CheckpointWal every interval over a connection of its own
// (opened at the first pass, reopened after an error).
//
// Thread use: the constructor starts the thread; the destructor stops and
// joins it, after the checkpoint in progress if any. The other members may be
// called from any thread.
class WalCheckpointer {
 public:
  explicit WalCheckpointer(WalCheckpointerOptions options);
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;
  ~WalCheckpointer();

  [[nodiscard]] const std::string& path() const { return options_.path; }
  // Passes run so far, failed ones included.
  [[nodiscard]] std::int64_t passes() const;
  // The text of the last failure, once; nullopt when there was none since
  // the last call. Never holds anything secret (the path at most).
  [[nodiscard]] std::optional<std::string> TakeError();

 private:
  void Run();
  void Pass();

  const WalCheckpointerOptions options_;
  std::unique_ptr<Connection> connection_;  // the thread's own

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::int64_t passes_ = 0;
  std::optional<std::string> error_;
  std::thread thread_;  // last: starts once everything above is built
};

}  // namespace platform::db
