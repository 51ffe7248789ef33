// What the two confirmation pages share: the list of the chosen switches
// with a status column each apply fills, the switches an apply writes, and
// the box after an apply that names the rows not created on them.
//
// UI thread.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/switch/apply_report.h"
#include "acl/wizard/acl_wizard.h"
#include "framework/device_page/device_record.h"
#include "framework/feature_page/rows_by_switch_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"

namespace corvane {

// The status column of the device list.
inline constexpr int kDeviceStatusColumn = 2;

// Sets up the device list's style and columns: "Device IP", " Device Name",
// "Status ".
void SetupDeviceStatusList(CListCtrl& list);

// Fills the device list anew, a row per chosen switch (its address and its
// model); the first switch's model (all are of one), empty without one.
std::string FillDeviceStatusList(CListCtrl& list,
                                 std::span<const framework::CDeviceRecord> devices);

// The start of an apply: empties the status column of `list`, shows
// `progress` at 0 and gives the report that puts each switch's status into
// its row as soon as that switch is done and moves the bar before each row.
[[nodiscard]] ApplyReport BeginApplyReport(CListCtrl& list, CProgressCtrl& progress);

// The switches an apply writes, with their write communities.
[[nodiscard]] std::vector<ApplyTarget> ApplyTargetsOf(
    std::span<const framework::CDeviceRecord> devices);

// The box after an apply that names each row not created on a switch, with
// its reason, in the order written: the page's heading, then per switch its
// line (text 932, "%s:" of its address) and a line per row, laid out as the
// feature pages' box (framework/feature_page/rows_by_switch_text.h). Every
// text is the sheet's; each box lives for one apply.
class WithheldRowsBox {
 public:
  // `targets`: the switches the apply writes; both must outlive the box.
  WithheldRowsBox(const CACLWizard& sheet, std::span<const ApplyTarget> targets)
      : sheet_(sheet), targets_(targets) {}

  // A row not created on switch `device` (its place among the targets):
  // text `line` with its "%s" marks `values`, in order. The apply tells a
  // switch's rows one after another.
  void Add(std::size_t device, UINT line, std::initializer_list<std::string_view> values);
  // Shows the box with text `heading` first; nothing when no row was added.
  void Show(UINT heading) const;

 private:
  const CACLWizard& sheet_;
  std::span<const ApplyTarget> targets_;
  framework::RowsBySwitchText rows_;
  std::optional<std::size_t> lastDevice_;  // the switch of the last row added
};

}  // namespace corvane
