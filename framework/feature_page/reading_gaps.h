// What the current reading of a page's switch lacked: a value the page
// would send that was not read (missing, of another kind), a read that
// failed, a table not read to its end; and whether it read anything at all.
// A reading begins with each activation of the page and each click on its
// status list (CFeatureApplyPage). When the page then has nothing to send
// and the person set nothing, Apply writes and saves no switch, and says
// why.
//
// What a reading lacked is said once: a table not read to its end as soon
// as it has ended and something of the switch has been read (the rows read
// so far are listed); a reading that read nothing at all, once its last
// reader has ended.
//
// UI thread.
#pragma once

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/table_readers.h"

namespace framework {

// What a reader of the page reads: a table (a walk) or scalars.
enum class ReadKind { kTable, kScalars };

// What the page says of its reading when a reader's run has ended.
enum class ReadingWord {
  kNone,
  // A table could not be read to its end: only the rows read so far are
  // listed.
  kTableCutShort,
  // Nothing could be read from the switch.
  kNothingRead,
};

class ReadingGaps {
 public:
  // A new reading begins: nothing lacks, nothing is read, nothing said.
  void Begin() { *this = {}; }
  // A value of the switch the page would send was not read.
  void NoteNotRead() { gaps_ = true; }
  // A value of the switch was read (one the page shows, sent or not).
  void NoteValueRead() { somethingRead_ = true; }
  // A cell the page put: one not read (CellState::kNotRead) is a gap of the
  // reading; one read (named or not) is a value read; one the person set is
  // neither.
  void NoteCell(const Cell& cell) {
    if (cell.state == CellState::kNotRead)
      NoteNotRead();
    else if (cell.state != CellState::kSet)
      NoteValueRead();
  }
  // A reader's run ended as `end` says (an incomplete one is a gap), and
  // `readingEnded` tells whether it was the last of the reading still
  // reading. What the page says now, if anything: a table not read to its
  // end once something was read; nothing read at all once the reading has
  // ended with gaps. At most one word per reading.
  [[nodiscard]] ReadingWord TakeReadEnd(ReadKind kind, ReadEnd end, bool readingEnded) {
    if (end == ReadEnd::kIncomplete) {
      gaps_ = true;
      tableCutShort_ = tableCutShort_ || kind == ReadKind::kTable;
    }
    if (said_)
      return ReadingWord::kNone;
    if (tableCutShort_ && somethingRead_)
      return Say(ReadingWord::kTableCutShort);
    if (readingEnded && gaps_ && !somethingRead_)
      return Say(ReadingWord::kNothingRead);
    return ReadingWord::kNone;
  }
  // True once the reading lacked something.
  [[nodiscard]] bool Any() const { return gaps_; }

 private:
  ReadingWord Say(ReadingWord word) {
    said_ = true;
    return word;
  }

  bool gaps_ = false;
  bool somethingRead_ = false;
  bool tableCutShort_ = false;
  bool said_ = false;
};

}  // namespace framework
