#include "features/storm_control/storm_apply.h"

#include <optional>
#include <utility>
#include <vector>

#include "features/storm_control/storm_requests.h"
#include "framework/feature_page/choice_cells.h"
#include "platform/ui/ddx.h"

namespace ondrel {
namespace {

// String ids of the list titles.
constexpr UINT kDeviceIpTitle = 112;
constexpr UINT kDeviceNameTitle = 111;
constexpr UINT kStatusTitle = 127;

// The port list's columns: title string, width.
constexpr platform::ui::ColumnLayout kPortColumns[] = {
    platform::ui::StringColumn(120, 60), platform::ui::StringColumn(121, 200),
    platform::ui::StringColumn(122, 60), platform::ui::StringColumn(123, 80),
    platform::ui::StringColumn(124, 80), platform::ui::StringColumn(125, 80),
    platform::ui::StringColumn(126, 100)};

// The range the dialog's threshold label names until a model sets its own.
constexpr int kTemplateThresholdMinimum = 512;
constexpr int kTemplateThresholdMaximum = 1024000;

constexpr int kCaptionGroups[] = {kTrafficGroupId, kTrapGroupId, kStatusGroupId};
constexpr framework::FeaturePageLayout kLayout = {
    .statusGroup = kStatusGroupId,
    .statusList = kStatusListId,
    .statusColumnTitles = {kDeviceIpTitle, kDeviceNameTitle, kStatusTitle},
    .captionGroups = kCaptionGroups,
};

}  // namespace

IMPLEMENT_DYNAMIC(CTrafficApply, framework::CPortRangePage)

BEGIN_MESSAGE_MAP(CTrafficApply, framework::CPortRangePage)
ON_BN_CLICKED(framework::kUpdateButtonId, OnUpdate)
ON_NOTIFY(NM_CLICK, framework::kPortListId, OnPortListClick)
ON_NOTIFY(NM_CLICK, kStatusListId, OnDeviceListClick)
ON_CBN_SELCHANGE(kFromPortId, OnSelChangeFromPort)
ON_CBN_SELCHANGE(kToPortId, OnSelChangeToPort)
END_MESSAGE_MAP()

CTrafficApply::CTrafficApply(const framework::WizardContext& context,
                             const framework::CDeviceRecordStore& records)
    : framework::CPortRangePage(kStormPageDialog, context, kLayout, records),
      m_nThresholdMinimum(kTemplateThresholdMinimum),
      m_nThresholdMaximum(kTemplateThresholdMaximum),
      m_stormReader(
          *this, framework::ReadKind::kTable, [this](const StormRow& row) { AddStormRow(row); },
          [this](framework::ReadEnd) { FinishPortRead(); }),
      m_trapReader(*this, framework::ReadKind::kScalars, [this](const framework::Cell& trap) {
        // A setting the person chose meanwhile stays.
        PutReadGlobal(m_trap, trap, framework::TakeChoice(m_trapSetting, m_trap));
        ShowTrapSetting();
      }) {
  // A clicked row shows its type, action, threshold, count down and
  // interval. Update gives the rows each number as the check read it (what
  // they show is what is sent); an entry left empty sets nothing.
  using framework::BoxEntry;
  EditPortRows(
      {.combos = {{m_stormType, kPortColumnType}, {m_action, kPortColumnAction}},
       .boxes = {{kThresholdEditId, m_strThreshold, kPortColumnThreshold, BoxEntry::kNumber},
                 {kCountDownEditId, m_strCountDown, kPortColumnCountDown, BoxEntry::kNumber},
                 {kIntervalEditId, m_strInterval, kPortColumnInterval, BoxEntry::kNumber}}});
}

CTrafficApply::~CTrafficApply() = default;

void CTrafficApply::DoDataExchange(CDataExchange* dx) {
  framework::CPortRangePage::DoDataExchange(dx);
  DDX_Control(dx, kTrafficGroupId, m_trafficGroup);
  DDX_Control(dx, kTrapGroupId, m_trapGroup);
  DDX_Control(dx, kActionComboId, m_action);
  DDX_Control(dx, kStormTypeComboId, m_stormType);
  DDX_Control(dx, kTrapComboId, m_trapSetting);
  DDX_Control(dx, kCountDownEditId, m_countDownEdit);
  DDX_Control(dx, kIntervalEditId, m_intervalEdit);
  DDX_Control(dx, kThresholdEditId, m_thresholdEdit);
  DDX_Control(dx, kThresholdLabelId, m_thresholdLabel);
  DDX_Text(dx, kCountDownEditId, m_strCountDown);
  DDX_Text(dx, kIntervalEditId, m_strInterval);
  DDX_Text(dx, kThresholdEditId, m_strThreshold);
}

BOOL CTrafficApply::OnInitDialog() {
  framework::CPortRangePage::OnInitDialog();
  SetUpReportList(m_portList, kPortColumns);
  return TRUE;
}

void CTrafficApply::ClearReadValues() {
  // Until this switch's setting is read, no entry stands for it: none of an
  // earlier switch, none the person did not choose.
  m_trap = {};
  ShowTrapSetting();
}

void CTrafficApply::SelectModelOids() {
  m_pModel = ModelOfCurrentSwitch(StormModels());
  if (!m_pModel)
    return;
  UseSaveRequest(m_pModel->save);
  m_thresholdLabel.SetWindowText(std::string(m_pModel->thresholdLabel));
  m_thresholdEdit.LimitText(m_pModel->thresholdDigits);
  m_nThresholdMinimum = m_pModel->thresholdMinimum;
  m_nThresholdMaximum = m_pModel->thresholdMaximum;
  StartReadThreads();
}

void CTrafficApply::StartReadThreads() {
  m_stormReader.Start(CurrentSwitchTarget(StormReadColumns(*m_pModel)), &ReadStormTableThread);
  BeginPortRead(framework::PortNumbering::kListToLastPort);
  m_trapReader.Start(CurrentSwitchTarget({kTrapSettingOid}), &ReadTrapSettingThread);
}

void CTrafficApply::AddStormRow(const StormRow& row) {
  const int at = AddReadPort(row.port.text);
  m_portCells.Put(at, kPortColumnPort, row.port);
  m_portCells.Put(at, kPortColumnType, row.type);
  m_portCells.Put(at, kPortColumnAction, row.action);
  m_portCells.Put(at, kPortColumnThreshold, row.threshold);
  m_portCells.Put(at, kPortColumnCountDown, row.countDown);
  m_portCells.Put(at, kPortColumnInterval, row.interval);
  // Shown only: never written.
  m_portList.SetItemText(at, kPortColumnShutdownForever, row.shutdownForever);
}

void CTrafficApply::ShowTrapSetting() {
  framework::ShowCellInChoice(m_trapSetting, m_trap);
}

StormRow CTrafficApply::RowAt(int row) const {
  return {.port = m_portCells.At(row, kPortColumnPort),
          .type = m_portCells.At(row, kPortColumnType),
          .action = m_portCells.At(row, kPortColumnAction),
          .threshold = m_portCells.At(row, kPortColumnThreshold),
          .countDown = m_portCells.At(row, kPortColumnCountDown),
          .interval = m_portCells.At(row, kPortColumnInterval),
          .shutdownForever = m_portList.GetItemText(row, kPortColumnShutdownForever)};
}

std::vector<StormRow> CTrafficApply::PortRows() const {
  std::vector<StormRow> rows;
  for (int row = 0; row < m_portList.GetItemCount(); ++row)
    rows.push_back(RowAt(row));
  return rows;
}

void CTrafficApply::OnUpdate() {
  if (WaitsForReading(m_stormReader))
    return;
  UpdateData(TRUE);
  if (const char* error = CheckStormEntries(m_strCountDown, m_strInterval, m_strThreshold,
                                            m_nThresholdMinimum, m_nThresholdMaximum)) {
    ShowMessageText(error);
    return;
  }
  // A combo without an entry, and an entry left empty, leave their column
  // of the rows as it is.
  UpdateRangeRows();
}

void CTrafficApply::ApplySettings() {
  UpdateData(TRUE);
  m_trap = framework::TakeChoice(m_trapSetting, m_trap);
  std::vector<framework::SetRequest> requests;
  int portRequests = 0;
  if (m_pModel) {
    // The port rows that have something to send, then the trap setting.
    requests = StormPortRequests(*m_pModel, PortRows());
    portRequests = static_cast<int>(requests.size());
    if (std::optional<framework::SetRequest> trap = TrapSettingRequest(m_trap))
      requests.push_back(std::move(*trap));
  }
  // The bar moves with the port rows; the trap setting after them leaves it.
  ApplyToEverySwitch(requests, m_pModel != nullptr, framework::ProgressOverPortRows(portRequests));
}

}  // namespace ondrel
