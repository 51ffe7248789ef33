/*
 * Judges the checked device rows in one walk and turns the rows before any refusal into at most
 * kMaxAclDevices records.
 */
#include "acl/wizard/device_check.h"

#include "acl/wizard/wizard_state.h"
#include "framework/device_page/device_choice.h"

namespace corvane {

AclDeviceChoice CheckAclDevices(const std::vector<framework::DeviceListRow>& checkedRows,
                                const std::function<bool(const std::string&)>& isServed) {
  AclDeviceChoice choice;
  if (checkedRows.empty())
    return choice;
  choice.check = AclDeviceCheck::kAccepted;
  std::size_t stored = 0;
  for (; stored < checkedRows.size(); ++stored) {
    const std::string& type = checkedRows[stored].type;
    // Row 0 is tested against isServed, and every later row only against the row before it. With
    // types A, A, B the walk stops at stored 2 with kMixedTypes and keeps two rows.
    if (stored == 0 ? !isServed(type) : type != checkedRows[stored - 1].type) {
      choice.check = stored == 0 ? AclDeviceCheck::kTypeNotServed : AclDeviceCheck::kMixedTypes;
      break;
    }
  }
  const std::vector<framework::DeviceListRow> storedRows(checkedRows.begin(),
                                                         checkedRows.begin() + stored);
  choice.records = framework::MakeDeviceRecords(storedRows, kMaxAclDevices);
  return choice;
}

}  // namespace corvane
