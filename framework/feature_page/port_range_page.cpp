#include "framework/feature_page/port_range_page.h"

#include <utility>

#include "framework/feature_page/choice_cells.h"
#include "framework/feature_page/port_range.h"
#include "platform/base/decimal_text.h"
#include "platform/ui/ddx.h"

namespace framework {

IMPLEMENT_DYNAMIC(CPortRangePage, CFeatureApplyPage)

CPortRangePage::CPortRangePage(UINT templateId, const WizardContext& context,
                               const FeaturePageLayout& layout, const CDeviceRecordStore& records)
    : CFeatureApplyPage(templateId, context, layout, records),
      m_portCells(m_portList, Reading()),
      portEditor_(*this, m_portCells) {}

CPortRangePage::~CPortRangePage() = default;

void CPortRangePage::DoDataExchange(CDataExchange* dx) {
  CFeatureApplyPage::DoDataExchange(dx);
  DDX_Control(dx, kPortListId, m_portList);
  DDX_Control(dx, kFromPortId, m_fromPort);
  DDX_Control(dx, kToPortId, m_toPort);
}

void CPortRangePage::OnSelChangeFromPort() {
  ToFollowsFrom(m_fromPort, m_toPort);
}

void CPortRangePage::OnSelChangeToPort() {
  FromFollowsTo(m_fromPort, m_toPort);
}

void CPortRangePage::EditPortRows(EditorControls controls) {
  portEditor_.Declare(std::move(controls));
}

void CPortRangePage::OnPortListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const std::vector<int> rows = SelectRangeOfRows(m_portList, m_fromPort, m_toPort);
  // A range of several rows keeps what the editor shows.
  if (rows.size() == 1)
    portEditor_.ShowRow(rows.front());
}

std::vector<int> CPortRangePage::UpdateRangeRows() {
  return SetCellsOfRange(m_portList, m_portCells, m_fromPort, m_toPort, portEditor_.UpdatedCells());
}

void CPortRangePage::ForgetPortRead() {
  ClearPortRange(m_portList, m_fromPort, m_toPort);
  m_portCells.Clear();
  portEditor_.Enable(true);
}

void CPortRangePage::ForgetSharedRead() {
  ForgetPortRead();
}

void CPortRangePage::BeginPortRead(PortNumbering numbering) {
  numbering_ = numbering;
  portRowsRead_ = 0;
  lastPortRead_.clear();
  // Nothing of an earlier read stands while this one waits for its switch:
  // no port numbers to choose.
  m_fromPort.ResetContent();
  m_toPort.ResetContent();
  // What the editor would edit is not read yet, and the read's end shows
  // the row From and To stand on in it: nothing is set there meanwhile.
  portEditor_.Enable(false);
}

int CPortRangePage::AddReadPort(const std::string& port) {
  const int row = m_portList.InsertItem(m_portList.GetItemCount(), port);
  if (numbering_ != PortNumbering::kCountRows) {
    m_fromPort.AddString(port);
    m_toPort.AddString(port);
  }
  ++portRowsRead_;
  lastPortRead_ = port;
  return row;
}

void CPortRangePage::FinishPortRead() {
  switch (numbering_) {
    case PortNumbering::kCountRows:
      m_nPortCount = portRowsRead_;
      FillPortNumbers(m_fromPort, m_toPort, m_nPortCount);
      break;
    case PortNumbering::kListRows:
      m_nPortCount = portRowsRead_;
      break;
    case PortNumbering::kListToLastPort:
      m_nPortCount = portRowsRead_ > 0 ? platform::DecimalPrefixValue(lastPortRead_) : 0;
      break;
  }
  ChooseFirstEntry(m_fromPort);
  ChooseFirstEntry(m_toPort);
  portEditor_.Enable(true);
  // The editor follows From and To in this same step, whenever the run's
  // rows arrived: beside "From 1 To 1" it shows port 1's own values, never
  // those of the reading's start, so Update with no edit gives the row what
  // it holds.
  const std::vector<int> rows = RowsOfRange(m_portList, m_fromPort, m_toPort);
  if (rows.empty())
    portEditor_.Reset();
  else
    portEditor_.ShowRow(rows.front());
}

}  // namespace framework
