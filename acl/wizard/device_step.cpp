/*
 * Gathers the checked rows of the device list and lets CheckAclDevices judge them against the
 * hidden device-type combo. It stores the records that come back, then either moves on or shows
 * the refusal's message and stays on the page.
 */
#include "acl/wizard/device_step.h"

#include <vector>

#include "acl/wizard/device_check.h"
#include "acl/wizard/page_flow.h"
#include "framework/device_page/device_list_view.h"

namespace corvane {

IMPLEMENT_DYNAMIC(CACLStep0, framework::CTrafficDevSel)

CACLStep0::CACLStep0(CACLWizard& sheet)
    : framework::CTrafficDevSel(sheet.Context(), sheet), sheet_(sheet) {}

CACLStep0::~CACLStep0() = default;

LRESULT CACLStep0::OnWizardNext() {
  std::vector<framework::DeviceListRow> checked;
  for (int row = 0; row < m_deviceList.GetItemCount(); ++row) {
    if (m_deviceList.GetCheck(row))
      checked.push_back(framework::DeviceRowAt(m_deviceList, row));
  }
  const AclDeviceChoice choice = CheckAclDevices(checked, [this](const std::string& type) {
    // A type counts as served when the combo holds an exact entry for it; the search starts at the
    // top (-1).
    return m_deviceTypes.FindStringExact(-1, type) != CB_ERR;
  });
  // This runs before the switch on the result, so a refused Next still leaves the partial records
  // in the sheet.
  Records().Store(choice.records);

  const framework::WizardConstants& constants = *Context().constants;
  switch (choice.check) {
    case AclDeviceCheck::kAccepted:
      return Go(sheet_, kDefaultMove);
    case AclDeviceCheck::kTypeNotServed:
      ShowMessage(constants.messageTypeNotOffered);
      break;
    case AclDeviceCheck::kMixedTypes:
      ShowMessage(constants.messageMixedTypes);
      break;
    case AclDeviceCheck::kNoDevice:
      ShowMessage(constants.messageNoDevice);
      break;
  }
  return Go(sheet_, kStayMove);
}

}  // namespace corvane
