// CPortRangePage: a feature page with a port list (one row per port, the
// port number in column 0) and the From and To lists of port numbers that
// choose a range of its rows (port_range.h). The page's port reader fills the
// list through BeginPortRead, AddReadPort and FinishPortRead, which also fill
// From and To and set the port count.
//
// UI thread. A page binds the lists' selection changes to the handlers in
// its own message map (a page whose To list moves nothing binds only From).
#pragma once

#include <string>

#include "framework/feature_page/feature_apply_page.h"

namespace framework {

inline constexpr int kFromPortId = 207;
inline constexpr int kToPortId = 208;

// How a port read fills From and To and what it makes the port count.
enum class PortNumbering {
  // When the read has ended: From and To hold "1" to the number of rows
  // read, which is the port count.
  kCountRows,
  // Each row's port goes into From and To as it arrives; the port count is
  // the number of rows read.
  kListRows,
  // As kListRows, but the port count is the number the last row's port
  // begins with (0 without rows).
  kListToLastPort,
};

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

  // Nothing of an earlier port read stands, whether or not the port reader
  // can start: the port list and From and To emptied, no port count. (The
  // page empties the cells it keeps of the list.)
  void ForgetPortRead();
  // The port reader has started a run that fills From and To by
  // `numbering`: no row counted yet, From and To emptied and no port count
  // known until the run ends (the page shows nothing of an earlier read
  // while this one waits for its switch).
  void BeginPortRead(PortNumbering numbering);
  // A row of the run: appended to the port list with `port` in column 0 (and
  // to From and To for the listing forms). Returns the row, whose other
  // cells the page fills.
  int AddReadPort(const std::string& port);
  // The run has ended: the port count as the numbering says, From and To
  // filled (kCountRows) and both on their first entry.
  void FinishPortRead();

 private:
  PortNumbering numbering_ = PortNumbering::kCountRows;
  int portRowsRead_ = 0;
  std::string lastPortRead_;
};

}  // namespace framework
