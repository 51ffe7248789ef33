#include "acl/wizard/add_profile_step.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "acl/forms/profile_details.h"
#include "acl/models/model_traits.h"
#include "acl/models/profile_tables.h"
#include "acl/switch/free_profile_ids.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/profile_definition_page.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/staging_lists.h"
#include "acl/wizard/switch_rows.h"
#include "acl/wizard/title_font.h"
#include "platform/base/decimal_text.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kProfileIdBox = 217;
constexpr int kTagBox = 218;
constexpr int kProtocolBox = 219;
constexpr int kAddGroup = 232;
constexpr int kListGroup = 233;
constexpr int kEthernetRadio = 238;
constexpr int kIpv4Radio = 239;
constexpr int kIpv6Radio = 240;
constexpr int kPacketRadio = 304;
constexpr int kNameLabel = 379;
constexpr int kNameEdit = 380;

constexpr UINT kNoProfileIdMessage = 147;    // "Please select profile ID!!"
constexpr UINT kNoProfileNameMessage = 151;  // "Please input Profilename!"
constexpr UINT kDetailsTitleString = 156;    // "ACL Profile Details"

// ACLWizardState::m_nProfileSubType by the protocol box's text; 0 for none.
int ProtocolSubType(std::string_view text) {
  constexpr std::array<std::pair<std::string_view, int>, 5> kCodes = {
      {{"ICMP", 3}, {"IGMP", 4}, {"TCP", 5}, {"UDP", 6}, {"ProtocolID", 7}}};
  for (const auto& [name, code] : kCodes) {
    if (name == text)
      return code;
  }
  return 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLStep2, CProfileListPage)

BEGIN_MESSAGE_MAP(CACLStep2, CProfileListPage)
ON_BN_CLICKED(kEthernetRadio, OnEthernetType)
ON_BN_CLICKED(kIpv4Radio, OnIpv4Type)
ON_BN_CLICKED(kIpv6Radio, OnIpv6Type)
ON_BN_CLICKED(kPacketRadio, OnPacketType)
END_MESSAGE_MAP()

CACLStep2::CACLStep2(CACLWizard& sheet)
    : CProfileListPage(kAddProfilePageDialog, sheet),
      accessReader_(
          Readers(), [this](std::size_t target, const ProfileRow& row) { AddRow(target, row); },
          ReadHandlers()),
      cpuReader_(
          Readers(), [this](std::size_t target, const ProfileRow& row) { AddRow(target, row); },
          ReadHandlers()) {}

CACLStep2::~CACLStep2() = default;

void CACLStep2::DoDataExchange(CDataExchange* dx) {
  CProfileListPage::DoDataExchange(dx);
  DDX_Control(dx, kProfileIdBox, m_profileIds);
  DDX_Control(dx, kTagBox, m_tagModes);
  DDX_Control(dx, kProtocolBox, m_protocols);
  DDX_Text(dx, kNameEdit, m_strProfileName);
}

BOOL CACLStep2::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SetupDetailList(m_details, kDetailsTitleString, 130, " ", 155);
  CheckDlgButton(kEthernetRadio, BST_CHECKED);
  m_tagModes.ShowWindow(SW_SHOW);
  m_tagModes.SetCurSel(0);
  m_protocols.ShowWindow(SW_HIDE);
  m_nTypeChoice = 1;
  return TRUE;
}

BOOL CACLStep2::OnSetActive() {
  BeginActivation(PSWIZB_BACK | PSWIZB_NEXT);
  // A new visit: a list cut short is named again.
  cutShortNamed_.clear();
  SetGroupTitles();
  SetupDataLists({.packetOffset = 10});
  m_details.ShowWindow(SW_HIDE);
  SetWindowText(AccessMode() ? "Add profile" : "Add CPU profile");
  LoadTables();
  ReadChosenSwitch();
  return CPropertyPage::OnSetActive();
}

void CACLStep2::SetGroupTitles() {
  CFont& font = PageTitleFont<CACLStep2>();
  SetTitle(*this, kAddGroup, AccessMode() ? "Add ACL profile" : "Add CPU ACL profile", font);
  SetTitle(*this, kListGroup, AccessMode() ? "Access profile list" : "CPU Access profile list",
           font);
}

void CACLStep2::LoadTables() {
  const AclMode mode = Mode();
  if (mode == AclMode::kCpu) {
    SetupProfileList(m_profiles, false);
    GetDlgItem(kNameLabel)->ShowWindow(SW_HIDE);
    GetDlgItem(kNameEdit)->ShowWindow(SW_HIDE);
  }
  (void)LoadAclOids(AclOidPage::kAddProfile, mode, m_strDeviceType, m_oids);
  const std::optional<AddProfileExtras> extras = AddProfileExtrasOf(mode, m_strDeviceType);
  if (extras) {
    (mode == AclMode::kAccess ? m_nMaxProfileId : m_nMaxCpuProfileId) = extras->maxProfileId;
    GetDlgItem(kIpv6Radio)->EnableWindow(HasIpv6Profiles(mode, m_strDeviceType));
    GetDlgItem(kPacketRadio)->EnableWindow(HasPacketContentProfiles(mode, m_strDeviceType));
    if (mode == AclMode::kAccess) {
      const bool named = HasNamedProfiles(mode, m_strDeviceType);
      GetDlgItem(kNameLabel)->ShowWindow(named ? SW_SHOW : SW_HIDE);
      GetDlgItem(kNameEdit)->ShowWindow(named ? SW_SHOW : SW_HIDE);
      SetupProfileList(m_profiles, named);
    }
  } else if (mode == AclMode::kAccess) {
    RemoveColumns(m_profiles);
  }
  // A type the tables do not list offers no IDs.
  BeginProfileIds(extras ? extras->maxProfileId : 0);
}

void CACLStep2::BeginProfileIds(int max) {
  auto& used = Sheet().State().m_nUsedProfileIds;
  for (std::size_t i = 0; i < used.size() && static_cast<int>(i) < max; ++i)
    used[i] = 0;
  idRange_ = max;
  idsInUse_.clear();
  readCutShort_ = false;
  m_profileIds.ResetContent();
}

ProfileListReader::Handlers CACLStep2::ReadHandlers() {
  return {.onCutShort = [this](std::size_t target) { OnReadCutShort(target); },
          .onTargetRead = [this](std::size_t target, bool whole) { OnTargetRead(target, whole); },
          .onWholeRead = [this] { OfferFreeIds(); }};
}

std::vector<ProfileReadTarget> CACLStep2::ChosenSwitchTargets() {
  // The switch of the device box first, so that its list fills at once.
  std::vector<ProfileReadTarget> targets = {{m_strDeviceIP, m_strReadCommunity, m_oids}};
  const std::span<const framework::CDeviceRecord> devices = Sheet().Devices();
  const int shown = m_devices.GetCurSel();
  for (std::size_t d = 0; d < devices.size(); ++d) {
    if (static_cast<int>(d) != shown)
      targets.push_back({devices[d].m_strIP, devices[d].m_strReadCommunity, m_oids});
  }
  return targets;
}

void CACLStep2::ReadChosenSwitch() {
  Lists().Clear();
  ForgetListedIndexes();
  // An ID is free only once every chosen switch's whole list has shown it
  // unused: each is read again.
  idsInUse_.clear();
  readCutShort_ = false;
  m_profileIds.ResetContent();
  // The other mode's reader fills these lists no longer.
  (AccessMode() ? cpuReader_ : accessReader_).Supersede();
  readTargets_ = ChosenSwitchTargets();
  StartProfileRead(AccessMode() ? accessReader_ : cpuReader_, ReaderPage::kAddProfile,
                   readTargets_);
}

void CACLStep2::AddRow(std::size_t target, const ProfileRow& row) {
  // The list shows the switch of the device box; every chosen switch's
  // profiles hold their IDs.
  if (target == 0 && !row.idsOnly)
    AddReadRow(row);
  // Both the ID the row shows and the index the switch keeps it at are in
  // use, should a switch tell them apart.
  if (!row.summary.empty())
    idsInUse_.insert(platform::DecimalPrefixValue(row.summary[0]));
  if (const std::optional<int> index = platform::DigitsValue(row.index))
    idsInUse_.insert(*index);
}

void CACLStep2::OfferFreeIds() {
  // A list cut short leaves IDs unseen: none is free.
  if (readCutShort_)
    return;
  // An ID pending in a list of the mode is taken too: the apply would
  // create that profile first.
  std::set<int> taken = idsInUse_;
  for (const std::string& id : ProfileIdsPending(Sheet(), m_nAclMode)) {
    if (const std::optional<int> value = platform::DigitsValue(id))
      taken.insert(*value);
  }
  m_profileIds.ResetContent();
  for (const std::string& id : FreeProfileIds(idRange_, taken))
    m_profileIds.AddString(id);
  m_profileIds.SetCurSel(-1);
}

void CACLStep2::OnReadCutShort(std::size_t target) {
  readCutShort_ = true;
  m_profileIds.ResetContent();
  if (target >= readTargets_.size() || Sheet().GetActivePage() != this)
    return;
  // Once a visit: a read again (a change of device) that ends the same way
  // tells nothing new.
  const std::string& ip = readTargets_[target].ip;
  if (cutShortNamed_.insert(ip).second)
    SayListCutShort(Sheet(), *this, kNoFreeProfileIdsMessage, ip);
}

void CACLStep2::OnTargetRead(std::size_t target, bool whole) {
  // A switch read whole since is named again when a later read is cut.
  if (whole && target < readTargets_.size())
    cutShortNamed_.erase(readTargets_[target].ip);
  if (target == 0)
    RecordUsedIds();
}

void CACLStep2::OnEthernetType() {
  if (IsDlgButtonChecked(kEthernetRadio) != BST_CHECKED)
    return;
  m_tagModes.ShowWindow(SW_SHOW);
  m_protocols.ShowWindow(SW_HIDE);
  m_nTypeChoice = 1;
}

void CACLStep2::OnIpv4Type() {
  if (IsDlgButtonChecked(kIpv4Radio) != BST_CHECKED)
    return;
  m_tagModes.ShowWindow(SW_HIDE);
  m_protocols.ShowWindow(SW_SHOW);
  m_protocols.SetCurSel(0);
  m_nTypeChoice = 2;
}

void CACLStep2::OnIpv6Type() {
  if (IsDlgButtonChecked(kIpv6Radio) != BST_CHECKED)
    return;
  m_tagModes.ShowWindow(SW_HIDE);
  m_protocols.ShowWindow(SW_HIDE);
  m_nTypeChoice = 3;
}

void CACLStep2::OnPacketType() {
  if (IsDlgButtonChecked(kPacketRadio) != BST_CHECKED)
    return;
  m_tagModes.ShowWindow(SW_HIDE);
  m_protocols.ShowWindow(SW_HIDE);
  m_nTypeChoice = 4;
}

void CACLStep2::RecordUsedIds() {
  auto& used = Sheet().State().m_nUsedProfileIds;
  std::vector<std::string> ids;
  for (int row = 0; row < m_profiles.GetItemCount(); ++row)
    ids.push_back(m_profiles.GetItemText(row, 0));
  const std::vector<int> found = UsedProfileIds(ids, used.size());
  std::copy(found.begin(), found.end(), used.begin());
}

void CACLStep2::OnProfileClicked() {
  ShowSelectedProfile(DetailVariant::kSelection);
}

void CACLStep2::StoreProfileSubType() {
  ACLWizardState& state = Sheet().State();
  state.m_nProfileSubType = m_tagModes.GetWindowText() == "UnTagged" ? 1 : 2;
  if (const int protocol = ProtocolSubType(m_protocols.GetWindowText()))
    state.m_nProfileSubType = protocol;
}

LRESULT CACLStep2::OnWizardNext() {
  StoreProfileSubType();
  UpdateData(TRUE);
  m_strChosenProfileId = m_profileIds.GetWindowText();
  ACLWizardState& state = Sheet().State();
  if (TraitsOf(m_strDeviceType).namedProfiles && AccessMode()) {
    if (m_strProfileName.empty()) {
      AfxMessageBox(kNoProfileNameMessage, MB_OK);
      return Go(Sheet(), kStayMove);
    }
    // The name goes into every row the definition page stages: refused here,
    // where it is typed, rather than at each Add there.
    if (RefuseStagingText(Sheet(), m_strProfileName))
      return Go(Sheet(), kStayMove);
    state.m_strNewProfileName = m_strProfileName;
  }
  if (m_strChosenProfileId.empty()) {
    AfxMessageBox(kNoProfileIdMessage, MB_OK);
    return Go(Sheet(), kStayMove);
  }
  state.m_strNewProfileId = m_strChosenProfileId;
  return Go(Sheet(), AddProfileNext(m_nTypeChoice));
}

}  // namespace corvane
