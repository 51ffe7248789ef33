#include "features/mac_access_control/mac_apply.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "features/mac_access_control/mac_requests.h"
#include "framework/conversions/oid_index.h"
#include "framework/feature_page/choice_cells.h"
#include "platform/ui/ddx.h"

namespace macauth {
namespace {

// String ids of the list titles.
constexpr UINT kDeviceIpTitle = 117;
constexpr UINT kDeviceNameTitle = 115;
constexpr UINT kStatusTitle = 121;
constexpr UINT kPortTitle = 122;
constexpr UINT kStateTitle = 123;
constexpr UINT kMacTitle = 124;
constexpr UINT kVlanTitle = 125;
constexpr int kPortColumnWidth = 80;
constexpr int kStateColumnWidth = 100;
constexpr int kMacListColumnWidth = 100;
constexpr DWORD kRowListStyles = LVS_EX_FULLROWSELECT;
constexpr platform::ui::ColumnLayout kPortColumns[] = {
    platform::ui::StringColumn(kPortTitle, kPortColumnWidth),
    platform::ui::StringColumn(kStateTitle, kStateColumnWidth)};
constexpr platform::ui::ColumnLayout kMacColumns[] = {
    platform::ui::StringColumn(kMacTitle, kMacListColumnWidth),
    platform::ui::StringColumn(kVlanTitle, kMacListColumnWidth),
    platform::ui::StringColumn(kStatusTitle, kMacListColumnWidth)};
constexpr int kNoRow = -1;

// The radios of the globals and the texts they stand for (the names of the
// values the switch holds, kAdminNames and kMethodNames).
constexpr framework::RadioChoice kAdminRadios[] = {{kAdminEnabledRadioId, kAdminEnabled},
                                                   {kAdminDisabledRadioId, kAdminDisabled}};
constexpr framework::RadioChoice kMethodRadios[] = {{kRadiusRadioId, kMethodRadius},
                                                    {kLocalRadioId, kMethodLocal}};

// The controls of the local MAC database, usable only with the local method.
constexpr int kMacDatabaseControls[] = {kMacEditId, kVlanNameComboId, kRowActionComboId,
                                        kUpdateMacButtonId};

// How Apply names the MAC database entries it did not write to a switch:
// an entry by its MAC. An entry holds no port map.
constexpr framework::UnwrittenRowTexts kUnwrittenEntries = {
    .switchLine = kUnwrittenSwitchText,
    .rowName = kUnwrittenEntryNameText,
    .withheldHeading = kWithheldHeadingText,
    .unclear = kWithheldUnclearText,
    .mapTooNarrow = 0,
    .notDeletedHeading = kNotDeletedHeadingText,
    .nothingWritten = kNotDeletedNothingWrittenText,
    .unansweredWhenSent = kNotDeletedUnansweredText,
};

constexpr int kCaptionGroups[] = {kGlobalGroupId, kPortGroupId, kStatusGroupId,
                                  kMacDatabaseGroupId};
constexpr framework::FeaturePageLayout kLayout = {
    .statusGroup = kStatusGroupId,
    .statusList = kStatusListId,
    .statusColumnTitles = {kDeviceIpTitle, kDeviceNameTitle, kStatusTitle},
    .captionGroups = kCaptionGroups,
    .unwrittenRows = &kUnwrittenEntries,
};

}  // namespace

IMPLEMENT_DYNAMIC(CTrafficApply, framework::CPortRangePage)

BEGIN_MESSAGE_MAP(CTrafficApply, framework::CPortRangePage)
ON_BN_CLICKED(kRadiusRadioId, OnRadius)
ON_BN_CLICKED(kLocalRadioId, OnLocal)
ON_BN_CLICKED(kUpdateMacButtonId, OnUpdateMacEntry)
ON_BN_CLICKED(framework::kUpdateButtonId, OnUpdate)
ON_NOTIFY(NM_CLICK, framework::kPortListId, OnPortListClick)
ON_NOTIFY(NM_CLICK, kStatusListId, OnDeviceListClick)
ON_NOTIFY(NM_CLICK, kMacListId, OnMacListClick)
ON_CBN_SELCHANGE(kFromPortId, OnSelChangeFromPort)
ON_CBN_SELCHANGE(kToPortId, OnSelChangeToPort)
END_MESSAGE_MAP()

CTrafficApply::CTrafficApply(const framework::WizardContext& context,
                             const framework::CDeviceRecordStore& records)
    : framework::CPortRangePage(kMacPageDialog, context, kLayout, records),
      m_macCells(m_macList, Reading()),
      // A clicked MAC row shows its MAC, VLAN name and action.
      m_macEditor(*this, m_macCells,
                  {.combos = {{m_vlanName, kMacColumnVlan}, {m_rowAction, kMacColumnAction}},
                   .boxes = {{kMacEditId, m_strMac, kMacColumnMac}}}),
      m_portReader(
          *this, framework::ReadKind::kTable, [this](const PortStateRow& row) { AddPortRow(row); },
          [this](framework::ReadEnd) { FinishPortRead(); }),
      m_macReader(*this, framework::ReadKind::kTable,
                  [this](const MacEntryRow& row) { AddMacRow(row); }),
      m_globalReader(*this, framework::ReadKind::kScalars,
                     [this](const GlobalState& state) { TakeGlobalState(state); }),
      m_vlanReader(*this, m_vlanName, [this](framework::ReadEnd) { FinishVlanNames(); }) {
  // A clicked port row shows its state.
  EditPortRows({.combos = {{m_portState, kPortColumnState}}});
}

CTrafficApply::~CTrafficApply() = default;

void CTrafficApply::DoDataExchange(CDataExchange* dx) {
  framework::CPortRangePage::DoDataExchange(dx);
  DDX_Control(dx, kMacListId, m_macList);
  DDX_Control(dx, kPortStateComboId, m_portState);
  DDX_Control(dx, kRowActionComboId, m_rowAction);
  DDX_Text(dx, kMacEditId, m_strMac);
  DDX_Control(dx, kGlobalGroupId, m_globalGroup);
  DDX_Control(dx, kPortGroupId, m_portGroup);
  DDX_Control(dx, kMacDatabaseGroupId, m_macDatabaseGroup);
  DDX_Control(dx, kVlanNameComboId, m_vlanName);
}

BOOL CTrafficApply::OnInitDialog() {
  framework::CPortRangePage::OnInitDialog();
  SetUpReportList(m_portList, kPortColumns, kRowListStyles);
  SetUpReportList(m_macList, kMacColumns, kRowListStyles);
  if (auto* entry = static_cast<CEdit*>(GetDlgItem(kMacEditId)))
    entry->SetLimitText(kMacEntryLimit);
  // As the page opens (the MAC database controls follow the method); a
  // reading shows the switch's (StartReadThreads).
  framework::ShowCellInRadios(*this, kAdminRadios, framework::SetCell(kAdminEnabled));
  framework::ShowCellInRadios(*this, kMethodRadios, framework::SetCell(kMethodRadius));
  EnableMacDatabase(false);
  return TRUE;
}

void CTrafficApply::ClearReadValues() {
  ClearMacList();
  m_globals = {};
  ShowGlobalState();
  m_vlanName.ResetContent();
}

void CTrafficApply::SelectModelOids() {
  m_pModel = ModelOfCurrentSwitch(MacModels());
  if (m_pModel)
    UseSaveRequest(m_pModel->save);
  StartReadThreads();
}

void CTrafficApply::ClearMacList() {
  m_macList.DeleteAllItems();
  m_macCells.Clear();
}

std::optional<ReadInputs> CTrafficApply::ModelTarget(
    std::initializer_list<std::string_view MacOids::*> oids) const {
  if (!m_pModel)
    return std::nullopt;
  std::vector<std::string> texts;
  for (std::string_view MacOids::*oid : oids)
    texts.emplace_back(m_pModel->oids->*oid);
  return CurrentSwitchTarget(std::move(texts));
}

void CTrafficApply::StartReadThreads() {
  // Without a model the three readers of its objects start nothing.
  if (auto target = ModelTarget({&MacOids::portIndexColumn, &MacOids::portStateColumn})) {
    m_portReader.Start(std::move(*target), &ReadPortStateThread);
    BeginPortRead(framework::PortNumbering::kCountRows);
  }
  if (auto target =
          ModelTarget({&MacOids::macColumn, &MacOids::vlanNameColumn, &MacOids::rowStatusColumn}))
    m_macReader.Start(std::move(*target), &ReadMacTableThread);
  if (auto target = ModelTarget({&MacOids::adminState, &MacOids::authMethod}))
    m_globalReader.Start(std::move(*target), &ReadGlobalStateThread);
  // The VLAN names are the bridge MIB's, which every model has.
  m_vlanReader.Start(CurrentSwitchTarget({framework::kVlanStaticNameColumn}),
                     &framework::ReadVlanNamesThread);
}

void CTrafficApply::AddPortRow(const PortStateRow& row) {
  const int at = AddReadPort(row.port.text);
  m_portCells.Put(at, framework::kPortColumnPort, row.port);
  m_portCells.Put(at, kPortColumnState, row.state);
}

void CTrafficApply::AddMacRow(const MacEntryRow& row) {
  const int at = m_macList.InsertItem(m_macList.GetItemCount(), row.mac.text);
  m_macCells.Put(at, kMacColumnMac, row.mac);
  m_macCells.Put(at, kMacColumnVlan, row.vlanName);
  m_macCells.Put(at, kMacColumnAction, row.action);
  m_macCells.PutReadIndex(at, row.readIndex);
}

void CTrafficApply::TakeGlobalState(const GlobalState& state) {
  // What the person chose meanwhile stays.
  PutReadGlobal(m_globals.admin, state.admin,
                framework::TakeRadios(*this, kAdminRadios, m_globals.admin));
  PutReadGlobal(m_globals.method, state.method,
                framework::TakeRadios(*this, kMethodRadios, m_globals.method));
  ShowGlobalState();
}

void CTrafficApply::FinishVlanNames() {
  // A MAC row clicked before the names arrived shows its own VLAN name now,
  // never the first one in its place.
  m_macEditor.ShowArrivedEntries(m_vlanName);
}

void CTrafficApply::ShowGlobalState() {
  framework::ShowCellInRadios(*this, kAdminRadios, m_globals.admin);
  framework::ShowCellInRadios(*this, kMethodRadios, m_globals.method);
  EnableMacDatabase(framework::ShownText(m_globals.method) == kMethodLocal);
}

void CTrafficApply::EnableMacDatabase(bool enable) {
  for (const int id : kMacDatabaseControls) {
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(enable ? TRUE : FALSE);
  }
}

void CTrafficApply::TakeMethod() {
  m_globals.method = framework::TakeRadios(*this, kMethodRadios, m_globals.method);
  EnableMacDatabase(framework::ShownText(m_globals.method) == kMethodLocal);
}

void CTrafficApply::OnRadius() {
  TakeMethod();
}

void CTrafficApply::OnLocal() {
  TakeMethod();
}

void CTrafficApply::OnUpdate() {
  if (WaitsForReading(m_portReader))
    return;
  UpdateData(TRUE);
  // A combo without an entry leaves the rows' states as they are.
  UpdateRangeRows();
}

void CTrafficApply::OnMacListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const int row = m_macList.GetNextItem(kNoRow, LVNI_SELECTED);
  // The row's VLAN name and action, each as an entry of its combo: none for
  // a value not read, or a name the switch's VLAN list lacks.
  if (row != kNoRow)
    m_macEditor.ShowRow(row);
}

int CTrafficApply::FindMacRow(const std::string& mac) const {
  for (int row = 0; row < m_macList.GetItemCount(); ++row) {
    if (framework::NormalizedMac(m_macList.GetItemText(row, kMacColumnMac)) == mac)
      return row;
  }
  return kNoRow;
}

void CTrafficApply::OnUpdateMacEntry() {
  // The entries listed are the database read's.
  if (WaitsForReading(m_macReader))
    return;
  UpdateData(TRUE);
  if (m_strMac.size() != framework::kMacDigits || !framework::IsValidMac(m_strMac)) {
    ShowMessageText(kInvalidMacMessage);
    return;
  }
  // One row per address, whatever case it was typed in.
  const std::string mac = framework::NormalizedMac(m_strMac);
  const std::optional<std::string> vlanName = framework::ChosenEntry(m_vlanName);
  const std::optional<std::string> action = framework::ChosenEntry(m_rowAction);
  const int found = FindMacRow(mac);
  // An entry the person added that no switch took from the page, or may
  // hold from it, is on no switch from the page: deleting it takes it off
  // the list, and asks nothing of any switch (one may hold an entry of its
  // own for the address). One a switch took stays, its deletion to go to
  // the switches that took it alone.
  if (found != kNoRow && action == kActionDelete && m_macCells.IsPageOnly(found)) {
    m_macCells.Remove(found);
    return;
  }
  if (found != kNoRow) {
    // The address stays as it was read; the name and action are the
    // person's, each where its combo shows an entry. An entry read whose
    // destroy an Apply sent keeps that mark: set back to "Create", it is
    // made again where it is lacking (framework::ListCells::DestroySent).
    if (vlanName)
      m_macCells.Take(found, kMacColumnVlan, *vlanName);
    if (action)
      m_macCells.Take(found, kMacColumnAction, *action);
    return;
  }
  // Deleting an address the switch does not hold asks nothing of it.
  if (action != kActionCreate)
    return;
  // A new entry takes the VLAN name the combo shows: one chosen among the
  // names read, or the first of them, never one nobody chose.
  if (WaitsForReading(m_vlanReader))
    return;
  if (!vlanName) {
    ShowMessage(kChooseVlanNameMessage);
    return;
  }
  AddMacRow({framework::SetCell(mac), framework::SetCell(*vlanName), framework::SetCell(*action)});
}

std::vector<PortStateRow> CTrafficApply::PortRows() const {
  return m_portCells.Rows<PortStateRow>(framework::kPortColumnPort, kPortColumnState);
}

std::vector<MacEntryRow> CTrafficApply::MacRows() const {
  return m_macCells.IndexedRows<MacEntryRow>(kMacColumnMac, kMacColumnVlan, kMacColumnAction);
}

void CTrafficApply::ApplySettings() {
  UpdateData(TRUE);
  // A group that chooses what it was given leaves its setting as read; a
  // group without a choice leaves it unsent.
  m_globals.admin = framework::TakeRadios(*this, kAdminRadios, m_globals.admin);
  m_globals.method = framework::TakeRadios(*this, kMethodRadios, m_globals.method);
  MacRequests out;
  if (m_pModel) {
    out = BuildMacRequests(*m_pModel->oids, {.ports = PortRows(),
                                             .admin = m_globals.admin,
                                             .method = m_globals.method,
                                             .macEntries = MacRows()});
  }
  // The bar moves with the port states; the global and database requests
  // after them leave it. The switches that took an entry added hold it now:
  // its deletion goes to them.
  m_macCells.NoteCarried(ApplyToEverySwitch(out.requests, m_pModel != nullptr,
                                            framework::ProgressOverPortRows(out.portStates)));
  for (const std::size_t row : out.destroyed)
    m_macCells.NoteDestroySent(static_cast<int>(row));
}

}  // namespace macauth
