#include "features/dhcp_screening/screening_apply.h"

#include "features/dhcp_screening/screening_requests.h"
#include "framework/conversions/oid_index.h"
#include "framework/conversions/port_list.h"
#include "framework/conversions/port_list_check.h"
#include "framework/feature_page/choice_cells.h"
#include "framework/switch_access/port_map_cells.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"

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
constexpr int kNoRow = -1;

// The radios of the globals and the texts they stand for (the names of
// the values the switch holds, kTrapLogNames and kDurationNames).
constexpr framework::RadioChoice kTrapLogRadios[] = {{kTrapLogEnabledId, kStateEnabled},
                                                     {kTrapLogDisabledId, kStateDisabled}};
constexpr framework::RadioChoice kDurationRadios[] = {{kDuration1MinId, kOneMinute},
                                                      {kDuration5MinsId, kFiveMinutes},
                                                      {kDuration30MinsId, kThirtyMinutes}};

// How Apply names the filters it did not write to a switch: a filter by its
// server IP and client MAC.
constexpr framework::UnwrittenRowTexts kUnwrittenFilters = {
    .switchLine = kUnwrittenSwitchText,
    .rowName = kUnwrittenFilterNameText,
    .withheldHeading = kWithheldHeadingText,
    .unclear = kWithheldUnclearText,
    .mapTooNarrow = kWithheldMapTooNarrowText,
    .notDeletedHeading = kNotDeletedHeadingText,
    .nothingWritten = kNotDeletedNothingWrittenText,
    .unansweredWhenSent = kNotDeletedUnansweredText,
};

constexpr int kCaptionGroups[] = {kPortGroupId, kStatusGroupId, kFilterGroupId};
constexpr framework::FeaturePageLayout kLayout = {
    .statusGroup = kStatusGroupId,
    .statusList = kStatusListId,
    .statusColumnTitles = {kDeviceIpTitle, kDeviceNameTitle, kStatusTitle},
    .captionGroups = kCaptionGroups,
    .unwrittenRows = &kUnwrittenFilters,
};

// Appends `row` to `list` (the filter or the pending-deletion list), its
// cells, the index it was read under, where the Applies carried it and
// whether an Apply sent its destroy kept in `cells`; returns its place.
int AddFilterRow(CListCtrl& list, framework::ListCells& cells, const FilterRow& row) {
  const int at = list.InsertItem(list.GetItemCount(), row.serverIp.text);
  cells.Put(at, kFilterColumnServerIp, row.serverIp);
  cells.Put(at, kFilterColumnMac, row.mac);
  cells.Put(at, kFilterColumnPorts, row.ports);
  cells.PutReadIndex(at, row.readIndex);
  cells.PutCarried(at, row.carriedTo);
  if (row.destroySent)
    cells.NoteDestroySent(at);
  return at;
}

// The row of `list` (the filter or the pending-deletion list) for the
// server `serverIp` and the client `mac` (NormalizedMac); kNoRow when none.
int FindFilterRow(const CListCtrl& list, const std::string& serverIp, const std::string& mac) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (list.GetItemText(row, kFilterColumnServerIp) == serverIp &&
        framework::NormalizedMac(list.GetItemText(row, kFilterColumnMac)) == mac)
      return row;
  }
  return kNoRow;
}

FilterRow FilterRowAt(const framework::ListCells& cells, int row) {
  return {cells.At(row, kFilterColumnServerIp),
          cells.At(row, kFilterColumnMac),
          cells.At(row, kFilterColumnPorts),
          cells.ReadIndex(row),
          cells.CarriedOf(row),
          cells.DestroySent(row)};
}

std::vector<FilterRow> FilterRows(const framework::ListCells& cells) {
  return cells.IndexedRows<FilterRow>(kFilterColumnServerIp, kFilterColumnMac, kFilterColumnPorts);
}

// Globals a model does not take are only shown: a switch that does not
// answer them lacks nothing Apply would send.
GlobalReader::ReadFunction GlobalReadOf(const ScreeningModel& model) {
  if (model.writesGlobals)
    return &ReadGlobalStateThread;
  return
      [](const framework::ReadTarget& target, platform::ui::ReaderContext<GlobalState>& context) {
        (void)ReadGlobalStateThread(target, context);
        return framework::kReaderDone;
      };
}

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
      m_filterCells(m_filterList, Reading()),
      m_pendingCells(m_pendingDeletions, Reading()),
      // A clicked filter shows its server IP, client MAC and ports.
      m_filterEditor(*this, m_filterCells,
                     {.boxes = {{kServerIpId, m_strServerIp, kFilterColumnServerIp},
                                {kMacEditId, m_strMac, kFilterColumnMac},
                                {kFilterPortsEditId, m_strFilterPorts, kFilterColumnPorts}}}),
      m_portReader(
          *this, framework::ReadKind::kTable, [this](const PortStateRow& row) { AddPortRow(row); },
          [this](framework::ReadEnd) { FinishPortRead(); }),
      m_filterReader(
          *this, framework::ReadKind::kTable,
          [this](const FilterRow& row) { AddFilterRow(m_filterList, m_filterCells, row); }),
      m_globalReader(*this, framework::ReadKind::kScalars,
                     [this](const GlobalState& globals) { ShowReadGlobals(globals); }) {
  // A clicked port row shows its state.
  EditPortRows({.combos = {{m_portState, kPortColumnState}}});
}

CTrafficApply::~CTrafficApply() = default;

bool CTrafficApply::IsValidFilterPorts(const std::string& ports, int portCount) {
  return !ports.empty() && framework::IsValidPortList(ports, portCount);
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
  // As the page opens; a reading shows the switch's (StartReadThreads).
  framework::ShowCellInRadios(*this, kTrapLogRadios, framework::SetCell(kStateEnabled));
  framework::ShowCellInRadios(*this, kDurationRadios, framework::SetCell(kFiveMinutes));
  return TRUE;
}

void CTrafficApply::ClearReadValues() {
  ClearFilterList();
  // A deletion names a row of the reading it was made in: another switch
  // may hold that row, or the switch may hold it again, and the list now
  // read shows it as present.
  m_pendingDeletions.DeleteAllItems();
  m_pendingCells.Clear();
  m_globals = {};
  ShowGlobalState();
}

void CTrafficApply::SelectModelOids() {
  // Without OIDs there is nothing to ask a switch: no reader starts.
  m_pModel = ModelOfCurrentSwitch(ScreeningModels());
  if (!m_pModel)
    return;
  UseSaveRequest(m_pModel->save);
  StartReadThreads();
}

void CTrafficApply::ClearFilterList() {
  m_filterList.DeleteAllItems();
  m_filterCells.Clear();
}

void CTrafficApply::StartReadThreads() {
  const ScreeningOids& oids = *m_pModel->oids;
  m_portReader.Start(CurrentSwitchTarget({oids.portIndexColumn, oids.portStateColumn}),
                     &ReadPortStateThread);
  BeginPortRead(framework::PortNumbering::kCountRows);
  m_filterReader.Start(CurrentSwitchTarget({oids.filterServerIpColumn, oids.filterMacColumn,
                                            oids.filterPortMapColumn}),
                       &ReadFilterEntriesThread);
  m_globalReader.Start(CurrentSwitchTarget({oids.trapLogState, oids.suppressDuration}),
                       GlobalReadOf(*m_pModel));
}

void CTrafficApply::AddPortRow(const PortStateRow& row) {
  const int at = AddReadPort(row.port.text);
  m_portCells.Put(at, framework::kPortColumnPort, row.port);
  m_portCells.Put(at, kPortColumnState, row.state);
}

void CTrafficApply::ShowReadGlobals(const GlobalState& globals) {
  // What the person chose meanwhile stays.
  const framework::Cell trapLog = framework::TakeRadios(*this, kTrapLogRadios, m_globals.trapLog);
  const framework::Cell duration =
      framework::TakeRadios(*this, kDurationRadios, m_globals.duration);
  // Globals a model does not write are only shown: one not read lacks
  // nothing Apply would send.
  if (m_pModel && m_pModel->writesGlobals) {
    PutReadGlobal(m_globals.trapLog, globals.trapLog, trapLog);
    PutReadGlobal(m_globals.duration, globals.duration, duration);
  } else {
    PutShownGlobal(m_globals.trapLog, globals.trapLog, trapLog);
    PutShownGlobal(m_globals.duration, globals.duration, duration);
  }
  ShowGlobalState();
}

void CTrafficApply::ShowGlobalState() {
  framework::ShowCellInRadios(*this, kTrapLogRadios, m_globals.trapLog);
  framework::ShowCellInRadios(*this, kDurationRadios, m_globals.duration);
}

void CTrafficApply::OnDurationClicked(int radioId) {
  if (IsDlgButtonChecked(radioId) != BST_CHECKED)
    return;
  for (const framework::RadioChoice& radio : kDurationRadios) {
    if (radio.id != radioId)
      CheckDlgButton(radio.id, BST_UNCHECKED);
  }
  m_globals.duration = framework::TakeRadios(*this, kDurationRadios, m_globals.duration);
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
  if (WaitsForReading(m_portReader))
    return;
  UpdateData(TRUE);
  // A combo without an entry leaves the rows' states as they are.
  UpdateRangeRows();
}

void CTrafficApply::OnAddFilter() {
  // The filters listed and the port count are the readings'.
  if (WaitsForReading(m_filterReader, m_portReader))
    return;
  UpdateData(TRUE);
  // An address with a blank field could never index the filter table.
  if (m_serverIpCtrl.IsBlank() || !framework::Ipv4Index(m_strServerIp)) {
    ShowMessageText(kInvalidIpMessage);
    return;
  }
  if (!framework::IsValidMac(m_strMac)) {
    ShowMessageText(kInvalidMacMessage);
    return;
  }
  if (!IsValidFilterPorts(m_strFilterPorts, m_nPortCount)) {
    ShowMessage(kInputPortErrorMessage);
    return;
  }
  // One entry per server and client: an entry for both gets the new ports
  // in the width its map was read in (the same ports leave it as it was).
  const std::string mac = framework::NormalizedMac(m_strMac);
  if (const int row = FindFilterRow(m_filterList, m_strServerIp, mac); row != kNoRow) {
    const framework::Cell ports = m_filterCells.At(row, kFilterColumnPorts);
    if (!RefusePortsBeyondMap(m_strFilterPorts,
                              framework::HighestWritablePort(ports, kFilterPortMapBytes)))
      m_filterCells.Take(row, kFilterColumnPorts, m_strFilterPorts);
    return;
  }
  // An entry whose deletion is pending comes back.
  if (const int pending = FindFilterRow(m_pendingDeletions, m_strServerIp, mac);
      pending != kNoRow) {
    TakeBackDeletion(pending);
    return;
  }
  // A new entry's map holds what the page writes for one; without the
  // ports asked for, the entry is not made at all.
  if (RefusePortsBeyondMap(m_strFilterPorts, framework::HighestPortOfBitmap(kFilterPortMapBytes),
                           kFilterNotAddedMessage))
    return;
  AddFilterRow(m_filterList, m_filterCells,
               {framework::SetCell(m_strServerIp), framework::SetCell(m_strMac),
                framework::SetCell(m_strFilterPorts)});
}

void CTrafficApply::TakeBackDeletion(int pending) {
  const framework::Cell ports = m_pendingCells.At(pending, kFilterColumnPorts);
  if (RefusePortsBeyondMap(m_strFilterPorts,
                           framework::HighestWritablePort(ports, kFilterPortMapBytes)))
    return;
  // Its index, its record and its mark go with it: an entry read whose
  // destroy an Apply sent is made again where it is lacking, the switch read
  // included (framework::ListCells::DestroySent).
  const int row = AddFilterRow(m_filterList, m_filterCells, FilterRowAt(m_pendingCells, pending));
  m_pendingCells.Remove(pending);
  m_filterCells.Take(row, kFilterColumnPorts, m_strFilterPorts);
}

void CTrafficApply::OnDeleteFilter() {
  if (WaitsForReading(m_filterReader))
    return;
  const int row = m_filterList.GetNextItem(kNoRow, LVNI_SELECTED);
  if (row < 0)
    return;
  // An entry the person added that no switch took from the page, or may
  // hold from it, is on no switch from the page: it goes, and no switch is
  // asked to destroy it (one may hold an entry of its own under that index).
  if (!m_filterCells.IsPageOnly(row)) {
    // The row's cells, index, record and mark go with it: a deletion names
    // the entry as it was read, and goes where the page wrote an entry added.
    AddFilterRow(m_pendingDeletions, m_pendingCells, FilterRowAt(m_filterCells, row));
  }
  m_filterCells.Remove(row);
}

void CTrafficApply::OnFilterListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const int row = m_filterList.GetNextItem(kNoRow, LVNI_SELECTED);
  if (row >= 0)
    m_filterEditor.ShowRow(row);
}

std::vector<PortStateRow> CTrafficApply::PortRows() const {
  return m_portCells.Rows<PortStateRow>(framework::kPortColumnPort, kPortColumnState);
}

// A group that chooses what it was given leaves its setting as read; a group
// without a choice leaves it unsent.
void CTrafficApply::TakeGlobalChoices() {
  m_globals.trapLog = framework::TakeRadios(*this, kTrapLogRadios, m_globals.trapLog);
  m_globals.duration = framework::TakeRadios(*this, kDurationRadios, m_globals.duration);
}

void CTrafficApply::ApplySettings() {
  UpdateData(TRUE);
  TakeGlobalChoices();
  ScreeningRequests out;
  if (m_pModel) {
    out = BuildScreeningRequests(*m_pModel, {.ports = PortRows(),
                                             .globals = m_globals,
                                             .pendingDeletions = FilterRows(m_pendingCells),
                                             .filters = FilterRows(m_filterCells)});
  }
  // The switches that took an entry added hold it now: its deletion goes to
  // them.
  m_filterCells.NoteCarried(
      ApplyToEverySwitch(out.requests, m_pModel != nullptr, PhasedProgressRule(out.phases)));
  // Every deletion pending went out.
  if (m_pModel) {
    for (int row = 0; row < m_pendingDeletions.GetItemCount(); ++row)
      m_pendingCells.NoteDestroySent(row);
  }
  UpdateData(FALSE);
}

}  // namespace wentar
