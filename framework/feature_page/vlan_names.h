// The VLAN name reader of the pages that offer the switch's VLAN names (guest
// VLAN, MAC-based access control): it walks the VLAN static name column of
// the bridge MIB, which every model has, and posts each name as text, in the
// switch's order.
#pragma once

#include <string>

#include "framework/feature_page/page_reader.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/controls.h"
#include "platform/ui/reader_slot.h"

namespace framework {

// The VLAN static name column of the bridge MIB: one row per VLAN.
inline constexpr const char* kVlanStaticNameColumn = "1.3.6.1.2.1.17.7.1.4.3.1.1";

using VlanNameContext = platform::ui::ReaderContext<std::string>;

// The reader as a page's PageReader (ReadKind::kTable) that lists each name
// read in the page's combo `names` (a value the page's reading read);
// `onEnd` follows the run's end, where the page chooses what the combo shows
// now that the names are in (choice_cells.h, ShowArrivedEntries). The combo
// must outlive the reader.
class VlanNameReader : public PageReader<ReadTarget, std::string> {
 public:
  VlanNameReader(CFeatureApplyPage& page, CComboBox& names, EndHandler onEnd);
};

// Reader function (reader thread): walks `target.oids` (the name column) and
// posts every name as text (TextAt), until the walk ends or the run is
// stopped. Returns kReaderDone, or kReaderIncomplete for a walk the switch
// did not end.
DWORD ReadVlanNamesThread(const ReadTarget& target, VlanNameContext& context);

}  // namespace framework
