// The reader of the segmentation table: it walks the source-port and
// forwarding-port columns of one switch and posts one row per source port,
// on a reader thread of the page's one reader slot.
#pragma once

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace mervel {

// One row of the port list. A row goes out only when both cells can be
// sent: its source port read, its forwarding ports read or set by the
// person; otherwise the switch keeps what it holds for that port.
struct PortMapRow {
  framework::Cell sourcePort;  // decimal text
  // Port-list text; read, the bitmap's bytes as the switch gave them
  // (framework/switch_access/port_map_cells.h).
  framework::Cell forwardingPorts;

  friend bool operator==(const PortMapRow&, const PortMapRow&) = default;
};

using PortMapContext = platform::ui::ReaderContext<PortMapRow>;

// The row of a walked table row (source port, bitmap): every port of every
// byte of the bitmap, however many bytes the switch gave. A value the row
// lacks or that is of another kind (a source port that is no INTEGER, a
// bitmap that is no OCTET STRING) is a cell not read, shown empty.
[[nodiscard]] PortMapRow PortMapRowOf(const framework::WalkRow& values);

// Reader function (reader thread), for the source-port and forwarding-port
// columns of `target`, in that order: walks the table and posts each row;
// stops early when asked to. Returns framework::kReaderDone, or
// kReaderIncomplete for a table the switch did not end.
DWORD ReadPortMapThread(const framework::ReadTarget& target, PortMapContext& context);

}  // namespace mervel
