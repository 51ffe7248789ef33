// The VLAN name reader of the pages that offer the switch's VLAN names (guest
// VLAN, MAC-based access control): it walks the VLAN static name column of
// the bridge MIB, which every model has, and posts each name as text, in the
// switch's order.
#pragma once

#include <string>

#include "framework/feature_page/page_reader.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/reader_slot.h"

namespace framework {

// The VLAN static name column of the bridge MIB: one row per VLAN.
inline constexpr const char* kVlanStaticNameColumn = "1.3.6.1.2.1.17.7.1.4.3.1.1";

// The reader as a page's PageReader (ReadKind::kTable).
using VlanNameReader = PageReader<ReadTarget, std::string>;
using VlanNameContext = platform::ui::ReaderContext<std::string>;

// Reader function (reader thread): walks `target.oids` (the name column) and
// posts every name as text (TextAt), until the walk ends or the run is
// stopped. Returns kReaderDone, or kReaderIncomplete for a walk the switch
// did not end.
DWORD ReadVlanNamesThread(const ReadTarget& target, VlanNameContext& context);

}  // namespace framework
