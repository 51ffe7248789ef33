/*
 * Sets up and fills the confirmation pages' device list, readies it and the progress bar for an
 * apply, turns device records into apply targets, and gathers the rows withheld on each switch
 * into one message box. The status callback writes to the list row whose number is the device
 * index, so the list and the targets must be built from the same span in the same order.
 * WithheldRowsBox writes a switch line only when the device index changes.
 */
#include "acl/wizard/apply_page_devices.h"

#include "platform/base/marked_text.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_box.h"

namespace corvane {
namespace {

// "%s:": the switch whose rows follow, by its address.
constexpr UINT kWithheldSwitchLine = 932;

}  // namespace

void SetupDeviceStatusList(CListCtrl& list) {
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  constexpr platform::ui::ColumnLayout kColumns[] = {
      {"Device IP", 130}, {" Device Name", 130}, {"Status ", 270}};
  // Ties the third column to kDeviceStatusColumn, so reordering kColumns breaks the build instead
  // of the status writes.
  static_assert(kDeviceStatusColumn == 2);
  platform::ui::InsertColumns(list, kColumns);
}

std::string FillDeviceStatusList(CListCtrl& list,
                                 std::span<const framework::CDeviceRecord> devices) {
  list.DeleteAllItems();
  for (const framework::CDeviceRecord& device : devices) {
    // Each row is appended at the end, so row i holds devices[i], which the status callback
    // depends on.
    const int item = list.InsertItem(list.GetItemCount(), device.m_strIP);
    list.SetItemText(item, 1, device.m_strDeviceType);
  }
  return devices.empty() ? std::string() : devices.front().m_strDeviceType;
}

ApplyReport BeginApplyReport(CListCtrl& list, CProgressCtrl& progress) {
  // No status of an earlier apply stands beside a switch not yet written.
  for (int row = 0; row < list.GetItemCount(); ++row)
    list.SetItemText(row, kDeviceStatusColumn, "");
  progress.SetRange(0, 100);
  progress.SetPos(0);
  progress.ShowWindow(SW_SHOW);
  // Both lambdas hold references to the controls, so the report must not be called once the page's
  // list or bar is gone.
  return {.onProgress = [&progress](int position) { progress.SetPos(position); },
          .onSwitchDone =
              [&list](std::size_t device, std::string_view status) {
                list.SetItemText(static_cast<int>(device), kDeviceStatusColumn,
                                 std::string(status));
              }};
}

std::vector<ApplyTarget> ApplyTargetsOf(std::span<const framework::CDeviceRecord> devices) {
  std::vector<ApplyTarget> targets;
  for (const framework::CDeviceRecord& device : devices)
    targets.push_back({device.m_strIP, device.m_strWriteCommunity, device.m_strReadCommunity});
  return targets;
}

void WithheldRowsBox::Add(std::size_t device, UINT line,
                          std::initializer_list<std::string_view> values) {
  // lastDevice_ starts empty, so the first Add always writes a switch line; returning to an
  // earlier switch writes its line again.
  if (device != lastDevice_) {
    rows_.AddSwitch(platform::FillMarks(sheet_.Text(kWithheldSwitchLine),
                                        {std::string_view(targets_[device].ip)}));
    lastDevice_ = device;
  }
  rows_.AddRow(platform::FillMarks(sheet_.Text(line), values));
}

void WithheldRowsBox::Show(UINT heading) const {
  if (!rows_.Empty())
    AfxMessageBox(rows_.Under(sheet_.Text(heading)), MB_OK);
}

}  // namespace corvane
