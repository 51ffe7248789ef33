/*
 * Builds pending IPv6 profile rows from four check boxes and two mask edits, and stages them when
 * the user moves on. OnInitDialog sets up the nine-column pending list and limits the mask edits.
 * OnSetActive clears the form only when BeginActivation says so. OnAdd takes the profile ID,
 * refuses an ID already pending, checks each ticked mask and appends a row. A row click loads that
 * row back into the form, and Next stages the whole list.
 */
#include "acl/wizard/ipv6_profile_step.h"

#include <array>

#include "acl/forms/mask_text.h"
#include "acl/forms/profile_field_codes.h"
#include "acl/wizard/title_font.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kTitleGroup = 232;
constexpr int kClassBox = 305;
constexpr int kFlowLabelBox = 306;
constexpr int kSrcAddressBox = 251;
constexpr int kDstAddressBox = 253;
constexpr int kSrcMaskEdit = 245;
constexpr int kDstMaskEdit = 247;
constexpr int kAddButton = 205;
constexpr int kDeleteButton = 352;
constexpr int kPendingList = 210;

// Room for a mask typed as full IPv6 text (eight groups of four digits and
// seven colons); 32 hex digits fit too.
constexpr int kMaskChars = 39;

// Every row has nine fields: kColumns gives the list nine columns, and OnProfileListClick reads
// nine fields back through SelectedRowFields.
constexpr std::size_t kFields = 9;
constexpr std::array<PendingColumn, kFields> kColumns = {{
    {"ProfileID", 80},
    {"MaskClass", 80},
    {"MaskFlowlabel", 80},
    {"AddrMaskState", 80},
    {"SrcIPv6Mask", 120},
    {"DstIPv6Mask", 120},
    {"", 5},
    {"", 5},
    {"", 5},
}};

}  // namespace

IMPLEMENT_DYNAMIC(CACLStep_IPV6, CProfileDefinitionPage)

BEGIN_MESSAGE_MAP(CACLStep_IPV6, CProfileDefinitionPage)
ON_BN_CLICKED(kSrcAddressBox, OnMaskBox)
ON_BN_CLICKED(kDstAddressBox, OnMaskBox)
ON_BN_CLICKED(kAddButton, OnAdd)
ON_BN_CLICKED(kDeleteButton, OnDelete)
ON_NOTIFY(NM_CLICK, kPendingList, OnProfileListClick)
END_MESSAGE_MAP()

CACLStep_IPV6::CACLStep_IPV6(CACLWizard& sheet)
    : CProfileDefinitionPage(kIpv6ProfilePageDialog, sheet) {}

CACLStep_IPV6::~CACLStep_IPV6() = default;

void CACLStep_IPV6::DoDataExchange(CDataExchange* dx) {
  CProfileDefinitionPage::DoDataExchange(dx);
  DDX_Control(dx, kPendingList, m_lstPending);
  DDX_Text(dx, kSrcMaskEdit, m_strSrcMask);
  DDX_Text(dx, kDstMaskEdit, m_strDstMask);
  DDX_Check(dx, kClassBox, m_nClass);
  DDX_Check(dx, kFlowLabelBox, m_nFlowLabel);
  DDX_Check(dx, kSrcAddressBox, m_nSrcAddress);
  DDX_Check(dx, kDstAddressBox, m_nDstAddress);
}

BOOL CACLStep_IPV6::OnInitDialog() {
  CProfileDefinitionPage::OnInitDialog();
  SetupPendingList(m_lstPending, kColumns);
  // With a limit of 39 characters, a full eight-group IPv6 mask fits; the edit cuts off anything
  // typed past that.
  static_cast<CEdit*>(GetDlgItem(kSrcMaskEdit))->LimitText(kMaskChars);
  static_cast<CEdit*>(GetDlgItem(kDstMaskEdit))->LimitText(kMaskChars);
  SetTitle(*this, kTitleGroup, "Filtering Mask", PageTitleFont<CACLStep_IPV6>());
  // Makes each mask edit follow its box's initial check state from the start.
  EnableMaskEdits();
  return TRUE;
}

BOOL CACLStep_IPV6::OnSetActive() {
  // ResetForm runs before the base OnSetActive, so the page shows the cleared state as soon as it
  // appears.
  if (BeginActivation({&m_lstPending}))
    ResetForm();
  return CProfileDefinitionPage::OnSetActive();
}

void CACLStep_IPV6::ResetForm() {
  m_strSrcMask.clear();
  m_strDstMask.clear();
  m_nClass = m_nFlowLabel = m_nSrcAddress = m_nDstAddress = 0;
  // The cleared members must reach the controls first, because EnableMaskEdits reads the boxes
  // themselves rather than the members; with both boxes unchecked, both edits end up disabled.
  UpdateData(FALSE);
  EnableMaskEdits();
}

void CACLStep_IPV6::EnableMaskEdits() {
  // Reads the live box state, so a click works without an UpdateData(TRUE) first.
  GetDlgItem(kSrcMaskEdit)->EnableWindow(IsDlgButtonChecked(kSrcAddressBox) == BST_CHECKED);
  GetDlgItem(kDstMaskEdit)->EnableWindow(IsDlgButtonChecked(kDstAddressBox) == BST_CHECKED);
}

void CACLStep_IPV6::OnMaskBox() {
  EnableMaskEdits();
}

std::optional<std::string> CACLStep_IPV6::CheckedMask(const std::string& typed) const {
  // A refused mask shows the message and returns no value; the caller then adds nothing.
  std::optional<std::string> staged = Ipv6MaskText(typed);
  if (!staged)
    ShowMessage(kIpv6MaskRefusedMessage);
  return staged;
}

void CACLStep_IPV6::OnAdd() {
  // Pulls the typed texts and box states into the members before they are checked.
  UpdateData(TRUE);
  if (!TakeNewProfile() || IsPendingProfile(m_lstPending, m_strProfileId))
    return;
  // An unticked mask stays empty in the row; a ticked mask that is refused ends the add. The
  // source mask is checked first, so its message appears before the destination's.
  const bool source = m_nSrcAddress != 0;
  const bool destination = m_nDstAddress != 0;
  std::string sourceMask;
  std::string destinationMask;
  if (source) {
    std::optional<std::string> staged = CheckedMask(m_strSrcMask);
    if (!staged)
      return;
    sourceMask = std::move(*staged);
  }
  if (destination) {
    std::optional<std::string> staged = CheckedMask(m_strDstMask);
    if (!staged)
      return;
    destinationMask = std::move(*staged);
  }
  // MaskStateCode packs the two address ticks into one field, and OnProfileListClick unpacks it
  // with MaskStateOf. The masks stored are the staged texts, not what was typed.
  AppendPendingRow(m_lstPending, {m_strProfileId, OnOffCode(m_nClass), OnOffCode(m_nFlowLabel),
                                  MaskStateCode(source, destination), sourceMask, destinationMask,
                                  "4", m_strProfileName, ""});
}

void CACLStep_IPV6::OnDelete() {
  DeleteSelectedRow(m_lstPending);
}

void CACLStep_IPV6::OnProfileListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  // A class or flow-label field counts as ticked only when its text is exactly "1".
  const StagingRow row = SelectedRowFields(m_lstPending, kFields);
  m_nClass = row[1] == "1";
  m_nFlowLabel = row[2] == "1";
  const MaskState masks = MaskStateOf(row[3]);
  m_nSrcAddress = masks.source;
  m_nDstAddress = masks.destination;
  // The mask loaded back is the staged text, so a mask typed as IPv6 text comes back as its hex
  // digits.
  m_strSrcMask = m_nSrcAddress ? row[4] : std::string();
  m_strDstMask = m_nDstAddress ? row[5] : std::string();
  // Pushes the loaded row into the controls before EnableMaskEdits reads the boxes.
  UpdateData(FALSE);
  EnableMaskEdits();
}

LRESULT CACLStep_IPV6::OnWizardNext() {
  return StageAndGoNext(StagingKind::kIpv6Profiles, m_lstPending, kIpv6ProfileType);
}

}  // namespace corvane
