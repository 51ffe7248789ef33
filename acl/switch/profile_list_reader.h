// One profile reader of a page: starts a plan's thread reader on one or
// more switches, one after another, and hands their rows to the page's row
// handler on the UI thread, each with the place of its switch among those
// read. A switch that could not have a table read to its end tells the
// page's cut-short handler once, as soon as that table has ended (before the
// later tables and switches are read: each may wait out a time-out); the
// end of each switch's read, cut short or whole, goes to the page's
// target-read handler after that switch's rows; a run that read every table
// of every switch to its end tells the page's whole-read handler after its
// last row.
//
// A start supersedes the earlier run at once: its rows and word are
// dropped and it is asked to stop, so the lists the page has just emptied
// receive only the rows of the switches and mode it now reads, and the new
// run starts without waiting for the earlier one's thread. Made with a
// page's reader group, it is one of the group's readers, reading as its
// slot does (platform::ui::ReaderSlot): from a start until the run's end has
// reached the UI thread, or until it is superseded.
//
// Destroying the reader asks its run to stop and drops what it still posts;
// it waits for nothing.
//
// UI thread; the handlers run there.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "acl/switch/profile_readers.h"
#include "framework/switch_access/table_readers.h"

namespace corvane {

class ProfileListReader {
 public:
  // A row read, with the place of its switch among the targets read.
  using RowHandler = std::function<void(std::size_t target, const ProfileRow&)>;
  using TargetHandler = std::function<void(std::size_t target)>;
  // `whole`: every table of the target was read to its end.
  using TargetEndHandler = std::function<void(std::size_t target, bool whole)>;
  using WordHandler = std::function<void()>;

  // What the page is told besides the rows; an empty handler is not told.
  struct Handlers {
    TargetHandler onCutShort;       // a table of that target could not be read to its end
    TargetEndHandler onTargetRead;  // the read of that target has ended
    WordHandler onWholeRead;        // every table of every target was read to its end
  };

  // One of `group`'s readers until it goes; `group` must outlive it.
  ProfileListReader(platform::ui::ReaderGroup& group, RowHandler onRow, Handlers handlers = {})
      : slot_(group, EventHandler(std::move(onRow), std::move(handlers))) {}

  // Reads each of `targets` by `plan` in turn, in one run, superseding the
  // running reader.
  void Start(ReaderPlan plan, std::vector<ProfileReadTarget> targets);
  // Drops the running reader's rows and word; it reads no more.
  void Supersede() { slot_.Supersede(); }

 private:
  struct TargetRow {
    std::size_t target;
    ProfileRow row;
  };
  struct CutShort {
    std::size_t target;
  };
  struct TargetRead {
    std::size_t target;
    bool whole;
  };
  struct WholeRead {};
  using Event = std::variant<TargetRow, CutShort, TargetRead, WholeRead>;
  struct Inputs {
    ReaderPlan plan;
    std::vector<ProfileReadTarget> targets;
  };

  static std::function<void(const Event&)> EventHandler(RowHandler onRow, Handlers handlers);
  static DWORD Read(const Inputs& inputs, platform::ui::ReaderContext<Event>& context);

  platform::ui::ReaderSlot<Inputs, Event> slot_;
};

}  // namespace corvane
