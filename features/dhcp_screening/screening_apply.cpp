#include "features/dhcp_screening/screening_apply.h"

#include <algorithm>
#include <iterator>

#include "features/dhcp_screening/screening_requests.h"
#include "framework/conversions/oid_index.h"
#include "framework/conversions/port_list_check.h"
#include "framework/feature_page/port_range.h"
#include "framework/switch_access/reader_slots.h"
#include "framework/switch_access/reader_start_up.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_box.h"

namespace wentar {
namespace {

// String ids of the list titles.
constexpr UINT kDeviceIpTitle = 117;
constexpr UINT kDeviceNameTitle = 115;
constexpr UINT kStatusTitle = 121;
constexpr UINT kPortTitle = 122;
constexpr UINT kStateTitle = 123;
constexpr UINT kServerIpTitle = 124;
constexpr UINT kMacTitle = 125;
constexpr UINT kFilterPortsTitle = 126;
constexpr int kPortWidth = 100;
constexpr int kStateWidth = 120;
constexpr int kFilterColumnWidth = 100;
constexpr platform::ui::ColumnLayout kPortColumns[] = {
    platform::ui::StringColumn(kPortTitle, kPortWidth),
    platform::ui::StringColumn(kStateTitle, kStateWidth)};
constexpr platform::ui::ColumnLayout kFilterColumns[] = {
    platform::ui::StringColumn(kServerIpTitle, kFilterColumnWidth),
    platform::ui::StringColumn(kMacTitle, kFilterColumnWidth),
    platform::ui::StringColumn(kFilterPortsTitle, kFilterColumnWidth)};
// The hidden pending-deletion list titles its columns by number.
constexpr platform::ui::ColumnLayout kPendingColumns[] = {
    {"1", kFilterColumnWidth}, {"2", kFilterColumnWidth}, {"3", kFilterColumnWidth}};

// The client MAC entry takes 12 hex digits.
constexpr int kMacEntryLimit = static_cast<int>(framework::kMacDigits);
// The highest port a filter's 4-byte port map holds.
constexpr int kFilterMapPorts = 32;

constexpr int kNoRow = -1;
constexpr int kFirstEntry = 0;

// The duration radios and the durations they stand for.
struct DurationRadio {
  int id;
  SuppressDuration duration;
};
constexpr DurationRadio kDurationRadios[] = {
    {kDuration1MinId, SuppressDuration::kOneMinute},
    {kDuration5MinsId, SuppressDuration::kFiveMinutes},
    {kDuration30MinsId, SuppressDuration::kThirtyMinutes},
};

constexpr int kCaptionGroups[] = {kPortGroupId, kStatusGroupId, kFilterGroupId};
constexpr framework::FeaturePageLayout kLayout = {
    .statusGroup = kStatusGroupId,
    .statusList = kStatusListId,
    .statusColumnTitles = {kDeviceIpTitle, kDeviceNameTitle, kStatusTitle},
    .captionGroups = kCaptionGroups,
};

}  // namespace

IMPLEMENT_DYNAMIC(CTrafficApply, framework::CPortRangePage)

BEGIN_MESSAGE_MAP(CTrafficApply, framework::CPortRangePage)
ON_BN_CLICKED(kDuration1MinId, OnDuration1Min)
ON_BN_CLICKED(kDuration5MinsId, OnDuration5Min)
ON_BN_CLICKED(kDuration30MinsId, OnDuration30Min)
ON_BN_CLICKED(kAddFilterButtonId, OnAddFilter)
ON_BN_CLICKED(framework::kUpdateButtonId, OnUpdate)
ON_BN_CLICKED(kDeleteFilterButtonId, OnDeleteFilter)
ON_NOTIFY(NM_CLICK, framework::kPortListId, OnPortListClick)
ON_NOTIFY(NM_CLICK, kStatusListId, OnDeviceListClick)
ON_NOTIFY(NM_CLICK, kFilterListId, OnFilterListClick)
ON_CBN_SELCHANGE(kFromPortId, OnSelChangeFromPort)
ON_CBN_SELCHANGE(kToPortId, OnSelChangeToPort)
END_MESSAGE_MAP()

CTrafficApply::CTrafficApply(const framework::WizardContext& context,
                             const framework::CDeviceRecordStore& records)
    : framework::CPortRangePage(kScreeningPageDialog, context, kLayout, records),
      m_portReader([this](const PortStateRow& row) { AddPortRow(row); },
                   [this](DWORD) { FinishPortRead(); }),
      m_filterReader([this](const FilterRow& row) { AddFilterRow(m_filterList, row); }),
      m_globalReader([this](const GlobalState& globals) { ShowReadGlobals(globals); }) {}

CTrafficApply::~CTrafficApply() = default;

bool CTrafficApply::IsValidFilterPorts(const std::string& ports, int portCount) {
  // A port the map cannot hold would be dropped from the entry unseen.
  return !ports.empty() && framework::IsValidPortList(ports, std::min(portCount, kFilterMapPorts));
}

bool CTrafficApply::IsReading() const {
  return framework::AnyRunning(m_portReader, m_filterReader, m_globalReader);
}

void CTrafficApply::DoDataExchange(CDataExchange* dx) {
  framework::CPortRangePage::DoDataExchange(dx);
  DDX_Control(dx, kPortGroupId, m_portGroup);
  DDX_Control(dx, kFilterGroupId, m_filterGroup);
  DDX_Control(dx, kFilterListId, m_filterList);
  DDX_Control(dx, kPendingDeletionListId, m_pendingDeletions);
  DDX_Control(dx, kPortStateComboId, m_portState);
  DDX_Control(dx, kServerIpId, m_serverIpCtrl);
  DDX_Control(dx, kMacEditId, m_macEdit);
  DDX_Text(dx, kFilterPortsEditId, m_strFilterPorts);
  DDX_Text(dx, kMacEditId, m_strMac);
  DDX_Text(dx, kServerIpId, m_strServerIp);
}

BOOL CTrafficApply::OnInitDialog() {
  framework::CPortRangePage::OnInitDialog();
  SetUpReportList(m_portList, kPortColumns);
  SetUpReportList(m_filterList, kFilterColumns);
  platform::ui::InsertColumns(m_pendingDeletions, kPendingColumns);
  m_macEdit.SetLimitText(kMacEntryLimit);
  ShowGlobalState();  // trap/log enabled, 5 minutes
  return TRUE;
}

BOOL CTrafficApply::OnSetActive() {
  m_portState.SetCurSel(kFirstEntry);
  m_strFilterPorts.clear();
  // Deletions wait for Apply only while the page stays active.
  m_pendingDeletions.DeleteAllItems();
  return framework::CPortRangePage::OnSetActive();
}

void CTrafficApply::SupersedeReaders() {
  framework::SupersedeAll(m_portReader, m_filterReader, m_globalReader);
}

void CTrafficApply::SelectModelOids() {
  m_pModel = ModelOfCurrentSwitch(ScreeningModels());
  if (!m_pModel) {
    // Without OIDs there is nothing to ask a switch: no reader starts.
    ForgetModel();
    return;
  }
  UseSaveRequest(m_pModel->save);
  StartReadThreads();
}

// A model without OIDs leaves nothing of an earlier model behind: what the
// page shows and would write belongs to the switch it read.
void CTrafficApply::ForgetModel() {
  ForgetSaveRequest();
  SupersedeReaders();
  framework::ClearPortRange(m_portList, m_fromPort, m_toPort);
  m_filterList.DeleteAllItems();
}

void CTrafficApply::RestartReaders() {
  if (m_pModel)
    StartReadThreads();
}

void CTrafficApply::StartReadThreads() {
  if (!m_pModel)
    return;
  const ScreeningOids& oids = *m_pModel->oids;
  framework::ReaderStartUp startUp;
  m_portList.DeleteAllItems();
  if (startUp.Start(m_portReader, CurrentSwitchTarget({oids.portIndexColumn, oids.portStateColumn}),
                    &ReadPortStateThread)) {
    BeginPortRead(framework::PortNumbering::kCountRows);
  }
  if (startUp.Ended())
    return;
  m_filterList.DeleteAllItems();
  (void)startUp.Start(m_filterReader,
                      CurrentSwitchTarget({oids.filterServerIpColumn, oids.filterMacColumn,
                                           oids.filterPortMapColumn}),
                      &ReadFilterEntriesThread);
  (void)startUp.Start(m_globalReader,
                      CurrentSwitchTarget({oids.trapLogState, oids.suppressDuration}),
                      &ReadGlobalStateThread);
}

void CTrafficApply::AddPortRow(const PortStateRow& row) {
  m_portList.SetItemText(AddReadPort(row.port), kPortColumnState, row.state);
}

void CTrafficApply::AddFilterRow(CListCtrl& list, const FilterRow& row) {
  const int at = list.InsertItem(list.GetItemCount(), row.serverIp);
  list.SetItemText(at, kFilterColumnMac, row.mac);
  list.SetItemText(at, kFilterColumnPorts, row.ports);
}

void CTrafficApply::ShowReadGlobals(const GlobalState& globals) {
  m_globals = globals;
  ShowGlobalState();
}

void CTrafficApply::ShowGlobalState() {
  const bool enabled = m_globals.trapLog == TrapLogState::kEnabled;
  CheckDlgButton(kTrapLogEnabledId, enabled ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kTrapLogDisabledId, enabled ? BST_UNCHECKED : BST_CHECKED);
  for (const DurationRadio& radio : kDurationRadios)
    CheckDlgButton(radio.id, radio.duration == m_globals.duration ? BST_CHECKED : BST_UNCHECKED);
}

void CTrafficApply::OnDurationClicked(int radioId) {
  if (IsDlgButtonChecked(radioId) != BST_CHECKED)
    return;
  for (const DurationRadio& radio : kDurationRadios) {
    if (radio.id == radioId)
      m_globals.duration = radio.duration;
    else
      CheckDlgButton(radio.id, BST_UNCHECKED);
  }
}

void CTrafficApply::OnDuration1Min() {
  OnDurationClicked(kDuration1MinId);
}

void CTrafficApply::OnDuration5Min() {
  OnDurationClicked(kDuration5MinsId);
}

void CTrafficApply::OnDuration30Min() {
  OnDurationClicked(kDuration30MinsId);
}

void CTrafficApply::OnUpdate() {
  UpdateData(TRUE);
  const std::string state = m_portState.GetWindowText();
  framework::SetCellsOfRange(m_portList, m_fromPort, m_toPort, {{kPortColumnState, state}});
}

void CTrafficApply::OnPortListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const std::vector<int> rows = framework::SelectRangeOfRows(m_portList, m_fromPort, m_toPort);
  if (rows.size() == 1) {
    m_portState.SetCurSel(m_portState.FindStringExact(
        kNoRow, m_portList.GetItemText(rows.front(), kPortColumnState)));
  }
}

void CTrafficApply::OnAddFilter() {
  UpdateData(TRUE);
  // An address with a blank field could never index the filter table.
  if (m_serverIpCtrl.IsBlank() || !framework::Ipv4Index(m_strServerIp)) {
    AfxMessageBox(kInvalidIpMessage, MB_OK);
    return;
  }
  if (!framework::IsValidMac(m_strMac)) {
    AfxMessageBox(kInvalidMacMessage, MB_OK);
    return;
  }
  if (!IsValidFilterPorts(m_strFilterPorts, m_nPortCount)) {
    ShowMessage(kInputPortErrorMessage);
    return;
  }
  // One entry per server and client: an entry for both gets the new ports.
  const std::string mac = framework::NormalizedMac(m_strMac);
  for (int row = 0; row < m_filterList.GetItemCount(); ++row) {
    if (m_filterList.GetItemText(row, kFilterColumnServerIp) == m_strServerIp &&
        framework::NormalizedMac(m_filterList.GetItemText(row, kFilterColumnMac)) == mac) {
      m_filterList.SetItemText(row, kFilterColumnPorts, m_strFilterPorts);
      return;
    }
  }
  AddFilterRow(m_filterList, {m_strServerIp, m_strMac, m_strFilterPorts});
}

void CTrafficApply::OnDeleteFilter() {
  const int row = m_filterList.GetNextItem(kNoRow, LVNI_SELECTED);
  if (row < 0)
    return;
  AddFilterRow(m_pendingDeletions, {m_filterList.GetItemText(row, kFilterColumnServerIp),
                                    m_filterList.GetItemText(row, kFilterColumnMac),
                                    m_filterList.GetItemText(row, kFilterColumnPorts)});
  m_filterList.DeleteItem(row);
}

void CTrafficApply::OnFilterListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const int row = m_filterList.GetNextItem(kNoRow, LVNI_SELECTED);
  if (row < 0)
    return;
  m_strServerIp = m_filterList.GetItemText(row, kFilterColumnServerIp);
  m_strMac = m_filterList.GetItemText(row, kFilterColumnMac);
  m_strFilterPorts = m_filterList.GetItemText(row, kFilterColumnPorts);
  UpdateData(FALSE);
}

std::vector<FilterRow> CTrafficApply::FilterRows(const CListCtrl& list) {
  std::vector<FilterRow> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    rows.push_back({list.GetItemText(row, kFilterColumnServerIp),
                    list.GetItemText(row, kFilterColumnMac),
                    list.GetItemText(row, kFilterColumnPorts)});
  }
  return rows;
}

std::vector<PortStateRow> CTrafficApply::PortRows() const {
  std::vector<PortStateRow> rows;
  for (int row = 0; row < m_portList.GetItemCount(); ++row) {
    rows.push_back({m_portList.GetItemText(row, framework::kPortColumnPort),
                    m_portList.GetItemText(row, kPortColumnState)});
  }
  return rows;
}

// An unchecked group leaves its setting as it was.
void CTrafficApply::ReadRadios() {
  if (IsDlgButtonChecked(kTrapLogEnabledId) == BST_CHECKED)
    m_globals.trapLog = TrapLogState::kEnabled;
  else if (IsDlgButtonChecked(kTrapLogDisabledId) == BST_CHECKED)
    m_globals.trapLog = TrapLogState::kDisabled;
  for (const DurationRadio& radio : kDurationRadios) {
    if (IsDlgButtonChecked(radio.id) == BST_CHECKED)
      m_globals.duration = radio.duration;
  }
}

void CTrafficApply::ApplySettings() {
  UpdateData(TRUE);
  ReadRadios();
  ScreeningRequests out;
  if (m_pModel) {
    out = BuildScreeningRequests(*m_pModel, {.ports = PortRows(),
                                             .globals = m_globals,
                                             .pendingDeletions = FilterRows(m_pendingDeletions),
                                             .filters = FilterRows(m_filterList)});
  }
  ApplyToEverySwitch(out.requests, m_pModel != nullptr, PhasedProgressRule(out.phases));
  UpdateData(FALSE);
}

}  // namespace wentar
