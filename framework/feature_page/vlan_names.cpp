/*
 * Reads the VLAN name column as a table walk on a worker thread, then adds each name to the page's
 * combo box. Each posted name is the text of a row's first value, ending at its first zero byte.
 */
#include "framework/feature_page/vlan_names.h"

#include <utility>

namespace framework {
namespace {

constexpr std::size_t kNameValue = 0;
// The only value kind the walk asks for.
constexpr platform::snmp::ValueKind kNameKinds[] = {platform::snmp::ValueKind::kOctetString};

}  // namespace

VlanNameReader::VlanNameReader(CFeatureApplyPage& page, CComboBox& names, EndHandler onEnd)
    : PageReader(
          page, ReadKind::kTable,
          [&page, &names](const std::string& name) {
            names.AddString(name);
            // An empty name is still listed but is not counted as a value read.
            if (!name.empty())
              page.Reading().NoteValueRead();
          },
          std::move(onEnd)) {}

DWORD ReadVlanNamesThread(const ReadTarget& target, VlanNameContext& context) {
  return PostTableRows(target, kNameKinds, context,
                       [](const WalkRow& values) { return TextAt(values, kNameValue); });
}

}  // namespace framework
