/*
 * Drives the Modify Rule page. Profiles, and then a clicked profile's rules, are read by two
 * queued background readers whose rows come back through OnRead into the shown lists and into
 * hidden per-kind lists that keep every column. ReadChosenSwitch drops every job and empties every
 * list before reading profiles again. Each profile click goes through StartRuleReader, which first
 * clears the rule lists and drops rule jobs. A rule row's switch index is tagged in ruleIndexes_
 * as the row is added, and DeleteRequestOf reads it back with the row's IDs and type text to build
 * the destroy.
 */
#include "acl/wizard/modify_rule_step.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <utility>

#include "acl/forms/profile_details.h"
#include "acl/forms/rule_details.h"
#include "acl/models/profile_tables.h"
#include "acl/staging/pending_rules.h"
#include "acl/switch/rule_delete.h"
#include "acl/wizard/page_flow.h"
#include "acl/wizard/staging_lists.h"
#include "acl/wizard/title_font.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

// Control IDs of the page: the two group boxes titled on init, the shown rule list, its detail
// list and the two delete buttons.
constexpr int kProfileGroup = 232;
constexpr int kRuleGroup = 233;
constexpr int kRuleList = 324;
constexpr int kRuleDetailList = 330;
constexpr int kDeleteButton = 356;
constexpr int kDeleteAllButton = 366;

// String resource IDs for the column and detail-list titles.
constexpr UINT kProfileIdTitle = 152;       // "ProfileID"
constexpr UINT kProfileTypeTitle = 153;     // "ProfileType"
constexpr UINT kProfileDetailsTitle = 156;  // "ACL Profile Details"
constexpr UINT kRuleDetailsTitle = 157;     // "Rule Details"
constexpr UINT kAccessIdTitle = 158;        // "AccessID"
constexpr UINT kActionTitle = 159;          // "Action"

// The widest hidden list's columns; a cell beyond a list reads empty.
constexpr int kMostHiddenColumns = 25;

// The jobs of the two readers: a profile read or a rule read.
constexpr int kProfileJob = 0;
// ClearRules passes this job to Drop on both readers, so a profile read still running is not cut
// off by a profile click.
constexpr int kRuleJob = 1;

// The hidden lists, numbered columns "0", "1", ... of width 10. The profile
// lists (the first five) are bound by the base.
struct HiddenListShape {
  UINT id;
  // A pointer to member, so one table serves DoDataExchange and SetupLists for every hidden list.
  CListCtrl CACLModifyRule::*list;
  // The number of numbered columns SetupLists inserts; the largest, 25, matches
  // kMostHiddenColumns.
  int columns;
};
// DoDataExchange skips this many leading entries; SetupLists still styles all 13 lists and gives
// them columns.
constexpr std::size_t kHiddenProfileLists = 5;
constexpr std::array<HiddenListShape, 13> kHiddenLists = {{
    {kEthernetList, &CACLModifyRule::m_ethernetRows, 10},
    {kIpv4List, &CACLModifyRule::m_ipv4Rows, 25},
    {kIpv6List, &CACLModifyRule::m_ipv6Rows, 9},
    {kPacketOffsetList, &CACLModifyRule::m_packetOffsetRows, 9},
    {kPacketChunkList, &CACLModifyRule::m_packetChunkRows, 15},
    {331, &CACLModifyRule::m_ethernetRules, 15},
    {342, &CACLModifyRule::m_ipv4Rules, 25},
    {348, &CACLModifyRule::m_ipv6Rules, 14},
    {378, &CACLModifyRule::m_packetRules, 18},
    {359, &CACLModifyRule::m_cpuEthernetRules, 10},
    {362, &CACLModifyRule::m_cpuIpv4Rules, 17},
    {363, &CACLModifyRule::m_cpuIpv6Rules, 9},
    {365, &CACLModifyRule::m_cpuPacketRules, 10},
}};

// The hidden rule lists in RuleList order.
constexpr std::array<CListCtrl CACLModifyRule::*, kRuleListCount> kRuleLists = {
    &CACLModifyRule::m_ethernetRules,    &CACLModifyRule::m_ipv4Rules,
    &CACLModifyRule::m_ipv6Rules,        &CACLModifyRule::m_packetRules,
    &CACLModifyRule::m_cpuEthernetRules, &CACLModifyRule::m_cpuIpv4Rules,
    &CACLModifyRule::m_cpuIpv6Rules,     &CACLModifyRule::m_cpuPacketRules};

// The rule table of a profile type text; nothing for another text.
std::optional<RuleTable> RuleTableOf(std::string_view typeText) {
  // One type text per rule table, matched exactly: "Packet Content" gives kPacket, "packet
  // content" gives nothing.
  constexpr std::array<std::pair<std::string_view, RuleTable>, kRuleTableCount> kTypes = {{
      {"Ethernet", RuleTable::kEthernet},
      {"IPv4", RuleTable::kIpv4},
      {"IPv6", RuleTable::kIpv6},
      {"Packet Content", RuleTable::kPacket},
  }};
  for (const auto& [text, table] : kTypes) {
    if (text == typeText)
      return table;
  }
  // Callers treat nothing as a profile without readable rules: OnProfileClicked clears the rule
  // lists and ShowRuleDetails shows no fields.
  return std::nullopt;
}

// Gives an index into kRuleLists: the table's own value in the access mode, and that value shifted
// past the access lists in the CPU mode. With kRuleTableCount at 4, as kTypes' four entries
// require, a table of value 2 gives 2 in the access mode and 2 + 4 = 6 in the CPU mode.
std::size_t RuleListIndex(AclMode mode, RuleTable table) {
  return static_cast<std::size_t>(table) + (mode == AclMode::kCpu ? kRuleTableCount : 0);
}

}  // namespace

IMPLEMENT_DYNAMIC(CACLModifyRule, CProfileListPage)

BEGIN_MESSAGE_MAP(CACLModifyRule, CProfileListPage)
ON_NOTIFY(NM_CLICK, kRuleList, OnRuleClick)
ON_BN_CLICKED(kDeleteButton, OnDeleteRule)
ON_BN_CLICKED(kDeleteAllButton, OnDeleteAllRules)
END_MESSAGE_MAP()

CACLModifyRule::CACLModifyRule(CACLWizard& sheet)
    : CProfileListPage(kModifyRulePageDialog, sheet),
      first_(Readers(), [this](const ReadRow& row) { OnRead(row); }),
      second_(Readers(), [this](const ReadRow& row) { OnRead(row); }) {}

CACLModifyRule::~CACLModifyRule() = default;

void CACLModifyRule::DoDataExchange(CDataExchange* dx) {
  CProfileListPage::DoDataExchange(dx);
  DDX_Control(dx, kRuleList, m_rules);
  DDX_Control(dx, kRuleDetailList, m_ruleDetails);
  // Only the rule-list entries of kHiddenLists are bound here, after the base has bound its own
  // controls.
  for (const HiddenListShape& shape : std::span(kHiddenLists).subspan(kHiddenProfileLists))
    DDX_Control(dx, static_cast<int>(shape.id), this->*shape.list);
}

BOOL CACLModifyRule::OnInitDialog() {
  // Lists are styled and given columns before the group titles are set.
  CPropertyPage::OnInitDialog();
  SetupLists();
  SetTitle(*this, kProfileGroup, "Access Profile List", PageTitleFont<CACLModifyRule>());
  SetTitle(*this, kRuleGroup, "Rule", PageTitleFont<CACLModifyRule>());
  return TRUE;
}

void CACLModifyRule::SetupLists() {
  using platform::ui::StringColumn;
  // Shown rule columns: 0 profile ID, 1 access ID, 2 profile type text, 3 action. OnRuleClick,
  // ShowRuleDetails and DeleteRequestOf read cells by these positions.
  constexpr platform::ui::ColumnLayout kRuleColumns[] = {
      StringColumn(kProfileIdTitle, 80), StringColumn(kAccessIdTitle, 110),
      StringColumn(kProfileTypeTitle, 110), StringColumn(kActionTitle, 100)};
  constexpr DWORD kShownStyle = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;
  for (CListCtrl* list : {&m_profiles, &m_rules})
    list->SetExtendedStyle(kShownStyle);
  SetupDetailList(m_details, kProfileDetailsTitle, 120, "   ", 150);
  platform::ui::InsertColumns(m_rules, kRuleColumns, Sheet().Context().resources);
  SetupDetailList(m_ruleDetails, kRuleDetailsTitle, 120, "   ", 140);
  // Hidden lists get no check boxes, only columns named by their number with width 10, because
  // they exist to hold cells for the detail view.
  for (const HiddenListShape& shape : kHiddenLists) {
    CListCtrl& list = this->*shape.list;
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    for (int c = 0; c < shape.columns; ++c)
      list.InsertColumn(c, std::to_string(c), LVCFMT_LEFT, 10);
  }
}

BOOL CACLModifyRule::OnSetActive() {
  BeginActivation(PSWIZB_BACK | PSWIZB_FINISH);
  SetWindowText(Mode() == AclMode::kAccess ? "Modify rule" : "Modify CPU rule");
  // Tables load before the read, so the plans and targets built in ReadChosenSwitch use this
  // mode's and model's OIDs.
  LoadTables();
  ReadChosenSwitch();
  return CPropertyPage::OnSetActive();
}

LRESULT CACLModifyRule::OnWizardBack() {
  return Go(Sheet(), kBackToOperation);
}

void CACLModifyRule::LoadTables() {
  LoadProfileTables(m_profiles, AclOidPage::kModifyRule, Mode(), m_strDeviceType, m_oids);
  LoadModifyRuleOids(Mode(), m_strDeviceType, m_ruleOids);
}

CListCtrl& CACLModifyRule::HiddenRulesOf(RuleTable table) {
  return this->*kRuleLists[RuleListIndex(Mode(), table)];
}

// Profile reads pass nothing here, so they run on the first reader in the access mode and on the
// second in the CPU mode.
CACLModifyRule::Reader& CACLModifyRule::ReaderOf(std::optional<RuleTable> rules) {
  // The first reader serves the access mode but for its packet content rules.
  if (Mode() == AclMode::kCpu || rules == RuleTable::kPacket)
    return second_;
  return first_;
}

void CACLModifyRule::ClearRules() {
  // Rows of a rule read dropped here never arrive.
  first_.Drop(kRuleJob);
  second_.Drop(kRuleJob);
  m_rules.DeleteAllItems();
  m_ruleDetails.DeleteAllItems();
  // -1 marks that no rule is clicked, since the rows it pointed into are gone.
  m_nRuleItem = -1;
  // The switch indexes of the removed rows are cleared along with the rows.
  ruleIndexes_.Clear();
  // Every hidden rule list of both modes is emptied, not only the lists of this mode.
  for (CListCtrl CACLModifyRule::*list : kRuleLists)
    (this->*list).DeleteAllItems();
}

void CACLModifyRule::ReadChosenSwitch() {
  // A new switch or mode: nothing read before belongs to it, and nothing of
  // a dropped read arrives.
  first_.Drop();
  second_.Drop();
  Lists().Clear();
  ForgetListedIndexes();
  m_details.DeleteAllItems();
  ClearRules();
  // With no plan for this page, mode and model, every list stays empty and no read starts.
  std::optional<ReaderPlan> plan = FindReaderPlan(ReaderPage::kModifyRule, Mode(), m_strDeviceType);
  if (!plan)
    return;
  // The plan is moved, and the target built, into the job's captures, taking the device IP, read
  // community and OIDs at the time of the start.
  ReaderOf(std::nullopt)
      .Start(
          [plan = std::move(*plan),
           target = ProfileReadTarget{m_strDeviceIP, m_strReadCommunity, m_oids}](
              const Reader::PostFunction& post, const Reader::StopFunction& stopRequested) {
            // The cut is told as soon as its table has ended, not after the
            // later tables, each of which may wait out a time-out.
            (void)ReadProfiles(
                plan, target,
                [&](std::vector<ProfileRow>&& rows) {
                  // A refused post ends this batch and returns false to ReadProfiles, so it posts
                  // no further rows.
                  for (ProfileRow& row : rows) {
                    if (!post(ReadRow{std::move(row)}))
                      return false;
                  }
                  return true;
                },
                stopRequested, [&] { (void)post(ReadRow{CutShort{.rules = false}}); });
          },
          kProfileJob);
}

void CACLModifyRule::StartRuleReader(RuleTable table) {
  // Every rule list is emptied and old rule jobs are dropped before the new profile's rules are
  // read.
  ClearRules();
  // With nothing found for this mode, table and model, the rule lists stay empty.
  std::optional<RuleReaderPlan> plan = FindRuleReaderPlan(Mode(), table, m_strDeviceType);
  if (!plan)
    return;
  ReaderOf(table).Start(
      [plan = std::move(*plan),
       target = RuleReadTarget{m_strDeviceIP, m_strReadCommunity, m_ruleOids, m_strSelProfileId}](
          const Reader::PostFunction& post, const Reader::StopFunction& stopRequested) {
        // ReadRules reports whether every table was read to its end; otherwise one cut notice is
        // posted after all rows.
        const bool whole = ReadRules(
            plan, target,
            [&](std::vector<ReadRuleRow>&& rows) {
              for (ReadRuleRow& row : rows) {
                // A refused post drops the rest of this batch.
                if (!post(ReadRow{std::move(row)}))
                  return;
              }
            },
            stopRequested);
        if (!whole)
          (void)post(ReadRow{CutShort{.rules = true}});
      },
      kRuleJob);
}

// Handles each row a reader posts: the variant's alternative picks the list it goes to, or which
// cut message is shown.
void CACLModifyRule::OnRead(const ReadRow& read) {
  if (const auto* profile = std::get_if<ProfileRow>(&read))
    AddReadRow(*profile);
  else if (const auto* rule = std::get_if<ReadRuleRow>(&read))
    AddRule(*rule);
  else if (const auto* cut = std::get_if<CutShort>(&read))
    SayListCutShort(Sheet(), *this,
                    cut->rules ? kRuleListCutShortMessage : kProfileListCutShortMessage);
}

// The shown row is appended first, so GetItemCount() - 1 is its row for the index tag. All of the
// rule's columns then go to the hidden list of its kind.
void CACLModifyRule::AddRule(const ReadRuleRow& row) {
  AppendPendingRow(m_rules, row.listed);
  ruleIndexes_.Tag(m_rules, m_rules.GetItemCount() - 1, row.index);
  AppendPendingRow(HiddenRulesOf(row.table), row.hidden);
}

void CACLModifyRule::OnProfileClicked() {
  ShowSelectedProfile(DetailVariant::kModifyRule);
  // A type text with no rule table only empties the rule lists.
  if (const std::optional<RuleTable> table = RuleTableOf(m_strSelProfileType))
    StartRuleReader(*table);
  else
    ClearRules();
}

void CACLModifyRule::OnRuleClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  const ClickedRow clicked = ClickedRowOf(m_rules);
  // The clicked row, or -1, and its first two cells (profile ID and access ID) are kept even when
  // no row was hit.
  m_nRuleItem = clicked.row;
  m_strSelProfileId = clicked.first;
  m_strAccessId = clicked.second;
  // Details are refreshed only for a hit row; a click off the rows leaves them as they were.
  if (clicked.row >= 0)
    ShowRuleDetails(m_rules.GetItemText(clicked.row, 2));
}

void CACLModifyRule::ShowRuleDetails(const std::string& typeText) {
  // The detail list is shown and emptied even when no view fits, which leaves it empty.
  m_ruleDetails.ShowWindow(SW_SHOW);
  m_ruleDetails.DeleteAllItems();
  const std::optional<RuleDetailView> view =
      RuleDetailViewOf(RuleDetailPage::kModifyRule, Mode(), typeText, m_strDeviceType);
  const std::optional<RuleTable> table = RuleTableOf(typeText);
  // With no view for this page, mode, type and model, or no table for the type text, the detail
  // list stays empty.
  if (!view || !table)
    return;
  // The view reads the hidden list of the rule's kind as it stands.
  HiddenRuleLists lists;
  // Only this kind's entry is filled; the view gets empty lists for the other kinds.
  const std::size_t index = RuleListIndex(Mode(), *table);
  const CListCtrl& hidden = this->*kRuleLists[index];
  for (int row = 0; row < hidden.GetItemCount(); ++row) {
    PendingRow& cells = lists[index].emplace_back();
    // Each row is read as 25 cells whatever its list's width, so a row of the 14-column IPv6 rules
    // reads 11 empty cells at the end.
    for (int column = 0; column < kMostHiddenColumns; ++column)
      cells.push_back(hidden.GetItemText(row, column));
  }
  AppendProfileDetails(m_ruleDetails, RuleDetailRows(RuleDetailPage::kModifyRule, *view, lists,
                                                     m_strSelProfileId, m_strAccessId));
}

// Reads the profile ID, access ID and type from columns 0 to 2, and the switch index AddRule
// tagged. RuleDeleteRequest decides whether these address a rule.
std::optional<framework::SetRequest> CACLModifyRule::DeleteRequestOf(int row) const {
  const std::string profileId = m_rules.GetItemText(row, 0);
  const std::string accessId = m_rules.GetItemText(row, 1);
  const std::string typeText = m_rules.GetItemText(row, 2);
  const std::string index = ruleIndexes_.Of(m_rules, row);
  return RuleDeleteRequest(
      Mode(), m_strDeviceType, m_ruleOids,
      {.profileId = profileId, .accessId = accessId, .typeText = typeText, .index = index});
}

DestroyTarget CACLModifyRule::Target() const {
  // Destroys go out with the write community, while reads use the read community.
  return {m_strDeviceIP, m_strWriteCommunity};
}

void CACLModifyRule::OnDeleteRule() {
  DeleteSelectedRow(m_rules, m_ruleDetails, Target(),
                    [this](int row) { return DeleteRequestOf(row); });
  // The selection is read again because the delete may have removed the selected row.
  m_nRuleItem = SelectedRow(m_rules);
}

void CACLModifyRule::OnDeleteAllRules() {
  DeleteEveryRow(Sheet(), m_rules, m_ruleDetails, Target(),
                 [this](int row) { return DeleteRequestOf(row); });
  // Read again after Delete All, which may have removed some rows and kept others.
  m_nRuleItem = SelectedRow(m_rules);
}

}  // namespace corvane
