// The body of a feature page's reader thread: walk a table of the current
// switch, or read a few of its scalars, and post what was read to the page
// as rows of the page's own type; and how a read value is taken (ValueAt,
// TextAt).
//
// Reader thread: the functions see only their target and the run's context.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "framework/feature_page/switch_io.h"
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

// What reader functions return as their exit code.
inline constexpr DWORD kReaderDone = 0;

// Value `index` of a read row; empty when the row has fewer values.
[[nodiscard]] const std::string& ValueAt(const WalkRow& values, std::size_t index);
// Value `index` as text: up to its first zero byte, if it holds one (a
// switch may keep a name in a fixed-width field padded with zero bytes).
[[nodiscard]] std::string TextAt(const WalkRow& values, std::size_t index);

// Reads the scalars `target.oids` of the target's switch in one request
// (ReadScalars); nothing when the switch did not answer them.
[[nodiscard]] std::optional<WalkRow> ReadScalars(const ReadTarget& target);

// Walks `target.oids` as columns together and posts `rowOf(values)` for each
// table row, until the walk ends or the run is asked to stop.
template <class Row, class RowOf>
DWORD PostTableRows(const ReadTarget& target, platform::ui::ReaderContext<Row>& context,
                    RowOf rowOf) {
  (void)WalkTable(target.ip, target.readCommunity, target.oids, [&](WalkRow&& values) {
    // A stopped run posts nothing more: end the walk.
    return !context.StopRequested() && context.Post(rowOf(values));
  });
  return kReaderDone;
}

// Reads the scalars `target.oids` in one request and posts `rowOf(values)`
// when the switch answered; posts nothing otherwise.
template <class Row, class RowOf>
DWORD PostScalarRow(const ReadTarget& target, platform::ui::ReaderContext<Row>& context,
                    RowOf rowOf) {
  if (const std::optional<WalkRow> values = ReadScalars(target))
    (void)context.Post(rowOf(*values));
  return kReaderDone;
}

}  // namespace framework
