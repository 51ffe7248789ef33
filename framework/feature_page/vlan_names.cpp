#include "framework/feature_page/vlan_names.h"

namespace framework {
namespace {

constexpr std::size_t kNameValue = 0;
constexpr platform::snmp::ValueKind kNameKinds[] = {platform::snmp::ValueKind::kOctetString};

}  // namespace

DWORD ReadVlanNamesThread(const ReadTarget& target, VlanNameContext& context) {
  return PostTableRows(target, kNameKinds, context,
                       [](const WalkRow& values) { return TextAt(values, kNameValue); });
}

}  // namespace framework
