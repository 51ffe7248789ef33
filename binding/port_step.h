// CTessmarSTEP34: the binding wizard's port page. It reads the chosen
// switch's port binding table (each port's binding state and zero-IP state)
// into the port list and its port security table into a hidden list; the
// user gives a range or a selection of ports a binding state and zero-IP
// state; Update refuses binding on ports whose port security is enabled (a
// switch refuses both on one port); Next saves the list as "port.ini".
//
// A cell the switch did not give stays empty, and Apply writes nothing from
// it. Update changes nothing from a box without an entry, nor zero IP on a
// model whose zero-IP box is disabled: those cells keep what was read.
//
// Readers: each has its own slot and starts when the page is shown, and on
// Refresh unless it still reads the same switch (its list is then left to
// it); a run of another switch is superseded. A list is emptied when its
// reader starts. When the person leaves the page (Back, Next, Cancel) its
// reads are superseded: nothing of them arrives, and no reader is waited
// for.
//
// UI thread. The sheet and the device page must outlive the page.
#pragma once

#include <string>
#include <vector>

#include "binding/device_step.h"
#include "binding/port_models.h"
#include "binding/port_readers.h"
#include "binding/tessmar_wizard.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/reader_group.h"

namespace tessmar {

// Dialog and control ids of the page.
inline constexpr UINT kPortPageDialog = 213;
inline constexpr int kPortGroupId = 250;
inline constexpr int kFromPortId = 258;
inline constexpr int kToPortId = 259;
inline constexpr int kBindingStateId = 207;
inline constexpr int kZeroIpId = 245;
inline constexpr int kPortUpdateId = 246;
inline constexpr int kPortTableGroupId = 253;
inline constexpr int kPortListId = 1013;
inline constexpr int kPortRefreshId = 209;
inline constexpr int kPortSecurityListId = 260;

// Port list columns.
inline constexpr int kPortColumnPort = 0;
inline constexpr int kPortColumnState = 1;
inline constexpr int kPortColumnZeroIp = 2;
// Hidden port security list columns.
inline constexpr int kSecurityColumnPort = 0;
inline constexpr int kSecurityColumnState = 1;

// Messages of the string table.
inline constexpr UINT kSecurityRefusedMessage = 154;  // "canot enable IP-MAC port binding ..."
inline constexpr UINT kPortIniFailedMessage = 161;    // "The port settings could not be saved: "

class CTessmarSTEP34 : public CPropertyPage {
  DECLARE_DYNAMIC(CTessmarSTEP34)
 public:
  CTessmarSTEP34(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage);
  ~CTessmarSTEP34() override;

  // The switch of the page, copied from the device page at each activation.
  ChosenSwitch m_switch;
  // The model of the switch's device type; null when the table gives it no
  // columns (nothing is then read).
  const PortBindingModel* m_pModel = nullptr;

  // True from a reader's start until its run's end has reached the page.
  [[nodiscard]] bool IsReading() const { return readers_.IsAnyReading(); }
  // The port list as it stands, top to bottom.
  [[nodiscard]] std::vector<PortTessmarSetting> PortSettings() const;

  CButton m_portGroup;
  CButton m_tableGroup;
  CComboBox m_fromPort;
  CComboBox m_toPort;
  CComboBox m_stateBox;
  CComboBox m_zeroIpBox;
  CListCtrl m_portList;
  CListCtrl m_securityList;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Columns of both lists, bold group captions.
  BOOL OnInitDialog() override;
  // Back and Next; the switch copied; its model chosen; the readers
  // started; the state box on its second entry.
  BOOL OnSetActive() override;
  // Saves "port.ini"; a file that cannot be written is reported and the
  // page stays.
  LRESULT OnWizardNext() override;
  // Supersedes the page's reads.
  BOOL OnKillActive() override;
  void OnCancel() override;
  // The readers are superseded before the controls their rows fill go.
  void OnDestroy() override;

  void OnPortListClick(NMHDR* header, LRESULT* result);
  void OnUpdate();
  void OnRefresh();
  void OnSelChangeFromPort();
  void OnSelChangeToPort();

  DECLARE_MESSAGE_MAP()

 private:
  // The model's columns and state entries; a type without columns forgets
  // what an earlier switch of the run was read with.
  void SelectModelOids();
  void ForgetModel();
  void SupersedeReaders();
  void ShowStateEntries(StateEntries entries);
  void StartPortReaders();
  void AddPortRow(const PortTessmarSetting& row);
  void AddSecurityRow(const PortSecurityState& row);
  // Turns binding off again on the ports whose port security is enabled and
  // names them in one message.
  void RefuseSecurityEnabledPorts();
  [[nodiscard]] framework::ReadTarget Target(std::vector<std::string> oids) const;
  [[nodiscard]] std::string ModuleString(UINT id) const;

  CTessmarWIZARD& sheet_;
  const CTessmarSTEP1& devicePage_;
  CFont captionFont_;
  // What each slot's current run reads.
  framework::ReadTarget portTarget_;
  framework::ReadTarget securityTarget_;
  // The page's slots; it outlives them.
  platform::ui::ReaderGroup readers_;
  // Last: superseded before the members their handlers touch go.
  PortStateSlot m_portReader;
  PortSecuritySlot m_securityReader;
};

}  // namespace tessmar
