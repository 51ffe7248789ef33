// CTrafficApply: the loopback detection page, the second page of the Kastrin
// wizard. It reads the loopback settings of the current switch (the global
// state, check interval, mode and recover time, and per port the detection
// state and loop status), lets the user switch detection on or off for a
// range of ports and change the global settings, and writes to each chosen
// switch what it read or the user set of the ports and the global settings,
// then saves the switches that took them all. A value not read shows empty
// (a global: no entry) and is not written, nor checked; a state the page
// cannot name is not written either. Update waits for the port read
// (framework::CFeatureApplyPage::WaitsForReading); a global chosen or typed
// before it was read stays.
//
// UI thread. The record store (the sheet) must outlive the page. The port
// reader and the global reader have a slot each (framework::PageReader).
#pragma once

#include <string>
#include <vector>

#include "features/loopback_detection/loopback_models.h"
#include "features/loopback_detection/loopback_readers.h"
#include "framework/feature_page/page_reader.h"
#include "framework/feature_page/port_range_page.h"

namespace kastrin {

// Dialog and control ids of the page.
inline constexpr UINT kLoopbackPageDialog = 205;
inline constexpr int kRecoverTimeEditId = 201;
inline constexpr int kPortStateId = 204;
inline constexpr int kModeId = 205;
using framework::kFromPortId;
using framework::kToPortId;
inline constexpr int kGlobalGroupId = 209;
inline constexpr int kPortGroupId = 210;
inline constexpr int kIntervalEditId = 215;
inline constexpr int kStatusGroupId = 216;
inline constexpr int kStatusListId = 217;
inline constexpr int kGlobalStateId = 220;

// Port list columns.
inline constexpr int kPortColumnPort = framework::kPortColumnPort;
inline constexpr int kPortColumnState = 1;
inline constexpr int kPortColumnLoopStatus = 2;

// Longest texts the global edits take.
inline constexpr int kRecoverTimeMaxChars = 32;
inline constexpr int kIntervalMaxChars = 12;

// Messages of the string table.
inline constexpr UINT kRecoverTimeRangeMessage = 122;  // "The range of recover time is ..."
inline constexpr UINT kIntervalRangeMessage = 123;     // "The range of interval is (1-32767)!"

using PortReaderSlot = framework::PageReader<framework::ReadTarget, LoopbackPortRow>;
using GlobalReaderSlot = framework::PageReader<framework::ReadTarget, GlobalCells>;

class CTrafficApply : public framework::CPortRangePage {
  DECLARE_DYNAMIC(CTrafficApply)
 public:
  CTrafficApply(const framework::WizardContext& context,
                const framework::CDeviceRecordStore& records);
  ~CTrafficApply() override;

  // The model of the first chosen switch and its objects; null and empty
  // when the table does not list its type (nothing is then read or written).
  const LoopbackModel* m_pModel = nullptr;
  LoopbackOids m_oids;

  CButton m_globalGroup;
  CComboBox m_globalState;
  CEdit m_intervalEdit;
  CComboBox m_mode;
  CEdit m_recoverTimeEdit;
  CButton m_portGroup;
  CComboBox m_portState;
  // The texts of the recover time and interval edits.
  std::string m_strRecoverTime;
  std::string m_strInterval;
  // The global settings as the global reader left them, or as Apply took
  // them from the controls: what Apply writes.
  GlobalCells m_globals;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // A type the table does not list reads and writes nothing: the objects of
  // an earlier model are not those of this switch.
  void SelectModelOids() override;
  void ClearReadValues() override;

  // Starts the port reader and the global reader of the current switch.
  void StartReadThreads();
  // True when the global texts Apply would send (read or typed) are in
  // range; otherwise shows the message of the first one that is not.
  [[nodiscard]] bool ValidateGlobalSettings();

  void OnUpdate();
  void ApplySettings() override;

  DECLARE_MESSAGE_MAP()

 private:
  void AddPortRow(const LoopbackPortRow& row);
  // Shows `globals` (no entry for a value not read or not named) and keeps
  // them as read.
  void ShowGlobals(const GlobalCells& globals);
  void AddGlobals(const GlobalCells& globals);
  // What the global controls show now, against what they were given.
  void TakeGlobals();
  [[nodiscard]] bool HasMode() const { return m_pModel && m_pModel->hasMode; }
  // The rows the port reader found, each once: rows it has not delivered
  // yet are not there to write.
  [[nodiscard]] std::vector<LoopbackPortRow> PortRows() const;

  // Last: superseded before the members their handlers touch go.
  PortReaderSlot m_portReader;
  GlobalReaderSlot m_globalReader;
};

}  // namespace kastrin
