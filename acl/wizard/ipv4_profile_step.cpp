/*
 * Implements the IPv4 profile page, where each Add turns the form into one pending profile row.
 * OnSetActive rebuilds the form in a fixed order: it shows the sub-type's controls, clears the
 * boxes and edits, applies the model's hidden or disabled boxes, enables each shown box's controls
 * by its check, and pushes the members into the controls. Add reads the members and live box
 * states through ReadForm and hands them to Ipv4PendingRow, which gives either the row or a
 * refusal message. Clicking a row runs the same steps in reverse through ShowRow, so the form
 * shows what an Add would stage again. Next stages the list.
 */
#include "acl/wizard/ipv4_profile_step.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "acl/forms/profile_field_codes.h"
#include "acl/wizard/title_font.h"
#include "platform/base/decimal_text.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_map.h"
#include "platform/ui/window_styles.h"

namespace corvane {
namespace {

using namespace ipv4_ids;

// Column 22, the last, holds the sub-type name; ShowRow reads it to choose the layout, and it is
// the one column the header leaves unstaged.
constexpr std::array<PendingColumn, kIpv4PendingFields> kColumns = {{
    {"ProfileID", 20},
    {"UseVLAN", 50},
    {"AddrMaskState", 50},
    {"SrcIPAddrMask", 100},
    {"DstIPAddrMask", 100},
    {"UseDSCP", 40},
    {"UseProtoType", 40},
    {"IcmpOption", 40},
    {"IgmpOption", 40},
    {"TcpOption", 40},
    {"UdpOption", 40},
    {"TCPorUDPSrcPortMask", 40},
    {"TCPorUDPDstPortMask", 40},
    {"TCPFlagBit", 40},
    {"TCPFlagBitMask", 40},
    {"ProtolIDOption", 40},
    {"ProtolID", 40},
    {"ProtolIDMask", 40},
    {"", 10},
    {"", 5},
    {"", 5},
    {"", 5},
    {"lx", 5},
}};

// The boxes that enable other controls, and those controls. The two edits
// serve two boxes each, of sub-types never shown together.
struct EnablingBox {
  // The check box whose state drives the controls below.
  int box;
  // Controls enabled while the box is checked and disabled while it is not.
  std::span<const int> controls;
};
constexpr int kSourceIpControls[] = {kSourceIp};
constexpr int kDestinationIpControls[] = {kDestinationIp};
constexpr int kIcmpControls[] = {kIcmpTypeBox, kIcmpCodeBox};
constexpr int kIgmpControls[] = {kIgmpTypeBox};
constexpr int kSourceEditControls[] = {kSourceEdit};
constexpr int kDestinationEditControls[] = {kDestinationEdit};
// The check-all box, the six flag boxes 265 to 270 and the value edit all follow the TCP flags
// box.
constexpr int kFlagControls[] = {kCheckAllBox, 265, 266, 267, 268, 269, 270, kFlagValueEdit};
// OnEnablingBox finds a clicked box by scanning this table, so IDs inside the message map's ranges
// that are missing here do nothing when clicked. The protocol ID and user define boxes reuse the
// port boxes' edit lists, so these two edits each answer to two boxes.
constexpr EnablingBox kEnablingBoxes[] = {
    {kSourceIpBox, kSourceIpControls},
    {kDestinationIpBox, kDestinationIpControls},
    {kIcmpBox, kIcmpControls},
    {kIgmpBox, kIgmpControls},
    {kSourcePortBox, kSourceEditControls},
    {kDestinationPortBox, kDestinationEditControls},
    {kTcpFlagsBox, kFlagControls},
    {kProtocolIdBox, kSourceEditControls},
    {kUserDefineBox, kDestinationEditControls},
};

// The boxes an activation unchecks ("User Define" keeps its state).
constexpr int kResetBoxes[] = {kVlanBox, kDscpBox, kSourceIpBox, kDestinationIpBox,
                               255,      256,      257,          258,
                               259,      260,      261,          262,
                               263,      264,      265,          266,
                               267,      268,      269,          270,
                               271,      272};

// The protocol boxes and their options, without the TCP flags.
constexpr int kProtocolBoxes[] = {255, 256, 257, 258, 259, 260, 261, 262, 271, 272};

// Hidden together when the model asks for it, whatever the sub-type layout showed.
constexpr int kOptionBoxes[] = {kIcmpTypeBox, kIcmpCodeBox, kIgmpTypeBox};

// Builds the dotted decimal text of the control's four bytes, for example 192.168.1.0.
std::string DottedAddress(const CIPAddressCtrl& control) {
  BYTE b[4] = {};
  control.GetAddress(b[0], b[1], b[2], b[3]);
  return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
         std::to_string(b[3]);
}

// Puts a staged dotted mask into `control`; anything else clears it.
void ShowAddress(CIPAddressCtrl& control, std::string_view dotted) {
  // The four bytes are committed to the control only when all four parse.
  std::array<BYTE, 4> bytes{};
  std::size_t part = 0;
  for (std::size_t from = 0; part < bytes.size(); ++part) {
    const std::size_t dot = std::min(dotted.find('.', from), dotted.size());
    const std::optional<int> value = platform::DigitsValue(dotted.substr(from, dot - from));
    // Only the fourth number ends the text.
    const bool last = part + 1 == bytes.size();
    // A number above 255, a text that fails DigitsValue, or an end reached at the wrong part all
    // stop the parse, leaving part below 4.
    if (!value || *value > 255 || last != (dot == dotted.size()))
      break;
    bytes[part] = static_cast<BYTE>(*value);
    from = dot + 1;
  }
  if (part != bytes.size()) {
    control.ClearAddress();
    return;
  }
  control.SetAddress(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLStep5, CProfileDefinitionPage)

BEGIN_MESSAGE_MAP(CACLStep5, CProfileDefinitionPage)
ON_CONTROL_RANGE(BN_CLICKED, kSourceIpBox, kSourceIpBox, OnEnablingBox)
ON_CONTROL_RANGE(BN_CLICKED, kDestinationIpBox, kDestinationIpBox, OnEnablingBox)
ON_CONTROL_RANGE(BN_CLICKED, kIcmpBox, kIcmpBox, OnEnablingBox)
ON_CONTROL_RANGE(BN_CLICKED, kIgmpBox, kIgmpBox, OnEnablingBox)
ON_CONTROL_RANGE(BN_CLICKED, kSourcePortBox, kTcpFlagsBox, OnEnablingBox)
ON_CONTROL_RANGE(BN_CLICKED, kProtocolIdBox, kUserDefineBox, OnEnablingBox)
ON_BN_CLICKED(kCheckAllBox, OnCheckAll)
ON_CONTROL_RANGE(BN_CLICKED, 265, 270, OnFlagBox)
ON_BN_CLICKED(kAddButton, OnAdd)
ON_BN_CLICKED(kDeleteButton, OnDelete)
ON_NOTIFY(NM_CLICK, kPendingList, OnProfileListClick)
END_MESSAGE_MAP()

CACLStep5::CACLStep5(CACLWizard& sheet) : CProfileDefinitionPage(kIpv4ProfilePageDialog, sheet) {}

CACLStep5::~CACLStep5() = default;

void CACLStep5::DoDataExchange(CDataExchange* dx) {
  CProfileDefinitionPage::DoDataExchange(dx);
  DDX_Control(dx, kSourceIp, m_sourceIp);
  DDX_Control(dx, kDestinationIp, m_destinationIp);
  DDX_Control(dx, kPendingList, m_lstPending);
  DDX_Text(dx, kDestinationEdit, m_strDestinationText);
  DDX_Text(dx, kSourceEdit, m_strSourceText);
  DDX_Text(dx, kFlagValueEdit, m_strFlagValue);
  // The four wide mask edits pair with m_strWideMask by position.
  for (std::size_t w = 0; w < kWideMaskEdits.size(); ++w)
    DDX_Text(dx, kWideMaskEdits[w], m_strWideMask[w]);
}

BOOL CACLStep5::OnInitDialog() {
  CProfileDefinitionPage::OnInitDialog();
  SetupPendingList(m_lstPending, kColumns);
  // Default limits; ShowSubTypeControls overrides them for layouts whose own limit is non-zero,
  // and a zero limit leaves the edit's current limit unchanged.
  static_cast<CEdit*>(GetDlgItem(kSourceEdit))->LimitText(static_cast<int>(kPortMaskDigits));
  static_cast<CEdit*>(GetDlgItem(kDestinationEdit))->LimitText(static_cast<int>(kPortMaskDigits));
  for (const int id : kWideMaskEdits)
    static_cast<CEdit*>(GetDlgItem(id))->LimitText(static_cast<int>(kUserMaskWordDigits));
  SetTitle(*this, kFilteringGroup, "Filtering Mask", PageTitleFont<CACLStep5>());
  return TRUE;
}

bool CACLStep5::Checked(int id) const {
  return IsDlgButtonChecked(id) == BST_CHECKED;
}

void CACLStep5::Check(int id, bool checked) {
  CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// The order matters: EnableByChecks reads which boxes are visible, so the sub-type controls must
// be shown first. ResetForm runs before it so controls under boxes just unchecked end up disabled.
// UpdateData(FALSE) then writes the cleared texts into the edits.
BOOL CACLStep5::OnSetActive() {
  ++m_nActivations;
  BeginActivation({&m_lstPending});
  // The shared wizard state records that the profile being defined is IPv4.
  State().m_nProfileType = kIpv4ProfileType;
  ShowSubTypeControls(State().m_nProfileSubType);
  ResetForm();
  ApplyModelControls();
  EnableByChecks();
  UpdateData(FALSE);
  return CProfileDefinitionPage::OnSetActive();
}

// Every call hides the four wide edits before anything else, so they appear only for the protocol
// ID layout on a model with the wide user mask. An unknown sub-type returns right after that,
// leaving every other control as it was.
void CACLStep5::ShowSubTypeControls(int subType) {
  for (const int id : kWideMaskEdits)
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  const Ipv4SubTypeLayout* layout = FindIpv4SubType(subType);
  if (layout == nullptr)
    return;
  for (const int id : layout->hidden)
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  for (const int id : layout->shown)
    GetDlgItem(id)->ShowWindow(SW_SHOW);
  if (layout->subType == kProtocolIdSubType &&
      Ipv4ModelControlsOf(Mode(), m_strDeviceType).wideUserMask) {
    for (const int id : kWideMaskEdits)
      GetDlgItem(id)->ShowWindow(SW_SHOW);
  }
  SetDlgItemText(layout->captionGroup, std::string(layout->name));
  // ReadForm hands this name on with every Add.
  m_strSubTypeName = layout->name;
  if (layout->sourceEditLimit != 0)
    static_cast<CEdit*>(GetDlgItem(kSourceEdit))->LimitText(layout->sourceEditLimit);
  if (layout->destinationEditLimit != 0)
    static_cast<CEdit*>(GetDlgItem(kDestinationEdit))->LimitText(layout->destinationEditLimit);
}

// Only the boxes listed in kResetBoxes are unchecked, so "User Define" and the wide mask texts
// keep their state across activations. m_strFlagValue is emptied, so the value edit stays empty
// until a flag is clicked.
void CACLStep5::ResetForm() {
  for (const int id : kResetBoxes)
    Check(id, false);
  m_strDestinationText.clear();
  m_strSourceText.clear();
  m_strFlagValue.clear();
}

void CACLStep5::ApplyModelControls() {
  // Re-enabled on each call, so the VLAN box is disabled only while the current model asks for it.
  GetDlgItem(kVlanBox)->EnableWindow(TRUE);
  const Ipv4ModelControls controls = Ipv4ModelControlsOf(Mode(), m_strDeviceType);
  if (controls.hideOptionBoxes) {
    for (const int id : kOptionBoxes)
      GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
  if (controls.vlanDisabled)
    GetDlgItem(kVlanBox)->EnableWindow(FALSE);
}

// Applies the clicked box's check to its controls. The loop also runs on the user define box when
// the model has the wide mask, and then it also switches the four wide edits.
void CACLStep5::OnEnablingBox(UINT id) {
  const bool wide = Ipv4ModelControlsOf(Mode(), m_strDeviceType).wideUserMask;
  for (const EnablingBox& entry : kEnablingBoxes) {
    if (entry.box != static_cast<int>(id))
      continue;
    const bool on = Checked(entry.box);
    for (const int control : entry.controls)
      GetDlgItem(control)->EnableWindow(on);
    if (entry.box == kUserDefineBox && wide) {
      for (const int control : kWideMaskEdits)
        GetDlgItem(control)->EnableWindow(on);
    }
  }
}

// A form cleared or filled from a row leaves no control enabled under an
// unchecked box (nor disabled under a checked one). Hidden boxes are left
// out: the edits they share belong to the shown sub-type's boxes.
void CACLStep5::EnableByChecks() {
  // Hidden boxes are skipped, so a checked box of another sub-type cannot disable the edits that
  // the shown sub-type's box enabled.
  for (const EnablingBox& entry : kEnablingBoxes) {
    if ((GetDlgItem(entry.box)->GetStyle() & WS_VISIBLE) != 0)
      OnEnablingBox(static_cast<UINT>(entry.box));
  }
}

// The value is the sum of the checked flags (what adding each flag's value
// on checking and taking it off on unchecking gives, also after a clicked
// row has set the boxes).
int CACLStep5::CheckedFlagSum() const {
  // Sums the values of the checked entries in kTcpFlags.
  int value = 0;
  for (const TcpFlag& flag : kTcpFlags) {
    if (Checked(flag.box))
      value += flag.value;
  }
  return value;
}

void CACLStep5::ShowFlagValue() {
  // Writes both the member and the edit, so a later UpdateData(TRUE) reads back the same text.
  m_strFlagValue = std::to_string(CheckedFlagSum());
  SetDlgItemText(kFlagValueEdit, m_strFlagValue);
}

void CACLStep5::OnFlagBox(UINT /*id*/) {
  ShowFlagValue();
}

void CACLStep5::OnCheckAll() {
  // Every flag box takes the check-all state, and the shown value then follows the boxes.
  const bool all = Checked(kCheckAllBox);
  for (const TcpFlag& flag : kTcpFlags)
    Check(flag.box, all);
  ShowFlagValue();
}

// Texts come from the members, so UpdateData(TRUE) must run first, as OnAdd does. Box states and
// addresses are read from the controls themselves.
Ipv4ProfileForm CACLStep5::ReadForm() const {
  Ipv4ProfileForm form;
  form.profileId = m_strProfileId;
  form.profileName = m_strProfileName;
  form.subTypeName = m_strSubTypeName;
  form.vlan = Checked(kVlanBox);
  form.dscp = Checked(kDscpBox);
  form.sourceIpMask = Checked(kSourceIpBox);
  form.destinationIpMask = Checked(kDestinationIpBox);
  form.sourceIp = DottedAddress(m_sourceIp);
  form.destinationIp = DottedAddress(m_destinationIp);
  form.icmp = Checked(kIcmpBox);
  form.icmpType = Checked(kIcmpTypeBox);
  form.icmpCode = Checked(kIcmpCodeBox);
  form.igmp = Checked(kIgmpBox);
  form.igmpType = Checked(kIgmpTypeBox);
  form.tcp = Checked(kTcpBox);
  form.udp = Checked(kUdpBox);
  form.sourcePortMask = Checked(kSourcePortBox);
  form.destinationPortMask = Checked(kDestinationPortBox);
  form.sourceText = m_strSourceText;
  form.destinationText = m_strDestinationText;
  form.tcpFlagBits = Checked(kTcpFlagsBox);
  // The boxes are the flags: with none clicked since the form was cleared the
  // edit is empty, and the switch takes no empty mask.
  form.flagValueText = std::to_string(CheckedFlagSum());
  form.protocolIdMask = Checked(kProtocolIdBox);
  form.userDefine = Checked(kUserDefineBox);
  form.wideMaskTexts = m_strWideMask;
  // Ipv4PendingRow is told whether the four wide words belong to the user mask on this model.
  form.wideUserMask = Ipv4ModelControlsOf(Mode(), m_strDeviceType).wideUserMask;
  return form;
}

void CACLStep5::OnAdd() {
  // Copies the edits into the members before TakeNewProfile and ReadForm read them.
  UpdateData(TRUE);
  // A profile already pending is dropped without a word.
  if (!TakeNewProfile() || IsPendingProfile(m_lstPending, m_strProfileId))
    return;
  // Gives either the row's fields or a refusal message; AppendFormRow receives both.
  const Ipv4RowOutcome outcome = Ipv4PendingRow(ReadForm());
  AppendFormRow(m_lstPending, outcome.fields, outcome.refusedMessage);
}

void CACLStep5::OnDelete() {
  DeleteSelectedRow(m_lstPending);
}

void CACLStep5::OnProfileListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  // Asks for all 23 fields so that ShowRow can read column 22.
  ShowRow(SelectedRowFields(m_lstPending, kIpv4PendingFields));
}

// Sets the form from a pending row (without a selection every field reads
// empty).
void CACLStep5::ShowRow(const StagingRow& row) {
  // Returns references into row, which must stay alive and hold at least 23 entries while ShowRow
  // runs.
  const auto cell = [&](std::size_t column) -> const std::string& { return row[column]; };
  Check(kVlanBox, cell(1) == "1");
  Check(kDscpBox, cell(5) == "1");
  const std::string addresses = cell(2);
  // The single column 2 text sets both address boxes through MaskStateOf.
  Check(kSourceIpBox, MaskStateOf(addresses).source);
  Check(kDestinationIpBox, MaskStateOf(addresses).destination);
  ShowAddress(m_sourceIp, cell(3));
  ShowAddress(m_destinationIp, cell(4));

  // The boxes of the other sub-types are unchecked, so that an Add of the
  // form shown stages what it shows.
  for (const int id : kProtocolBoxes)
    Check(id, false);
  // When the name in column 22 matches no layout, the protocol boxes stay unchecked and the three
  // edit texts keep their earlier contents.
  const Ipv4SubTypeLayout* layout = FindIpv4SubType(cell(22));
  if (layout != nullptr) {
    switch (layout->subType) {
      case kIcmpSubType:
        Check(kIcmpBox, cell(6) == "2");
        // For ICMP, the destination half of column 7 drives the type box and the source half
        // drives the code box.
        Check(kIcmpTypeBox, MaskStateOf(cell(7)).destination);
        Check(kIcmpCodeBox, MaskStateOf(cell(7)).source);
        break;
      case kIgmpSubType:
        Check(kIgmpBox, cell(6) == "3");
        Check(kIgmpTypeBox, cell(8) == "1");
        break;
      case kTcpSubType:
        Check(kTcpBox, cell(6) == "4");
        Check(kSourcePortBox, MaskStateOf(cell(9)).source);
        Check(kDestinationPortBox, MaskStateOf(cell(9)).destination);
        break;
      case kUdpSubType:
        Check(kUdpBox, cell(6) == "5");
        Check(kSourcePortBox, MaskStateOf(cell(10)).source);
        Check(kDestinationPortBox, MaskStateOf(cell(10)).destination);
        break;
      case kProtocolIdSubType:
        Check(kProtocolIdBox, cell(15) == "1");
        break;
    }
    if (layout->subType == kProtocolIdSubType) {
      m_strSourceText = cell(16);
      // A wide mask shows its first word in 284 and the rest in 392-395.
      const std::string mask = cell(17);
      // The mask is split into words of kUserMaskWordDigits. With W as that length and W above 3,
      // a mask of 2W+3 digits puts W digits in 284, W in the first wide edit and 3 in the second,
      // and leaves the last two wide edits empty.
      m_strDestinationText = mask.substr(0, std::min(mask.size(), kUserMaskWordDigits));
      for (std::size_t w = 0; w < m_strWideMask.size(); ++w) {
        const std::size_t from = (w + 1) * kUserMaskWordDigits;
        m_strWideMask[w] = from < mask.size() ? mask.substr(from, kUserMaskWordDigits) : "";
      }
    } else {
      // The other sub-types keep their two edit texts in the port mask columns 11 and 12.
      m_strSourceText = cell(11);
      m_strDestinationText = cell(12);
    }
  }
  // The six flag boxes take the row's value, so that the boxes, the value
  // shown and the value an Add stages agree.
  const bool flagBits = cell(13) == "1";
  // A row without flag bits, or with a value DigitsValue refuses, leaves every flag box unchecked.
  const int flags = flagBits ? platform::DigitsValue(cell(14)).value_or(0) : 0;
  Check(kTcpFlagsBox, flagBits);
  for (const TcpFlag& flag : kTcpFlags)
    Check(flag.box, (flags & flag.value) != 0);
  // The check-all box is checked only when the boxes add up to kAllTcpFlags.
  Check(kCheckAllBox, CheckedFlagSum() == kAllTcpFlags);
  m_strFlagValue = std::to_string(CheckedFlagSum());
  // Same order as OnSetActive: the layout first, then the model's hiding, then enabling by visible
  // checks.
  if (layout != nullptr)
    ShowSubTypeControls(layout->subType);
  // The model's hidden boxes stay hidden whatever the row's sub-type shows.
  ApplyModelControls();
  EnableByChecks();
  UpdateData(FALSE);
}

LRESULT CACLStep5::OnWizardNext() {
  // The pending rows are staged as IPv4 profiles, and kIpv4ProfileType is passed along with them.
  return StageAndGoNext(StagingKind::kIpv4Profiles, m_lstPending, kIpv4ProfileType);
}

}  // namespace corvane
