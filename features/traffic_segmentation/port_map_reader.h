// The readers of the segmentation table: they walk the source-port and
// forwarding-port columns of one switch and post one row per source port.
// Both run on a reader thread of the page's one reader slot.
#pragma once

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace mervel {

// What a run reads: a snapshot of the page's current switch with the
// source-port and forwarding-port columns, in that order.
struct PortMapInputs {
  framework::ReadTarget target;
  bool wide = false;  // the 8-byte reader shows ports 1-64
};

// One row of the port list. A row goes out only when both cells can be
// sent: its source port read, its forwarding ports read or set by the
// person; otherwise the switch keeps what it holds for that port.
struct PortMapRow {
  framework::Cell sourcePort;       // decimal text
  framework::Cell forwardingPorts;  // port-list text

  friend bool operator==(const PortMapRow&, const PortMapRow&) = default;
};

using PortMapContext = platform::ui::ReaderContext<PortMapRow>;

// The row of a walked table row (source port, bitmap). The 8-byte form
// reads the first 8 bytes of the bitmap (ports 1-64 when `wide`, else
// 1-32), the 32-byte form the first 32 (ports 1-256); a shorter bitmap
// reads as if padded with zero bytes. A value the row lacks or that is of
// another kind (a source port that is no INTEGER, a bitmap that is no
// OCTET STRING) is a cell not read, shown empty.
[[nodiscard]] PortMapRow PortMapRowOf8(const framework::WalkRow& values, bool wide);
[[nodiscard]] PortMapRow PortMapRowOf32(const framework::WalkRow& values);

// Reader functions (reader thread): walk the table and post each row; stop
// early when asked to. They return framework::kReaderDone, or
// kReaderIncomplete for a table the switch did not end.
DWORD ReadPortMapThread8(const PortMapInputs& inputs, PortMapContext& context);
DWORD ReadPortMapThread32(const PortMapInputs& inputs, PortMapContext& context);

}  // namespace mervel
