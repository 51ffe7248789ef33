#include "features/traffic_segmentation/traffic_apply.h"

#include <algorithm>
#include <vector>

#include "features/traffic_segmentation/traffic_requests.h"
#include "framework/conversions/port_list.h"
#include "framework/conversions/port_list_check.h"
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
      m_reader(
          *this, framework::ReadKind::kTable, [this](const PortMapRow& row) { AddPortRow(row); },
          [this](framework::ReadEnd) { FinishPortRead(); }) {
  // A clicked row, and the row From and To stand on once the table is read,
  // show their forwarding ports in the entry; Update gives the rows the
  // entry as it stands, an empty one meaning no port.
  EditPortRows({.boxes = {{kPortEditId, m_strPorts, kPortColumnForwarding}}});
}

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
  // The entry no longer holds what ALL put there (the row editor's reset
  // empties it, and the row read fills it): ALL is offered again.
  ClearAllPorts(m_bAllPorts, m_allButton);
}

void CTrafficApply::SelectModelOids() {
  // The reader the model table names, whichever switch of the choice is
  // current: they all are of the first one's model.
  m_pModel = ModelOfCurrentSwitch(TrafficModels());
  if (!m_pModel)
    return;
  UseSaveRequest(m_pModel->save);
  StartReader(m_pModel->reader);
}

void CTrafficApply::StartReader(PortMapReader reader) {
  m_reader.Start(CurrentSwitchTarget({m_pModel->sourcePortColumn, m_pModel->forwardingPortsColumn}),
                 &ReadPortMapThread);
  // The 32-byte form lists the source ports it reads; the 8-byte form
  // numbers From and To by its rows.
  BeginPortRead(reader == PortMapReader::kBitmap32 ? framework::PortNumbering::kListToLastPort
                                                   : framework::PortNumbering::kCountRows);
}

void CTrafficApply::AddPortRow(const PortMapRow& row) {
  const int at = AddReadPort(row.sourcePort.text);
  m_portCells.Put(at, kPortColumnSource, row.sourcePort);
  m_portCells.Put(at, kPortColumnForwarding, row.forwardingPorts);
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
  // The rows, the port count and what the entry may hold are the read's.
  if (WaitsForReading(m_reader))
    return;
  UpdateData(TRUE);
  if (!framework::IsValidPortList(m_strPorts, m_nPortCount)) {
    ShowMessage(kPortRangeErrorMessage);
    return;
  }
  if (RefusePortsBeyondMap(m_strPorts, HighestWritablePort()))
    return;
  UpdateRangeRows();
}

void CTrafficApply::OnAllPorts() {
  // Every port of the switch: its count is the read's.
  if (WaitsForReading(m_reader))
    return;
  ToggleAllPorts(m_bAllPorts, m_allButton, m_portEdit, m_strPorts, HighestWritablePort());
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
