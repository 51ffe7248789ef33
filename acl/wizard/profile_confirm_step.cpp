#include "acl/wizard/profile_confirm_step.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "acl/forms/profile_details.h"
#include "acl/staging/pending_profiles.h"
#include "acl/staging/staging_files.h"
#include "acl/wizard/apply_page_devices.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/title_font.h"
#include "platform/base/decimal_text.h"
#include "platform/ui/ddx.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kSwitchGroup = 233;
constexpr int kProfileGroup = 232;
constexpr int kDeviceStatusList = 367;
constexpr int kProfileList = 296;
constexpr int kDetailList = 298;
constexpr int kProgressBar = 351;
constexpr int kApplyButton = 350;
constexpr int kConfigureNextButton = 368;
constexpr int kCreateRulesButton = 369;

// The type text of each pending list, in ProfileList order.
constexpr std::array<std::string_view, 5> kTypeTexts = {"Ethernet", "IPv4", "IPv6",
                                                        "Packet Content", "Packet Content"};
// The name field of each list's rows (KRT4220, access); -1: none.
constexpr std::array<int, 5> kNameFields = {8, 19, 7, -1, 14};

int IdOf(const PendingRow& row) {
  return row.empty() ? 0 : platform::DecimalPrefixValue(row[0]);
}

// "These profiles were not created on the switches named, and those
// switches were not saved:", then one line per profile (ID, type) saying
// why: "profile %s (%s): the ID is in use there" or "...: the switch's
// answer did not say whether it holds the ID".
constexpr UINT kProfilesWithheldMessage = 925;
constexpr UINT kProfileIdInUseLine = 926;
constexpr UINT kProfileIdUnclearLine = 927;

// The titles of this page are drawn smaller than the other pages'.
constexpr int kTitleHeight = 14;

}  // namespace

IMPLEMENT_DYNAMIC(CACLApply, CACLChoicePage)

BEGIN_MESSAGE_MAP(CACLApply, CACLChoicePage)
ON_BN_CLICKED(kApplyButton, OnApplyToSwitch)
ON_BN_CLICKED(kCreateRulesButton, OnCreateRules)
ON_BN_CLICKED(kConfigureNextButton, OnConfigureNextDevice)
ON_NOTIFY(NM_CLICK, kProfileList, OnClickProfileList)
ON_NOTIFY(LVN_COLUMNCLICK, kProfileList, OnColumnClickProfileList)
END_MESSAGE_MAP()

CACLApply::CACLApply(CACLWizard& sheet) : CACLChoicePage(kProfileConfirmPageDialog, sheet) {}

CACLApply::~CACLApply() = default;

void CACLApply::DoDataExchange(CDataExchange* dx) {
  CACLChoicePage::DoDataExchange(dx);
  DDX_Control(dx, kDeviceStatusList, m_deviceStatus);
  DDX_Control(dx, kProfileList, m_profiles);
  DDX_Control(dx, kDetailList, m_details);
  DDX_Control(dx, kProgressBar, m_progress);
}

BOOL CACLApply::OnInitDialog() {
  CACLChoicePage::OnInitDialog();
  constexpr DWORD kStyle = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;
  SetupDeviceStatusList(m_deviceStatus);
  m_profiles.SetExtendedStyle(kStyle);
  m_details.SetExtendedStyle(kStyle);
  constexpr platform::ui::ColumnLayout kDetailColumns[] = {{"ACL Profile Details  ", 120},
                                                           {"   ", 110}};
  platform::ui::InsertColumns(m_details, kDetailColumns);
  m_progress.ShowWindow(SW_HIDE);
  CFont& font = PageTitleFont<CACLApply>();
  SetTitle(*this, kSwitchGroup, "All Selected Switch", font, kTitleHeight);
  SetTitle(*this, kProfileGroup, "Profile List", font, kTitleHeight);
  return TRUE;
}

BOOL CACLApply::OnSetActive() {
  Sheet().SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  m_nAclMode = State().m_nAclMode;
  // The detail list is emptied, not hidden: it shows from the first click on.
  m_details.DeleteAllItems();
  LoadSelectedDevices();
  m_profiles.DeleteAllItems();
  SetupProfileList(m_profiles, Named());
  // A file that cannot be read lists nothing, as a missing one.
  auto pending = ReadPendingProfiles(Mode(), m_strDeviceType);
  m_pending = pending ? std::move(*pending) : PendingLists{};
  FillProfileList();
  return CACLChoicePage::OnSetActive();
}

bool CACLApply::Named() const {
  return Mode() == AclMode::kAccess && TraitsOf(m_strDeviceType).namedProfiles;
}

void CACLApply::LoadSelectedDevices() {
  m_strDeviceType = FillDeviceStatusList(m_deviceStatus, Sheet().Devices());
}

void CACLApply::FillProfileList() {
  struct Entry {
    int id;
    std::size_t list;
    const PendingRow* row;
  };
  std::vector<Entry> entries;
  for (std::size_t list = 0; list < m_pending.size(); ++list) {
    for (const PendingRow& row : m_pending[list])
      entries.push_back({IdOf(row), list, &row});
  }
  // By ID, numerically; rows of one ID keep the order of the files.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.id < b.id; });
  const std::string owner = Mode() == AclMode::kAccess ? "ACL" : "CPU ACL";
  for (const Entry& entry : entries) {
    const PendingRow& row = *entry.row;
    const int item = m_profiles.InsertItem(m_profiles.GetItemCount(), row.empty() ? "" : row[0]);
    int column = 1;
    m_profiles.SetItemText(item, column++, std::string(kTypeTexts[entry.list]));
    if (Named()) {
      const int field = kNameFields[entry.list];
      const bool has = field >= 0 && static_cast<std::size_t>(field) < row.size();
      m_profiles.SetItemText(item, column++, has ? row[static_cast<std::size_t>(field)] : "");
    }
    m_profiles.SetItemText(item, column, owner);
  }
}

void CACLApply::OnClickProfileList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  const ClickedRow clicked = ClickedRowOf(m_profiles);
  m_strSelProfileId = clicked.first;
  m_strSelProfileType = clicked.second;
  if (clicked.row >= 0)
    ShowProfileDetails();
}

void CACLApply::OnColumnClickProfileList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  // Whatever the column, the list goes back to the activation's order.
  m_profiles.DeleteAllItems();
  FillProfileList();
}

void CACLApply::ShowProfileDetails() {
  m_details.ShowWindow(SW_SHOW);
  m_details.DeleteAllItems();
  const bool access = Mode() == AclMode::kAccess;
  const std::optional<DetailView> view = DetailViewOf(m_strSelProfileType, m_strDeviceType, access);
  if (!view)
    return;
  const DetailContext context{
      .variant = DetailVariant::kConfirmation, .accessMode = access, .named = Named()};
  for (const PendingRow& row : m_pending[static_cast<std::size_t>(*view)]) {
    if (row.empty() || row[0] != m_strSelProfileId)
      continue;
    AppendProfileDetails(m_details, ProfileDetailRows(*view, row, context));
  }
}

void CACLApply::OnApplyToSwitch() {
  CWaitCursor wait;
  const std::vector<ApplyTarget> targets = ApplyTargetsOf(Sheet().Devices());
  WithheldRowsBox withheld(Sheet(), targets);
  ApplyReport report = BeginApplyReport(m_deviceStatus, m_progress);
  report.onProfileWithheld = [&](std::size_t device, ProfileList list, std::string_view id,
                                 ProfileWithheld why) {
    withheld.Add(device,
                 why == ProfileWithheld::kIdInUse ? kProfileIdInUseLine : kProfileIdUnclearLine,
                 {id, kTypeTexts[static_cast<std::size_t>(list)]});
  };
  (void)ApplyProfiles(Mode(), m_strDeviceType, m_pending, targets, report);
  // The other mode's staged rows stay for its own apply.
  (void)DeleteProfileStagingFiles(Mode());
  State().MarkProfilesApplied(m_nAclMode);
  m_progress.ShowWindow(SW_HIDE);
  withheld.Show(kProfilesWithheldMessage);
}

void CACLApply::OnCreateRules() {
  (void)Go(Sheet(), JumpTo(kRuleProfilePage));
}

void CACLApply::OnConfigureNextDevice() {
  (void)Go(Sheet(), kConfigureNextDevice);
}

LRESULT CACLApply::OnWizardBack() {
  return Go(Sheet(), ProfileConfirmationBack(State().m_nProfileType));
}

BOOL CACLApply::OnWizardFinish() {
  (void)DeleteProfileStagingFiles();
  return CACLChoicePage::OnWizardFinish();
}

void CACLApply::OnCancel() {
  (void)DeleteProfileStagingFiles();
  CACLChoicePage::OnCancel();
}

}  // namespace corvane
