#include "framework/feature_page/feature_apply_page.h"

#include <algorithm>
#include <utility>

#include "framework/conversions/port_list_check.h"
#include "framework/device_page/caption_font.h"
#include "framework/feature_page/row_editor.h"
#include "framework/switch_access/request_delivery.h"
#include "platform/base/marked_text.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"

namespace framework {
namespace {

constexpr int kStatusColumnWidth = 170;
constexpr int kProgressStep = 1;
constexpr const char* kAllCaption = "ALL";
constexpr const char* kNoneCaption = "None";
constexpr const char* kAllPortsFrom = "1-";

// The arrow with hourglass for the life of an Apply run, then the arrow.
class ApplyCursor {
 public:
  ApplyCursor() { SetCursor(LoadCursor(nullptr, IDC_APPSTARTING)); }
  ~ApplyCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
  ApplyCursor(const ApplyCursor&) = delete;
  ApplyCursor& operator=(const ApplyCursor&) = delete;
};

}  // namespace

IMPLEMENT_DYNAMIC(CFeatureApplyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFeatureApplyPage, CPropertyPage)
ON_BN_CLICKED(kApplyButtonId, OnApplyToSwitch)
END_MESSAGE_MAP()

CFeatureApplyPage::CFeatureApplyPage(UINT templateId, const WizardContext& context,
                                     const FeaturePageLayout& layout,
                                     const CDeviceRecordStore& records)
    : CPropertyPage(templateId), context_(context), layout_(layout), records_(records) {
  SetTemplateInstance(context.resources);
}

CFeatureApplyPage::~CFeatureApplyPage() = default;

void CFeatureApplyPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, layout_.statusGroup, m_statusGroup);
  DDX_Control(dx, layout_.statusList, m_statusList);
  DDX_Control(dx, kProgressBarId, m_progress);
}

BOOL CFeatureApplyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_statusList.SetExtendedStyle(m_statusList.GetExtendedStyle() | kFeatureListStyles);
  std::vector<platform::ui::ColumnLayout> statusColumns;
  for (const UINT title : layout_.statusColumnTitles)
    statusColumns.push_back(platform::ui::StringColumn(title, kStatusColumnWidth));
  platform::ui::InsertColumns(m_statusList, statusColumns, context_.resources);
  for (const int group : layout_.captionGroups)
    SetCaptionFont(group);
  return TRUE;
}

void CFeatureApplyPage::SetUpReportList(CListCtrl& list,
                                        std::span<const platform::ui::ColumnLayout> columns,
                                        DWORD styles) {
  list.SetExtendedStyle(list.GetExtendedStyle() | styles);
  platform::ui::InsertColumns(list, columns, context_.resources);
}

void CFeatureApplyPage::OnDestroy() {
  readers_.SupersedeAll();
  CPropertyPage::OnDestroy();
}

void CFeatureApplyPage::UseSaveRequest(const SaveRequest& save) {
  m_strSaveOid = std::string(save.oid);
  m_strSaveValue = std::string(save.value);
}

void CFeatureApplyPage::ForgetSaveRequest() {
  m_strSaveOid.clear();
  m_strSaveValue.clear();
}

ReadTarget CFeatureApplyPage::CurrentSwitchTarget(
    std::initializer_list<std::string_view> oids) const {
  std::vector<std::string> texts;
  texts.reserve(oids.size());
  for (const std::string_view oid : oids)
    texts.emplace_back(oid);
  return CurrentSwitchTarget(std::move(texts));
}

ReadTarget CFeatureApplyPage::CurrentSwitchTarget(std::vector<std::string> oids) const {
  return {.ip = m_currentSwitch.m_strIP,
          .readCommunity = m_currentSwitch.m_strReadCommunity,
          .oids = std::move(oids)};
}

BOOL CFeatureApplyPage::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  m_progress.ShowWindow(SW_HIDE);
  UpdateData(FALSE);
  LoadSheetDevices();
  StartReading();
  return CPropertyPage::OnSetActive();
}

void CFeatureApplyPage::StartReading() {
  // A reader of an earlier visit or switch that still waits for its switch
  // delivers nothing more: what the page shows is the current switch's.
  readers_.SupersedeAll();
  // Nothing of the earlier reading stays for Update, Add or Apply to take:
  // neither its rows nor what a row editor shows of one nor edits pending.
  ForgetSharedRead();
  for (RowEditor* editor : editors_)
    editor->Reset();
  ClearReadValues();
  ForgetSaveRequest();
  // The one place the port count goes: a reader, or the model, sets it anew.
  m_nPortCount = 0;
  reading_.Begin();
  SelectModelOids();
}

void CFeatureApplyPage::AddEditor(RowEditor& editor) {
  editors_.push_back(&editor);
}

void CFeatureApplyPage::RemoveEditor(const RowEditor& editor) {
  std::erase(editors_, &editor);
}

void CFeatureApplyPage::PutReadGlobal(Cell& global, const Cell& read) {
  global = read;
  reading_.NoteCell(read);
}

void CFeatureApplyPage::PutShownGlobal(Cell& global, const Cell& read) {
  global = read;
  if (read.state == CellState::kRead || read.state == CellState::kUnnamed)
    reading_.NoteValueRead();
}

void CFeatureApplyPage::PutReadGlobal(Cell& global, const Cell& read, Cell held) {
  PutReadGlobal(global, read);
  KeepChosen(global, std::move(held));
}

void CFeatureApplyPage::PutShownGlobal(Cell& global, const Cell& read, Cell held) {
  PutShownGlobal(global, read);
  KeepChosen(global, std::move(held));
}

void CFeatureApplyPage::KeepChosen(Cell& global, Cell held) {
  if (held.state == CellState::kSet)
    global = std::move(held);
}

bool CFeatureApplyPage::SayStillReadingIf(bool reading) {
  if (reading)
    ShowMessage(kButtonWaitsMessage);
  return reading;
}

void CFeatureApplyPage::LoadSheetDevices() {
  const std::span<const CDeviceRecord> chosen = ChosenSwitches();
  if (!chosen.empty())
    m_currentSwitch = chosen.front();
  m_statusList.DeleteAllItems();
  for (const CDeviceRecord& record : chosen) {
    const int row = m_statusList.InsertItem(m_statusList.GetItemCount(), record.m_strIP);
    m_statusList.SetItemText(row, kStatusColumnType, record.m_strDeviceType);
  }
}

void CFeatureApplyPage::OnDeviceListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const int row = m_statusList.GetNextItem(-1, LVNI_SELECTED);
  const std::span<const CDeviceRecord> chosen = ChosenSwitches();
  if (row < 0 || static_cast<std::size_t>(row) >= chosen.size())
    return;
  const CDeviceRecord& record = chosen[static_cast<std::size_t>(row)];
  m_currentSwitch.m_strIP = record.m_strIP;
  m_currentSwitch.m_strReadCommunity = record.m_strReadCommunity;
  m_currentSwitch.m_strWriteCommunity = record.m_strWriteCommunity;
  // The switch asked for is read at once; nothing of the earlier one's
  // runs reaches the page from now on.
  StartReading();
}

void CFeatureApplyPage::TakeReadEnd(ReadKind kind, ReadEnd end) {
  // Several tables may stop short in one reading: one word says it.
  const ReadingWord word = reading_.TakeReadEnd(kind, end, !IsReading());
  // A box of the page is open (this end arrived in its loop): the word
  // follows once the box has closed, not over it.
  if (openMessageBoxes_ > 0 && word != ReadingWord::kNone) {
    heldReadingWord_ = word;
    return;
  }
  SayReadingWord(word);
}

void CFeatureApplyPage::SayReadingWord(ReadingWord word) {
  switch (word) {
    case ReadingWord::kTableCutShort:
      ShowMessage(kTableCutShortMessage);
      break;
    case ReadingWord::kNothingRead:
      ShowMessage(kNothingReadMessage);
      break;
    case ReadingWord::kNone:
      break;
  }
}

void CFeatureApplyPage::OnApplyToSwitch() {
  // The rows are not the switch's until its reading has ended.
  if (IsReading()) {
    ShowMessage(kStillReadingMessage);
    return;
  }
  ApplySettings();
}

void CFeatureApplyPage::ApplyToEverySwitch(const std::vector<SetRequest>& requests, bool writable,
                                           const ApplyProgressRule& progress) {
  ApplyToEverySwitch(ToEverySwitch(requests), writable, progress);
}

CarriedRows CFeatureApplyPage::ApplyToEverySwitch(const std::vector<AddressedRequest>& requests,
                                                  bool writable,
                                                  const ApplyProgressRule& progress) {
  const ApplyCursor cursor;
  m_progress.ShowWindow(SW_SHOW);
  m_progress.SetRange32(kProgressLower, kProgressUpper);
  m_progress.SetPos(kProgressLower);
  m_progress.SetStep(kProgressStep);

  const std::span<const CDeviceRecord> chosen = ChosenSwitches();
  const int switchCount = static_cast<int>(chosen.size());
  const int requestCount = writable ? static_cast<int>(requests.size()) : 0;
  // Nothing read that could go out, and nothing set: saving a switch now
  // would report as taken settings no switch was given.
  const bool nothingToSend = writable && requests.empty() && reading_.Any();
  const auto moveBar = [&](int switchIndex, int sent) {
    if (const std::optional<int> position = progress(switchIndex, sent, requestCount, switchCount))
      m_progress.SetPos(*position);
  };
  std::vector<SwitchUnwritten> unwritten;
  CarriedRows carried;
  for (int i = 0; i < switchCount; ++i) {
    moveBar(i, 0);
    const CDeviceRecord& target = chosen[static_cast<std::size_t>(i)];
    // Without the model's OIDs there is nothing a switch could take.
    SwitchWritten written;
    if (writable && !nothingToSend)
      written = WriteSwitch(target, requests, [&](int sent) { moveBar(i, sent); });
    ShowResult(i, written.succeeded);
    unwritten.push_back({.ip = target.m_strIP,
                         .withheld = std::move(written.delivery.withheld),
                         .notDeleted = std::move(written.delivery.notDeleted)});
    for (const auto& [row, there] : written.delivery.carried)
      carried[row].Add(there);
  }
  m_progress.SetPos(kProgressUpper);
  m_progress.ShowWindow(SW_HIDE);
  if (nothingToSend && switchCount > 0)
    ShowMessage(kNothingSentMessage);
  ShowUnwrittenRows(unwritten);
  return carried;
}

void CFeatureApplyPage::ShowUnwrittenRows(std::span<const SwitchUnwritten> switches) {
  if (!layout_.unwrittenRows)
    return;
  const std::string text = UnwrittenRowsText(switches, *layout_.unwrittenRows,
                                             [this](UINT id) { return ModuleString(id); });
  if (!text.empty())
    ShowMessageText(text);
}

CFeatureApplyPage::SwitchWritten CFeatureApplyPage::WriteSwitch(
    const CDeviceRecord& target, const std::vector<AddressedRequest>& requests,
    const std::function<void(int sent)>& moved) {
  SwitchWriter writer(target.m_strIP, target.m_strWriteCommunity);
  // The rows the page read came from the current switch.
  SwitchDelivery delivery =
      DeliverRequests(writer, target.m_strReadCommunity, target.m_strIP == m_currentSwitch.m_strIP,
                      requests, moved);
  // Only a switch that took every setting is told to keep it.
  const bool succeeded = delivery.answered && !writer.Failed() &&
                         SaveSwitchConfiguration(target.m_strIP, target.m_strWriteCommunity,
                                                 m_strSaveOid, m_strSaveValue);
  return {.succeeded = succeeded, .delivery = std::move(delivery)};
}

void CFeatureApplyPage::ShowResult(int row, bool succeeded) {
  m_statusList.SetItemText(row, kStatusColumnResult, succeeded ? kStatusSucceed : kStatusFail);
}

std::span<const CDeviceRecord> CFeatureApplyPage::ChosenSwitches() const {
  const auto count = static_cast<std::size_t>(records_.m_nRecordCount);
  return std::span<const CDeviceRecord>(records_.m_records)
      .first(count < records_.m_records.size() ? count : records_.m_records.size());
}

std::string CFeatureApplyPage::ModuleString(UINT id) const {
  return platform::resources::FindString(context_.resources, id).value_or(std::string());
}

void CFeatureApplyPage::ShowMessageText(const std::string& text) {
  ++openMessageBoxes_;
  AfxMessageBox(text, MB_OK);
  --openMessageBoxes_;
  if (openMessageBoxes_ == 0)
    SayReadingWord(std::exchange(heldReadingWord_, ReadingWord::kNone));
}

void CFeatureApplyPage::ShowMessage(UINT id) {
  ShowMessageText(ModuleString(id));
}

void CFeatureApplyPage::CheckTypedPorts(CEdit& entry, std::string& ports, UINT refusedMessage,
                                        int highestPort) {
  CheckTypedPorts(
      entry, ports, [refusedMessage](const std::string&) { return refusedMessage; }, highestPort);
}

void CFeatureApplyPage::CheckTypedPorts(CEdit& entry, std::string& ports,
                                        const RefusalMessage& refusedMessage, int highestPort) {
  std::string text = entry.GetWindowText();
  // The page's own text (its data exchange, ALL, a clicked row) is what the
  // page holds: only the user's typing is checked.
  if (text == ports)
    return;
  const auto typable = [&](const std::string& typed) {
    return IsTypablePortList(typed, m_nPortCount);
  };
  const auto acceptable = [&](const std::string& typed) {
    return typable(typed) && HighestNumberIn(typed) <= highestPort;
  };
  if (acceptable(text)) {
    ports = text;
    return;
  }
  // Each refusal takes back one character, until what is left is acceptable.
  do {
    if (typable(text))
      ShowPortBeyondMapMessage(highestPort);
    else
      ShowMessage(refusedMessage(text));
    text.pop_back();
  } while (!acceptable(text));
  ports = text;
  entry.SetWindowText(text);
}

void CFeatureApplyPage::ToggleAllPorts(bool& allPorts, CButton& button, CEdit& entry,
                                       std::string& ports, int highestPort) {
  // Every port of the switch must fit the maps the entry goes into.
  if (!allPorts && m_nPortCount > highestPort) {
    ShowPortBeyondMapMessage(highestPort);
    return;
  }
  allPorts = !allPorts;
  std::string text;
  // Every port of the switch; with none read there is none to name.
  if (allPorts && m_nPortCount > 0)
    text = kAllPortsFrom + std::to_string(m_nPortCount);
  button.SetWindowText(allPorts ? kNoneCaption : kAllCaption);
  ports = text;
  entry.SetWindowText(text);
}

void CFeatureApplyPage::ClearAllPorts(bool& allPorts, CButton& button) {
  allPorts = false;
  button.SetWindowText(kAllCaption);
}

bool CFeatureApplyPage::RefusePortsBeyondMap(std::string_view ports, int highestPort, UINT id) {
  if (HighestNumberIn(ports) <= highestPort)
    return false;
  ShowPortBeyondMapMessage(highestPort, id);
  return true;
}

void CFeatureApplyPage::ShowPortBeyondMapMessage(int highestPort, UINT id) {
  ShowMessageText(platform::FillMarks(ModuleString(id), {std::to_string(highestPort)}));
}

void CFeatureApplyPage::SetCaptionFont(int id) {
  if (CWnd* group = GetDlgItem(id))
    framework::SetCaptionFont(captionFont_, *group);
}

}  // namespace framework
