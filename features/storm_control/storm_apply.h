// CTrafficApply: the broadcast storm control page, the second page of the
// Ondrel wizard. It reads the storm control table of the current switch (per
// port: the controlled traffic types, the action, the threshold, the count
// down, the interval and the shutdown-forever flag) into the port list and
// the switch's storm trap setting into its combo, lets the user give a range
// of ports new settings, and writes to each chosen switch what it read or
// the user set of the port rows and the trap setting, then saves the
// switches that took them all. A cell or trap setting not read shows empty
// and is not written; a value the page cannot name is not written either.
// Update waits for the port read (framework::CFeatureApplyPage::
// WaitsForReading); a trap setting chosen before it was read stays.
//
// UI thread. The record store (the sheet) must outlive the page. Each reader
// has its own slot (framework::PageReader).
#pragma once

#include <string>
#include <vector>

#include "features/storm_control/storm_entries.h"
#include "features/storm_control/storm_models.h"
#include "features/storm_control/storm_readers.h"
#include "framework/feature_page/page_reader.h"
#include "framework/feature_page/port_range_page.h"

namespace ondrel {

// Dialog and control ids of the page.
inline constexpr UINT kStormPageDialog = 202;
inline constexpr int kCountDownEditId = 201;
inline constexpr int kActionComboId = 202;
inline constexpr int kIntervalEditId = 203;
inline constexpr int kThresholdEditId = 204;
inline constexpr int kStormTypeComboId = 205;
inline constexpr int kTrapComboId = 206;
using framework::kFromPortId;
using framework::kToPortId;
inline constexpr int kTrafficGroupId = 210;
inline constexpr int kTrapGroupId = 211;
inline constexpr int kStatusGroupId = 213;
inline constexpr int kStatusListId = 214;
inline constexpr int kThresholdLabelId = 215;

// Port list columns.
inline constexpr int kPortColumnPort = framework::kPortColumnPort;
inline constexpr int kPortColumnType = 1;
inline constexpr int kPortColumnAction = 2;
inline constexpr int kPortColumnThreshold = 3;
inline constexpr int kPortColumnCountDown = 4;
inline constexpr int kPortColumnInterval = 5;
inline constexpr int kPortColumnShutdownForever = 6;

using StormTableSlot = framework::PageReader<framework::ReadTarget, StormRow>;
using TrapSettingSlot = framework::PageReader<framework::ReadTarget, framework::Cell>;

class CTrafficApply : public framework::CPortRangePage {
  DECLARE_DYNAMIC(CTrafficApply)
 public:
  CTrafficApply(const framework::WizardContext& context,
                const framework::CDeviceRecordStore& records);
  ~CTrafficApply() override;

  // The model of the first chosen switch; null when the table gives it no
  // OIDs (nothing is then read or written).
  const StormModel* m_pModel = nullptr;
  // The threshold range Update accepts: the model's, or the last model's
  // while the current one has none (at first the range the dialog's label
  // names).
  int m_nThresholdMinimum;
  int m_nThresholdMaximum;

  CButton m_trafficGroup;
  CButton m_trapGroup;
  CComboBox m_action;
  CComboBox m_stormType;
  CComboBox m_trapSetting;
  CEdit m_countDownEdit;
  CEdit m_intervalEdit;
  CEdit m_thresholdEdit;
  CStatic m_thresholdLabel;
  // The texts of the three edits.
  std::string m_strCountDown;
  std::string m_strInterval;
  std::string m_strThreshold;
  // The trap setting as read or chosen: what Apply writes (not read, or a
  // value no entry names: nothing).
  framework::Cell m_trap;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // A model without OIDs leaves the threshold label and range as they are,
  // so that the label always names the range Update checks.
  void SelectModelOids() override;
  void ClearReadValues() override;

  // Starts the storm reader and the trap reader of the current switch.
  void StartReadThreads();

  void OnUpdate();
  void ApplySettings() override;

  DECLARE_MESSAGE_MAP()

 private:
  void AddStormRow(const StormRow& row);
  // The trap combo shows m_trap.
  void ShowTrapSetting();
  [[nodiscard]] StormRow RowAt(int row) const;
  // The port list as it stands, top to bottom, with its cells.
  [[nodiscard]] std::vector<StormRow> PortRows() const;

  // Last: superseded before the members their handlers touch go.
  StormTableSlot m_stormReader;
  TrapSettingSlot m_trapReader;
};

}  // namespace ondrel
