// CTessmarSTEP3: the binding wizard's binding table page. The survey (scan
// slot) lists what the chosen switch's forwarding and ARP tables show
// ("Step1: Scanned Entries") and reads its binding table into the binding
// list ("Step2: Binding Table"); ">>" copies checked scanned entries over
// (scanned_transfer.h), the editor adds, changes and deletes entries;
// Backup and Restore keep the binding list in a file of the user's; DNS
// resolves host names (auxiliary slot, which also counts the switch's
// ports). Next writes "bind.ini".
//
// The switch's binding table: the page knows whether its read reached the
// table's end. Until it has, Next stays on the page and says why (a
// "bind.ini" without the switch's rows would have Apply destroy them): the
// read is still running, or it failed, which the page also says once when
// it happens; Refresh then reads the table again (in Manually too) and adds
// the rows whose address the list lacks. While the read runs, and after it
// failed, Backup writes nothing and says so (a backup without the switch's
// rows, restored and applied, would destroy them). A forwarding or ARP walk
// the switch did not end lists the rows read, and the page says that the
// list is incomplete; when the same survey's table read fails too, one
// message says both, or, when the walks read nothing either, that nothing
// could be read from the switch.
//
// The lists belong to the switch they were read from; the page shows the
// list, and list_ownership.h decides what it holds for each switch:
// shown for another switch than its survey read, the page surveys the one
// chosen, so that Next never saves one switch's bindings for another. A
// binding list restored from a file is the person's as long as nothing
// read from a switch joins it, and goes to the switch chosen: it stays, and
// only the scanned entries and the port count are read from the new
// switch. Once the count of the switch shown has been read (for a Restore,
// at once when it is known), the list's rows that are no binding entries
// there are held back: not shown for it, named in one message, and kept
// for the switches that can hold them (Backup writes them); until then
// Next keeps the list on the page and says why (the count is still being
// read, or could not be read). A survey that empties a list holding
// restored rows says so, once (list_words.h), but of rows an Apply got.
//
// One box at a time (page_boxes.h): what a reader's end has to say while a
// box of the page is open waits until it has closed.
//
// The port count: while it is not known, ">>" checks a scanned row's ports
// as typed ports are checked (a one-digit port is never compared with the
// count) and leaves out rows with ports above 9 saying that the count is
// not known; Refresh, and showing the page again, read the count again.
//
// Editing: the single-entry editor (single_entry_editor.h) adds, updates
// and deletes entries, and keeps the edit row on its entry through sorts
// and insertions; the Mode combo is offered only while the page shows a
// switch whose model has a binding mode, however its list came to the
// page. Backup and Restore are backup_restore.h's.
//
// Readers: a survey start supersedes the run before it, so that none of its
// rows reaches the lists, and reads at once; so does a port count (another
// switch's count, host names of a list just emptied). When the person
// leaves the page (Back, Next, Cancel) its reads are superseded: nothing of
// them (rows, counts, messages) reaches any page, and the window thread
// waits for none. A survey or port count so cut is read again when the page
// is shown again (unless it surveys anew). DNS is offered only once the
// survey and the port count have reached the page: a look-up started sooner
// would supersede the count.
//
// UI thread. The sheet and the device page must outlive the page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "binding/backup_restore.h"
#include "binding/binding_files.h"
#include "binding/binding_models.h"
#include "binding/device_step.h"
#include "binding/list_ownership.h"
#include "binding/page_boxes.h"
#include "binding/port_models.h"
#include "binding/shared_state.h"
#include "binding/single_entry_editor.h"
#include "binding/survey.h"
#include "binding/tessmar_wizard.h"
#include "framework/device_page/list_sort.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/reader_group.h"

namespace tessmar {

// Dialog and control ids of the page.
inline constexpr UINT kBindingPageDialog = 210;
inline constexpr int kEditorGroupId = 249;
inline constexpr int kBindingGroupId = 253;
inline constexpr int kScannedGroupId = 250;
inline constexpr int kEditorIpId = 208;
inline constexpr int kEditorMacId = 210;
inline constexpr int kEditorModeId = 211;
inline constexpr int kEditorPortId = 212;
inline constexpr int kEditorPortLabelId = 248;
inline constexpr int kAllPortsId = 215;
inline constexpr int kDnsProgressId = 239;
inline constexpr int kScannedListId = 1014;
inline constexpr int kBindingListId = 214;
inline constexpr int kWorkListId = 1013;
inline constexpr int kSelectAllId = 252;
inline constexpr int kDnsId = 223;
inline constexpr int kSurveyRefreshId = 209;
inline constexpr int kStopId = 237;
inline constexpr int kTransferId = 230;
inline constexpr int kAddId = 232;
inline constexpr int kDeleteId = 203;
inline constexpr int kEntryUpdateId = 234;
inline constexpr int kBackupId = 218;
inline constexpr int kRestoreId = 238;

// Scanned list columns.
inline constexpr int kScannedCheck = 0;
inline constexpr int kScannedMac = 1;
inline constexpr int kScannedPort = 2;
inline constexpr int kScannedIp = 3;
inline constexpr int kScannedName = 4;
inline constexpr int kScannedDevType = 5;
inline constexpr int kScannedMacType = 6;
// The binding list's columns are the editor's (single_entry_editor.h).

// Messages of the string table (those of the editor and of Backup and
// Restore are declared beside them).
inline constexpr UINT kSelectItemMessage = 136;
inline constexpr UINT kBindIniFailedMessage = 162;
inline constexpr UINT kTableReadFailedMessage = 166;
inline constexpr UINT kTableStillReadMessage = 167;
inline constexpr UINT kScannedIncompleteMessage = 188;
inline constexpr UINT kNothingReadMessage = 193;
inline constexpr UINT kCarriedCountReadMessage = 220;
inline constexpr UINT kCarriedCountFailedBackMessage = 221;
inline constexpr UINT kCarriedCountFailedRefreshMessage = 222;
inline constexpr UINT kBackupTableStillReadMessage = 233;
inline constexpr UINT kBackupTableFailedMessage = 234;

class CTessmarSTEP3 : public CPropertyPage {
  DECLARE_DYNAMIC(CTessmarSTEP3)
 public:
  CTessmarSTEP3(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage);
  ~CTessmarSTEP3() override;

  // The switch's number of ports, as the auxiliary slot counted it: 0 while
  // not known (from each survey's start until this switch's count has been
  // read to the end of its port table); a count not known refuses All Ports
  // and two-digit ports, and keeps a restored list unchecked.
  int m_nPortCount = 0;
  // The switch of the page, copied from the device page at each activation.
  ChosenSwitch m_switch;
  // The SurveyMode in force when the page was last left (0 before).
  int m_nLastSurveyMode = kNoSurveyMode;
  // The range of the current Scan Mode survey, copied from the sheet when
  // it starts.
  std::string m_strFromIp;
  std::string m_strToIp;
  // The range above joined into one text when the page was last left by Back.
  std::string m_strLastRange;
  // The models of the switch's device type; null when the tables give it no
  // columns (nothing is then read).
  const BindingModel* m_pModel = nullptr;
  const PortBindingModel* m_pPortModel = nullptr;

  CButton m_editorGroup;
  CButton m_bindingGroup;
  CButton m_scannedGroup;
  CIPAddressCtrl m_editorIp;
  CEdit m_editorMac;
  CComboBox m_editorMode;
  CEdit m_editorPort;
  CButton m_allPorts;
  CProgressCtrl m_dnsProgress;
  CListCtrl m_scannedList;
  CListCtrl m_bindingList;
  CListCtrl m_workList;

  // True from the start of any of the page's reads (the survey, the port
  // count, host names) until its run's end has reached the page (the page's
  // reader group).
  [[nodiscard]] bool IsReading() const { return readers_.IsAnyReading(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Columns of the three lists.
  BOOL OnInitDialog() override;
  // Back and Next; the switch copied; its model chosen; a survey started
  // when MustRescan says (another switch than the one the list was read
  // from among its reasons); the Mode combo offered as the model has it;
  // bold group captions.
  BOOL OnSetActive() override;
  // Writes "bind.ini" (a file that cannot be written is reported and the
  // page stays), once the switch's table has been read and a carried list
  // has met the switch's port count; records the mode.
  LRESULT OnWizardNext() override;
  // Records the mode and the range.
  LRESULT OnWizardBack() override;
  // Supersedes the page's reads.
  BOOL OnKillActive() override;
  // Supersedes the page's reads; forgets the copied address.
  void OnCancel() override;
  // The readers are superseded before the controls their rows fill go.
  void OnDestroy() override;

  void OnTransfer();
  void OnResolveNames();
  void OnRestore();
  void OnBackup();
  void OnRefresh();
  void OnStop();
  void OnAdd();
  void OnDelete();
  void OnUpdate();
  void OnAllPorts();
  void OnSelectAll();
  void OnScannedClick(NMHDR* header, LRESULT* result);
  void OnScannedRightClick(NMHDR* header, LRESULT* result);
  void OnScannedColumnClick(NMHDR* header, LRESULT* result);
  void OnScannedKeyDown(NMHDR* header, LRESULT* result);
  void OnBindingColumnClick(NMHDR* header, LRESULT* result);
  void OnBindingClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  // How far the switch's binding table has been read.
  enum class TableRead {
    kNone,     // nothing to read (no survey yet, a model without columns, or a
               // list restored from a file shown for another switch)
    kReading,  // a survey is reading it
    kRead,     // read to its end: its rows are in the binding list
    kFailed,   // the read did not reach the end: none of its rows are shown
  };

  void SelectModelOids();
  // True unless the switch's model reads and writes no binding mode.
  [[nodiscard]] bool ModelHasMode() const;
  void StartScan();
  // A survey of the switch shown; `refreshOnly` (Refresh, a list kept)
  // leaves the binding list alone, but in Manually (ReadsBindingTable).
  void StartSurvey(bool refreshOnly);
  // Refresh: the scanned entries read again; the binding list kept, unless
  // the switch's table has not been read to its end yet.
  void ReadScannedEntriesAgain();
  // Supersedes both slots, noting the survey and port count they cut.
  void SupersedeReaders();
  // Reads again what leaving the page cut, and a port count not known.
  void ReadWhatWasCut();
  // Shown for another switch with a binding list restored from a file: the
  // scanned entries and the port count read from this switch, the list kept.
  void SurveyKeepingTheList();
  // The person's list (carried, or restored) against the port count, once
  // it is known.
  void CheckPersonsList();
  // DNS offered where the mode offers it once no slot reads; Stop and the
  // progress bar not. Nothing changes while names are being looked up.
  void OfferDns();
  void StartCountPortsThread();
  void AddSurveyRow(const SurveyRow& row);
  void AddScannedRows(const ScannedRows& rows);
  void AddSwitchBindings(const BindingTableRead& read);
  void BindingTableFailed();
  // Tells the person of a scanned list cut short, if it was.
  void SayScannedListCut();
  void AddAuxRow(const AuxRow& row);
  void ToggleScannedCheck(int row);
  [[nodiscard]] bool ScannedRowUsable(int row) const;
  void ShowSelectAll(const char* title);
  [[nodiscard]] std::string ModuleString(UINT id) const;
  // ModuleString as a function.
  [[nodiscard]] std::function<std::string(UINT)> Text() const;

  CTessmarWIZARD& sheet_;
  const CTessmarSTEP1& devicePage_;
  CFont groupFont_;
  // Sort and edit state.
  framework::ColumnClickSort scannedSort_;
  framework::ColumnClickSort bindingSort_;
  bool selectAll_ = false;
  SingleEntryEditor editor_;
  // What the auxiliary slot's run does.
  enum class AuxWork { kPortCount, kHostNames };
  AuxWork auxWork_ = AuxWork::kPortCount;
  // True while the auxiliary slot's run does `work`.
  [[nodiscard]] bool AuxReading(AuxWork work) const {
    return m_auxReader.IsReading() && auxWork_ == work;
  }
  // Whose rows the binding list holds; its switch is the one the survey and
  // the port count last read.
  ListOwnership ownership_;
  PageBoxes boxes_;
  // A survey or port count was superseded unfinished when the page was left.
  bool surveyCut_ = false;
  bool countCut_ = false;
  // Every scanned entry's item data, from 1 on.
  DWORD_PTR lastScannedEntry_ = 0;
  // The survey's scanned list was cut short, not yet said: said with the
  // binding table read that follows in the same survey.
  enum class ScannedCut { kNone, kSomeRead, kNothingRead };
  ScannedCut scannedCut_ = ScannedCut::kNone;
  TableRead bindingTable_ = TableRead::kNone;
  // The page's slots; it outlives them.
  platform::ui::ReaderGroup readers_;
  // Last: superseded before the members their handlers touch go.
  SurveySlot m_scanReader;
  AuxSlot m_auxReader;
};

}  // namespace tessmar
