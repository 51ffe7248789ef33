// CTrafficApply: the traffic segmentation page, the second page of the
// Mervel wizard. It reads the segmentation table of the current switch
// (each source port with the ports it may forward to) into the port list,
// lets the user give a range of source ports new forwarding ports, and
// writes every row whose source port it read and whose forwarding ports it
// read or the user set to each chosen switch, then saves the switches that
// took them all. While the reader runs, Apply writes nothing, Update and
// ALL change nothing, each saying so, and the entry waits
// (framework::CFeatureApplyPage, framework::CPortRangePage). A bitmap is
// shown whole and written in the width it was read in; a port the bitmaps
// of the rows it goes to cannot hold is refused where it is entered, and
// again at Update.
//
// UI thread. The record store (the sheet) must outlive the page. The one
// reader slot is shared by both forms of listing the table: a start
// supersedes the run before it (framework::CFeatureApplyPage).
#pragma once

#include <string>
#include <vector>

#include "features/traffic_segmentation/port_map_reader.h"
#include "features/traffic_segmentation/traffic_models.h"
#include "framework/feature_page/page_reader.h"
#include "framework/feature_page/port_range_page.h"

namespace mervel {

// Dialog and control ids of the page.
inline constexpr UINT kTrafficPageDialog = 201;
inline constexpr int kPortEditId = 201;
using framework::kFromPortId;
using framework::kToPortId;
inline constexpr int kAllPortsButtonId = 214;
inline constexpr int kConfigureGroupId = 232;
inline constexpr int kForwardingGroupId = 233;
inline constexpr int kStatusGroupId = 234;
inline constexpr int kStatusListId = 235;

// Port list columns.
inline constexpr int kPortColumnSource = framework::kPortColumnPort;
inline constexpr int kPortColumnForwarding = 1;

// Messages of the string table.
inline constexpr UINT kPortInputErrorMessage = 120;  // "Port input error,please input again!"
inline constexpr UINT kPortRangeErrorMessage = 128;  // "Port range error!"

using PortMapSlot = framework::PageReader<framework::ReadTarget, PortMapRow>;

class CTrafficApply : public framework::CPortRangePage {
  DECLARE_DYNAMIC(CTrafficApply)
 public:
  CTrafficApply(const framework::WizardContext& context,
                const framework::CDeviceRecordStore& records);
  ~CTrafficApply() override;

  // The model of the first chosen switch; null when the table gives it no
  // OIDs (nothing is then read or written).
  const TrafficModel* m_pModel = nullptr;
  // ALL/None: set while the ALL button has put every port into the edit.
  bool m_bAllPorts = false;

  CButton m_configureGroup;
  CButton m_forwardingGroup;
  CEdit m_portEdit;
  CButton m_allButton;
  // The port-list text of the edit.
  std::string m_strPorts;

  // The highest port the rows From..To choose now can hold (the rows Update
  // would change): the narrowest of their bitmaps, each in the width it was
  // read in, or the model's for one not read or read as zero bytes. Rows
  // that are never written (their source port not read) do not count; with
  // no row that counts, what a bitmap the page makes holds.
  // framework::kNoHighestPort without a model.
  [[nodiscard]] int HighestWritablePort() const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void SelectModelOids() override;
  void ClearReadValues() override;

  void OnChangePorts();
  void OnUpdate();
  void OnAllPorts();
  void ApplySettings() override;

  DECLARE_MESSAGE_MAP()

 private:
  // Starts the reader of the current switch, its rows listed as `reader`
  // says.
  void StartReader(PortMapReader reader);
  void AddPortRow(const PortMapRow& row);
  // The port list as it stands, top to bottom, with its cells.
  [[nodiscard]] std::vector<PortMapRow> PortRows() const;

  // Last: superseded before the members its handlers touch go.
  PortMapSlot m_reader;
};

}  // namespace mervel
