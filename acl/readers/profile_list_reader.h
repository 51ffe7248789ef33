// One profile reader of a page: starts a plan's thread reader and hands its
// rows to the page's row handler on the UI thread.
//
// A start while an earlier run still works waits for that run to end and
// then starts; of several such starts only the newest runs. From the moment
// of a newer start the earlier run's rows are dropped and the run is asked
// to stop, so the lists the page has just emptied receive only the rows of
// the switch and mode it now reads.
//
// Destroying the reader asks its run to stop, drops what it still posts and
// waits for its thread at most the join limit (3000 ms unless set).
//
// UI thread; the handler runs there.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "acl/readers/profile_readers.h"

namespace corvane {

class ProfileListReader {
 public:
  using RowHandler = std::function<void(const ProfileRow&)>;

  explicit ProfileListReader(RowHandler onRow);
  ~ProfileListReader();
  ProfileListReader(const ProfileListReader&) = delete;
  ProfileListReader& operator=(const ProfileListReader&) = delete;

  // Reads `target` by `plan` now, or once the running reader has ended.
  void Start(ReaderPlan plan, ProfileReadTarget target);
  // Drops the running reader's rows and any start that waits.
  void Cancel();
  // True while a reader thread runs.
  [[nodiscard]] bool IsRunning() const { return slot_.IsRunning(); }
  // True while a start waits for the running reader to end.
  [[nodiscard]] bool HasWaitingStart() const { return waiting_.has_value(); }
  void SetJoinLimit(std::chrono::milliseconds limit) { slot_.SetJoinLimit(limit); }

 private:
  struct Run {
    unsigned generation = 0;
    ProfileReadTarget target;
  };
  struct TaggedRow {
    unsigned generation = 0;
    ProfileRow row;
  };
  struct WaitingStart {
    ReaderPlan plan;
    ProfileReadTarget target;
  };

  void Launch(ReaderPlan plan, ProfileReadTarget target);
  void OnRow(const TaggedRow& row);
  void OnDone();

  RowHandler onRow_;
  // The newest start, read by the reader threads to stop a run it replaced.
  std::shared_ptr<std::atomic<unsigned>> newest_ = std::make_shared<std::atomic<unsigned>>(0);
  std::optional<WaitingStart> waiting_;
  platform::ui::ReaderSlot<Run, TaggedRow> slot_;  // last: stopped before the rest goes
};

}  // namespace corvane
