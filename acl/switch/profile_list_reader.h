// One profile reader of a page: starts a plan's thread reader and hands its
// rows to the page's row handler on the UI thread. A run that could not read
// a table to its end tells the page's cut-short handler once, as soon as
// that table has ended (before the later tables are read: each may wait out
// a time-out); a run that read every table to its end tells the page's
// whole-read handler after its last row.
//
// A start supersedes the earlier run at once: its rows and word are
// dropped and it is asked to stop, so the lists the page has just emptied receive only the
// rows of the switch and mode it now reads, and the new run starts without
// waiting for the earlier one's thread.
//
// Destroying the reader asks its run to stop and drops what it still posts;
// it waits for nothing.
//
// UI thread; the handlers run there.
#pragma once

#include <functional>
#include <utility>
#include <variant>

#include "acl/switch/profile_readers.h"
#include "framework/switch_access/queued_reader.h"

namespace corvane {

class ProfileListReader {
 public:
  using RowHandler = std::function<void(const ProfileRow&)>;
  using WordHandler = std::function<void()>;

  // What the page is told besides the rows; an empty handler is not told.
  struct Handlers {
    WordHandler onCutShort;   // a table could not be read to its end
    WordHandler onWholeRead;  // every table was read to its end
  };

  explicit ProfileListReader(RowHandler onRow, Handlers handlers = {})
      : reader_([onRow = std::move(onRow), handlers = std::move(handlers)](const Event& event) {
          if (const auto* row = std::get_if<ProfileRow>(&event))
            onRow(*row);
          else if (std::holds_alternative<CutShort>(event) && handlers.onCutShort)
            handlers.onCutShort();
          else if (std::holds_alternative<WholeRead>(event) && handlers.onWholeRead)
            handlers.onWholeRead();
        }) {}

  // Reads `target` by `plan` now, superseding the running reader.
  void Start(ReaderPlan plan, ProfileReadTarget target);
  // Drops the running reader's rows and any start that waits.
  void Cancel() { reader_.Drop(); }
  // True while the current run reads.
  [[nodiscard]] bool IsRunning() const { return reader_.IsRunning(); }
  // True while a start waits for the running reader to end.
  [[nodiscard]] bool HasWaitingStart() const { return reader_.HasWaitingStart(); }

 private:
  struct CutShort {};
  struct WholeRead {};
  using Event = std::variant<ProfileRow, CutShort, WholeRead>;

  framework::QueuedReader<Event> reader_;
};

}  // namespace corvane
