// CTessmarSTEP4: the binding wizard's last page. Shown, it loads "port.ini"
// and "bind.ini", selects the model's objects and boxes, and reads the
// switch's global binding settings and binding table (two reader slots).
// "Apply to Switch" writes the differences between the file's and the
// switch's binding tables (destroys, then creates through TzSnmp), every
// port's settings, the global settings and the save request, on the UI
// thread with the wait cursor; it is disabled while the binding table is
// still being read, and writes nothing (saying so) when that read did not
// reach the table's end (a read that did not shows none of its rows). It
// stops at the first request the switch does not accept and tells the
// person what was not written, or that everything was (apply_report.h); a
// binding request the switch did not answer is followed by asking the
// switch for that binding again (asked_again.h), and a binding created again
// for a MAC or port edit gets back what the person did not change
// (recreated_binding.h).
// Each Apply ends by reading the switch's binding table again, as on
// arrival: a further Apply compares with the table as it then is. A global
// setting the switch did not give shows no entry and is written only once
// the person picks one. "Configure Next Device" goes back to the device page
// with every choice kept; Finish closes the wizard.
//
// Readers: each start supersedes the run before it. When the person leaves
// the page (Back, "Configure Next Device", Cancel, Finish) both reads are
// superseded: nothing of them reaches this page when it is shown again, for
// this switch or the next, and no reader is waited for.
//
// A device type the tables do not list reads nothing and Apply sends
// nothing for it, not even the save.
//
// UI thread. The sheet and the device page must outlive the page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/apply_report.h"
#include "binding/apply_requests.h"
#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "binding/binding_table_read.h"
#include "binding/device_step.h"
#include "binding/port_models.h"
#include "binding/port_readers.h"
#include "binding/shared_state.h"
#include "binding/tessmar_wizard.h"
#include "framework/switch_access/table_readers.h"
#include "platform/snmp/tz_snmp_class.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/reader_group.h"
#include "platform/ui/reader_slot.h"

namespace tessmar {

inline constexpr UINT kGlobalPageDialog = 209;
inline constexpr int kGlobalGroupId = 250;
inline constexpr int kSaveGroupId = 253;
inline constexpr int kAclLabelId = 255;
inline constexpr int kAclBoxId = 216;
inline constexpr int kTrapLabelId = 256;
inline constexpr int kTrapBoxId = 217;
inline constexpr int kDhcpLabelId = 257;
inline constexpr int kDhcpBoxId = 245;
inline constexpr int kSaveBoxId = 219;
inline constexpr int kApplyId = 230;
inline constexpr int kConfigureNextDeviceId = 251;
inline constexpr int kApplyProgressId = 1229;
inline constexpr int kRowsToWriteId = 243;
inline constexpr int kRowsToRemoveId = 242;
inline constexpr int kFileTableId = 241;
inline constexpr int kSwitchTableId = 240;
inline constexpr int kPortTableId = 1013;

// Messages of the string table.
inline constexpr UINT kTableNotReadMessage = 168;
inline constexpr UINT kBindingsWithoutModeMessage = 180;

using GlobalSlot = platform::ui::ReaderSlot<framework::ReadTarget, GlobalBoxes>;
using BindingTableSlot = platform::ui::ReaderSlot<framework::ReadTarget, BindingTableRead>;

class CTessmarSTEP4 : public CPropertyPage {
  DECLARE_DYNAMIC(CTessmarSTEP4)
 public:
  CTessmarSTEP4(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage);
  ~CTessmarSTEP4() override;

  // 1 after "Configure Next Device"; cleared on every activation.
  int m_nNextDevice = 0;
  // The switch of the page, copied from the device page at each activation.
  ChosenSwitch m_switch;
  // The models of the switch's device type; null when the tables give it
  // none (nothing is then read or written).
  const BindingModel* m_pModel = nullptr;
  const PortBindingModel* m_pPortModel = nullptr;
  // The TzSnmp session of the binding row last written, and its send's result.
  std::unique_ptr<CSnmpClass> m_pSession;

  CComboBox m_dhcpBox;
  CButton m_saveGroup;
  CButton m_globalGroup;
  CListCtrl m_rowsToWrite;
  CListCtrl m_rowsToRemove;
  CListCtrl m_fileTable;
  CListCtrl m_switchTable;
  CProgressCtrl m_progress;
  CListCtrl m_portTable;
  CComboBox m_saveBox;
  CComboBox m_trapBox;
  CComboBox m_aclBox;

  // True from a reader's start until its run's end has reached the page.
  [[nodiscard]] bool IsReading() const { return readers_.IsAnyReading(); }
  [[nodiscard]] static std::vector<BindingEntry> TableRows(const CListCtrl& table);
  [[nodiscard]] std::vector<PortTessmarSetting> PortRows() const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Columns of the working tables, bold group captions.
  BOOL OnInitDialog() override;
  // Back and Finish; the switch copied; the sheet's applied flag and the
  // next-device flag cleared; the model's objects; both files loaded; both
  // readers started.
  BOOL OnSetActive() override;
  // Supersedes both reads; empties the port, file, remove and write tables.
  BOOL OnKillActive() override;
  // Supersedes both reads.
  void OnCancel() override;
  // Forgets the copied address; with the next-device flag the device page
  // becomes active and the wizard stays open.
  BOOL OnWizardFinish() override;
  void OnDestroy() override;

  void OnApplyToSwitch();
  void OnConfigureNextDevice();

  DECLARE_MESSAGE_MAP()

 private:
  void SelectModelOids();
  void SupersedeReaders();
  void LoadPortIni();
  void LoadBindIni();
  void StartGlobalSettingsReader();
  void StartBindingTableReader();
  void ShowGlobals(const GlobalBoxes& boxes);
  void ShowSwitchTable(const BindingTableRead& read);
  // The steps of Apply to Switch: each sends its requests in order and
  // gives where the switch stopped it, if it did.
  [[nodiscard]] std::optional<ApplyStop> DeleteSwitchBindings();
  [[nodiscard]] std::optional<ApplyStop> WriteBindingTable();
  [[nodiscard]] std::optional<ApplyStop> WritePortSettings(const std::vector<PortWrite>& ports);
  [[nodiscard]] std::optional<ApplyStop> WriteGlobalSettings(const framework::SetRequest& request);
  [[nodiscard]] std::optional<ApplyStop> SaveConfiguration();
  // Where a binding's request stopped Apply, and, when the switch did not
  // answer it, what it holds of the binding when asked again.
  [[nodiscard]] ApplyStop BindingStop(ApplyStep step, std::size_t at, const std::string& ip,
                                      framework::SetOutcome outcome);
  // A binding created again: noted when it is not what the person left it;
  // `unanswered`, the values given back whose SET went unanswered.
  void NoteWhatItNowIs(const BindingEntry& held, const BindingEntry& written,
                       const GivenBackValues& unanswered = {});
  [[nodiscard]] static std::optional<BindingEntry> RowAt(const CListCtrl& table,
                                                         const std::string& ip);
  [[nodiscard]] framework::ReadTarget Target(std::vector<std::string> oids) const;
  [[nodiscard]] std::string ModuleString(UINT id) const;

  CTessmarWIZARD& sheet_;
  const CTessmarSTEP1& devicePage_;
  CFont captionFont_;
  bool switchTableRead_ = false;
  // The bindings this Apply created again that are not what the person
  // left them.
  std::vector<BindingNow> changed_;
  // The page's slots; it outlives them.
  platform::ui::ReaderGroup readers_;
  // Last: superseded before the members their handlers touch go.
  GlobalSlot m_globalReader;
  BindingTableSlot m_bindingReader;
};

// Appends `entry` as a row of a five-column binding table.
void AppendBindingEntry(CListCtrl& table, const BindingEntry& entry);

}  // namespace tessmar
