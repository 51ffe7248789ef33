#include "binding/binding_step.h"

#include <chrono>
#include <unordered_set>
#include <utility>

#include "binding/ip_text.h"
#include "binding/list_words.h"
#include "binding/rescan_rule.h"
#include "binding/scanned_transfer.h"
#include "framework/device_page/caption_font.h"
#include "framework/feature_page/model_table.h"
#include "platform/resources/resources.h"
#include "platform/snmp/access_options.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_box.h"

namespace tessmar {
namespace {

using platform::ui::StringColumn;
constexpr platform::ui::ColumnLayout kScannedColumns[] = {
    StringColumn(140, 40),  StringColumn(141, 110), StringColumn(142, 40), StringColumn(143, 110),
    StringColumn(144, 110), StringColumn(145, 110), StringColumn(146, 100)};
constexpr platform::ui::ColumnLayout kWorkColumns[] = {
    StringColumn(140, 20),  StringColumn(141, 110), StringColumn(142, 40), StringColumn(143, 110),
    StringColumn(144, 110), StringColumn(145, 110), StringColumn(146, 100)};
constexpr platform::ui::ColumnLayout kBindingColumns[] = {
    StringColumn(143, 110), StringColumn(141, 110), StringColumn(142, 90), StringColumn(147, 70),
    StringColumn(152, 70)};
constexpr DWORD kListStyles = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;

constexpr const char* kAutoScanCaption = "Step3:Mode Selection";
constexpr const char* kSingleEntryCaption = "Step3:Single Entry";
constexpr const char* kAllTitle = "All";
constexpr const char* kNoneTitle = "None";
constexpr int kCheckColumnWidth = 40;
constexpr WORD kSpaceKey = 0x20;

// The pause between a survey's start and its port count.
constexpr std::chrono::milliseconds kPortCountDelay{400};
constexpr int kWholeProgress = 100;
constexpr LRESULT kStay = -1;

// How a column of the scanned or the binding list sorts: the address
// column as addresses, the port column as numbers, the rest as text.
framework::ColumnKind SortKind(int column, int ipColumn, int portColumn) {
  if (column == ipColumn)
    return framework::ColumnKind::kAddress;
  return column == portColumn ? framework::ColumnKind::kNumber : framework::ColumnKind::kText;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTessmarSTEP3, CPropertyPage)

BEGIN_MESSAGE_MAP(CTessmarSTEP3, CPropertyPage)
ON_BN_CLICKED(kTransferId, OnTransfer)
ON_BN_CLICKED(kDnsId, OnResolveNames)
ON_BN_CLICKED(kRestoreId, OnRestore)
ON_BN_CLICKED(kBackupId, OnBackup)
ON_BN_CLICKED(kSurveyRefreshId, OnRefresh)
ON_BN_CLICKED(kStopId, OnStop)
ON_BN_CLICKED(kAddId, OnAdd)
ON_BN_CLICKED(kDeleteId, OnDelete)
ON_BN_CLICKED(kEntryUpdateId, OnUpdate)
ON_BN_CLICKED(kAllPortsId, OnAllPorts)
ON_BN_CLICKED(kSelectAllId, OnSelectAll)
ON_NOTIFY(NM_CLICK, kScannedListId, OnScannedClick)
ON_NOTIFY(NM_RCLICK, kScannedListId, OnScannedRightClick)
ON_NOTIFY(LVN_COLUMNCLICK, kScannedListId, OnScannedColumnClick)
ON_NOTIFY(LVN_KEYDOWN, kScannedListId, OnScannedKeyDown)
ON_NOTIFY(LVN_COLUMNCLICK, kBindingListId, OnBindingColumnClick)
ON_NOTIFY(NM_CLICK, kBindingListId, OnBindingClick)
END_MESSAGE_MAP()

CTessmarSTEP3::CTessmarSTEP3(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage)
    : CPropertyPage(kBindingPageDialog),
      sheet_(sheet),
      devicePage_(devicePage),
      editor_({.ip = m_editorIp,
               .mac = m_editorMac,
               .mode = m_editorMode,
               .port = m_editorPort,
               .allPorts = m_allPorts,
               .bindingList = m_bindingList},
              Text()),
      m_scanReader(
          readers_, [this](const SurveyRow& row) { AddSurveyRow(row); },
          [this](DWORD) {
            // A run that ended without its table read did not read it.
            if (bindingTable_ == TableRead::kReading)
              BindingTableFailed();
            else
              SayScannedListCut();
            OfferDns();
          }),
      m_auxReader(
          readers_, [this](const AuxRow& row) { AddAuxRow(row); },
          [this](DWORD) {
            // Host names done (or the port count): DNS may run again
            // where the mode offers it, once the survey has reached the
            // page too.
            OfferDns();
          }) {
  SetTemplateInstance(sheet.Context().resources);
}

CTessmarSTEP3::~CTessmarSTEP3() = default;

void CTessmarSTEP3::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kEditorGroupId, m_editorGroup);
  DDX_Control(dx, kBindingGroupId, m_bindingGroup);
  DDX_Control(dx, kScannedGroupId, m_scannedGroup);
  DDX_Control(dx, kEditorIpId, m_editorIp);
  DDX_Control(dx, kEditorMacId, m_editorMac);
  DDX_Control(dx, kEditorModeId, m_editorMode);
  DDX_Control(dx, kEditorPortId, m_editorPort);
  DDX_Control(dx, kAllPortsId, m_allPorts);
  DDX_Control(dx, kDnsProgressId, m_dnsProgress);
  DDX_Control(dx, kScannedListId, m_scannedList);
  DDX_Control(dx, kBindingListId, m_bindingList);
  DDX_Control(dx, kWorkListId, m_workList);
}

BOOL CTessmarSTEP3::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  auto columns = [this](CListCtrl& list, std::span<const platform::ui::ColumnLayout> layouts) {
    list.SetExtendedStyle(list.GetExtendedStyle() | kListStyles);
    platform::ui::InsertColumns(list, layouts, sheet_.Context().resources);
  };
  columns(m_workList, kWorkColumns);
  columns(m_bindingList, kBindingColumns);
  columns(m_scannedList, kScannedColumns);
  return TRUE;
}

BOOL CTessmarSTEP3::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  m_switch = devicePage_.Chosen();
  SelectModelOids();
  const TessmarModuleState& shared = sheet_.Shared();
  // The lists belong to the switch they were read from (list_ownership.h).
  const ListOnShow onShow = ownership_.OnShowing(m_switch, sheet_.ApplyRuns());
  if (MustRescan({.surveyMode = shared.SurveyMode,
                  .lastSurveyMode = m_nLastSurveyMode,
                  .range = sheet_.m_strFromIp + sheet_.m_strToIp,
                  .lastRange = m_strLastRange,
                  .anotherSwitch = onShow == ListOnShow::kReadAgain,
                  .applied = sheet_.m_bApplied && !ownership_.ReadSince(sheet_.ApplyRuns())})) {
    StartScan();
  } else if (onShow == ListOnShow::kCarry) {
    SurveyKeepingTheList();
  } else {
    ReadWhatWasCut();
  }
  OfferDns();
  framework::SetCaptionFont(groupFont_, m_scannedGroup);
  framework::SetCaptionFont(groupFont_, m_bindingGroup);
  framework::SetCaptionFont(groupFont_, m_editorGroup);
  return CPropertyPage::OnSetActive();
}

// The person has left the page: nothing of its reads reaches any page from
// now on (no rows, no message over another page), and no reader is waited
// for. What was cut is read again when the page is shown again.
BOOL CTessmarSTEP3::OnKillActive() {
  SupersedeReaders();
  return CPropertyPage::OnKillActive();
}

void CTessmarSTEP3::SupersedeReaders() {
  surveyCut_ = surveyCut_ || m_scanReader.IsReading();
  countCut_ = countCut_ || AuxReading(AuxWork::kPortCount);
  readers_.SupersedeAll();
  OfferDns();
}

// A count not known (cut, or the switch did not end its port walk) is read
// again too.
void CTessmarSTEP3::ReadWhatWasCut() {
  if (surveyCut_)
    ReadScannedEntriesAgain();
  if (countCut_ || m_nPortCount == 0)
    StartCountPortsThread();
  surveyCut_ = countCut_ = false;
}

// The rows held back on the switch the list leaves go back into it.
void CTessmarSTEP3::SurveyKeepingTheList() {
  for (const RejoiningRow& row : ownership_.Carried(m_switch, editor_.Rows()))
    editor_.InsertRow(static_cast<int>(row.at), row.entry);
  m_nPortCount = 0;
  surveyCut_ = countCut_ = false;
  // The person's list needs none of this switch's rows: whatever became of
  // the table read of the switch it was restored on is no longer Next's
  // concern, nor Refresh's in Manually (which offers it for a failed read).
  bindingTable_ = TableRead::kNone;
  if (sheet_.Shared().SurveyMode != kManually) {
    m_workList.DeleteAllItems();
    m_scannedList.DeleteAllItems();
    StartSurvey(true);
  } else if (CWnd* refresh = GetDlgItem(kSurveyRefreshId)) {
    refresh->EnableWindow(FALSE);
  }
  StartCountPortsThread();
}

// DNS looks up the scanned list's addresses: not before the survey and the
// port count have reached the page (a press would cost the count), nor while
// names are being looked up.
void CTessmarSTEP3::OfferDns() {
  // Stop is offered while names are being looked up.
  if (AuxReading(AuxWork::kHostNames))
    return;
  m_dnsProgress.ShowWindow(SW_HIDE);
  if (CWnd* dns = GetDlgItem(kDnsId))
    dns->EnableWindow(sheet_.Shared().SurveyMode != kManually && !readers_.IsAnyReading());
  if (CWnd* stop = GetDlgItem(kStopId))
    stop->EnableWindow(FALSE);
}

void CTessmarSTEP3::OnDestroy() {
  SupersedeReaders();
  CPropertyPage::OnDestroy();
}

// A type the tables give no columns reads nothing: the columns of an earlier
// switch of the run are not this switch's.
void CTessmarSTEP3::SelectModelOids() {
  m_pModel = framework::FindModelWithOids(BindingModels(), m_switch.deviceType);
  m_pPortModel = framework::FindModelWithOids(PortBindingModels(), m_switch.deviceType);
  if (!m_pModel || !m_pPortModel) {
    m_pModel = nullptr;
    m_pPortModel = nullptr;
  }
  // A model without a binding mode offers none, whichever way its switch's
  // list came to the page.
  editor_.SetModelHasMode(ModelHasMode());
}

bool CTessmarSTEP3::ModelHasMode() const {
  return !m_pModel || !m_pModel->modeColumn.empty();
}

void CTessmarSTEP3::StartScan() {
  m_dnsProgress.ShowWindow(SW_HIDE);
  const int mode = sheet_.Shared().SurveyMode;
  const bool manual = mode == kManually;
  m_editorGroup.SetWindowText(mode == kAutoScan ? kAutoScanCaption : kSingleEntryCaption);
  editor_.Offer(manual);
  for (const int id : {kDeleteId, kEntryUpdateId, kBackupId})
    GetDlgItem(id)->EnableWindow(TRUE);
  GetDlgItem(kTransferId)->EnableWindow(!manual);
  for (const int id : {kEditorPortLabelId, kAllPortsId, kEditorPortId, kAddId})
    GetDlgItem(id)->ShowWindow(manual ? SW_SHOW : SW_HIDE);
  GetDlgItem(kAddId)->EnableWindow(manual);
  for (const int id : {kSelectAllId, kScannedListId, kScannedGroupId, kSurveyRefreshId})
    GetDlgItem(id)->EnableWindow(!manual);
  GetDlgItem(kStopId)->EnableWindow(FALSE);

  m_scannedList.DeleteAllItems();
  editor_.ClearRows();
  m_workList.DeleteAllItems();
  if (mode == kScanMode) {
    m_strFromIp = sheet_.m_strFromIp;
    m_strToIp = sheet_.m_strToIp;
  }
  const DroppedRows dropped = ownership_.Read(m_switch, sheet_.ApplyRuns(), sheet_.NotWritten());
  surveyCut_ = countCut_ = false;
  // Not this switch's count until its own has been read.
  m_nPortCount = 0;
  StartSurvey(false);
  if (m_pModel) {
    platform::snmp::Pause(kPortCountDelay);
    StartCountPortsThread();
  }
  // Restored rows gone from the list: said once, with the way to have
  // them again.
  if (std::string words = DroppedWords(dropped, m_switch, Text()); !words.empty())
    boxes_.Say(std::move(words), MB_OK | MB_ICONINFORMATION);
}

// A run still reading (another switch, another mode) is stopped first: its
// rows must not reach the lists emptied for this one.
void CTessmarSTEP3::StartSurvey(bool refreshOnly) {
  if (!m_pModel) {
    bindingTable_ = TableRead::kNone;
    return;
  }
  scannedCut_ = ScannedCut::kNone;
  SurveyTarget target{.ip = m_switch.ip,
                      .readCommunity = m_switch.readCommunity,
                      .surveyMode = sheet_.Shared().SurveyMode,
                      .fromIp = m_strFromIp,
                      .toIp = m_strToIp,
                      .refreshOnly = refreshOnly,
                      .model = m_pModel};
  if (ReadsBindingTable(target))
    bindingTable_ = TableRead::kReading;
  m_scanReader.Start(std::move(target), &SurveyThread);
}

// Whatever the auxiliary slot still does (another switch's count, host
// names of a list just emptied) is superseded.
void CTessmarSTEP3::StartCountPortsThread() {
  if (!m_pModel || !m_pPortModel)
    return;
  m_auxReader.Start({PortCountTarget{.ip = m_switch.ip,
                                     .readCommunity = m_switch.readCommunity,
                                     .portIdColumn = std::string(m_pPortModel->portColumn),
                                     .fixedPortCount = m_pModel->fixedPortCount}},
                    &AuxThread);
  auxWork_ = AuxWork::kPortCount;
}

void CTessmarSTEP3::AddSurveyRow(const SurveyRow& row) {
  if (const auto* read = std::get_if<BindingTableRead>(&row))
    AddSwitchBindings(*read);
  else
    AddScannedRows(std::get<ScannedRows>(row));
}

// A walk the switch did not end lists what it read, and the person is told
// that the list is incomplete.
void CTessmarSTEP3::AddScannedRows(const ScannedRows& rows) {
  for (const ScannedEntry& scanned : rows.entries) {
    const int at = m_scannedList.InsertItem(m_scannedList.GetItemCount(), std::string());
    // The entry's own item data: a host name found for it finds its row
    // wherever a sort has moved it.
    m_scannedList.SetItemData(at, ++lastScannedEntry_);
    m_scannedList.SetCheck(at, FALSE);
    m_scannedList.SetItemText(at, kScannedMac, scanned.mac);
    m_scannedList.SetItemText(at, kScannedPort, scanned.port);
    m_scannedList.SetItemText(at, kScannedIp, scanned.ip);
    m_scannedList.SetItemText(at, kScannedName, scanned.name);
    m_scannedList.SetItemText(at, kScannedMacType, scanned.macType);
    if (!scanned.enabled)
      m_scannedList.SetEnabled(at, FALSE);
  }
  if (rows.reachedEnd)
    return;
  scannedCut_ = rows.entries.empty() ? ScannedCut::kNothingRead : ScannedCut::kSomeRead;
  // The run's binding table read follows: what the person is told waits for
  // it, so that one message says what could not be read.
  if (bindingTable_ != TableRead::kReading)
    SayScannedListCut();
}

void CTessmarSTEP3::SayScannedListCut() {
  if (std::exchange(scannedCut_, ScannedCut::kNone) != ScannedCut::kNone)
    boxes_.Say(ModuleString(kScannedIncompleteMessage), MB_OK | MB_ICONEXCLAMATION);
}

// The switch's rows join the list, but for addresses it already holds (rows
// the person added or kept while an earlier read had failed). A read that
// did not reach the table's end shows nothing of it.
void CTessmarSTEP3::AddSwitchBindings(const BindingTableRead& read) {
  if (!read.reachedEnd) {
    BindingTableFailed();
    return;
  }
  std::unordered_set<std::string> listed = editor_.ListedIps();
  for (const BindingEntry& entry : read.rows) {
    if (listed.insert(entry.ip).second) {
      editor_.AppendRow(entry);
      ownership_.Joined();
    }
  }
  bindingTable_ = TableRead::kRead;
  // Refresh is the survey modes' own again.
  if (sheet_.Shared().SurveyMode == kManually)
    GetDlgItem(kSurveyRefreshId)->EnableWindow(FALSE);
  SayScannedListCut();
}

// Refresh reads the table again, also in Manually. The person learns it at
// once, whatever ended the read, and once a read: with the scanned list cut
// short in the same survey, in one message, which says that nothing could
// be read when the scanned walks read nothing either.
void CTessmarSTEP3::BindingTableFailed() {
  const bool told = bindingTable_ == TableRead::kFailed;
  bindingTable_ = TableRead::kFailed;
  if (CWnd* refresh = GetDlgItem(kSurveyRefreshId))
    refresh->EnableWindow(TRUE);
  const ScannedCut scanned = std::exchange(scannedCut_, ScannedCut::kNone);
  if (told)
    return;
  std::string message;
  if (scanned == ScannedCut::kNothingRead) {
    message = ModuleString(kNothingReadMessage);
  } else {
    if (scanned == ScannedCut::kSomeRead)
      message = ModuleString(kScannedIncompleteMessage) + " ";
    message += ModuleString(kTableReadFailedMessage);
  }
  boxes_.Say(std::move(message), MB_OK | MB_ICONEXCLAMATION);
}

void CTessmarSTEP3::AddAuxRow(const AuxRow& row) {
  if (const auto* count = std::get_if<PortCountDone>(&row)) {
    m_nPortCount = count->count;
    CheckPersonsList();
  } else if (const auto* progress = std::get_if<DnsProgress>(&row)) {
    m_dnsProgress.SetPos(progress->percent);
  } else {
    const NameFound& name = std::get<NameFound>(row);
    // The entry is found where it stood, unless a sort has moved it since.
    int at = name.row;
    if (at >= m_scannedList.GetItemCount() || m_scannedList.GetItemData(at) != name.entry) {
      for (at = 0; at < m_scannedList.GetItemCount(); ++at) {
        if (m_scannedList.GetItemData(at) == name.entry)
          break;
      }
    }
    if (at < m_scannedList.GetItemCount())
      m_scannedList.SetItemText(at, kScannedName, name.name);
  }
}

// The rows that are no binding entries on this switch are held back: not
// shown for it, named in one message; the edit row goes with its entry.
void CTessmarSTEP3::CheckPersonsList() {
  if (m_nPortCount == 0 || !ownership_.PortsUnchecked())
    return;
  const std::vector<std::size_t> held = ownership_.PortsChecked(editor_.Rows(), m_nPortCount);
  if (held.empty())
    return;
  for (auto row = held.rbegin(); row != held.rend(); ++row)
    m_bindingList.DeleteItem(static_cast<int>(*row));
  const bool writes = m_pModel && m_pModel->writeSet != WriteSet::kNone;
  boxes_.Say(
      HeldBackWords(ownership_.HeldBack(), m_bindingList.GetItemCount() == 0, writes, Text()),
      MB_OK | MB_ICONEXCLAMATION, PageBoxes::Topic::kHeldBack);
}

bool CTessmarSTEP3::ScannedRowUsable(int row) const {
  return Ipv4Index(m_scannedList.GetItemText(row, kScannedIp)).has_value();
}

// ">>": the checked scanned entries the list can take join it
// (scanned_transfer.h); the page says which it left out.
void CTessmarSTEP3::OnTransfer() {
  const PageBoxes::Opened open = boxes_.Open();
  std::vector<BindingEntry> checked;
  for (int row = 0; row < m_scannedList.GetItemCount(); ++row) {
    if (m_scannedList.GetCheck(row))
      checked.push_back({.ip = m_scannedList.GetItemText(row, kScannedIp),
                         .mac = m_scannedList.GetItemText(row, kScannedMac),
                         .port = m_scannedList.GetItemText(row, kScannedPort),
                         .status = {},
                         .mode = {}});
  }
  if (checked.empty()) {
    AfxMessageBox(ModuleString(kSelectItemMessage), MB_OK);
    return;
  }
  const ScannedTransfer transfer = TransferScanned(checked, editor_.ListedIps(), m_nPortCount);
  for (const BindingEntry& entry : transfer.joined) {
    editor_.AppendRow(entry);
    ownership_.Joined();
    ownership_.Listed(entry.ip);
  }
  if (const std::string skipped = TransferSkippedWords(transfer, Text()); !skipped.empty())
    AfxMessageBox(skipped, MB_OK);
}

void CTessmarSTEP3::OnAdd() {
  const PageBoxes::Opened open = boxes_.Open();
  if (const std::optional<BindingEntry> added = editor_.Add(m_nPortCount))
    ownership_.Listed(added->ip);
}

void CTessmarSTEP3::OnBindingClick(NMHDR*, LRESULT* result) {
  *result = 0;
  editor_.EditSelectedRow();
}

void CTessmarSTEP3::OnUpdate() {
  const PageBoxes::Opened open = boxes_.Open();
  editor_.Update(m_nPortCount, sheet_.Shared().SurveyMode == kManually);
}

void CTessmarSTEP3::OnDelete() {
  editor_.DeleteSelected();
}

void CTessmarSTEP3::OnAllPorts() {
  const PageBoxes::Opened open = boxes_.Open();
  editor_.AllPortsClicked(m_nPortCount);
}

void CTessmarSTEP3::ToggleScannedCheck(int row) {
  if (row < 0 || row >= m_scannedList.GetItemCount() || !ScannedRowUsable(row))
    return;
  m_scannedList.SetCheck(row, !m_scannedList.GetCheck(row));
}

// A press on a row beside its check box toggles it as well.
void CTessmarSTEP3::OnScannedClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (click->iSubItem > kScannedCheck)
    ToggleScannedCheck(click->iItem);
}

void CTessmarSTEP3::OnScannedRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  ToggleScannedCheck(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
}

void CTessmarSTEP3::OnScannedKeyDown(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey == kSpaceKey)
    ToggleScannedCheck(m_scannedList.GetNextItem(-1, LVNI_SELECTED));
}

void CTessmarSTEP3::ShowSelectAll(const char* title) {
  GetDlgItem(kSelectAllId)->SetWindowText(title);
  std::string text = title;
  HDITEM item;
  item.mask = HDI_TEXT | HDI_WIDTH;
  item.pszText = text.data();
  item.cxy = kCheckColumnWidth;
  if (CHeaderCtrl* headerCtrl = m_scannedList.GetHeaderCtrl())
    headerCtrl->SetItem(kScannedCheck, &item);
}

void CTessmarSTEP3::OnSelectAll() {
  selectAll_ = !selectAll_;
  for (int row = 0; row < m_scannedList.GetItemCount(); ++row)
    m_scannedList.SetCheck(row, selectAll_ && ScannedRowUsable(row));
  ShowSelectAll(selectAll_ ? kNoneTitle : kAllTitle);
}

void CTessmarSTEP3::OnScannedColumnClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
  if (column == kScannedCheck)
    OnSelectAll();
  scannedSort_.Click(m_scannedList, column, SortKind(column, kScannedIp, kScannedPort));
}

void CTessmarSTEP3::OnBindingColumnClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
  bindingSort_.Click(m_bindingList, column, SortKind(column, kBindingIp, kBindingPort));
}

void CTessmarSTEP3::OnResolveNames() {
  const CWaitCursor wait;
  if (readers_.IsAnyReading())
    return;
  m_dnsProgress.SetRange32(0, kWholeProgress);
  m_dnsProgress.SetPos(0);
  m_dnsProgress.SetStep(1);
  m_dnsProgress.ShowWindow(SW_SHOW);
  GetDlgItem(kDnsId)->EnableWindow(FALSE);
  GetDlgItem(kStopId)->EnableWindow(TRUE);
  DnsTarget target;
  const auto query = [this](int row) {
    return DnsQuery{m_scannedList.GetItemData(row), row,
                    m_scannedList.GetItemText(row, kScannedIp)};
  };
  for (int row = m_scannedList.GetNextItem(-1, LVNI_SELECTED); row >= 0;
       row = m_scannedList.GetNextItem(row, LVNI_SELECTED)) {
    target.queries.push_back(query(row));
  }
  target.selectedOnly = !target.queries.empty();
  if (!target.selectedOnly) {
    for (int row = 0; row < m_scannedList.GetItemCount(); ++row)
      target.queries.push_back(query(row));
  }
  m_auxReader.Start({std::move(target)}, &AuxThread);
  auxWork_ = AuxWork::kHostNames;
}

void CTessmarSTEP3::OnStop() {
  m_auxReader.Supersede();
  m_dnsProgress.ShowWindow(SW_HIDE);
  OfferDns();
}

// A count not known is read again with the survey.
void CTessmarSTEP3::OnRefresh() {
  ReadScannedEntriesAgain();
  if (m_nPortCount == 0 && !AuxReading(AuxWork::kPortCount))
    StartCountPortsThread();
  OfferDns();
}

// The binding list is left alone, unless the switch's table is still being
// read or its read failed: then the survey reads it (again).
void CTessmarSTEP3::ReadScannedEntriesAgain() {
  m_workList.DeleteAllItems();
  m_scannedList.DeleteAllItems();
  StartSurvey(bindingTable_ != TableRead::kReading && bindingTable_ != TableRead::kFailed);
}

// The person's list, with the rows held back on this switch. Not before the
// switch's table has been read, nor after its read failed: a file without
// its rows, restored and applied, would remove them.
void CTessmarSTEP3::OnBackup() {
  const PageBoxes::Opened open = boxes_.Open();
  if (bindingTable_ == TableRead::kReading || bindingTable_ == TableRead::kFailed) {
    AfxMessageBox(ModuleString(bindingTable_ == TableRead::kReading ? kBackupTableStillReadMessage
                                                                    : kBackupTableFailedMessage),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  BackUpBindings(
      *this, [this] { return ownership_.PersonsList(editor_.Rows()); }, Text());
}

void CTessmarSTEP3::OnRestore() {
  const PageBoxes::Opened open = boxes_.Open();
  RestoreBindings(
      *this,
      [this](std::span<const BindingEntry> entries) {
        // Rows a count read while the dialog was open held back go.
        boxes_.Withdraw(PageBoxes::Topic::kHeldBack);
        editor_.ReplaceRows(entries);
        ownership_.Restored(sheet_.ApplyRuns());
        CheckPersonsList();
      },
      Text());
}

LRESULT CTessmarSTEP3::OnWizardNext() {
  const PageBoxes::Opened open = boxes_.Open();
  // Apply to Switch destroys the switch's rows the file lacks: without the
  // switch's whole table in the list, the file would lack them.
  if (bindingTable_ == TableRead::kReading || bindingTable_ == TableRead::kFailed) {
    AfxMessageBox(ModuleString(bindingTable_ == TableRead::kReading ? kTableStillReadMessage
                                                                    : kTableReadFailedMessage),
                  MB_OK | MB_ICONEXCLAMATION);
    return kStay;
  }
  // A list carried from another switch goes on only once it has met this
  // switch's port count: rows no entries here would reach Apply.
  if (ownership_.PortsUnchecked() && m_pModel) {
    const bool counting = AuxReading(AuxWork::kPortCount);
    const UINT why = counting                                  ? kCarriedCountReadMessage
                     : sheet_.Shared().SurveyMode == kManually ? kCarriedCountFailedBackMessage
                                                               : kCarriedCountFailedRefreshMessage;
    AfxMessageBox(ModuleString(why), MB_OK | MB_ICONEXCLAMATION);
    return kStay;
  }
  // The next pages and Apply to Switch take the bindings from the file:
  // going on without it would write what an older file says.
  if (const platform::Result<void> saved = SaveBindIni(editor_.Rows()); !saved) {
    AfxMessageBox(ModuleString(kBindIniFailedMessage) + saved.error().text, MB_OK);
    return kStay;
  }
  ownership_.Saved(sheet_.ApplyRuns(), editor_.Rows());
  m_nLastSurveyMode = sheet_.Shared().SurveyMode;
  return CPropertyPage::OnWizardNext();
}

LRESULT CTessmarSTEP3::OnWizardBack() {
  m_nLastSurveyMode = sheet_.Shared().SurveyMode;
  m_strLastRange = m_strFromIp + m_strToIp;
  return CPropertyPage::OnWizardBack();
}

void CTessmarSTEP3::OnCancel() {
  SupersedeReaders();
  m_switch.ip.clear();
  CPropertyPage::OnCancel();
}

std::string CTessmarSTEP3::ModuleString(UINT id) const {
  return platform::resources::FindString(sheet_.Context().resources, id).value_or(std::string());
}

std::function<std::string(UINT)> CTessmarSTEP3::Text() const {
  return [this](UINT id) { return ModuleString(id); };
}

}  // namespace tessmar
