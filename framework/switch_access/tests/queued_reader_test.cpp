// The queued reader: a start while a job runs waits for it, the newest
// waiting start runs, a job of another kind than a drop's finishes with its
// rows, and a dropped job's rows never arrive.
#include "framework/switch_access/queued_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/ui/reader_group.h"
#include "platform/ui/reader_threads.h"
#include "platform/ui/testing/reader_waits.h"
#include "platform/ui/ui_thread.h"

namespace framework::tests {
namespace {

using platform::ui::kReadersEndLimit;
constexpr int kProfiles = 0;
constexpr int kRules = 1;

using Reader = QueuedReader<std::string>;

// A job that posts `first`, waits until `release` is set (or it is asked to
// stop), then posts `second`. `release` is the test's: the test waits for
// the job's thread to end before it goes (Idle).
Reader::Job Held(std::string first, std::string second, const std::atomic<bool>& release) {
  return [=, &release](const Reader::PostFunction& post, const Reader::StopFunction& stop) {
    post(std::string(first));
    (void)platform::ui::PollUntil([&] { return release || stop(); });
    post(std::string(second));
  };
}

Reader::Job Posting(std::string row) {
  return [=](const Reader::PostFunction& post, const Reader::StopFunction&) {
    post(std::string(row));
  };
}

// Pumps until no job runs or waits (a waiting start keeps the reader
// reading), waits until every job's thread has ended, a dropped one's too
// (it may still be reading what the test handed it), then hands on the rows
// still queued.
bool Idle(const Reader& reader) {
  const bool idle =
      platform::ui::PumpUntil([&] { return !reader.IsReading(); }, kReadersEndLimit) &&
      platform::ui::WaitForReaderThreads(kReadersEndLimit);
  platform::ui::PumpPending();
  return idle;
}

TEST(QueuedReader, AStartWaitsForTheRunningJobAndOnlyTheNewestWaitingOneRuns) {
  platform::ui::PumpPending();
  std::vector<std::string> rows;
  Reader reader([&](const std::string& row) { rows.push_back(row); });
  std::atomic<bool> release = false;
  reader.Start(Held("profile 1", "profile 2", release), kProfiles);
  reader.Start(Posting("rules of A"), kRules);
  reader.Start(Posting("rules of B"), kRules);
  EXPECT_TRUE(reader.HasWaitingStart());
  // Dropping rule reads leaves the profile read alone.
  reader.Drop(kRules);
  reader.Start(Posting("rules of C"), kRules);
  release = true;
  ASSERT_TRUE(Idle(reader));
  EXPECT_EQ(rows, (std::vector<std::string>{"profile 1", "profile 2", "rules of C"}));
}

TEST(QueuedReader, ADroppedJobIsAskedToStopAndItsRowsNeverArrive) {
  platform::ui::PumpPending();
  std::vector<std::string> rows;
  Reader reader([&](const std::string& row) { rows.push_back(row); });
  const std::atomic<bool> never = false;
  reader.Start(Held("old 1", "old 2", never), kProfiles);
  ASSERT_TRUE(platform::ui::PumpUntil([&] { return !rows.empty(); }, kReadersEndLimit));
  reader.Drop();
  reader.Start(Posting("new"), kProfiles);
  ASSERT_TRUE(Idle(reader));
  EXPECT_EQ(rows, (std::vector<std::string>{"old 1", "new"}));
}

// A page that supersedes its reader group drops the queue's running job and
// the start waiting for it: neither reads nor delivers afterwards.
TEST(QueuedReader, SupersedingItsGroupDropsTheWaitingStartToo) {
  platform::ui::PumpPending();
  platform::ui::ReaderGroup group;
  std::vector<std::string> rows;
  Reader reader(group, [&](const std::string& row) { rows.push_back(row); });
  const std::atomic<bool> never = false;
  reader.Start(Held("profiles", "profiles, late", never), kProfiles);
  reader.Start(Posting("rules"), kRules);
  ASSERT_TRUE(reader.HasWaitingStart());
  EXPECT_TRUE(group.IsAnyReading());
  group.SupersedeAll();
  EXPECT_FALSE(reader.IsReading());
  EXPECT_FALSE(reader.HasWaitingStart());
  ASSERT_TRUE(platform::ui::WaitForReaderThreads(kReadersEndLimit));
  platform::ui::PumpPending();
  EXPECT_TRUE(rows.empty()) << "nothing of the dropped job, and the waiting start never ran";
  EXPECT_FALSE(reader.IsReading());
}

}  // namespace
}  // namespace framework::tests
