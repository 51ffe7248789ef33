// One profile reader of a page: starts a plan's thread reader and hands its
// rows to the page's row handler on the UI thread, and then, when a table
// could not be read to its end, tells the page's cut-short handler.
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

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "acl/switch/profile_readers.h"
#include "framework/switch_access/queued_reader.h"

namespace corvane {

class ProfileListReader {
 public:
  using RowHandler = std::function<void(const ProfileRow&)>;
  using CutShortHandler = std::function<void()>;

  // `onCutShort` may be empty: the page then lists what was read, silently.
  explicit ProfileListReader(RowHandler onRow, CutShortHandler onCutShort = {})
      : reader_([onRow = std::move(onRow),
                 onCutShort = std::move(onCutShort)](const std::optional<ProfileRow>& row) {
          if (row)
            onRow(*row);
          else if (onCutShort)
            onCutShort();
        }) {}

  // Reads `target` by `plan` now, or once the running reader has ended.
  void Start(ReaderPlan plan, ProfileReadTarget target);
  // Drops the running reader's rows and any start that waits.
  void Cancel() { reader_.Drop(); }
  // True while a reader thread runs.
  [[nodiscard]] bool IsRunning() const { return reader_.IsRunning(); }
  // True while a start waits for the running reader to end.
  [[nodiscard]] bool HasWaitingStart() const { return reader_.HasWaitingStart(); }
  void SetJoinLimit(std::chrono::milliseconds limit) { reader_.SetJoinLimit(limit); }

 private:
  // Rows, and after them nothing for a run that could not read a table to
  // its end.
  framework::QueuedReader<std::optional<ProfileRow>> reader_;
};

}  // namespace corvane
