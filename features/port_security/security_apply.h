// CTrafficApply: the port security page, the second page of the Velloc
// wizard. It reads the port security table of the current switch (per port
// the admin state, the maximum number of learned addresses and the lock
// address mode) into the port list, its trap/log state into the two radio
// buttons and its binding port table into a hidden list; it lets the user
// give a range of ports new settings, turns port security off again on
// ports whose IP-MAC-port binding is enabled (a switch refuses both on one
// port), and writes to each chosen switch what it read or the user set of
// the ports and the trap/log state, then saves the switches that took them
// all. A value not read shows empty (the trap/log state: neither radio) and
// is not written; an "other" state is not written either. Update waits for
// the port read and the binding read (framework::CFeatureApplyPage::
// WaitsForReading); a trap/log state chosen before it was read stays.
//
// UI thread. The record store (the sheet) must outlive the page. Each of
// the three readers has its slot (framework::PageReader).
#pragma once

#include <string>
#include <vector>

#include "features/port_security/security_models.h"
#include "features/port_security/security_readers.h"
#include "features/port_security/security_values.h"
#include "framework/feature_page/page_reader.h"
#include "framework/feature_page/port_range_page.h"

namespace velloc {

// Dialog and control ids of the page.
inline constexpr UINT kSecurityPageDialog = 203;
inline constexpr int kMaxLearningEditId = 201;
inline constexpr int kTrapLogEnabledId = 202;
inline constexpr int kTrapLogDisabledId = 203;
inline constexpr int kAdminStateId = 204;
inline constexpr int kLockModeId = 205;
using framework::kFromPortId;
using framework::kToPortId;
inline constexpr int kTrapLogGroupId = 209;
inline constexpr int kSettingGroupId = 210;
inline constexpr int kStatusGroupId = 216;
inline constexpr int kStatusListId = 217;
inline constexpr int kMaxLearningLabelId = 218;
inline constexpr int kBindingListId = 219;

// Port list columns.
inline constexpr int kPortColumnPort = framework::kPortColumnPort;
inline constexpr int kPortColumnAdminState = 1;
inline constexpr int kPortColumnMaxLearning = 2;
inline constexpr int kPortColumnLockMode = 3;
// Hidden binding list columns.
inline constexpr int kBindingColumnPort = 0;
inline constexpr int kBindingColumnState = 1;

// Messages of the string table.
inline constexpr UINT kMaxLearningErrorMessage = 120;  // "Max Learning Address input error!"
inline constexpr UINT kBindingRefusedMessage = 126;    // "canot enable port Security on ..."

using SecuritySlot = framework::PageReader<framework::ReadTarget, PortSecurityRow>;
using TrapLogSlot = framework::PageReader<framework::ReadTarget, framework::Cell>;
using BindingSlot = framework::PageReader<framework::ReadTarget, BindingRow>;

class CTrafficApply : public framework::CPortRangePage {
  DECLARE_DYNAMIC(CTrafficApply)
 public:
  CTrafficApply(const framework::WizardContext& context,
                const framework::CDeviceRecordStore& records);
  ~CTrafficApply() override;

  // The model of the first chosen switch; null when the table gives it no
  // OIDs (nothing is then read or written).
  const SecurityModel* m_pModel = nullptr;
  SecurityOids m_oids;
  // The trap/log state as read or chosen ("Enabled", "Disabled"): what
  // Apply writes; nothing until then.
  framework::Cell m_trapLog;
  // The largest maximum learning the model takes (0 while no model is chosen).
  int m_nMaxLearningBound = 0;

  CButton m_trapLogGroup;
  CButton m_trapLogEnabled;
  CButton m_trapLogDisabled;
  CListCtrl m_bindingList;
  CButton m_settingGroup;
  CComboBox m_adminState;
  CEdit m_maxLearningEdit;
  CStatic m_maxLearningLabel;
  CComboBox m_lockMode;
  // The text of the maximum learning entry.
  std::string m_strMaxLearning;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // A model without OIDs leaves nothing of an earlier model behind: what the
  // page shows and would write belongs to the switch it read. The range
  // label keeps its text.
  void SelectModelOids() override;
  void ClearReadValues() override;

  // Starts the readers of the current switch: the port security reader, the
  // trap/log reader and the binding reader.
  void StartReadThreads();
  // Checks the radio of the trap/log state; neither while it is not known.
  void ShowTrapLogState();

  void OnUpdate();
  void ApplySettings() override;

  DECLARE_MESSAGE_MAP()

 private:
  void AddPortRow(const PortSecurityRow& row);
  void AddBindingRow(const BindingRow& row);
  // Turns port security off on the ports whose binding is enabled and names
  // them in one message.
  void RefuseBindingPorts();
  // The port list as it stands, top to bottom, with its cells.
  [[nodiscard]] std::vector<PortSecurityRow> PortRows() const;

  // Last: superseded before the members their handlers touch go.
  SecuritySlot m_securityReader;
  TrapLogSlot m_trapLogReader;
  BindingSlot m_bindingReader;
};

}  // namespace velloc
