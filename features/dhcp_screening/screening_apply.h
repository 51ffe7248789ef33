// CTrafficApply: the DHCP server screening page, the second page of the
// Wentar wizard. It reads the screening state of each port, the trap/log
// state and log suppress duration for illegal DHCP servers, and the DHCP
// offer filter table (server IP, client MAC, ports) of the current switch;
// lets the user change port states over a range of ports, the two global
// settings, and add, change and delete filter entries; and writes it all to
// each chosen switch, then saves the switches that took every request. What
// it writes is what it read or the user set: a value not read shows empty
// (a global as no choice) and is not written, and a filter entry is made
// again only when all of it was read or typed. A filter entry read is the
// switch's row under the index it was read under: changed and deleted by
// that index, never sent again to that switch unless the person changed it,
// and not listed at all when its server IP or MAC disagree with its index.
// Every other switch (and every switch, for an entry the person added) gets
// an entry as what it holds of it says: whole where it lacks it, its port
// map alone where the ports differ, nothing where it holds it alike.
// A filter's port map is shown whole and written in the width it was read
// in. Update waits for the port read, Add for the filter read and the port
// read, Delete for the filter read (framework::CFeatureApplyPage::
// WaitsForReading); a global chosen before it was read stays.
//
// UI thread. The record store (the sheet) must outlive the page. Each of the
// three readers has its own slot (framework::PageReader).
#pragma once

#include <string>
#include <vector>

#include "features/dhcp_screening/screening_models.h"
#include "features/dhcp_screening/screening_readers.h"
#include "framework/feature_page/list_cells.h"
#include "framework/feature_page/page_reader.h"
#include "framework/feature_page/port_range_page.h"
#include "framework/feature_page/row_editor.h"

namespace wentar {

// Dialog and control ids of the page.
inline constexpr UINT kScreeningPageDialog = 205;
inline constexpr int kFilterPortsEditId = 201;
inline constexpr int kTrapLogEnabledId = 202;
inline constexpr int kTrapLogDisabledId = 203;
inline constexpr int kPortStateComboId = 204;
inline constexpr int kDuration1MinId = 206;
using framework::kFromPortId;
using framework::kToPortId;
inline constexpr int kDuration30MinsId = 209;
inline constexpr int kPortGroupId = 210;
inline constexpr int kDuration5MinsId = 213;
inline constexpr int kFilterGroupId = 214;
inline constexpr int kMacEditId = 215;
inline constexpr int kStatusGroupId = 216;
inline constexpr int kStatusListId = 217;
inline constexpr int kFilterListId = 218;
inline constexpr int kServerIpId = 220;
inline constexpr int kDeleteFilterButtonId = 221;
inline constexpr int kPendingDeletionListId = 222;
inline constexpr int kAddFilterButtonId = 231;

// Columns of the port list, and of the filter and pending-deletion lists.
inline constexpr int kPortColumnState = 1;
inline constexpr int kFilterColumnServerIp = 0;
inline constexpr int kFilterColumnMac = 1;
inline constexpr int kFilterColumnPorts = 2;

// Messages of Add.
inline constexpr const char* kInvalidIpMessage = "Invalid IP Address !";
inline constexpr const char* kInvalidMacMessage = "Invalid MAC Address !";
inline constexpr UINT kInputPortErrorMessage = 127;  // "Input port error!"
// A new entry naming a port its map cannot hold: nothing is added. "%d"
// stands for the highest port a new entry's map (kFilterPortMapBytes) holds.
inline constexpr UINT kFilterNotAddedMessage = 134;
// The filters an Apply did not write to a switch (framework/feature_page/
// unwritten_rows_box.h): a switch's line ("%s" its address), a filter's name
// ("%s" its server IP, "%s" its client MAC); the heading of the filters
// withheld and why one was ("%s" its name; for a map too narrow "%d" the
// map's width in bytes and "%d" the port); the heading of the deletions not
// sent and why one was not ("%s" its name): nothing of the filter was
// written there, or the switch did not answer when it was sent.
inline constexpr UINT kWithheldHeadingText = 135;
inline constexpr UINT kUnwrittenSwitchText = 136;
inline constexpr UINT kUnwrittenFilterNameText = 137;
inline constexpr UINT kWithheldUnclearText = 138;
inline constexpr UINT kWithheldMapTooNarrowText = 139;
inline constexpr UINT kNotDeletedHeadingText = 140;
inline constexpr UINT kNotDeletedNothingWrittenText = 141;
inline constexpr UINT kNotDeletedUnansweredText = 142;

using PortStateReader = framework::PageReader<framework::ReadTarget, PortStateRow>;
using FilterReader = framework::PageReader<framework::ReadTarget, FilterRow>;
using GlobalReader = framework::PageReader<framework::ReadTarget, GlobalState>;

class CTrafficApply : public framework::CPortRangePage {
  DECLARE_DYNAMIC(CTrafficApply)
 public:
  CTrafficApply(const framework::WizardContext& context,
                const framework::CDeviceRecordStore& records);
  ~CTrafficApply() override;

  // The model of the first chosen switch; null when the table gives it no
  // OIDs (nothing is then read or written).
  const ScreeningModel* m_pModel = nullptr;
  // The global settings as the switch reported them or the radios last
  // gave them (a setting not read, and not chosen since, is not written).
  GlobalState m_globals;

  CButton m_portGroup;
  CButton m_filterGroup;
  CListCtrl m_filterList;
  // Filter entries of the current reading deleted; every Apply destroys
  // them again, until a reading begins anew (an activation, a click in the
  // status list), which forgets them with the rows they were read among: an
  // entry read on each switch, an entry the person added on the switches
  // that took it from the page alone (each keeps where the Applies carried
  // it). One the person added that no switch took from the page, or may
  // hold from it, is not among them: it concerns no switch. Add of the
  // server and client of one takes its deletion back: the entry returns to
  // the filter list with the ports typed, its index or where the Applies
  // carried it kept; an entry read whose destroy an Apply sent keeps its
  // index and that mark, is made again where it is lacking, the switch read
  // included, which may no longer hold it, and deleted again its destroy
  // goes to every switch (framework::ListCells::DestroySent).
  CListCtrl m_pendingDeletions;
  CComboBox m_portState;
  CIPAddressCtrl m_serverIpCtrl;
  CEdit m_macEdit;
  // The texts of the filter entry: ports (port-list text), client MAC and
  // server IP (dotted).
  std::string m_strFilterPorts;
  std::string m_strMac;
  std::string m_strServerIp;

  // A filter entry's ports are valid when the text is a non-empty port list
  // whose ports the switch has (`portCount`). Add then refuses a port the
  // entry's map cannot hold: an entry listed keeps its ports, with
  // framework::kPortBeyondMapMessage (its map in the width it was read in);
  // a new entry is not added, with kFilterNotAddedMessage (its map in
  // kFilterPortMapBytes).
  [[nodiscard]] static bool IsValidFilterPorts(const std::string& ports, int portCount);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void SelectModelOids() override;
  void ClearReadValues() override;

  // Starts the three readers of the current switch: port states, filter
  // entries, globals.
  void StartReadThreads();
  // Checks the radios that show `m_globals` (none of a group for a setting
  // not read).
  void ShowGlobalState();

  void OnDuration1Min();
  void OnDuration5Min();
  void OnDuration30Min();
  void OnUpdate();
  void OnAddFilter();
  void OnDeleteFilter();
  void OnFilterListClick(NMHDR* header, LRESULT* result);
  void ApplySettings() override;

  DECLARE_MESSAGE_MAP()

 private:
  void OnDurationClicked(int radioId);
  void TakeGlobalChoices();
  void ClearFilterList();
  // Add of the entry whose deletion is pending at `pending`.
  void TakeBackDeletion(int pending);
  void AddPortRow(const PortStateRow& row);
  void ShowReadGlobals(const GlobalState& globals);
  [[nodiscard]] std::vector<PortStateRow> PortRows() const;

  // The cells of the filter lists' rows: where each comes from.
  framework::ListCells m_filterCells;
  framework::ListCells m_pendingCells;
  // The filter list's row editor: server IP, client MAC and ports.
  framework::RowEditor m_filterEditor;
  // Last: superseded before the members their handlers touch go.
  PortStateReader m_portReader;
  FilterReader m_filterReader;
  GlobalReader m_globalReader;
};

}  // namespace wentar
