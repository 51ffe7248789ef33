// One profile reader of a page: starts a plan's thread reader and hands its
// rows to the page's row handler on the UI thread. A run that could not read
// a table to its end tells the page's cut-short handler once, as soon as
// that table has ended (before the later tables are read: each may wait out
// a time-out); a run that read every table to its end tells the page's
// whole-read handler after its last row.
//
// A start supersedes the earlier run at once: its rows and word are
// dropped and it is asked to stop, so the lists the page has just emptied
// receive only the rows of the switch and mode it now reads, and the new run
// starts without waiting for the earlier one's thread. The reader reads as
// its slot does (platform::ui::ReaderSlot): from a start until the run's end
// has reached the UI thread, or until it is superseded; made with a page's
// reader group, it is one of the group's readers.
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
#include "framework/switch_access/table_readers.h"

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

  // One of `group`'s readers until it goes; `group` must outlive it.
  ProfileListReader(platform::ui::ReaderGroup& group, RowHandler onRow, Handlers handlers = {})
      : slot_(group, EventHandler(std::move(onRow), std::move(handlers))) {}

  // Reads `target` by `plan` now, superseding the running reader.
  void Start(ReaderPlan plan, ProfileReadTarget target);
  // Drops the running reader's rows and word; it reads no more.
  void Supersede() { slot_.Supersede(); }
  // From a start until the run's end has reached the UI thread.
  [[nodiscard]] bool IsReading() const { return slot_.IsReading(); }

 private:
  struct CutShort {};
  struct WholeRead {};
  using Event = std::variant<ProfileRow, CutShort, WholeRead>;
  struct Inputs {
    ReaderPlan plan;
    ProfileReadTarget target;
  };

  static std::function<void(const Event&)> EventHandler(RowHandler onRow, Handlers handlers);
  static DWORD Read(const Inputs& inputs, platform::ui::ReaderContext<Event>& context);

  platform::ui::ReaderSlot<Inputs, Event> slot_;
};

}  // namespace corvane
