/*
 * Holds the helpers that all four rule pages share. Action texts become staged codes and back, and
 * a rule row's tail fields are appended in a fixed order, then read back at fixed offsets from a
 * first column. PendingRules keeps a rule list and its profile-copy list in step, row for row.
 * Control helpers enable, show or hide groups of ids as a model's limits row says.
 * ActivateRulePage and the RuleEntry functions wrap each page's arrival, Next and Back around the
 * sheet's state and the page flow.
 */
#include "acl/wizard/rule_page_common.h"

#include "acl/forms/rule_field_checks.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/staging_lists.h"
#include "platform/ui/message_box.h"

namespace corvane {

// The comparisons are exact and case-sensitive.
std::string AccessActionCode(std::string_view action) {
  if (action == "Permit")
    return "2";
  if (action == "Mirror")
    return "3";
  return "1";
}

std::string CpuActionCode(std::string_view action) {
  return action == "Permit" ? "2" : "1";
}

std::string AccessActionText(std::string_view code) {
  if (code == "2")
    return "Permit";
  if (code == "3")
    return "Mirror";
  return "Deny";
}

std::string CpuActionText(std::string_view code) {
  return code == "2" ? "Permit" : "Deny";
}

// Example: "4" gives both source and destination usable, while an empty text gives neither.
AddressUse AddressUseOf(std::string_view maskState) {
  if (maskState == "4")
    return {true, true};
  if (maskState == "2")
    return {false, true};
  if (maskState == "3")
    return {true, false};
  return {false, false};
}

bool PendingRules::Holds(std::string_view profileId, std::string_view accessId) const {
  // A linear scan comparing the texts of columns 0 and 1 exactly.
  for (int row = 0; row < rules.GetItemCount(); ++row) {
    if (rules.GetItemText(row, 0) == profileId && rules.GetItemText(row, 1) == accessId)
      return true;
  }
  return false;
}

void PendingRules::Append(std::span<const std::string> fields,
                          std::span<const std::string> profile) {
  // Both lists grow in the same call, so row k of one stays paired with row k of the other.
  // DeleteSelected keeps that pairing by deleting the same index from both.
  AppendPendingRow(rules, StagingRow(fields.begin(), fields.end()));
  if (profiles != nullptr)
    AppendPendingRow(*profiles, StagingRow(profile.begin(), profile.end()));
}

int PendingRules::SelectedRow() const {
  POSITION position = rules.GetFirstSelectedItemPosition();
  return position ? rules.GetNextSelectedItem(position) : -1;
}

void PendingRules::DeleteSelected() {
  const int row = SelectedRow();
  if (row < 0)
    return;
  rules.DeleteItem(row);
  if (profiles != nullptr)
    profiles->DeleteItem(row);
}

std::string PendingRules::Cell(int row, int column) const {
  return row >= 0 ? rules.GetItemText(row, column) : std::string();
}

std::vector<std::string> PendingRules::ProfileAt(int row, std::size_t count) const {
  // The vector is sized to `count` first, so a missing row or a page without copies still yields
  // `count` empty strings.
  std::vector<std::string> texts(count);
  if (row < 0 || profiles == nullptr)
    return texts;
  for (std::size_t c = 0; c < count; ++c)
    texts[c] = profiles->GetItemText(row, static_cast<int>(c));
  return texts;
}

void AppendRuleRowTail(const RuleRowTail& tail, bool accessMode, std::vector<std::string>& fields) {
  if (!accessMode) {
    // A CPU tail is three fields: action code at offset 0, "4" at offset 1 and the ports at offset
    // 2, which are the offsets RuleRowTailAt reads.
    fields.insert(fields.end(), {CpuActionCode(tail.action), "4", tail.ports});
    return;
  }
  // Access tail offsets are: 0 priority flag, 1 priority, 2 DSCP, 3 action code, 4 ports, 5 "4", 6
  // ToS and 7 Rx rate. For example, with first at 10, RuleRowTailAt finds the action at column 13
  // and the Rx rate at 17.
  fields.insert(
      fields.end(),
      {tail.priorityTicked ? "1" : "2", StagedNumber(tail.priority),
       tail.replaceDscpTicked ? StagedNumber(tail.replaceDscp) : "2", AccessActionCode(tail.action),
       tail.ports, "4", tail.replaceTosTicked ? StagedNumber(tail.replaceTos) : std::string(),
       StagedNumber(tail.rxRate)});
}

RuleRowTail RuleRowTailAt(const PendingRules& pending, int row, int first, bool accessMode) {
  // Cell returns empty for row -1. The action therefore still comes back as "Deny", because any
  // text other than the permit or mirror codes maps to it.
  const auto cell = [&](int offset) { return pending.Cell(row, first + offset); };
  RuleRowTail tail;
  if (!accessMode) {
    tail.action = CpuActionText(cell(0));
    tail.ports = cell(2);
    return tail;
  }
  // Only "1" counts as ticked; "2" or an empty cell leaves the box unticked.
  tail.priorityTicked = cell(0) == "1";
  tail.priority = cell(1);
  tail.action = AccessActionText(cell(3));
  tail.ports = cell(4);
  tail.rxRate = cell(7);
  return tail;
}

void EnableControls(CWnd& page, std::span<const int> ids, bool on) {
  // Every id must name a control of the page, because GetDlgItem's result is used unchecked.
  for (const int id : ids)
    page.GetDlgItem(id)->EnableWindow(on);
}

void EnableControls(CWnd& page, std::initializer_list<int> ids, bool on) {
  EnableControls(page, std::span(ids.begin(), ids.size()), on);
}

void ShowControls(CWnd& page, std::span<const int> ids, bool shown) {
  for (const int id : ids)
    page.GetDlgItem(id)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void ShowControls(CWnd& page, std::initializer_list<int> ids, bool shown) {
  ShowControls(page, std::span(ids.begin(), ids.size()), shown);
}

void ApplyGroupState(CWnd& page, std::span<const int> ids, GroupState state) {
  // kDisabled only disables and does not hide. Nothing here re-enables a control, so a group
  // disabled by one model stays disabled until the page enables it.
  switch (state) {
    case GroupState::kShown:
    case GroupState::kHidden:
      ShowControls(page, ids, state == GroupState::kShown);
      break;
    case GroupState::kDisabled:
      EnableControls(page, ids, false);
      break;
    case GroupState::kKeep:
      break;
  }
}

void ApplyRuleLimitRow(CWnd& page, const RuleLimitRow& row, const RuleLimitControls& controls,
                       RuleEntryLimits& limits) {
  // The limits are updated first, because both labels are read from them.
  ApplyRuleLimits(row, limits);
  page.SetDlgItemText(controls.accessIdLabel, limits.accessIdLabel);
  page.SetDlgItemText(controls.rxRateLabel, limits.rxRateLabel);
  ApplyGroupState(page, controls.rxRateGroup, row.rxRateGroup);
  ApplyGroupState(page, controls.rxRateEdit, row.rxRateEdit);
  ApplyGroupState(page, controls.portListGroup, row.portListGroup);
  ApplyGroupState(page, controls.replaceDscpGroup, row.replaceDscpGroup);
  ApplyGroupState(page, controls.replaceTosGroup, row.replaceTosGroup);
  ApplyGroupState(page, controls.vlanGroup, row.vlanGroup);
  ApplyGroupState(page, controls.dot1pGroup, row.dot1pGroup);
}

bool PassesRuleChecks(std::span<const RuleCheck> checks) {
  for (const RuleCheck& check : checks) {
    if (!check.passed) {
      // The first failing check ends the run, so later checks show no message.
      AfxMessageBox(check.message, MB_OK);
      return false;
    }
  }
  return true;
}

bool IsAcceptedRxRate(std::string_view text, NumberRange rates, bool zeroAccepted) {
  // With zeroAccepted set, a text whose leading number reads as 0 passes even outside the range.
  // For example, "0" with rates 1..100 is accepted.
  return IsEmptyOrInRange(text, rates.min, rates.max) ||
         (zeroAccepted && StartsWithNumber(text) && TypedNumber(text) == 0);
}

void CheckTypedPorts(CWnd& page, int portsEdit, std::string& ports, int portCount) {
  std::string typed;
  page.GetDlgItemText(portsEdit, typed);
  // Unchanged text is the page's own and needs no check.
  if (typed == ports)
    return;
  if (IsRulePortList(typed, portCount)) {
    ports = typed;
    return;
  }
  AfxMessageBox(kTypedPortMessage, MB_OK);
  // The check refuses a non-empty text only. The shorter text is the page's
  // own from here on: its change notification leaves it alone.
  typed.pop_back();
  // Example: with ports "1-3", a refused "1-3x" becomes "1-3" again. The notification that
  // SetDlgItemText then raises sees typed equal to ports and returns early.
  ports = typed;
  page.SetDlgItemText(portsEdit, ports);
}

void FollowPriorityBox(CWnd& page, int box, int edit) {
  // The edit is enabled only for BST_CHECKED; any other state disables it.
  page.GetDlgItem(edit)->EnableWindow(page.IsDlgButtonChecked(box) == BST_CHECKED);
}

void OnReplaceDscpClicked(CWnd& page, const ReplaceControls& controls) {
  const bool ticked = page.IsDlgButtonChecked(controls.dscpBox) == BST_CHECKED;
  EnableControls(page, {controls.dscpEdit, controls.dscpLabel}, ticked);
  // The ToS pair comes back only when DSCP is unticked and the page sets dscpUntickFreesTos, as
  // the IPv4 page does.
  EnableControls(page, {controls.tosEdit, controls.tosLabel},
                 !ticked && controls.dscpUntickFreesTos);
  if (ticked)
    page.CheckDlgButton(controls.tosBox, BST_UNCHECKED);
}

void OnReplaceTosClicked(CWnd& page, const ReplaceControls& controls) {
  const bool ticked = page.IsDlgButtonChecked(controls.tosBox) == BST_CHECKED;
  EnableControls(page, {controls.tosEdit, controls.tosLabel}, ticked);
  // The DSCP pair is disabled whichever way the ToS box was clicked.
  EnableControls(page, {controls.dscpEdit, controls.dscpLabel}, false);
  if (ticked)
    page.CheckDlgButton(controls.dscpBox, BST_UNCHECKED);
}

RulePageActivation ActivateRulePage(CACLWizard& sheet, PendingListReset& reset, ListsByMode& byMode,
                                    const RulePageLists& lists) {
  sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  RulePageActivation activation;
  // Only the first device's model is taken; with no devices, deviceType stays empty.
  const auto devices = sheet.Devices();
  if (!devices.empty())
    activation.deviceType = devices.front().m_strDeviceType;
  activation.aclMode = sheet.State().m_nAclMode;
  byMode.Show(activation.aclMode, lists.shared);
  // TakeRuleApply decides the clearing. It empties the current mode's own lists and the shared
  // copies, but not the other mode's lists.
  if (reset.TakeRuleApply(sheet.State(), activation.aclMode)) {
    for (const std::vector<CListCtrl*>* mode :
         {activation.AccessMode() ? &lists.access : &lists.cpu, &lists.shared}) {
      for (CListCtrl* list : *mode)
        list->DeleteAllItems();
    }
  }
  return activation;
}

LRESULT RuleEntryNext(CACLWizard& sheet, RuleTypeCode type, StagingKind kind, AclMode mode,
                      const CListCtrl& pending) {
  // When staging fails, the page stays, and m_nRuleType keeps its old value.
  if (!StagePendingList(sheet, kind, mode, pending))
    return Go(sheet, kStayMove);
  return RuleEntryNext(sheet, type);
}

LRESULT RuleEntryNext(CACLWizard& sheet, RuleTypeCode type) {
  // The type is stored before moving, because the confirmation page's Back chooses its target from
  // m_nRuleType.
  sheet.State().m_nRuleType = type;
  return Go(sheet, kRuleEntryNext);
}

LRESULT RuleEntryBack(CACLWizard& sheet) {
  return Go(sheet, kRuleEntryBack);
}

}  // namespace corvane
