// CFeatureApplyPage: the skeleton every feature page (CTrafficApply of each
// feature module) is built on. On activation it takes the chosen switches
// from the sheet, lists them in the status list, makes the first one the
// current switch and lets the page pick its model's OIDs and start its
// readers; a click on the status list makes that row's switch current and
// restarts the readers; "Apply to Switch" sends the page's requests to every
// chosen switch in turn and saves the switches that took all of them.
//
// A page derives from it, supplies its layout (control ids as data), its
// model table and readers (SelectModelOids, with ModelOfCurrentSwitch,
// UseSaveRequest and CurrentSwitchTarget: it starts every reader of the
// current switch), what its readers fill (ClearReadValues), its cells
// (read_cells.h, list_cells.h, choice_cells.h and PutReadGlobal, reported to
// Reading()) and its requests (built by a free function of the page's rows,
// handed to ApplyToEverySwitch from ApplySettings), and binds the status
// list's click to OnDeviceListClick in its own message map. The skeleton
// binds "Apply to Switch" itself (OnApplyToSwitch).
//
// The page's readers (framework::PageReader) are its reader group's as they
// are made (Readers()): the skeleton alone asks whether any still reads
// (IsReading) and supersedes them all. A reading of the current switch begins with each
// activation and each status-list click, the same way: every reader of the
// page is superseded (nothing of an earlier run reaches the page, not even
// its end), what they filled is emptied, every row editor of the page
// (row_editor.h) is put back, so that nothing of the earlier reading stays
// for Update or Apply to take, and the page chooses its model and starts
// its readers at once for the switch now current. Until they have all
// ended, "Apply to Switch" sends nothing and says so; a button of the page
// that acts on what some of them fill waits for those alike
// (WaitsForReading), and a global the person sets before its value arrives
// stays (PutReadGlobal).
//
// The rule every page keeps: a value a page sends is read from the switch
// or set by the person on the page; anything else is not sent. What a
// reading lacked (a value not read, a read that failed or was cut short) is
// noted here: when the page then has nothing to send and the person set
// nothing, no switch is written or saved, and Apply says why.
//
// UI thread. The record store (the sheet) must outlive the page. Readers are
// the page's own members (framework::PageReader), declared after what
// their handlers touch, so that they are superseded before it goes.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/device_page/device_record.h"
#include "framework/device_page/wizard_context.h"
#include "framework/feature_page/apply_progress.h"
#include "framework/feature_page/model_table.h"
#include "framework/feature_page/reading_gaps.h"
#include "framework/feature_page/unwritten_rows_box.h"
#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/request_delivery.h"
#include "framework/switch_access/row_requests.h"
#include "framework/switch_access/save_requests.h"
#include "framework/switch_access/switch_io.h"
#include "framework/switch_access/table_readers.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/reader_group.h"

namespace framework {

// Control ids every feature page shares.
inline constexpr int kProgressBarId = 230;
inline constexpr int kApplyButtonId = 228;
inline constexpr int kUpdateButtonId = 229;
inline constexpr int kPortListId = 212;

// The status list: one row per chosen switch, in record order.
inline constexpr int kStatusColumnIp = 0;
inline constexpr int kStatusColumnType = 1;
inline constexpr int kStatusColumnResult = 2;
inline constexpr const char* kStatusSucceed = "Succeed";
inline constexpr const char* kStatusFail = "Fail";

// Messages the skeleton shows; every feature module's string table holds
// them under these ids, with the same texts.
// "Apply to Switch" while a reader still reads: nothing is sent.
inline constexpr UINT kStillReadingMessage = 129;
// A table of the switch could not be read to its end: the rows read so far
// are listed.
inline constexpr UINT kTableCutShortMessage = 130;
// "Apply to Switch" found nothing it could send: the reading lacked what
// the page would send, and the person set nothing.
inline constexpr UINT kNothingSentMessage = 131;
// A reading ended without a single value read: the switch did not answer,
// or its answers could not be used. (In place of kTableCutShortMessage: a
// reading says one or the other, once.)
inline constexpr UINT kNothingReadMessage = 132;
// A port entered for a port map that cannot hold it; "%d" stands for the
// highest port it can. The modules whose pages write port maps hold it
// under this id, with the same text.
inline constexpr UINT kPortBeyondMapMessage = 133;
// A button pressed while the reading it acts on still runs (Update on the
// port rows, Add on the filter list, ...): nothing changed. Every feature
// module holds it under this id, with the same text
// (CFeatureApplyPage::WaitsForReading).
inline constexpr UINT kButtonWaitsMessage = 150;
// What stands for "no port map limits the entry" (a page without a model).
inline constexpr int kNoHighestPort = std::numeric_limits<int>::max();

// What differs between the pages' shared controls.
struct FeaturePageLayout {
  int statusGroup;  // the group box "All Selected Switch"
  int statusList;
  // String ids of the status list's titles: device IP, device name (the
  // column shows the device type), status.
  std::array<UINT, 3> statusColumnTitles;
  // Group boxes whose captions get the bold caption font.
  std::span<const int> captionGroups;
  // How the page names the rows it creates on its switches that an Apply
  // did not write to a switch (unwritten_rows_box.h); null for a page that
  // creates none.
  const UnwrittenRowTexts* unwrittenRows = nullptr;
};

// The list styles of the feature pages' report lists.
inline constexpr DWORD kFeatureListStyles =
    LVS_EX_FULLROWSELECT | LVS_EX_FLATSB | LVS_EX_CHECKBOXES;

class RowEditor;

class CFeatureApplyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CFeatureApplyPage)
 public:
  // `layout` must outlive the page (pages pass constexpr data).
  CFeatureApplyPage(UINT templateId, const WizardContext& context, const FeaturePageLayout& layout,
                    const CDeviceRecordStore& records);
  ~CFeatureApplyPage() override;

  // True while any reader of the page still reads (from its start until its
  // run's end has reached the page): what the page shows is not the
  // switch's until every one has ended.
  [[nodiscard]] bool IsReading() const { return readers_.IsAnyReading(); }
  // The page's readers: framework::PageReader joins it as it is made and
  // leaves as it goes. It outlives them (the page's own members go first).
  [[nodiscard]] platform::ui::ReaderGroup& Readers() { return readers_; }
  // The page's row editors register (framework::RowEditor does, as it is
  // made and as it goes): every reading begins with each one put back.
  void AddEditor(RowEditor& editor);
  void RemoveEditor(const RowEditor& editor);

  // What the current reading of the switch lacked (reading_gaps.h); the
  // page's cells report to it. A reading begins with each activation and
  // each status-list click.
  [[nodiscard]] ReadingGaps& Reading() { return reading_; }
  [[nodiscard]] const ReadingGaps& Reading() const { return reading_; }
  // A reader's run ended (framework::PageReader tells it): an incomplete run
  // is a gap of the reading. The reading says once what it lacked
  // (ReadingGaps::TakeReadEnd): a table not read to its end
  // (kTableCutShortMessage), or, once every reader has ended, that nothing
  // could be read at all (kNothingReadMessage). A message box keeps the
  // window thread's queue moving while it is open, so a run can end inside
  // one of the page's boxes: what the reading says then waits until that
  // box has closed (ShowMessageText), and is never shown over it.
  void TakeReadEnd(ReadKind kind, ReadEnd end);

  // The switch the readers read: the first record on activation, a clicked
  // status row afterwards (its address and communities; the device type
  // stays the first record's, which chose the model).
  CDeviceRecord m_currentSwitch;
  // The model's save-configuration OID and value (decimal text); empty
  // while no model is chosen.
  std::string m_strSaveOid;
  std::string m_strSaveValue;
  // How many ports the last reader found; bounds the port entries. 0 from
  // the start of every reading until a reader (or the chosen model) sets
  // it.
  int m_nPortCount = 0;

  CButton m_statusGroup;
  CListCtrl m_statusList;
  CProgressCtrl m_progress;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // Status list columns and styles, caption fonts.
  BOOL OnInitDialog() override;
  // Back and Finish; progress bar hidden; controls refreshed; the sheet's
  // switches loaded, the first one current; a reading of it begun
  // (StartReading).
  BOOL OnSetActive() override;

  // Compares the current device type with the page's model table (exactly,
  // first match). A match stores the model's OIDs, save OID and value and
  // starts every reader of the model for the current switch; no match
  // stores none and starts none (what the page forgets of the earlier model
  // beyond the skeleton's is its own). Runs at the start of every reading,
  // once the skeleton has superseded the readers, emptied what they fill and
  // forgotten the save request.
  virtual void SelectModelOids() = 0;
  // Empties whatever the page's readers fill (lists and their cells, port
  // numbers and count, globals, names) and whatever else the page keeps of a
  // reading (edits pending for Apply) at the start of every reading, once
  // the readers are superseded, the shared part forgotten (ForgetSharedRead)
  // and the row editors put back: nothing of an earlier visit or switch
  // stays standing while the new reading waits for its switch.
  virtual void ClearReadValues() = 0;
  // What a kind of page the skeleton carries forgets of a reading at the
  // start of every reading, before the page's ClearReadValues
  // (CPortRangePage: its port list and cells, From and To); nothing here.
  virtual void ForgetSharedRead() {}
  // The readers are superseded before the controls their rows fill go.
  void OnDestroy() override;

  // "Apply to Switch" (bound by the skeleton): while the page reads, nothing
  // is sent and message kStillReadingMessage says so; otherwise the page's
  // ApplySettings runs.
  void OnApplyToSwitch();
  // The page's part of Apply, once every reader has ended: take the
  // controls, build the requests and hand them to ApplyToEverySwitch.
  virtual void ApplySettings() = 0;

  // The row of `models` for the current switch's device type; null when the
  // table does not list the type or gives it no OIDs (FindModelWithOids).
  template <ModelRow Model>
  [[nodiscard]] const Model* ModelOfCurrentSwitch(std::span<const Model> models) const {
    return FindModelWithOids(models, m_currentSwitch.m_strDeviceType);
  }
  // The chosen model's save-configuration request.
  void UseSaveRequest(const SaveRequest& save);
  // No model: no save request.
  void ForgetSaveRequest();

  // What a reader of the current switch reads: its address and read
  // community as they are now, and `oids` in the order the reader's rows
  // take their values.
  [[nodiscard]] ReadTarget CurrentSwitchTarget(std::initializer_list<std::string_view> oids) const;
  [[nodiscard]] ReadTarget CurrentSwitchTarget(std::vector<std::string> oids) const;

  // Current switch := record 0; the status list shows every record.
  void LoadSheetDevices();
  // Status list click: a selected row's switch becomes current and a reading
  // of it begins (StartReading), as on activation.
  void OnDeviceListClick(NMHDR* header, LRESULT* result);

  // Sends `requests`, in order, to every chosen switch with its write
  // community, each as one SetRequest. A request refused with an error
  // status fails the switch, and the remaining ones are still sent; an
  // empty request is never sent and fails the switch too (a page puts one
  // where a value could not be encoded). The first request a switch does
  // not answer fails it and ends its writing: the rest would each wait the
  // time-out in vain, so a silent switch costs one time-out, and the next
  // switch follows. A switch that took every request is asked to save its
  // configuration; its status row then shows "Succeed" when that was
  // answered with status 0, else "Fail".
  // No request while the reading had gaps (Reading().Any()): nothing could
  // be sent, so no switch is written or saved, every row shows "Fail" and,
  // after the run, message kNothingSentMessage says why. (A switch whose
  // tables were read to their end and hold no rows does get its save.)
  // With `writable` false (no model chosen) nothing is sent and every row
  // shows "Fail". Wait cursor and progress bar meanwhile; the bar moves by
  // `progress` (by default with each request), to the switch's end when its
  // writing ends early, and ends at 100. The current switch is left as it
  // was.
  // Each switch gets the requests as DeliverRequests says
  // (request_delivery.h): each to the switches its recipients name, the
  // switch read being the current switch (the chosen switches at its
  // address), whose reading gave the page its rows; a row the page creates
  // as what that switch holds of it says, a row withheld failing the switch
  // as a refused request does; the deletion of a row the person added to
  // the switches that took it from the page, alone. Once every switch has
  // been written, one message box names each switch that had a row
  // withheld and each such row, with why, and each switch that was not sent
  // such a deletion and each such row, with why (unwritten_rows_box.h, in
  // the words of the layout's unwrittenRows); a switch that stopped
  // answering has no line there. The bar counts every request of the list
  // for each switch, one not for that switch as passed at once.
  // Returns where the requests of the rows the person added went (under
  // each row's place, RowToCreate::addedAt), every switch's together
  // (SwitchDelivery::carried). The page notes it beside the rows
  // (ListCells::NoteCarried).
  CarriedRows ApplyToEverySwitch(const std::vector<AddressedRequest>& requests, bool writable,
                                 const ApplyProgressRule& progress = ProgressPerRequest);
  // The same, each request to every switch.
  void ApplyToEverySwitch(const std::vector<SetRequest>& requests, bool writable,
                          const ApplyProgressRule& progress = ProgressPerRequest);

  // The valid records of the sheet.
  [[nodiscard]] std::span<const CDeviceRecord> ChosenSwitches() const;
  // A global of the page (a value outside its lists) takes what its reader
  // read, as a list's cells do (ListCells::Put): `global` := `read`, noted
  // in the reading (ReadingGaps::NoteCell): one not read is a gap. For a
  // global the page sends.
  void PutReadGlobal(Cell& global, const Cell& read);
  // The same for a global the page only shows and never sends: one not read
  // is no gap (the page lacks nothing it would send), one read is still a
  // value the reading read.
  void PutShownGlobal(Cell& global, const Cell& read);
  // The same for a global the person may set on the page before its
  // reader's value arrives, `held` being what its control holds now, taken
  // as Apply takes it (TakeRadios, TakeChoice or TakenCell of `global`). A
  // reading begins with the global not read and its control showing
  // nothing, so a value set (CellState::kSet) is the person's choice since
  // then: it stays, and the value read, noted in the reading all the same,
  // does not replace it. The page then shows `global`.
  void PutReadGlobal(Cell& global, const Cell& read, Cell held);
  void PutShownGlobal(Cell& global, const Cell& read, Cell held);

  // The one rule of a button that acts on what some of the page's readers
  // fill (the port rows, a list the page adds to, the binding states, the
  // guest VLAN, the VLAN names): while any of `readers` (PageReader) still
  // reads, the button changes nothing, and message kButtonWaitsMessage says
  // the switch is still being read. True then: the handler returns at once.
  // (A control that edits what a reading fills is disabled until it ends
  // instead, as the port editor is: CPortRangePage.)
  template <class... Reader>
  bool WaitsForReading(const Reader&... readers) {
    return SayStillReadingIf((readers.IsReading() || ...));
  }

  // A string of the module's string table; empty when it has none.
  [[nodiscard]] std::string ModuleString(UINT id) const;
  // A message box with `text` and an OK button. Every message box of the
  // page goes through here (the page's own as well as the skeleton's): what
  // a reading says while one is open is shown once it has closed
  // (TakeReadEnd).
  void ShowMessageText(const std::string& text);
  // A message box with string `id` and an OK button.
  void ShowMessage(UINT id);
  // Message `id` (by default kPortBeyondMapMessage; a page may name its own
  // string for the same refusal) with its "%d" standing for `highestPort`.
  void ShowPortBeyondMapMessage(int highestPort, UINT id = kPortBeyondMapMessage);

  // The port-list entry changed; `ports` is the page's value of the entry,
  // which goes into port maps holding ports up to `highestPort`. The page's
  // own text (the entry holds `ports`: the page put it there with its data
  // exchange, ALL or a clicked row) is left alone: only typing is checked.
  // Typed text that typing more cannot mend (see IsTypablePortList: a
  // character other than a digit, "," or "-", or a number above the port
  // count) shows message `refusedMessage`, one naming a port above
  // `highestPort` message kPortBeyondMapMessage, and it loses its last
  // character, as often as it takes; `ports` holds what the entry holds
  // afterwards.
  void CheckTypedPorts(CEdit& entry, std::string& ports, UINT refusedMessage, int highestPort);
  // The same, with the message for each refused text chosen by the page.
  using RefusalMessage = std::function<UINT(const std::string& refused)>;
  void CheckTypedPorts(CEdit& entry, std::string& ports, const RefusalMessage& refusedMessage,
                       int highestPort);
  // The ALL/None button: toggles `allPorts`. Set, the entry and `ports` hold
  // every port ("1-" and the port count; nothing while no port count is
  // known) and the button reads "None"; clear, they are emptied and it reads
  // "ALL". A port count above `highestPort` (the port maps the entry goes
  // into hold no more) is refused with message kPortBeyondMapMessage, and
  // nothing changes.
  void ToggleAllPorts(bool& allPorts, CButton& button, CEdit& entry, std::string& ports,
                      int highestPort);
  // The entry no longer holds every port (a reading emptied it): `allPorts`
  // cleared and the button reads "ALL".
  static void ClearAllPorts(bool& allPorts, CButton& button);
  // True, after message `id` (ShowPortBeyondMapMessage), when `ports` names
  // a port above `highestPort`: the port map it would go into cannot hold
  // it (Update and Add refuse it so).
  bool RefusePortsBeyondMap(std::string_view ports, int highestPort,
                            UINT id = kPortBeyondMapMessage);
  // Adds `styles` to `list`'s extended styles and inserts `columns` in
  // order, their headings from the module's string table.
  void SetUpReportList(CListCtrl& list, std::span<const platform::ui::ColumnLayout> columns,
                       DWORD styles = kFeatureListStyles);
  // Sets the bold caption font on group box `id`.
  void SetCaptionFont(int id);

  [[nodiscard]] const WizardContext& Context() const { return context_; }

  DECLARE_MESSAGE_MAP()

 private:
  // A reading of the current switch begins: every reader superseded; what
  // the page kept of the earlier reading forgotten, the one place it is
  // (ForgetSharedRead, every row editor put back, ClearReadValues); no save
  // request, no port count, the reading's gaps forgotten; then the model
  // chosen and its readers started (SelectModelOids).
  void StartReading();
  // Message kButtonWaitsMessage when `reading`; returns `reading`.
  bool SayStillReadingIf(bool reading);
  // `held` replaces `global` when the person set it (CellState::kSet).
  static void KeepChosen(Cell& global, Cell held);
  void ShowResult(int row, bool succeeded);
  // The message of what the reading said (none for ReadingWord::kNone).
  void SayReadingWord(ReadingWord word);
  // What became of one switch's writing: "Succeed" or not, and what its
  // requests did there (request_delivery.h).
  struct SwitchWritten {
    bool succeeded = false;
    SwitchDelivery delivery;
  };
  // Sends `requests` to `target` (DeliverRequests, the switch read being
  // the current switch) and saves it when it took every one. `moved(k)`
  // follows the k-th request.
  [[nodiscard]] SwitchWritten WriteSwitch(const CDeviceRecord& target,
                                          const std::vector<AddressedRequest>& requests,
                                          const std::function<void(int sent)>& moved);
  // The message box of the rows not written to `switches`
  // (unwritten_rows_box.h); none when there is none.
  void ShowUnwrittenRows(std::span<const SwitchUnwritten> switches);

  WizardContext context_;
  const FeaturePageLayout& layout_;
  const CDeviceRecordStore& records_;
  // The group boxes' caption font; it outlives the page's window.
  CFont captionFont_;
  ReadingGaps reading_;
  // The page's message boxes open now (one may open inside another's
  // loop), and what the reading said while one was open.
  int openMessageBoxes_ = 0;
  ReadingWord heldReadingWord_ = ReadingWord::kNone;
  // The page's row editors, in the order they were made.
  std::vector<RowEditor*> editors_;
  // Superseded all at once at every reading's start and when the window
  // goes: what their runs still deliver is dropped.
  platform::ui::ReaderGroup readers_;
};

}  // namespace framework
