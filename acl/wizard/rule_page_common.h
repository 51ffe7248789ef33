// What the four rule pages (Ethernet, IPv4, IPv6, packet content) share:
// the action codes, the pending rule lists with the profile copy kept beside
// each rule, the check runner, the typing check of the port list, the
// Replace DSCP / Replace ToS exclusion, the priority box, the activation
// steps every rule page takes, and Next (stage the mode's list, open the
// rule confirmation page) and Back (the rule profile selection page).
//
// UI thread. Lists, pages and the sheet belong to the calling page; nothing
// here keeps a reference beyond a call, except PendingRules, which lives no
// longer than the handler that builds it.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/models/rule_limits.h"
#include "acl/staging/staging_files.h"
#include "acl/wizard/acl_wizard.h"
#include "acl/wizard/lists_by_mode.h"
#include "acl/wizard/staging_lists.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"

namespace corvane {

// The action code of an access-profile rule row: "2" for "Permit", "3" for
// "Mirror", "1" (deny) for any other text, "permit" included.
[[nodiscard]] std::string AccessActionCode(std::string_view action);
// The action code of a CPU rule row: "2" for "Permit", "1" for any other.
[[nodiscard]] std::string CpuActionCode(std::string_view action);
// The action text a list click puts back: "Permit" for "2", "Mirror" for "3"
// (access rows only), "Deny" for anything else.
[[nodiscard]] std::string AccessActionText(std::string_view code);
[[nodiscard]] std::string CpuActionText(std::string_view code);

// Which address fields a profile's address (MAC or IP) mask state leaves
// usable: "2" the destination only, "3" the source only, "4" both, any
// other text none.
struct AddressUse {
  bool source = false;
  bool destination = false;
};
[[nodiscard]] AddressUse AddressUseOf(std::string_view maskState);

// The list of the current mode and, beside it, the profile copies: row k of
// `profiles` holds the profile texts rule k was entered against. A page
// without profile copies leaves `profiles` null.
struct PendingRules {
  CListCtrl& rules;
  CListCtrl* profiles = nullptr;

  // True when a row holds `profileId` in field 0 and `accessId` in field 1:
  // the rule is then dropped without a word.
  [[nodiscard]] bool Holds(std::string_view profileId, std::string_view accessId) const;
  // Appends a row of `fields` and, when the page keeps copies, a row of
  // `profile` at the same index.
  void Append(std::span<const std::string> fields, std::span<const std::string> profile = {});
  // The first selected row, -1 when none.
  [[nodiscard]] int SelectedRow() const;
  // Deletes the first selected row and its profile copy; nothing when no
  // row is selected.
  void DeleteSelected();
  // Field `column` of row `row`; empty for row -1.
  [[nodiscard]] std::string Cell(int row, int column) const;
  // The `count` profile texts stored for row `row`; all empty for row -1.
  [[nodiscard]] std::vector<std::string> ProfileAt(int row, std::size_t count) const;
};

// The fields an Ethernet or IPv6 rule row carries after the ones the
// profile matches on, as the form holds them.
struct RuleRowTail {
  std::string action;  // the action box's text
  std::string ports;
  bool priorityTicked = false;
  std::string priority;
  bool replaceDscpTicked = false;
  std::string replaceDscp;
  bool replaceTosTicked = false;
  std::string replaceTos;
  std::string rxRate;
};
// Appends `tail` to a row of the mode. An access row takes the priority flag
// ("1" ticked, "2" not), the priority, the Replace DSCP value ("2" when
// unticked), the action code, the ports, the row status "4", the Replace ToS
// value (empty when unticked) and the Rx rate; a CPU row the action code,
// "4" and the ports. Numbers are staged as StagedNumber gives them.
void AppendRuleRowTail(const RuleRowTail& tail, bool accessMode, std::vector<std::string>& fields);
// The tail of pending row `row` (-1: all empty), its first field at `first`,
// as a list click puts it back: the action text and the ports, and for an
// access row the priority flag, the priority and the Rx rate. The
// replacements are not read back.
[[nodiscard]] RuleRowTail RuleRowTailAt(const PendingRules& pending, int row, int first,
                                        bool accessMode);

// The check boxes of the tail on the Ethernet and IPv6 rule forms.
inline constexpr int kRulePriorityBox = 250;
inline constexpr int kRuleReplaceDscpBox = 386;
inline constexpr int kRuleReplaceTosBox = 387;

// The tail as an Ethernet or IPv6 rule form holds it: its members and the
// three boxes.
template <class RuleForm>
[[nodiscard]] RuleRowTail FormRuleRowTail(const RuleForm& form) {
  const auto ticked = [&form](int box) { return form.IsDlgButtonChecked(box) == BST_CHECKED; };
  return {.action = form.m_strAction,
          .ports = form.m_strPorts,
          .priorityTicked = ticked(kRulePriorityBox),
          .priority = form.m_strPriority,
          .replaceDscpTicked = ticked(kRuleReplaceDscpBox),
          .replaceDscp = form.m_strReplaceDscp,
          .replaceTosTicked = ticked(kRuleReplaceTosBox),
          .replaceTos = form.m_strReplaceTos,
          .rxRate = form.m_strRxRate};
}
// Puts a clicked row's tail back on the form (RuleRowTailAt): the action and
// the ports, and in the access mode the priority box alone (its edit keeps
// its state), the priority and the Rx rate.
template <class RuleForm>
void ShowRuleRowTail(RuleForm& form, const RuleRowTail& tail, bool accessMode) {
  form.m_strAction = tail.action;
  form.m_strPorts = tail.ports;
  if (!accessMode)
    return;
  form.CheckDlgButton(kRulePriorityBox, tail.priorityTicked ? BST_CHECKED : BST_UNCHECKED);
  form.m_strPriority = tail.priority;
  form.m_strRxRate = tail.rxRate;
}

// Enables, or shows, the controls `ids` of `page`.
void EnableControls(CWnd& page, std::span<const int> ids, bool on);
void EnableControls(CWnd& page, std::initializer_list<int> ids, bool on);
void ShowControls(CWnd& page, std::span<const int> ids, bool shown);
void ShowControls(CWnd& page, std::initializer_list<int> ids, bool shown);
// What a model's limits row does to a group of controls: show, hide,
// disable, or keep.
void ApplyGroupState(CWnd& page, std::span<const int> ids, GroupState state);

// The messages (string ids) the rule pages' checks share.
inline constexpr UINT kNoAccessIdMessage = 144;     // "Access ID  can not null!"
inline constexpr UINT kBadPortsMessage = 145;       // "Port  is error!"
inline constexpr UINT kNoPortsMessage = 146;        // "Port can not null!"
inline constexpr UINT kAccessIdRangeMessage = 164;  // "Access ID range is error"
inline constexpr UINT kPriorityRangeMessage = 165;
inline constexpr UINT kRxRateRangeMessage = 166;
inline constexpr UINT kDscpRangeMessage = 168;
inline constexpr UINT kTosRangeMessage = 169;

// The controls of a page that a model's limits row labels and shows, hides
// or disables; a group the page lacks is empty.
struct RuleLimitControls {
  int accessIdLabel;
  int rxRateLabel;
  std::span<const int> rxRateGroup;
  std::span<const int> rxRateEdit;
  std::span<const int> portListGroup;
  std::span<const int> replaceDscpGroup;
  std::span<const int> replaceTosGroup;
  std::span<const int> vlanGroup = {};
  std::span<const int> dot1pGroup = {};
};
// Sets what `row` names in `limits`, shows the access-ID and Rx-rate labels
// of `limits`, then applies the row's group states in the order the struct
// names them.
void ApplyRuleLimitRow(CWnd& page, const RuleLimitRow& row, const RuleLimitControls& controls,
                       RuleEntryLimits& limits);

// A rule page's checks in order: the first that did not pass shows its
// message (string id, OK button) and the answer is false.
struct RuleCheck {
  bool passed;
  UINT message;
};
[[nodiscard]] bool PassesRuleChecks(std::span<const RuleCheck> checks);

// The Rx-rate check: empty, in `rates`, or 0 where the model takes it.
[[nodiscard]] bool IsAcceptedRxRate(std::string_view text, NumberRange rates, bool zeroAccepted);

// "Input port error!": shown while typing a port list the check refuses.
inline constexpr UINT kTypedPortMessage = 161;
// The change notification of the ports edit `portsEdit`, whose member is
// `ports`. It reads that edit alone and writes `ports` alone, so it may run
// in the middle of the page's own data exchange (which sets the edit's
// text) without taking the other controls' old texts into their members.
// A text equal to `ports` is the page's own (its data exchange, a reset, a
// clicked row) and is not checked. Typed text that is not a port list for
// `portCount` shows message kTypedPortMessage and loses its last
// character: one keystroke removes at most one character.
void CheckTypedPorts(CWnd& page, int portsEdit, std::string& ports, int portCount);

// The priority box: its edit is usable while the box is ticked.
void FollowPriorityBox(CWnd& page, int box, int edit);

// The Replace DSCP and Replace ToS controls of a page. The two replacements
// exclude each other: ticking one enables its edit and label, disables the
// other pair and unticks the other box; unticking one disables both pairs.
// On the IPv4 page unticking Replace DSCP enables the Replace ToS pair
// instead (`dscpUntickFreesTos`).
struct ReplaceControls {
  int dscpBox;
  int dscpEdit;
  int dscpLabel;
  int tosBox;
  int tosEdit;
  int tosLabel;
  bool dscpUntickFreesTos = false;
};
// The controls of the Ethernet, IPv6 and packet content pages.
inline constexpr ReplaceControls kReplaceControls = {386, 390, 388, 387, 391, 389};
void OnReplaceDscpClicked(CWnd& page, const ReplaceControls& controls);
void OnReplaceTosClicked(CWnd& page, const ReplaceControls& controls);

// What a rule page takes on every activation: the model of the first chosen
// switch and the ACL mode.
struct RulePageActivation {
  std::string deviceType;
  int aclMode = kAccessProfileMode;

  [[nodiscard]] bool AccessMode() const { return aclMode == kAccessProfileMode; }
};
// A rule page's pending lists: those of the access mode's rules, those of
// the CPU mode's, and those both modes share (the profile copies), which
// show the rows of the mode the wizard is in.
struct RulePageLists {
  std::vector<CListCtrl*> access;
  std::vector<CListCtrl*> cpu;
  std::vector<CListCtrl*> shared;
};
// Sets the buttons Back and Next, makes the shared lists show the mode's
// rows (`byMode`), empties the mode's lists once per rule apply in that
// mode (`reset`), and answers the model and the mode.
[[nodiscard]] RulePageActivation ActivateRulePage(CACLWizard& sheet, PendingListReset& reset,
                                                  ListsByMode& byMode, const RulePageLists& lists);

// Next of a rule page: stages `pending` as the rows of `mode` in the file
// of `kind` and opens the rule confirmation page with `m_nRuleType` :=
// `type`; stays when the file could not be written (the message is shown).
[[nodiscard]] LRESULT RuleEntryNext(CACLWizard& sheet, RuleTypeCode type, StagingKind kind,
                                    AclMode mode, const CListCtrl& pending);
// Next of a rule page that has nothing to stage for its model.
[[nodiscard]] LRESULT RuleEntryNext(CACLWizard& sheet, RuleTypeCode type);
// Back of every rule page: the rule profile selection page.
[[nodiscard]] LRESULT RuleEntryBack(CACLWizard& sheet);

}  // namespace corvane
