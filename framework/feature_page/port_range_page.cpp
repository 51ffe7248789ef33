#include "framework/feature_page/port_range_page.h"

#include "framework/feature_page/port_range.h"
#include "platform/ui/ddx.h"

namespace framework {

IMPLEMENT_DYNAMIC(CPortRangePage, CFeatureApplyPage)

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

}  // namespace framework
