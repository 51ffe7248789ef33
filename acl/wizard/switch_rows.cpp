/*
 * Helpers for pages that work on one chosen switch. They fill and read the device combo box, set
 * up profile tables, and send destroy requests, removing only the rows the switch took. They also
 * warn when a read was cut short and tie table indexes to list rows through item data. SendDestroy
 * is where each destroy request is sent. DeleteSelectedRow and DeleteEveryRow build on it through
 * a RowRequest that maps a row to its request.
 */
#include "acl/wizard/switch_rows.h"

#include "acl/wizard/profile_list_view.h"
#include "platform/base/marked_text.h"
#include "platform/snmp/access_options.h"
#include "platform/ui/gdi.h"
#include "platform/ui/message_box.h"

namespace corvane {

std::optional<framework::CDeviceRecord> FillDeviceBox(
    CComboBox& box, std::span<const framework::CDeviceRecord> devices) {
  box.ResetContent();
  for (const framework::CDeviceRecord& device : devices)
    box.AddString(device.m_strIP);
  // SetCurSel(0) runs even on an empty box; otherwise the first device returned matches the
  // selection.
  box.SetCurSel(0);
  if (devices.empty())
    return std::nullopt;
  return devices.front();
}

std::optional<framework::CDeviceRecord> PickedDevice(
    const CComboBox& box, std::span<const framework::CDeviceRecord> devices) {
  const int chosen = box.GetCurSel();
  // No selection gives a negative index; an index past the devices span also yields nothing rather
  // than reading outside it.
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= devices.size())
    return std::nullopt;
  return devices[static_cast<std::size_t>(chosen)];
}

void LoadProfileTables(CListCtrl& profiles, AclOidPage page, AclMode mode, std::string_view model,
                       AclOidTable& oids) {
  // The CPU mode sets the columns before the load, whether or not the model is known. The access
  // mode uses named columns only for a known model and otherwise removes the columns.
  if (mode == AclMode::kCpu)
    SetupProfileList(profiles, false);
  const bool known = LoadAclOids(page, mode, model, oids);
  if (mode == AclMode::kAccess) {
    if (known)
      SetupProfileList(profiles, TraitsOf(model).namedProfiles);
    else
      RemoveColumns(profiles);
  }
}

DestroyOutcome SendDestroy(const DestroyTarget& target,
                           const std::optional<framework::SetRequest>& request) {
  if (!request)
    return DestroyOutcome::kNoRequest;
  framework::SwitchWriter writer(target.ip, target.writeCommunity);
  const framework::SetOutcome outcome = writer.Deliver(*request);
  // The pause follows every request that reaches Deliver, whatever the outcome.
  platform::snmp::Pause(kDestroyPause);
  switch (outcome) {
    case framework::SetOutcome::kTaken:
      return DestroyOutcome::kTaken;
    case framework::SetOutcome::kRefused:
      return DestroyOutcome::kRefused;
    case framework::SetOutcome::kNoAnswer:
    // A request that was not sent counts as unanswered, so Delete All stops on it too.
    case framework::SetOutcome::kNotSent:
      return DestroyOutcome::kNoAnswer;
  }
  // Reached only by an outcome value outside the cases above.
  return DestroyOutcome::kNoAnswer;
}

void DeleteSelectedRow(CListCtrl& list, CListCtrl& details, const DestroyTarget& target,
                       const RowRequest& requestOf) {
  // The row selected now, not an earlier click: after a device change or a
  // click on no row there is nothing to delete.
  const int row = SelectedRow(list);
  if (row < 0)
    return;
  CWaitCursor wait;
  if (SendDestroy(target, requestOf(row)) != DestroyOutcome::kTaken)
    return;
  list.DeleteItem(row);
  details.DeleteAllItems();
}

void DeleteEveryRow(const CACLWizard& sheet, CListCtrl& list, CListCtrl& details,
                    const DestroyTarget& target, const RowRequest& requestOf) {
  int refused = 0;
  int unsent = 0;  // rows that address no object of their own
  bool unanswered = false;
  {
    CWaitCursor wait;
    // row advances only past rows that stay, because after a delete the next row slides into the
    // same index. For example, with A, B, C and B refused: A is deleted (row 0 is now B), B is
    // refused (row becomes 1), and C is deleted, leaving only B.
    for (int row = 0; row < list.GetItemCount() && !unanswered;) {
      switch (SendDestroy(target, requestOf(row))) {
        case DestroyOutcome::kTaken:
          list.DeleteItem(row);
          continue;
        case DestroyOutcome::kRefused:
          ++refused;
          break;
        case DestroyOutcome::kNoRequest:
          ++unsent;
          break;
        case DestroyOutcome::kNoAnswer:
          unanswered = true;
          break;
      }
      ++row;
    }
    // details is emptied even when no row was deleted.
    details.DeleteAllItems();
  }
  // Only the stop is told: refused rows alone stay listed without a word.
  if (!unanswered)
    return;
  // The count is the rows left after the stop. For example, with 5 rows, first taken, second
  // refused, third unanswered: the text says 4 stay, 1 refused.
  std::string text = std::to_string(list.GetItemCount()) + sheet.Text(kDeleteAllStoppedMessage);
  if (refused > 0)
    text += " " + std::to_string(refused) + sheet.Text(kDeleteAllRefusedMessage);
  if (unsent > 0)
    text += " " + std::to_string(unsent) + sheet.Text(kDeleteAllUnsentMessage);
  AfxMessageBox(text, MB_OK);
}

void SayListCutShort(const CACLWizard& sheet, const CPropertyPage& page, UINT message) {
  // Comparing with the active page keeps a page left during a long read silent.
  if (sheet.GetActivePage() == &page)
    AfxMessageBox(sheet.Text(message), MB_OK);
}

void SayListCutShort(const CACLWizard& sheet, const CPropertyPage& page, UINT message,
                     std::string_view switchName) {
  if (sheet.GetActivePage() == &page)
    AfxMessageBox(platform::FillMarks(sheet.Text(message), {switchName}), MB_OK);
}

void ListedIndexes::Tag(CListCtrl& list, int row, std::string index) {
  // next_ rises with each Tag and Clear does not reset it, so item data values stay unique across
  // refills.
  list.SetItemData(row, ++next_);
  indexes_[next_] = std::move(index);
}

std::string ListedIndexes::Of(const CListCtrl& list, int row) const {
  const auto found = indexes_.find(list.GetItemData(row));
  // A row whose item data was never tagged, or was tagged before Clear, gives an empty string.
  return found == indexes_.end() ? std::string() : found->second;
}

}  // namespace corvane
