#include "features/loopback_detection/loopback_apply.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/loopback_detection/loopback_requests.h"
#include "features/loopback_detection/loopback_values.h"
#include "framework/feature_page/choice_cells.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"

namespace kastrin {
namespace {

// String ids of the status list's titles.
constexpr UINT kDeviceIpTitle = 109;
constexpr UINT kDeviceNameTitle = 107;
constexpr UINT kStatusTitle = 121;

// The port list's titles are the page's own texts.
constexpr platform::ui::ColumnLayout kPortColumns[] = {
    {"Port", 80},
    {"Loopback Detection State", 200},
    {"Loop Status", 100},
};

constexpr int kCaptionGroups[] = {kStatusGroupId, kGlobalGroupId, kPortGroupId};
constexpr framework::FeaturePageLayout kLayout = {
    .statusGroup = kStatusGroupId,
    .statusList = kStatusListId,
    .statusColumnTitles = {kDeviceIpTitle, kDeviceNameTitle, kStatusTitle},
    .captionGroups = kCaptionGroups,
};

// The text a cell sends, which the range check sees; nothing for a cell not
// sent.
std::optional<std::string_view> SentText(const framework::Cell& cell) {
  if (!cell.IsSendable())
    return std::nullopt;
  return cell.text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTrafficApply, framework::CPortRangePage)

BEGIN_MESSAGE_MAP(CTrafficApply, framework::CPortRangePage)
ON_NOTIFY(NM_CLICK, kStatusListId, OnDeviceListClick)
ON_NOTIFY(NM_CLICK, framework::kPortListId, OnPortListClick)
ON_BN_CLICKED(framework::kUpdateButtonId, OnUpdate)
ON_CBN_SELCHANGE(kFromPortId, OnSelChangeFromPort)
END_MESSAGE_MAP()

CTrafficApply::CTrafficApply(const framework::WizardContext& context,
                             const framework::CDeviceRecordStore& records)
    : framework::CPortRangePage(kLoopbackPageDialog, context, kLayout, records),
      m_portReader(
          *this, framework::ReadKind::kTable,
          [this](const LoopbackPortRow& row) { AddPortRow(row); },
          [this](framework::ReadEnd) { FinishPortRead(); }),
      m_globalReader(*this, framework::ReadKind::kScalars,
                     [this](const GlobalCells& globals) { AddGlobals(globals); }) {
  // A clicked row shows its state. The global edits keep what was typed
  // into them: a click only sets the range and shows the state.
  EditPortRows({.combos = {{m_portState, kPortColumnState}}});
}

CTrafficApply::~CTrafficApply() = default;

void CTrafficApply::DoDataExchange(CDataExchange* dx) {
  framework::CPortRangePage::DoDataExchange(dx);
  DDX_Control(dx, kGlobalGroupId, m_globalGroup);
  DDX_Control(dx, kGlobalStateId, m_globalState);
  DDX_Control(dx, kIntervalEditId, m_intervalEdit);
  DDX_Control(dx, kModeId, m_mode);
  DDX_Control(dx, kRecoverTimeEditId, m_recoverTimeEdit);
  DDX_Control(dx, kPortGroupId, m_portGroup);
  DDX_Control(dx, kPortStateId, m_portState);
  DDX_Text(dx, kRecoverTimeEditId, m_strRecoverTime);
  DDV_MaxChars(dx, m_strRecoverTime, kRecoverTimeMaxChars);
  DDX_Text(dx, kIntervalEditId, m_strInterval);
  DDV_MaxChars(dx, m_strInterval, kIntervalMaxChars);
}

BOOL CTrafficApply::OnInitDialog() {
  framework::CPortRangePage::OnInitDialog();
  m_portList.SetExtendedStyle(m_portList.GetExtendedStyle() | framework::kFeatureListStyles);
  platform::ui::InsertColumns(m_portList, kPortColumns);
  m_recoverTimeEdit.LimitText(kRecoverTimeMaxChars);
  m_intervalEdit.LimitText(kIntervalMaxChars);
  return TRUE;
}

BOOL CTrafficApply::OnSetActive() {
  framework::ChooseFirstEntry(m_mode);
  // An emptied entry, not one the person emptied.
  m_strRecoverTime.clear();
  m_globals.recoverTime = {};
  return framework::CPortRangePage::OnSetActive();
}

void CTrafficApply::ClearReadValues() {
  // Until this switch's globals are read, none stands: none of an earlier
  // switch, none the person did not choose.
  ShowGlobals({});
}

void CTrafficApply::SelectModelOids() {
  m_pModel = ModelOfCurrentSwitch(LoopbackModels());
  if (!m_pModel) {
    m_oids = {};
    return;
  }
  m_oids = OidsOf(*m_pModel);
  UseSaveRequest(m_pModel->save);
  m_mode.EnableWindow(m_pModel->hasMode);
  // The model known, its mode too shows no entry until it is read.
  ShowGlobals(m_globals);
  StartReadThreads();
}

void CTrafficApply::StartReadThreads() {
  m_portReader.Start(CurrentSwitchTarget({m_oids.portIndex, m_oids.portState, m_oids.loopStatus}),
                     &ReadLoopbackPortThread);
  BeginPortRead(framework::PortNumbering::kCountRows);
  std::vector<std::string> globals = {m_oids.globalState, m_oids.interval, m_oids.recoverTime};
  // A model without a mode object is asked for the other three only.
  if (!m_oids.mode.empty())
    globals.push_back(m_oids.mode);
  m_globalReader.Start(CurrentSwitchTarget(std::move(globals)), &ReadGlobalStateThread);
}

void CTrafficApply::AddPortRow(const LoopbackPortRow& row) {
  const int at = AddReadPort(row.port.text);
  m_portCells.Put(at, kPortColumnPort, row.port);
  m_portCells.Put(at, kPortColumnState, row.state);
  // Shown only: never written.
  m_portList.SetItemText(at, kPortColumnLoopStatus, row.loopStatus);
}

void CTrafficApply::AddGlobals(const GlobalCells& globals) {
  // What the person chose or typed meanwhile stays; the rest is as read.
  GlobalCells read;
  PutReadGlobal(read.state, globals.state, framework::TakeChoice(m_globalState, m_globals.state));
  PutReadGlobal(read.interval, globals.interval,
                framework::TakenCell(m_globals.interval, m_intervalEdit.GetWindowText()));
  PutReadGlobal(read.recoverTime, globals.recoverTime,
                framework::TakenCell(m_globals.recoverTime, m_recoverTimeEdit.GetWindowText()));
  // A model without a mode object is not asked for it: nothing lacks.
  if (HasMode())
    PutReadGlobal(read.mode, globals.mode, framework::TakeChoice(m_mode, m_globals.mode));
  ShowGlobals(read);
}

void CTrafficApply::ShowGlobals(const GlobalCells& globals) {
  m_globals = globals;
  framework::ShowCellInChoice(m_globalState, m_globals.state);
  m_strInterval = framework::ShownText(m_globals.interval);
  m_strRecoverTime = framework::ShownText(m_globals.recoverTime);
  UpdateData(FALSE);
  // A model without a mode object keeps the entry activation selected.
  if (HasMode())
    framework::ShowCellInChoice(m_mode, m_globals.mode);
}

void CTrafficApply::TakeGlobals() {
  m_globals.state = framework::TakeChoice(m_globalState, m_globals.state);
  m_globals.interval = framework::TakenCell(m_globals.interval, m_strInterval);
  m_globals.recoverTime = framework::TakenCell(m_globals.recoverTime, m_strRecoverTime);
  if (HasMode())
    m_globals.mode = framework::TakeChoice(m_mode, m_globals.mode);
}

void CTrafficApply::OnUpdate() {
  if (WaitsForReading(m_portReader))
    return;
  if (!UpdateData(TRUE))
    return;
  // A combo without an entry leaves the rows' states as they are.
  UpdateRangeRows();
}

bool CTrafficApply::ValidateGlobalSettings() {
  // What is not sent is not checked: globals not read keep no row from going
  // out.
  switch (CheckGlobalSettings(SentText(m_globals.interval), SentText(m_globals.recoverTime))) {
    case GlobalSettingsCheck::kIntervalOutOfRange:
      ShowMessage(kIntervalRangeMessage);
      return false;
    case GlobalSettingsCheck::kRecoverTimeOutOfRange:
      ShowMessage(kRecoverTimeRangeMessage);
      return false;
    case GlobalSettingsCheck::kValid:
      break;
  }
  return true;
}

void CTrafficApply::ApplySettings() {
  if (!UpdateData(TRUE))
    return;
  TakeGlobals();
  // Settings out of range reach no switch.
  if (!ValidateGlobalSettings())
    return;
  std::vector<framework::SetRequest> requests;
  int portRequests = 0;
  if (m_pModel) {
    requests = LoopbackPortRequests(m_oids, PortRows());
    portRequests = static_cast<int>(requests.size());
    if (std::optional<framework::SetRequest> global = GlobalRequest(m_oids, m_globals))
      requests.push_back(std::move(*global));
  }
  // The request of global settings that follows the rows leaves the bar
  // where it is.
  ApplyToEverySwitch(requests, m_pModel != nullptr, framework::ProgressOverPortRows(portRequests));
}

std::vector<LoopbackPortRow> CTrafficApply::PortRows() const {
  std::vector<LoopbackPortRow> rows;
  const int count = std::min(m_nPortCount, m_portList.GetItemCount());
  for (int row = 0; row < count; ++row) {
    rows.push_back({m_portCells.At(row, kPortColumnPort), m_portCells.At(row, kPortColumnState),
                    m_portList.GetItemText(row, kPortColumnLoopStatus)});
  }
  return rows;
}

}  // namespace kastrin
