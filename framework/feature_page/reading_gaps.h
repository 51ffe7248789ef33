// What the current reading of a page's switch lacked: a value the page
// would send that was not read (missing, of another kind), a read that
// failed, a table not read to its end. A reading begins with each
// activation of the page and each click on its status list
// (CFeatureApplyPage). When the page then has nothing to send and the
// person set nothing, Apply writes and saves no switch, and says why.
//
// UI thread.
#pragma once

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/table_readers.h"

namespace framework {

// What a reader of the page reads: a table (a walk) or scalars.
enum class ReadKind { kTable, kScalars };

class ReadingGaps {
 public:
  // A new reading begins: nothing lacks yet.
  void Begin() {
    gaps_ = false;
    cutShortSaid_ = false;
  }
  // A value of the switch the page would send was not read.
  void NoteNotRead() { gaps_ = true; }
  // NoteNotRead for a cell not read (CellState::kNotRead).
  void NoteRead(const Cell& cell) {
    if (cell.state == CellState::kNotRead)
      NoteNotRead();
  }
  // A reader's run ended as `end` says: an incomplete one is a gap. True
  // for the first table of the reading that was not read to its end: the
  // page says that once.
  [[nodiscard]] bool TakeReadEnd(ReadKind kind, ReadEnd end) {
    if (end == ReadEnd::kWhole)
      return false;
    gaps_ = true;
    if (kind != ReadKind::kTable || cutShortSaid_)
      return false;
    cutShortSaid_ = true;
    return true;
  }
  // True once the reading lacked something.
  [[nodiscard]] bool Any() const { return gaps_; }

 private:
  bool gaps_ = false;
  bool cutShortSaid_ = false;
};

}  // namespace framework
