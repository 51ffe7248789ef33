#include "features/mac_access_control/mac_apply.h"

#include <utility>
#include <vector>

#include "features/mac_access_control/mac_requests.h"
#include "framework/conversions/oid_index.h"
#include "framework/feature_page/port_range.h"
#include "framework/switch_access/reader_slots.h"
#include "framework/switch_access/reader_start_up.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"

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
constexpr int kFirstEntry = 0;
constexpr int kFromTop = -1;  // combo searches start at the top
constexpr int kNoRow = -1;

// The controls of the local MAC database, usable only with the local method.
constexpr int kMacDatabaseControls[] = {kMacEditId, kVlanNameComboId, kRowActionComboId,
                                        kUpdateMacButtonId};

constexpr int kCaptionGroups[] = {kGlobalGroupId, kPortGroupId, kStatusGroupId,
                                  kMacDatabaseGroupId};
constexpr framework::FeaturePageLayout kLayout = {
    .statusGroup = kStatusGroupId,
    .statusList = kStatusListId,
    .statusColumnTitles = {kDeviceIpTitle, kDeviceNameTitle, kStatusTitle},
    .captionGroups = kCaptionGroups,
};

std::vector<PortStateRow> PortRows(const CListCtrl& list) {
  std::vector<PortStateRow> rows;
  for (int row = 0; row < list.GetItemCount(); ++row)
    rows.push_back({list.GetItemText(row, framework::kPortColumnPort),
                    list.GetItemText(row, kPortColumnState)});
  return rows;
}

std::vector<MacEntryRow> MacRows(const CListCtrl& list) {
  std::vector<MacEntryRow> rows;
  for (int row = 0; row < list.GetItemCount(); ++row)
    rows.push_back({list.GetItemText(row, kMacColumnMac), list.GetItemText(row, kMacColumnVlan),
                    list.GetItemText(row, kMacColumnAction)});
  return rows;
}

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
      m_portReader([this](const PortStateRow& row) { AddPortRow(row); },
                   [this](DWORD) { FinishPortRead(); }),
      m_macReader([this](const MacEntryRow& row) { AddMacRow(row); }),
      m_globalReader([this](const GlobalState& state) { TakeGlobalState(state); }),
      m_vlanReader([this](const std::string& name) { m_vlanName.AddString(name); },
                   [this](DWORD) { FinishVlanNames(); }) {}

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
  m_bAdminEnabled = true;
  m_bMethodRadius = true;
  // The MAC database controls follow the checked method from the start.
  ShowGlobalState();
  m_portState.SetCurSel(kFirstEntry);
  m_rowAction.SetCurSel(kFirstEntry);
  return TRUE;
}

BOOL CTrafficApply::OnSetActive() {
  m_portState.SetCurSel(kFirstEntry);
  m_rowAction.SetCurSel(kFirstEntry);
  return framework::CPortRangePage::OnSetActive();
}

void CTrafficApply::SupersedeReaders() {
  framework::SupersedeAll(m_portReader, m_macReader, m_globalReader, m_vlanReader);
}

void CTrafficApply::SelectModelOids() {
  m_pModel = ModelOfCurrentSwitch(MacModels());
  if (m_pModel) {
    UseSaveRequest(m_pModel->save);
  } else {
    ForgetModel();
  }
  StartReadThreads();
}

// A model without objects leaves nothing of an earlier model behind: what
// the page shows and would write belongs to the switch it read.
void CTrafficApply::ForgetModel() {
  ForgetSaveRequest();
  // The VLAN names are the bridge MIB's, which every model has: their
  // reader goes on.
  framework::SupersedeAll(m_portReader, m_macReader, m_globalReader);
  framework::ClearPortRange(m_portList, m_fromPort, m_toPort);
  m_macList.DeleteAllItems();
}

bool CTrafficApply::IsReading() const {
  return framework::AnyRunning(m_portReader, m_macReader, m_globalReader, m_vlanReader);
}

void CTrafficApply::RestartReaders() {
  StartReadThreads();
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
  // Without a model the three readers of its objects start nothing, but one
  // still running for an earlier model holds the readers after it back.
  framework::ReaderStartUp startUp;
  m_portList.DeleteAllItems();
  if (startUp.StartIfAny(m_portReader,
                         ModelTarget({&MacOids::portIndexColumn, &MacOids::portStateColumn}),
                         &ReadPortStateThread)) {
    BeginPortRead(framework::PortNumbering::kCountRows);
  }
  if (startUp.Ended())
    return;
  m_macList.DeleteAllItems();
  (void)startUp.StartIfAny(
      m_macReader,
      ModelTarget({&MacOids::macColumn, &MacOids::vlanNameColumn, &MacOids::rowStatusColumn}),
      &ReadMacTableThread);
  (void)startUp.StartIfAny(m_globalReader,
                           ModelTarget({&MacOids::adminState, &MacOids::authMethod}),
                           &ReadGlobalStateThread);
  // The VLAN names are the bridge MIB's, which every model has; they come
  // as posted rows, after this: the combo is emptied first.
  if (startUp.Start(m_vlanReader, CurrentSwitchTarget({framework::kVlanStaticNameColumn}),
                    &framework::ReadVlanNamesThread)) {
    m_vlanName.ResetContent();
  }
}

void CTrafficApply::AddPortRow(const PortStateRow& row) {
  m_portList.SetItemText(AddReadPort(row.port), kPortColumnState, row.state);
}

void CTrafficApply::AddMacRow(const MacEntryRow& row) {
  const int at = m_macList.InsertItem(m_macList.GetItemCount(), row.mac);
  m_macList.SetItemText(at, kMacColumnVlan, row.vlanName);
  m_macList.SetItemText(at, kMacColumnAction, row.action);
}

void CTrafficApply::TakeGlobalState(const GlobalState& state) {
  m_bAdminEnabled = state.adminEnabled;
  m_bMethodRadius = state.methodRadius;
  ShowGlobalState();
}

void CTrafficApply::FinishVlanNames() {
  if (m_vlanName.GetCount() > 0)
    m_vlanName.SetCurSel(kFirstEntry);
}

void CTrafficApply::ShowGlobalState() {
  CheckRadioButton(kAdminEnabledRadioId, kAdminDisabledRadioId,
                   m_bAdminEnabled ? kAdminEnabledRadioId : kAdminDisabledRadioId);
  CheckRadioButton(kRadiusRadioId, kLocalRadioId, m_bMethodRadius ? kRadiusRadioId : kLocalRadioId);
  EnableMacDatabase(!m_bMethodRadius);
}

void CTrafficApply::EnableMacDatabase(bool enable) {
  for (const int id : kMacDatabaseControls) {
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(enable ? TRUE : FALSE);
  }
}

void CTrafficApply::OnRadius() {
  m_bMethodRadius = true;
  EnableMacDatabase(false);
}

void CTrafficApply::OnLocal() {
  m_bMethodRadius = false;
  EnableMacDatabase(true);
}

void CTrafficApply::OnUpdate() {
  UpdateData(TRUE);
  const std::string state = m_portState.GetWindowText();
  framework::SetCellsOfRange(m_portList, m_fromPort, m_toPort, {{kPortColumnState, state}});
}

void CTrafficApply::OnPortListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const std::vector<int> rows = framework::SelectRangeOfRows(m_portList, m_fromPort, m_toPort);
  if (rows.size() == 1)
    framework::ShowCellInCombo(m_portState, m_portList, rows.front(), kPortColumnState);
}

void CTrafficApply::OnMacListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const int row = m_macList.GetNextItem(kNoRow, LVNI_SELECTED);
  if (row == kNoRow)
    return;
  m_strMac = m_macList.GetItemText(row, kMacColumnMac);
  m_rowAction.SelectString(kFromTop, m_macList.GetItemText(row, kMacColumnAction));
  UpdateData(FALSE);
}

int CTrafficApply::FindMacRow(const std::string& mac) const {
  for (int row = 0; row < m_macList.GetItemCount(); ++row) {
    if (framework::NormalizedMac(m_macList.GetItemText(row, kMacColumnMac)) == mac)
      return row;
  }
  return kNoRow;
}

void CTrafficApply::OnUpdateMacEntry() {
  UpdateData(TRUE);
  if (m_strMac.size() != framework::kMacDigits || !framework::IsValidMac(m_strMac)) {
    AfxMessageBox(kInvalidMacMessage, MB_OK);
    return;
  }
  // One row per address, whatever case it was typed in.
  const std::string mac = framework::NormalizedMac(m_strMac);
  const std::string vlanName = m_vlanName.GetWindowText();
  const std::string action = m_rowAction.GetWindowText();
  const int found = FindMacRow(mac);
  if (found != kNoRow) {
    m_macList.SetItemText(found, kMacColumnVlan, vlanName);
    m_macList.SetItemText(found, kMacColumnAction, action);
    return;
  }
  // Deleting an address the switch does not hold asks nothing of it.
  if (action != kActionCreate)
    return;
  const int at = m_macList.InsertItem(m_macList.GetItemCount(), mac);
  m_macList.SetItemText(at, kMacColumnVlan, vlanName);
  m_macList.SetItemText(at, kMacColumnAction, action);
}

void CTrafficApply::ApplySettings() {
  UpdateData(TRUE);
  if (IsDlgButtonChecked(kAdminEnabledRadioId) == BST_CHECKED)
    m_bAdminEnabled = true;
  else if (IsDlgButtonChecked(kAdminDisabledRadioId) == BST_CHECKED)
    m_bAdminEnabled = false;
  if (IsDlgButtonChecked(kRadiusRadioId) == BST_CHECKED)
    m_bMethodRadius = true;
  else if (IsDlgButtonChecked(kLocalRadioId) == BST_CHECKED)
    m_bMethodRadius = false;

  const MacSettings settings{.ports = PortRows(m_portList),
                             .adminEnabled = m_bAdminEnabled,
                             .methodRadius = m_bMethodRadius,
                             .macEntries = MacRows(m_macList)};
  std::vector<framework::SetRequest> requests;
  if (m_pModel)
    requests = MacRequests(*m_pModel->oids, settings);
  // The bar moves with the port states; the global and database requests
  // after them leave it.
  ApplyToEverySwitch(requests, m_pModel != nullptr,
                     framework::ProgressOverPortRows(static_cast<int>(settings.ports.size())));
}

}  // namespace macauth
