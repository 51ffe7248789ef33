// The readers of the segmentation table: they walk the source-port and
// forwarding-port columns of one switch and post one row per source port.
// Both run on a reader thread of the page's one reader slot.
#pragma once

#include <string>

#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace mervel {

// What a run reads: a snapshot of the page's current switch with the
// source-port and forwarding-port columns, in that order.
struct PortMapInputs {
  framework::ReadTarget target;
  bool wide = false;  // the 8-byte reader shows ports 1-64
};

// One row of the port list.
struct PortMapRow {
  std::string sourcePort;       // the source port as decimal text
  std::string forwardingPorts;  // port-list text of its forwarding ports
  // The forwarding ports are the switch's (its bitmap was read) or the
  // person's. Without either they read as none, and the row is never
  // written: the switch keeps what it holds.
  bool forwardingKnown = true;

  friend bool operator==(const PortMapRow&, const PortMapRow&) = default;
};

using PortMapSlot = platform::ui::ReaderSlot<PortMapInputs, PortMapRow>;
using PortMapContext = platform::ui::ReaderContext<PortMapRow>;

// The row of a walked table row (source port, bitmap). The 8-byte form
// reads the first 8 bytes of the bitmap (ports 1-64 when `wide`, else
// 1-32), the 32-byte form the first 32 (ports 1-256); a shorter bitmap
// reads as if padded with zero bytes. A bitmap the row lacks or that is no
// OCTET STRING reads as no ports and leaves the forwarding ports unknown.
[[nodiscard]] PortMapRow PortMapRowOf8(const framework::WalkRow& values, bool wide);
[[nodiscard]] PortMapRow PortMapRowOf32(const framework::WalkRow& values);

// Reader functions (reader thread): walk the table and post each row; stop
// early when asked to. They return framework::kReaderDone.
DWORD ReadPortMapThread8(const PortMapInputs& inputs, PortMapContext& context);
DWORD ReadPortMapThread32(const PortMapInputs& inputs, PortMapContext& context);

}  // namespace mervel
