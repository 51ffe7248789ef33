// The body of a feature page's reader thread: walk a table of the current
// switch, or read a few of its scalars, and post what was read to the page
// as rows of the page's own type; and how a read value is taken (ValueAt,
// TextAt).
//
// A reader names the kind of value it expects at each place of its rows
// (ValueKinds, beside the places its row conversion reads); a value of
// another kind reads as empty, as a missing one does.
//
// Reader thread: the functions see only their target and the run's context.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "framework/switch_access/switch_io.h"
#include "platform/ui/reader_slot.h"

namespace framework {

// What a reader run reads: a snapshot of the page's current switch (address
// and read community) and the OIDs, in the order the row conversion expects
// their values.
struct ReadTarget {
  std::string ip;
  std::string readCommunity;
  std::vector<std::string> oids;
};

// What reader functions return as their exit code: everything asked was
// read (a walk the switch ended, scalars it answered) ...
inline constexpr DWORD kReaderDone = 0;
// ... or not: a walk the switch did not end (silence, an answer that is no
// next row, the row bound), scalars it did not answer. What was posted is
// not all the switch holds.
inline constexpr DWORD kReaderIncomplete = 2;

// How a reader's run ended, by its exit code: kWhole for kReaderDone,
// kIncomplete for any other (kReaderIncomplete, and
// platform::ui::kReaderNotStarted for a run whose thread never started).
enum class ReadEnd { kWhole, kIncomplete };
[[nodiscard]] constexpr ReadEnd ReadEndOf(DWORD exitCode) {
  return exitCode == kReaderDone ? ReadEnd::kWhole : ReadEnd::kIncomplete;
}

// Value `index` of a read row; empty when the row has fewer values.
[[nodiscard]] const std::string& ValueAt(const WalkRow& values, std::size_t index);
// Value `index` as text: up to its first zero byte, if it holds one (a
// switch may keep a name in a fixed-width field padded with zero bytes).
[[nodiscard]] std::string TextAt(const WalkRow& values, std::size_t index);

// Reads the scalars `target.oids` of the target's switch in one request
// (ReadScalars), their values of `kinds`; nothing when the switch did not
// answer them.
[[nodiscard]] std::optional<WalkRow> ReadScalars(const ReadTarget& target, ValueKinds kinds);

// Walks `target.oids` as columns together (values of `kinds`) and posts the
// row `rowOf(row)` makes of each table row (IndexedWalkRow: its values and
// its index), in table order, once the walk has stopped. Returns kReaderDone
// when the switch ended its table, else kReaderIncomplete, with the rows
// read before the walk stopped posted (the page keeps them, and knows they
// are not the whole table). A walk the switch never ends (it answers past
// the row bound, WalkOutcome::overran) posts nothing at all: its rows are
// not a table. A run asked to stop ends its walk at the next row and posts
// nothing.
// `rowOf` gives nothing for a row the page cannot take as it is (a row of a
// table the page addresses by index whose key columns disagree with that
// index: it could neither be shown as it is nor be addressed, so it is left
// out, never created, changed or deleted). A row left out makes the reading
// incomplete: the rows posted are not the switch's whole table.
template <class Row, class RowOf>
DWORD PostIndexedTableRows(const ReadTarget& target, ValueKinds kinds,
                           platform::ui::ReaderContext<Row>& context, RowOf rowOf) {
  std::vector<Row> rows;
  bool leftOut = false;
  const WalkOutcome walk = WalkIndexedTable(target.ip, target.readCommunity, target.oids, kinds,
                                            [&](IndexedWalkRow&& read) {
                                              if (context.StopRequested())
                                                return false;
                                              std::optional<Row> row = rowOf(read);
                                              if (row)
                                                rows.push_back(std::move(*row));
                                              else
                                                leftOut = true;
                                              return true;
                                            });
  if (walk.overran)
    return kReaderIncomplete;
  for (Row& row : rows) {
    if (!context.Post(std::move(row)))
      break;  // stopped meanwhile
  }
  return walk.reachedEnd && !leftOut ? kReaderDone : kReaderIncomplete;
}

// PostIndexedTableRows of `rowOf(values)`, every row taken, its index not
// asked.
template <class Row, class RowOf>
DWORD PostTableRows(const ReadTarget& target, ValueKinds kinds,
                    platform::ui::ReaderContext<Row>& context, RowOf rowOf) {
  return PostIndexedTableRows(target, kinds, context, [&](const IndexedWalkRow& row) {
    return std::optional<Row>(rowOf(row.values));
  });
}

// Reads the scalars `target.oids` in one request (values of `kinds`) and
// posts `rowOf(values)` when the switch answered (kReaderDone); posts
// nothing otherwise (kReaderIncomplete).
template <class Row, class RowOf>
DWORD PostScalarRow(const ReadTarget& target, ValueKinds kinds,
                    platform::ui::ReaderContext<Row>& context, RowOf rowOf) {
  const std::optional<WalkRow> values = ReadScalars(target, kinds);
  if (!values)
    return kReaderIncomplete;
  (void)context.Post(rowOf(*values));
  return kReaderDone;
}

}  // namespace framework
