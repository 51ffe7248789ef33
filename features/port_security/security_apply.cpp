#include "features/port_security/security_apply.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "features/port_security/security_requests.h"
#include "framework/conversions/oid_index.h"
#include "framework/feature_page/choice_cells.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"

namespace velloc {
namespace {

// String ids of the list titles.
constexpr UINT kDeviceIpTitle = 109;
constexpr UINT kDeviceNameTitle = 108;
constexpr UINT kStatusTitle = 121;
constexpr UINT kPortTitle = 122;
constexpr UINT kAdminStateTitle = 123;
constexpr UINT kMaxLearningTitle = 124;
constexpr UINT kLockModeTitle = 125;

// The port list's columns: title and width.
constexpr platform::ui::ColumnLayout kPortColumns[] = {
    platform::ui::StringColumn(kPortTitle, 80), platform::ui::StringColumn(kAdminStateTitle, 100),
    platform::ui::StringColumn(kMaxLearningTitle, 150),
    platform::ui::StringColumn(kLockModeTitle, 200)};

// The hidden binding list's columns; nobody sees their titles.
constexpr platform::ui::ColumnLayout kBindingColumns[] = {{"ID", 20}, {"tessmarstatus", 10}};
constexpr DWORD kBindingListStyles = LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;

// What follows the refused ports' numbers in the message.
constexpr const char* kRefusedPortsJoin = " port ";
constexpr const char* kRefusedPortSeparator = " ";

// The trap/log radios, by the states they stand for (TrapLogNames).
constexpr framework::RadioChoice kTrapLogRadios[] = {{kTrapLogEnabledId, "Enabled"},
                                                     {kTrapLogDisabledId, "Disabled"}};

constexpr int kCaptionGroups[] = {kStatusGroupId, kTrapLogGroupId, kSettingGroupId};
constexpr framework::FeaturePageLayout kLayout = {
    .statusGroup = kStatusGroupId,
    .statusList = kStatusListId,
    .statusColumnTitles = {kDeviceIpTitle, kDeviceNameTitle, kStatusTitle},
    .captionGroups = kCaptionGroups,
};

}  // namespace

IMPLEMENT_DYNAMIC(CTrafficApply, framework::CPortRangePage)

BEGIN_MESSAGE_MAP(CTrafficApply, framework::CPortRangePage)
ON_NOTIFY(NM_CLICK, kStatusListId, OnDeviceListClick)
ON_NOTIFY(NM_CLICK, framework::kPortListId, OnPortListClick)
ON_BN_CLICKED(framework::kUpdateButtonId, OnUpdate)
ON_CBN_SELCHANGE(kFromPortId, OnSelChangeFromPort)
ON_CBN_SELCHANGE(kToPortId, OnSelChangeToPort)
END_MESSAGE_MAP()

CTrafficApply::CTrafficApply(const framework::WizardContext& context,
                             const framework::CDeviceRecordStore& records)
    : framework::CPortRangePage(kSecurityPageDialog, context, kLayout, records),
      m_securityReader(
          *this, framework::ReadKind::kTable,
          [this](const PortSecurityRow& row) { AddPortRow(row); },
          [this](framework::ReadEnd) { FinishPortRead(); }),
      m_trapLogReader(*this, framework::ReadKind::kScalars,
                      [this](const framework::Cell& trapLog) {
                        // A state the person chose meanwhile stays.
                        PutReadGlobal(m_trapLog, trapLog,
                                      framework::TakeRadios(*this, kTrapLogRadios, m_trapLog));
                        ShowTrapLogState();
                      }),
      m_bindingReader(*this, framework::ReadKind::kTable,
                      [this](const BindingRow& row) { AddBindingRow(row); }) {
  // A clicked row shows its admin state, maximum learning and lock mode.
  // Update gives the rows the number the check read ("12x" is 12, "abc"
  // 0): the switch takes decimal numbers only.
  EditPortRows(
      {.combos = {{m_adminState, kPortColumnAdminState}, {m_lockMode, kPortColumnLockMode}},
       .boxes = {{kMaxLearningEditId, m_strMaxLearning, kPortColumnMaxLearning,
                  framework::BoxEntry::kNumber}}});
}

CTrafficApply::~CTrafficApply() = default;

void CTrafficApply::DoDataExchange(CDataExchange* dx) {
  framework::CPortRangePage::DoDataExchange(dx);
  DDX_Control(dx, kTrapLogGroupId, m_trapLogGroup);
  DDX_Control(dx, kTrapLogEnabledId, m_trapLogEnabled);
  DDX_Control(dx, kTrapLogDisabledId, m_trapLogDisabled);
  DDX_Control(dx, kBindingListId, m_bindingList);
  DDX_Control(dx, kSettingGroupId, m_settingGroup);
  DDX_Control(dx, kAdminStateId, m_adminState);
  DDX_Control(dx, kMaxLearningEditId, m_maxLearningEdit);
  DDX_Control(dx, kMaxLearningLabelId, m_maxLearningLabel);
  DDX_Control(dx, kLockModeId, m_lockMode);
  DDX_Text(dx, kMaxLearningEditId, m_strMaxLearning);
}

BOOL CTrafficApply::OnInitDialog() {
  framework::CPortRangePage::OnInitDialog();
  SetUpReportList(m_portList, kPortColumns);
  m_bindingList.SetExtendedStyle(m_bindingList.GetExtendedStyle() | kBindingListStyles);
  platform::ui::InsertColumns(m_bindingList, kBindingColumns);
  m_trapLog = {};
  return TRUE;
}

void CTrafficApply::ClearReadValues() {
  m_bindingList.DeleteAllItems();
  // Until this switch's state is read, neither radio stands for it.
  m_trapLog = {};
  ShowTrapLogState();
}

void CTrafficApply::SelectModelOids() {
  m_pModel = ModelOfCurrentSwitch(SecurityModels());
  if (!m_pModel) {
    m_oids = {};
    m_nMaxLearningBound = 0;
    return;
  }
  m_oids = OidsOf(*m_pModel);
  UseSaveRequest(m_pModel->save);
  m_maxLearningLabel.SetWindowText(std::string(m_pModel->maxLearningLabel));
  m_nMaxLearningBound = m_pModel->maxLearningBound;
  StartReadThreads();
}

void CTrafficApply::StartReadThreads() {
  m_securityReader.Start(CurrentSwitchTarget(SecurityTableOids(m_oids)), &ReadSecurityTableThread);
  BeginPortRead(framework::PortNumbering::kListRows);
  m_trapLogReader.Start(CurrentSwitchTarget(TrapLogOids(m_oids)), &ReadTrapLogThread);
  m_bindingReader.Start(CurrentSwitchTarget(BindingTableOids(m_oids)), &ReadBindingStateThread);
}

void CTrafficApply::AddPortRow(const PortSecurityRow& row) {
  const int at = AddReadPort(row.port.text);
  m_portCells.Put(at, kPortColumnPort, row.port);
  m_portCells.Put(at, kPortColumnAdminState, row.adminState);
  m_portCells.Put(at, kPortColumnMaxLearning, row.maxLearning);
  m_portCells.Put(at, kPortColumnLockMode, row.lockMode);
}

void CTrafficApply::AddBindingRow(const BindingRow& row) {
  const int at = m_bindingList.InsertItem(m_bindingList.GetItemCount(), row.port);
  m_bindingList.SetItemText(at, kBindingColumnState, row.state);
}

void CTrafficApply::ShowTrapLogState() {
  framework::ShowCellInRadios(*this, kTrapLogRadios, m_trapLog);
}

void CTrafficApply::OnUpdate() {
  // The rows are the port read's, and the ports refused those its binding
  // read finds bound.
  if (WaitsForReading(m_securityReader, m_bindingReader))
    return;
  UpdateData(TRUE);
  if (!IsValidMaxLearning(m_strMaxLearning, m_nMaxLearningBound)) {
    ShowMessage(kMaxLearningErrorMessage);
    return;
  }
  // A combo without an entry leaves its column of the rows as it is.
  UpdateRangeRows();
  RefuseBindingPorts();
}

void CTrafficApply::RefuseBindingPorts() {
  // Rows are paired by their port numbers: the two tables need not list
  // the same ports, nor in the same order, nor be read completely.
  std::set<std::string> bound;
  for (int row = 0; row < m_bindingList.GetItemCount(); ++row) {
    const std::optional<std::string> port =
        framework::PortIndex(m_bindingList.GetItemText(row, kBindingColumnPort));
    if (port && IsBindingEnabled(m_bindingList.GetItemText(row, kBindingColumnState)))
      bound.insert(*port);
  }
  std::string refused;
  for (int row = 0; row < m_portList.GetItemCount(); ++row) {
    const std::optional<std::string> port =
        framework::PortIndex(m_portList.GetItemText(row, kPortColumnPort));
    if (!port || !bound.contains(*port) ||
        m_portList.GetItemText(row, kPortColumnAdminState) != kAdminEnabled) {
      continue;
    }
    // The page turns it off in the person's name.
    m_portCells.Take(row, kPortColumnAdminState, std::string(kAdminDisabled));
    refused += *port + kRefusedPortSeparator;
  }
  if (!refused.empty())
    ShowMessageText(refused + kRefusedPortsJoin + ModuleString(kBindingRefusedMessage));
}

void CTrafficApply::ApplySettings() {
  UpdateData(TRUE);
  m_trapLog = framework::TakeRadios(*this, kTrapLogRadios, m_trapLog);
  std::vector<framework::SetRequest> requests;
  int portRequests = 0;
  if (m_pModel) {
    // The port rows that have something to send, then the trap/log state.
    requests = SecurityPortRequests(m_oids, PortRows());
    portRequests = static_cast<int>(requests.size());
    if (std::optional<framework::SetRequest> trapLog = TrapLogRequest(m_oids, m_trapLog))
      requests.push_back(std::move(*trapLog));
  }
  // The bar moves with the port rows; the trap/log request after them leaves it.
  ApplyToEverySwitch(requests, m_pModel != nullptr, framework::ProgressOverPortRows(portRequests));
}

std::vector<PortSecurityRow> CTrafficApply::PortRows() const {
  return m_portCells.Rows<PortSecurityRow>(kPortColumnPort, kPortColumnAdminState,
                                           kPortColumnMaxLearning, kPortColumnLockMode);
}

}  // namespace velloc
