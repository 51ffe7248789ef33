// CPortRangePage: a feature page with a port list (one row per port, the
// port number in column 0) and the From and To lists of port numbers that
// choose a range of its rows (port_range.h).
//
// UI thread. A page binds the lists' selection changes to the handlers in
// its own message map (a page whose To list moves nothing binds only From).
#pragma once

#include "framework/feature_page/feature_apply_page.h"

namespace framework {

inline constexpr int kFromPortId = 207;
inline constexpr int kToPortId = 208;

class CPortRangePage : public CFeatureApplyPage {
  DECLARE_DYNAMIC(CPortRangePage)
 public:
  using CFeatureApplyPage::CFeatureApplyPage;

  CListCtrl m_portList;
  CComboBox m_fromPort;
  CComboBox m_toPort;

 protected:
  // The shared controls, the port list and both lists of port numbers.
  void DoDataExchange(CDataExchange* dx) override;

  // From was chosen: To moves to it when it stands before it.
  void OnSelChangeFromPort();
  // To was chosen: From moves to it when it stands after it.
  void OnSelChangeToPort();
};

}  // namespace framework
