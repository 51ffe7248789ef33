// The write-ahead log of a connection that makes no checkpoints of its own
// stays short when CheckpointWal runs beside it, and the checkpoint thread
// stops at once when destroyed.
#include "platform/db/wal_checkpointer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "testing/support/temp_dir.h"

namespace platform::db {
namespace {

constexpr int kRows = 600;
constexpr int kRowsBetweenCheckpoints = 50;
constexpr std::int64_t kRestartFrames = 20;
// A page and its frame header.
constexpr off_t kFrameBytes = 4096 + 24;

class WalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = OpenSqlite({.path = path_, .create = true, .automatic_checkpoints = false});
    ASSERT_TRUE(opened) << opened.error().text;
    writer_ = std::move(*opened);
    ASSERT_TRUE(writer_->ExecuteScript("CREATE TABLE log (x VARCHAR(100));"));
  }

  // Rows in transactions of their own, as a server writes them; every
  // `every` rows, run calls between.
  void WriteRows(int count, int every, const std::function<void()>& between) {
    for (int i = 0; i < count; ++i) {
      const Value row[] = {std::string(100, 'x')};
      ASSERT_TRUE(writer_->Execute("INSERT INTO log VALUES (?)", row));
      if ((i + 1) % every == 0)
        between();
    }
  }

  off_t LogBytes() const {
    struct stat info {};
    return ::stat((path_ + "-wal").c_str(), &info) == 0 ? info.st_size : 0;
  }

  testing_support::TempDir dir_;
  std::string path_ = dir_.Path() + "/wal.sqlite";
  std::unique_ptr<Connection> writer_;
};

TEST_F(WalTest, WithoutCheckpointsTheLogGrowsWithEveryTransaction) {
  WriteRows(kRows, kRows, [] {});
  EXPECT_GE(LogBytes(), kRows * kFrameBytes);
}

TEST_F(WalTest, CheckpointsFromAnotherConnectionLetTheWriterStartTheLogOver) {
  auto opened = OpenSqlite({.path = path_});
  ASSERT_TRUE(opened) << opened.error().text;
  std::unique_ptr<Connection> checkpointer = std::move(*opened);
  bool restarted = false;
  WriteRows(kRows, kRowsBetweenCheckpoints, [&] {
    auto state = CheckpointWal(*checkpointer, kRestartFrames);
    ASSERT_TRUE(state) << state.error().text;
    EXPECT_EQ(state->checkpointed_frames, state->log_frames);
    restarted = restarted || state->restarted;
  });
  EXPECT_TRUE(restarted) << "a log of more than kRestartFrames frames asks for a restart";
  // The file only ever held what was written between two checkpoints.
  EXPECT_LT(LogBytes(), 2 * kRowsBetweenCheckpoints * kFrameBytes);
  auto rows = checkpointer->Query("SELECT COUNT(*) FROM log", {}, 1);
  ASSERT_TRUE(rows);
  EXPECT_EQ(AsInt32(rows->row(0)[0]), kRows);
}

// While another connection's checkpoint runs, a pass finds the checkpoint
// busy: that is what it says, not that the log is missing.
TEST_F(WalTest, ACheckpointRunningElsewhereIsReportedAsBusy) {
  WriteRows(kRowsBetweenCheckpoints, kRowsBetweenCheckpoints, [] {});
  auto blocker = OpenSqlite({.path = path_});
  auto restarter = OpenSqlite({.path = path_, .busy_timeout_ms = 5000});
  auto ours = OpenSqlite({.path = path_});
  ASSERT_TRUE(blocker && restarter && ours);
  // A RESTART checkpoint waits for the write lock while holding the
  // checkpoint lock; the blocker's transaction holds the write lock.
  ASSERT_TRUE((*blocker)->BeginTransaction());
  std::thread restart([&] { (void)(*restarter)->Query("PRAGMA wal_checkpoint(RESTART)", {}, 1); });
  bool busy = false;
  for (int i = 0; i < 400 && !busy; ++i) {  // until the RESTART holds its lock
    auto state = CheckpointWal(**ours, kRestartFrames);
    ASSERT_TRUE(state) << state.error().text;
    busy = state->busy;
    if (!busy)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE((*blocker)->Rollback());
  restart.join();
  EXPECT_TRUE(busy) << "no pass met the other checkpoint";

  auto after = CheckpointWal(**ours, kRestartFrames);
  ASSERT_TRUE(after) << after.error().text;
  EXPECT_FALSE(after->busy);
}

TEST_F(WalTest, TheThreadCheckpointsAndStopsAtOnce) {
  {
    WalCheckpointer checkpointer({.path = path_, .interval = std::chrono::milliseconds(1)});
    WriteRows(kRowsBetweenCheckpoints, kRowsBetweenCheckpoints, [] {});
    // Bounded wait for a few passes (never an assertion on time).
    for (int i = 0; i < 2000 && checkpointer.passes() < 3; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(checkpointer.passes(), 3);
    EXPECT_EQ(checkpointer.TakeError(), std::nullopt);
  }
  // A long interval does not hold the destructor up: the wait is woken.
  WalCheckpointer idle({.path = path_, .interval = std::chrono::hours(1)});
}

TEST_F(WalTest, AFailingCheckpointIsReportedOnceTakenAndRetried) {
  WalCheckpointer checkpointer(
      {.path = dir_.Path() + "/missing.sqlite", .interval = std::chrono::milliseconds(1)});
  for (int i = 0; i < 2000 && checkpointer.passes() < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GE(checkpointer.passes(), 2);
  const std::optional<std::string> error = checkpointer.TakeError();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("missing.sqlite"), std::string::npos) << *error;
}

}  // namespace
}  // namespace platform::db
