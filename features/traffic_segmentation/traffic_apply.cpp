#include "features/traffic_segmentation/traffic_apply.h"

#include <algorithm>
#include <vector>

#include "features/traffic_segmentation/traffic_requests.h"
#include "framework/conversions/port_list.h"
#include "framework/conversions/port_list_check.h"
#include "framework/feature_page/port_range.h"
#include "framework/switch_access/port_map_cells.h"
#include "platform/ui/ddx.h"

namespace mervel {
namespace {

// String ids of the list titles.
constexpr UINT kDeviceIpTitle = 116;
constexpr UINT kDeviceNameTitle = 115;
constexpr UINT kStatusTitle = 125;
constexpr UINT kSourcePortTitle = 126;
constexpr UINT kForwardingPortsTitle = 127;
constexpr int kSourcePortWidth = 60;
constexpr int kForwardingPortsWidth = 400;
constexpr platform::ui::ColumnLayout kPortColumns[] = {
    platform::ui::StringColumn(kSourcePortTitle, kSourcePortWidth),
    platform::ui::StringColumn(kForwardingPortsTitle, kForwardingPortsWidth)};

constexpr int kCaptionGroups[] = {kConfigureGroupId, kForwardingGroupId, kStatusGroupId};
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
ON_EN_CHANGE(kPortEditId, OnChangePorts)
ON_BN_CLICKED(framework::kUpdateButtonId, OnUpdate)
ON_BN_CLICKED(kAllPortsButtonId, OnAllPorts)
ON_CBN_SELCHANGE(kFromPortId, OnSelChangeFromPort)
ON_CBN_SELCHANGE(kToPortId, OnSelChangeToPort)
END_MESSAGE_MAP()

CTrafficApply::CTrafficApply(const framework::WizardContext& context,
                             const framework::CDeviceRecordStore& records)
    : framework::CPortRangePage(kTrafficPageDialog, context, kLayout, records),
      m_portCells(m_portList, Reading()),
      m_reader(
          *this, framework::ReadKind::kTable, [this](const PortMapRow& row) { AddPortRow(row); },
          [this](framework::ReadEnd) { FinishRead(); }) {}

CTrafficApply::~CTrafficApply() = default;

void CTrafficApply::DoDataExchange(CDataExchange* dx) {
  framework::CPortRangePage::DoDataExchange(dx);
  DDX_Control(dx, kConfigureGroupId, m_configureGroup);
  DDX_Control(dx, kForwardingGroupId, m_forwardingGroup);
  DDX_Control(dx, kPortEditId, m_portEdit);
  DDX_Control(dx, kAllPortsButtonId, m_allButton);
  DDX_Text(dx, kPortEditId, m_strPorts);
}

BOOL CTrafficApply::OnInitDialog() {
  framework::CPortRangePage::OnInitDialog();
  SetUpReportList(m_portList, kPortColumns);
  return TRUE;
}

void CTrafficApply::ClearReadValues() {
  ForgetPortRead();
  m_portCells.Clear();
}

void CTrafficApply::SelectModelOids() {
  // The reader the model table names, whichever switch of the choice is
  // current: they all are of the first one's model.
  m_pModel = ModelOfCurrentSwitch(TrafficModels());
  if (!m_pModel) {
    // Nothing of an earlier model is left to write ports to.
    m_strPorts.clear();
    return;
  }
  UseSaveRequest(m_pModel->save);
  StartReader(m_pModel->reader);
}

void CTrafficApply::StartReader(PortMapReader reader) {
  m_reader.Start(CurrentSwitchTarget({m_pModel->sourcePortColumn, m_pModel->forwardingPortsColumn}),
                 &ReadPortMapThread);
  runningReader_ = reader;
  lastForwardingPorts_.clear();
  // The 32-byte form lists the source ports it reads; the 8-byte form
  // numbers From and To by its rows.
  BeginPortRead(reader == PortMapReader::kBitmap32 ? framework::PortNumbering::kListToLastPort
                                                   : framework::PortNumbering::kCountRows);
}

void CTrafficApply::AddPortRow(const PortMapRow& row) {
  const int at = AddReadPort(row.sourcePort.text);
  m_portCells.Put(at, kPortColumnSource, row.sourcePort);
  m_portCells.Put(at, kPortColumnForwarding, row.forwardingPorts);
  lastForwardingPorts_ = row.forwardingPorts.text;
}

void CTrafficApply::FinishRead() {
  FinishPortRead();
  // The 32-byte form leaves the last row's forwarding ports in the entry.
  if (runningReader_ == PortMapReader::kBitmap32)
    m_strPorts = lastForwardingPorts_;
  UpdateData(FALSE);
}

int CTrafficApply::HighestWritablePort() const {
  if (!m_pModel)
    return framework::kNoHighestPort;
  // Only the rows the entry goes to limit it: a narrow bitmap elsewhere
  // takes nothing of it.
  int highest = framework::kNoHighestPort;
  for (const int row : framework::RowsOfRange(m_portList, m_fromPort, m_toPort)) {
    // A row whose source port was not read is never written.
    if (!m_portCells.At(row, kPortColumnSource).IsSendable())
      continue;
    highest =
        std::min(highest, framework::HighestWritablePort(m_portCells.At(row, kPortColumnForwarding),
                                                         m_pModel->bitmapBytes));
  }
  return highest != framework::kNoHighestPort
             ? highest
             : framework::HighestPortOfBitmap(m_pModel->bitmapBytes);
}

void CTrafficApply::OnChangePorts() {
  CheckTypedPorts(m_portEdit, m_strPorts, kPortInputErrorMessage, HighestWritablePort());
}

void CTrafficApply::OnUpdate() {
  UpdateData(TRUE);
  if (!framework::IsValidPortList(m_strPorts, m_nPortCount)) {
    ShowMessage(kPortRangeErrorMessage);
    return;
  }
  if (RefusePortsBeyondMap(m_strPorts, HighestWritablePort()))
    return;
  framework::SetCellsOfRange(m_portList, m_portCells, m_fromPort, m_toPort,
                             {{kPortColumnForwarding, m_strPorts}});
}

void CTrafficApply::OnAllPorts() {
  ToggleAllPorts(m_bAllPorts, m_allButton, m_portEdit, m_strPorts, HighestWritablePort());
}

void CTrafficApply::OnPortListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const std::vector<int> rows = framework::SelectRangeOfRows(m_portList, m_fromPort, m_toPort);
  if (rows.empty())
    return;
  if (rows.size() == 1)
    m_strPorts = m_portList.GetItemText(rows.front(), kPortColumnForwarding);
  UpdateData(FALSE);
}

std::vector<PortMapRow> CTrafficApply::PortRows() const {
  return m_portCells.Rows<PortMapRow>(kPortColumnSource, kPortColumnForwarding);
}

void CTrafficApply::ApplySettings() {
  UpdateData(TRUE);
  std::vector<framework::SetRequest> requests;
  if (m_pModel)
    requests = TrafficRequests(*m_pModel, PortRows());
  ApplyToEverySwitch(requests, m_pModel != nullptr);
}

}  // namespace mervel
