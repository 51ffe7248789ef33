/*
 * Runs the Ethernet profile page. DoDataExchange ties the check boxes and mask edits to members.
 * OnAdd validates the form and appends a ten-field pending row, a click on a row loads its fields
 * back into the form, and OnWizardNext hands the list to the base for staging. Each activation
 * blanks the form and sets up the VLAN and 802.1P boxes from the sheet's profile subtype and the
 * first switch's OID table. EnableMaskEdits must run after any change to a mask box's check, so
 * that each edit follows its box.
 */
#include "acl/wizard/ethernet_profile_step.h"

#include <array>

#include "acl/forms/profile_field_codes.h"
#include "acl/models/acl_oid_table.h"
#include "acl/wizard/title_font.h"
#include "framework/conversions/oid_index.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kTitleGroup = 232;
constexpr int kSrcMacBox = 277;
constexpr int kSrcMacEdit = 292;
constexpr int kDstMacBox = 278;
constexpr int kDstMacEdit = 293;
constexpr int kEthernetTypeBox = 279;
constexpr int kVlanBox = 280;
constexpr int k8021PBox = 249;
constexpr int kAddButton = 205;
constexpr int kDeleteButton = 221;
constexpr int kPendingList = 210;

constexpr UINT kInvalidMacMessage = 143;  // "Invalid MAC Address !"
// Twelve characters: the hex digits of a MAC mask, with no separators.
constexpr int kMacMaskChars = 12;

// ACLWizardState::m_nProfileSubType of an Ethernet profile.
constexpr int kUntaggedSubType = 1;
constexpr int kTaggedSubType = 2;

constexpr std::size_t kFields = 10;
// The position of Use802.1P both in the pending row and in the OID table's Ethernet array.
constexpr std::size_t kUse8021PField = 5;
constexpr std::array<PendingColumn, kFields> kColumns = {{
    {"ProfileID", 80},
    {"UseVLAN", 80},
    {"MacAddrMaskState", 80},
    {"SrcMacAddrMask", 120},
    {"DstMacAddrMask", 120},
    {"Use802.1P", 80},
    {"EthernetType", 80},
    {"", 5},
    {"", 5},
    {"", 5},
}};

// Whether the first chosen switch's Ethernet profile table in `mode` has
// the 802.1P column: the writers leave the field out where it has none.
bool Has8021PColumn(AclMode mode, std::string_view model) {
  AclOidTable oids;
  // A failed table load counts as no column, so the 802.1P box ends up disabled.
  return LoadAclOids(AclOidPage::kProfileConfirm, mode, model, oids) &&
         !oids.At(OidArray::kEthernet, kUse8021PField).empty();
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLSTEP_ETH, CProfileDefinitionPage)

BEGIN_MESSAGE_MAP(CACLSTEP_ETH, CProfileDefinitionPage)
ON_BN_CLICKED(kSrcMacBox, OnMaskBox)
ON_BN_CLICKED(kDstMacBox, OnMaskBox)
ON_BN_CLICKED(kAddButton, OnAdd)
ON_BN_CLICKED(kDeleteButton, OnDelete)
ON_NOTIFY(NM_CLICK, kPendingList, OnProfileListClick)
END_MESSAGE_MAP()

CACLSTEP_ETH::CACLSTEP_ETH(CACLWizard& sheet)
    : CProfileDefinitionPage(kEthernetProfilePageDialog, sheet) {}

CACLSTEP_ETH::~CACLSTEP_ETH() = default;

void CACLSTEP_ETH::DoDataExchange(CDataExchange* dx) {
  CProfileDefinitionPage::DoDataExchange(dx);
  DDX_Control(dx, kPendingList, m_lstPending);
  DDX_Text(dx, kSrcMacEdit, m_strSrcMacMask);
  DDX_Text(dx, kDstMacEdit, m_strDstMacMask);
  DDX_Check(dx, kSrcMacBox, m_nSrcMacMask);
  DDX_Check(dx, kDstMacBox, m_nDstMacMask);
  DDX_Check(dx, k8021PBox, m_nUse8021P);
  DDX_Check(dx, kVlanBox, m_nUseVlan);
  DDX_Check(dx, kEthernetTypeBox, m_nEthernetType);
}

BOOL CACLSTEP_ETH::OnInitDialog() {
  CProfileDefinitionPage::OnInitDialog();
  SetupPendingList(m_lstPending, kColumns);
  static_cast<CEdit*>(GetDlgItem(kSrcMacEdit))->LimitText(kMacMaskChars);
  static_cast<CEdit*>(GetDlgItem(kDstMacEdit))->LimitText(kMacMaskChars);
  SetTitle(*this, kTitleGroup, "Filtering Mask", PageTitleFont<CACLSTEP_ETH>());
  EnableMaskEdits();
  return TRUE;
}

BOOL CACLSTEP_ETH::OnSetActive() {
  (void)BeginActivation({&m_lstPending});
  LayoutForProfile();
  // Members are reset before UpdateData(FALSE), so the controls show a blank form before the
  // edits' enable state is worked out again.
  m_nSrcMacMask = m_nDstMacMask = m_nUse8021P = m_nUseVlan = m_nEthernetType = 0;
  m_strSrcMacMask.clear();
  m_strDstMacMask.clear();
  UpdateData(FALSE);
  EnableMaskEdits();
  return CProfileDefinitionPage::OnSetActive();
}

// VLAN and 802.1P go with tagged frames only; a switch whose table has no
// 802.1P column never gets one.
void CACLSTEP_ETH::LayoutForProfile() {
  const int subType = State().m_nProfileSubType;
  // Other subtypes leave both boxes as they were; the model check below can still disable 802.1P.
  if (subType == kUntaggedSubType || subType == kTaggedSubType) {
    GetDlgItem(kVlanBox)->EnableWindow(subType == kTaggedSubType);
    GetDlgItem(k8021PBox)->EnableWindow(subType == kTaggedSubType);
  }
  // This runs after the subtype check, so a model without the column disables 802.1P even for a
  // tagged profile.
  if (!Has8021PColumn(Mode(), m_strDeviceType))
    GetDlgItem(k8021PBox)->EnableWindow(FALSE);
}

void CACLSTEP_ETH::EnableMaskEdits() {
  GetDlgItem(kSrcMacEdit)->EnableWindow(IsDlgButtonChecked(kSrcMacBox) == BST_CHECKED);
  GetDlgItem(kDstMacEdit)->EnableWindow(IsDlgButtonChecked(kDstMacBox) == BST_CHECKED);
}

void CACLSTEP_ETH::OnMaskBox() {
  EnableMaskEdits();
}

void CACLSTEP_ETH::OnAdd() {
  // Reads the controls into the members before any check uses them.
  UpdateData(TRUE);
  // Stops when the base refuses the new profile or when the pending list already holds its ID.
  if (!TakeNewProfile() || IsPendingProfile(m_lstPending, m_strProfileId))
    return;
  const bool source = m_nSrcMacMask != 0;
  const bool destination = m_nDstMacMask != 0;
  // Only a checked mask is validated; an unchecked one is staged empty whatever its edit holds.
  if ((source && !framework::IsValidMac(m_strSrcMacMask)) ||
      (destination && !framework::IsValidMac(m_strDstMacMask))) {
    ShowMessage(kInvalidMacMessage);
    return;
  }
  // The field order follows kColumns; "4" is the row status and the profile name goes into a
  // column with no header.
  AppendPendingRow(
      m_lstPending,
      {m_strProfileId, OnOffCode(m_nUseVlan), MaskStateCode(source, destination),
       source ? m_strSrcMacMask : std::string(), destination ? m_strDstMacMask : std::string(),
       OnOffCode(m_nUse8021P), OnOffCode(m_nEthernetType), "4", m_strProfileName, ""});
}

void CACLSTEP_ETH::OnDelete() {
  DeleteSelectedRow(m_lstPending);
}

void CACLSTEP_ETH::OnProfileListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  const StagingRow row = SelectedRowFields(m_lstPending, kFields);
  // Each code is compared with "1" to get its check state back; any other text unchecks the box.
  m_nUseVlan = row[1] == "1";
  const MaskState masks = MaskStateOf(row[2]);
  m_nSrcMacMask = masks.source;
  m_nDstMacMask = masks.destination;
  // A mask's text is kept only where the row's mask state turns that mask on, so a stale mask
  // clears.
  m_strSrcMacMask = m_nSrcMacMask ? row[3] : std::string();
  m_strDstMacMask = m_nDstMacMask ? row[4] : std::string();
  m_nUse8021P = row[5] == "1";
  m_nEthernetType = row[6] == "1";
  UpdateData(FALSE);
  EnableMaskEdits();
}

LRESULT CACLSTEP_ETH::OnWizardNext() {
  return StageAndGoNext(StagingKind::kEthernetProfiles, m_lstPending, kEthernetProfileType);
}

}  // namespace corvane
