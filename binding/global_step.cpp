#include "binding/global_step.h"

#include <chrono>

#include "binding/asked_again.h"
#include "binding/binding_writer.h"
#include "binding/port_ini.h"
#include "binding/recreated_binding.h"
#include "framework/device_page/caption_font.h"
#include "framework/feature_page/model_table.h"
#include "platform/resources/resources.h"
#include "platform/snmp/access_options.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_box.h"

namespace tessmar {
namespace {

constexpr int kDevicePageIndex = 0;

constexpr DWORD kTableStyles = LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_FLATSB;
constexpr int kBindingColumnCount = 5;
constexpr int kPortColumnCount = 3;
constexpr int kTableColumnWidth = 100;

// The bar of Apply to Switch: destroys up to 40, creates up to 80, ports up
// to 100, then the global settings and the save.
constexpr int kProgressEnd = 110;
constexpr int kDestroyedAt = 40;
constexpr int kWrittenAt = 80;
constexpr int kPortsAt = 100;
constexpr int kGlobalsAt = 105;
constexpr int kSavedAt = 110;
constexpr std::chrono::milliseconds kAfterDestroy{100};
constexpr std::chrono::milliseconds kAfterCreate{1000};

constexpr platform::snmp::ValueKind kGlobalKinds[] = {platform::snmp::ValueKind::kInteger,
                                                      platform::snmp::ValueKind::kInteger,
                                                      platform::snmp::ValueKind::kInteger};

// The step's share of the bar after `done` of `count` items.
int Progress(int start, int span, std::size_t done, std::size_t count) {
  return start + static_cast<int>(static_cast<std::size_t>(span) * done / count);
}

std::vector<std::string> Addresses(const std::vector<BindingEntry>& rows) {
  std::vector<std::string> ips;
  for (const BindingEntry& row : rows)
    ips.push_back(row.ip);
  return ips;
}

void Select(CComboBox& box, const std::string& text) {
  box.SetCurSel(box.FindStringExact(-1, text));
}

// The global settings as the switch holds them; nothing when it did not
// answer them (the boxes then show no entry, and nothing is written from
// them unless the person picks one).
DWORD ReadGlobalSettingsThread(const framework::ReadTarget& target, const BindingModel& model,
                               platform::ui::ReaderContext<GlobalBoxes>& context) {
  (void)framework::PostScalarRow(
      target, kGlobalKinds, context,
      [&model](const framework::WalkRow& values) { return GlobalBoxesOf(values, model); });
  return 1;
}

DWORD ReadBindingTableThread(const framework::ReadTarget& target, const BindingModel& model,
                             platform::ui::ReaderContext<BindingTableRead>& context) {
  BindingTableRead read = ReadBindingTable(target.ip, target.readCommunity, model,
                                           [&context] { return context.StopRequested(); });
  (void)context.Post(std::move(read));
  return framework::kReaderDone;
}

}  // namespace

void AppendBindingEntry(CListCtrl& table, const BindingEntry& entry) {
  const int row = table.InsertItem(table.GetItemCount(), entry.ip);
  table.SetItemText(row, 1, entry.mac);
  table.SetItemText(row, 2, entry.port);
  table.SetItemText(row, 3, entry.status);
  table.SetItemText(row, 4, entry.mode);
}

IMPLEMENT_DYNAMIC(CTessmarSTEP4, CPropertyPage)

BEGIN_MESSAGE_MAP(CTessmarSTEP4, CPropertyPage)
ON_BN_CLICKED(kApplyId, OnApplyToSwitch)
ON_BN_CLICKED(kConfigureNextDeviceId, OnConfigureNextDevice)
END_MESSAGE_MAP()

CTessmarSTEP4::CTessmarSTEP4(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage)
    : CPropertyPage(kGlobalPageDialog),
      sheet_(sheet),
      devicePage_(devicePage),
      m_globalReader(readers_, [this](const GlobalBoxes& boxes) { ShowGlobals(boxes); }),
      m_bindingReader(
          readers_, [this](const BindingTableRead& read) { ShowSwitchTable(read); },
          [this](DWORD) {
            // The switch's table is complete: Apply may compare with it.
            if (CWnd* apply = GetDlgItem(kApplyId))
              apply->EnableWindow(TRUE);
          }) {
  SetTemplateInstance(sheet.Context().resources);
}

CTessmarSTEP4::~CTessmarSTEP4() = default;

void CTessmarSTEP4::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kDhcpBoxId, m_dhcpBox);
  DDX_Control(dx, kSaveGroupId, m_saveGroup);
  DDX_Control(dx, kGlobalGroupId, m_globalGroup);
  DDX_Control(dx, kRowsToWriteId, m_rowsToWrite);
  DDX_Control(dx, kRowsToRemoveId, m_rowsToRemove);
  DDX_Control(dx, kFileTableId, m_fileTable);
  DDX_Control(dx, kSwitchTableId, m_switchTable);
  DDX_Control(dx, kApplyProgressId, m_progress);
  DDX_Control(dx, kPortTableId, m_portTable);
  DDX_Control(dx, kSaveBoxId, m_saveBox);
  DDX_Control(dx, kTrapBoxId, m_trapBox);
  DDX_Control(dx, kAclBoxId, m_aclBox);
}

BOOL CTessmarSTEP4::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_portTable.SetExtendedStyle(m_portTable.GetExtendedStyle() | kTableStyles);
  const std::vector<platform::ui::ColumnLayout> portColumns(
      kPortColumnCount, {.heading = {}, .width = kTableColumnWidth, .format = LVCFMT_CENTER});
  platform::ui::InsertColumns(m_portTable, portColumns);
  framework::SetCaptionFont(captionFont_, m_globalGroup);
  framework::SetCaptionFont(captionFont_, m_saveGroup);
  for (CListCtrl* table : {&m_rowsToWrite, &m_rowsToRemove, &m_fileTable, &m_switchTable}) {
    table->SetExtendedStyle(table->GetExtendedStyle() | kTableStyles);
    const std::vector<platform::ui::ColumnLayout> columns(
        kBindingColumnCount, {.heading = {}, .width = kTableColumnWidth});
    platform::ui::InsertColumns(*table, columns);
  }
  return TRUE;
}

BOOL CTessmarSTEP4::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  m_switch = devicePage_.Chosen();
  sheet_.m_bApplied = false;
  SelectModelOids();
  m_nNextDevice = 0;
  LoadPortIni();
  LoadBindIni();
  m_progress.ShowWindow(SW_HIDE);
  StartGlobalSettingsReader();
  StartBindingTableReader();
  return CPropertyPage::OnSetActive();
}

// Also when the person goes on to another switch ("Configure Next Device"):
// nothing this switch's readers still read reaches the page shown for the
// next one, and no reader is waited for.
BOOL CTessmarSTEP4::OnKillActive() {
  SupersedeReaders();
  m_portTable.DeleteAllItems();
  m_fileTable.DeleteAllItems();
  m_rowsToRemove.DeleteAllItems();
  m_rowsToWrite.DeleteAllItems();
  return CPropertyPage::OnKillActive();
}

void CTessmarSTEP4::OnCancel() {
  SupersedeReaders();
  CPropertyPage::OnCancel();
}

void CTessmarSTEP4::OnDestroy() {
  SupersedeReaders();
  CPropertyPage::OnDestroy();
}

void CTessmarSTEP4::SupersedeReaders() {
  readers_.SupersedeAll();
}

void CTessmarSTEP4::SelectModelOids() {
  m_pModel = framework::FindModelWithOids(BindingModels(), m_switch.deviceType);
  m_pPortModel = framework::FindModelWithOids(PortBindingModels(), m_switch.deviceType);
  if (!m_pModel || !m_pPortModel) {
    // Another switch's objects are not this one's: forget them.
    m_pModel = nullptr;
    m_pPortModel = nullptr;
    SupersedeReaders();
    return;
  }
  const BindingModel& model = *m_pModel;
  for (const int id : {kAclLabelId, kAclBoxId})
    GetDlgItem(id)->EnableWindow(model.AclBoxEnabled());
  for (const int id : {kTrapLabelId, kTrapBoxId})
    GetDlgItem(id)->EnableWindow(TRUE);
  for (const int id : {kDhcpLabelId, kDhcpBoxId})
    GetDlgItem(id)->EnableWindow(model.DhcpBoxEnabled());
  m_saveBox.ResetContent();
  for (const std::string_view entry : model.saveEntries)
    m_saveBox.AddString(std::string(entry));
  Select(m_saveBox, std::string(model.saveSelected));
}

void CTessmarSTEP4::LoadPortIni() {
  m_portTable.DeleteAllItems();
  const platform::Result<std::vector<PortTessmarSetting>> rows = tessmar::LoadPortIni();
  if (!rows)
    return;  // no file, no ports: nothing to write
  for (const PortTessmarSetting& row : *rows) {
    const int at = m_portTable.InsertItem(m_portTable.GetItemCount(), row.port);
    m_portTable.SetItemText(at, 1, row.state);
    m_portTable.SetItemText(at, 2, row.zeroIp);
  }
}

void CTessmarSTEP4::LoadBindIni() {
  m_fileTable.DeleteAllItems();
  const platform::Result<std::vector<BindingEntry>> rows = tessmar::LoadBindIni();
  if (!rows)
    return;
  for (const BindingEntry& row : *rows)
    AppendBindingEntry(m_fileTable, row);
}

framework::ReadTarget CTessmarSTEP4::Target(std::vector<std::string> oids) const {
  return {m_switch.ip, m_switch.readCommunity, std::move(oids)};
}

// A run still reading (another visit's, another switch's) is superseded:
// its values must not reach the boxes shown for this one.
void CTessmarSTEP4::StartGlobalSettingsReader() {
  if (!m_pModel)
    return;
  // What another visit read, or another switch, is not what this read says.
  for (CComboBox* box : {&m_trapBox, &m_aclBox, &m_dhcpBox})
    box->SetCurSel(-1);
  const BindingModel& model = *m_pModel;
  m_globalReader.Start(Target(GlobalOids(model)),
                       [&model](const framework::ReadTarget& target,
                                platform::ui::ReaderContext<GlobalBoxes>& context) {
                         return ReadGlobalSettingsThread(target, model, context);
                       });
}

// A run still reading is superseded: its rows must not reach the table
// emptied for this one. Apply waits for this read's end.
void CTessmarSTEP4::StartBindingTableReader() {
  m_switchTable.DeleteAllItems();
  switchTableRead_ = false;
  if (!m_pModel)
    return;
  const BindingModel& model = *m_pModel;
  m_bindingReader.Start(Target(BindingColumns(model)),
                        [&model](const framework::ReadTarget& target,
                                 platform::ui::ReaderContext<BindingTableRead>& context) {
                          return ReadBindingTableThread(target, model, context);
                        });
  GetDlgItem(kApplyId)->EnableWindow(FALSE);
}

void CTessmarSTEP4::ShowGlobals(const GlobalBoxes& boxes) {
  Select(m_trapBox, boxes.trapLog);
  Select(m_aclBox, boxes.aclMode);
  Select(m_dhcpBox, boxes.dhcpSnoop);
}

// A read that did not reach the table's end shows none of its rows.
void CTessmarSTEP4::ShowSwitchTable(const BindingTableRead& read) {
  switchTableRead_ = read.reachedEnd;
  if (!read.reachedEnd)
    return;
  for (const BindingEntry& row : read.rows)
    AppendBindingEntry(m_switchTable, row);
}

std::vector<BindingEntry> CTessmarSTEP4::TableRows(const CListCtrl& table) {
  std::vector<BindingEntry> rows;
  for (int row = 0; row < table.GetItemCount(); ++row) {
    rows.push_back({table.GetItemText(row, 0), table.GetItemText(row, 1), table.GetItemText(row, 2),
                    table.GetItemText(row, 3), table.GetItemText(row, 4)});
  }
  return rows;
}

std::vector<PortTessmarSetting> CTessmarSTEP4::PortRows() const {
  std::vector<PortTessmarSetting> rows;
  for (int row = 0; row < m_portTable.GetItemCount(); ++row) {
    rows.push_back({m_portTable.GetItemText(row, 0), m_portTable.GetItemText(row, 1),
                    m_portTable.GetItemText(row, 2)});
  }
  return rows;
}

void CTessmarSTEP4::OnApplyToSwitch() {
  // A switch whose model is unknown gets nothing, not even the save.
  if (!m_pModel || !m_pPortModel)
    return;
  // Rows missing from a table not read to its end would be destroyed.
  if (!switchTableRead_) {
    AfxMessageBox(ModuleString(kTableNotReadMessage), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const BindingChanges changes =
      CompareBindingTables(TableRows(m_fileTable), TableRows(m_switchTable), *m_pModel);
  // A binding the switch cannot take without a mode is the person's to
  // finish: nothing goes out until it has one.
  if (!changes.withoutMode.empty()) {
    std::string addresses;
    for (const BindingEntry& row : changes.withoutMode)
      addresses += (addresses.empty() ? "" : ", ") + row.ip;
    AfxMessageBox(ModuleString(kBindingsWithoutModeMessage) + addresses + ".",
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::optional<ApplyStop> stop;
  ApplyPlan plan;
  {
    const CWaitCursor wait;
    m_rowsToRemove.DeleteAllItems();
    m_rowsToWrite.DeleteAllItems();
    for (const BindingEntry& row : changes.toRemove)
      AppendBindingEntry(m_rowsToRemove, row);
    for (const BindingEntry& row : changes.toWrite)
      AppendBindingEntry(m_rowsToWrite, row);
    const std::vector<PortWrite> ports = PortWrites(PortRows(), *m_pPortModel);
    const framework::SetRequest globals = GlobalRequest({.trapLog = m_trapBox.GetWindowText(),
                                                         .aclMode = m_aclBox.GetWindowText(),
                                                         .dhcpSnoop = m_dhcpBox.GetWindowText()},
                                                        *m_pModel);
    plan = {.removals = Addresses(changes.toRemove),
            .entries = Addresses(changes.toWrite),
            .ports = ports.size(),
            .globals = !globals.empty(),
            .notWritten = changes.notWritten,
            .changed = {}};
    changed_.clear();
    m_progress.ShowWindow(SW_SHOW);
    m_progress.SetRange32(0, kProgressEnd);
    m_progress.SetPos(0);
    m_progress.SetStep(1);
    stop = DeleteSwitchBindings();
    if (!stop)
      stop = WriteBindingTable();
    if (!stop)
      stop = WritePortSettings(ports);
    if (!stop)
      stop = WriteGlobalSettings(globals);
    if (!stop)
      stop = SaveConfiguration();
    plan.changed = changed_;
    sheet_.NoteApplied(EntriesNotWritten(plan, stop ? &*stop : nullptr));
    m_progress.ShowWindow(SW_HIDE);
  }
  // The switch's table has changed: a further Apply compares with it as it
  // is now, not as it was on arrival.
  StartBindingTableReader();
  AfxMessageBox(
      ApplyReport(plan, stop ? &*stop : nullptr, [this](UINT id) { return ModuleString(id); }),
      MB_OK | (stop ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}

// The row of `table` at `ip`; nothing when it has none.
std::optional<BindingEntry> CTessmarSTEP4::RowAt(const CListCtrl& table, const std::string& ip) {
  for (const BindingEntry& row : TableRows(table)) {
    if (row.ip == ip)
      return row;
  }
  return std::nullopt;
}

// A request of a binding the switch did not answer: the switch may have
// taken it, so the person is told what it holds when asked again.
ApplyStop CTessmarSTEP4::BindingStop(ApplyStep step, std::size_t at, const std::string& ip,
                                     framework::SetOutcome outcome) {
  ApplyStop stop{.step = step, .at = at, .item = ip};
  if (outcome != framework::SetOutcome::kNoAnswer)
    return stop;
  stop.unanswered = true;
  // Before its creation, a binding the switch holds is the one it held (a
  // mode change alone would otherwise pass for written), or another.
  const std::optional<BindingEntry> written =
      step == ApplyStep::kCreate ? RowAt(m_rowsToWrite, ip) : std::nullopt;
  const std::optional<BindingEntry> held = RowAt(m_switchTable, ip);
  stop.heldAfter = AskBindingAgain(m_switch, *m_pModel, ip, written ? &*written : nullptr,
                                   held ? &*held : nullptr);
  // Written anew after all, with the switch's defaults for the rest.
  if (stop.heldAfter == HeldAfter::kAsWritten && held && written)
    NoteWhatItNowIs(*held, *written);
  return stop;
}

void CTessmarSTEP4::NoteWhatItNowIs(const BindingEntry& held, const BindingEntry& written,
                                    const GivenBackValues& unanswered) {
  if (std::optional<BindingNow> now = WhatItNowIs(m_switch, *m_pModel, held, written, unanswered))
    changed_.push_back(std::move(*now));
}

std::optional<ApplyStop> CTessmarSTEP4::DeleteSwitchBindings() {
  const std::vector<BindingEntry> rows = TableRows(m_rowsToRemove);
  framework::SwitchWriter writer(m_switch.ip, m_switch.writeCommunity);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    m_progress.SetPos(Progress(0, kDestroyedAt, i + 1, rows.size()));
    const std::optional<framework::SetRequest> request = DestroyRequest(rows[i], *m_pModel);
    if (!request)
      continue;
    if (const framework::SetOutcome outcome = writer.Deliver(*request);
        outcome != framework::SetOutcome::kTaken)
      return BindingStop(ApplyStep::kRemove, i, rows[i].ip, outcome);
    platform::snmp::Pause(kAfterDestroy);
  }
  return std::nullopt;
}

// A binding created again for a MAC or port edit gets back, right after its
// create, what the person did not change; what could not be given back is
// told, and a value whose SET went unanswered as one that may still arrive.
std::optional<ApplyStop> CTessmarSTEP4::WriteBindingTable() {
  const std::vector<BindingEntry> rows = TableRows(m_rowsToWrite);
  framework::SwitchWriter writer(m_switch.ip, m_switch.writeCommunity);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    m_progress.SetPos(Progress(kDestroyedAt, kWrittenAt - kDestroyedAt, i + 1, rows.size()));
    if (const framework::SetOutcome outcome =
            WriteBindingRow(rows[i], m_switch, *m_pModel, m_pSession);
        outcome != framework::SetOutcome::kTaken)
      return BindingStop(ApplyStep::kCreate, i, rows[i].ip, outcome);
    const std::optional<BindingEntry> held = RowAt(m_switchTable, rows[i].ip);
    if (held && RowAt(m_rowsToRemove, rows[i].ip)) {
      const GiveBack giveBack = GiveBackFor(*held, rows[i], *m_pModel);
      bool allGivenBack = giveBack.complete;
      GivenBackValues unanswered;
      const auto giveBackOne = [&](const std::optional<framework::SetRequest>& request,
                                   bool& lost) {
        if (!request)
          return;
        const framework::SetOutcome outcome = writer.Deliver(*request);
        allGivenBack = outcome == framework::SetOutcome::kTaken && allGivenBack;
        lost = outcome == framework::SetOutcome::kNoAnswer;
      };
      giveBackOne(giveBack.status, unanswered.status);
      giveBackOne(giveBack.mode, unanswered.mode);
      if (!allGivenBack)
        NoteWhatItNowIs(*held, rows[i], unanswered);
    }
    platform::snmp::Pause(kAfterCreate);
  }
  return std::nullopt;
}

std::optional<ApplyStop> CTessmarSTEP4::WritePortSettings(const std::vector<PortWrite>& ports) {
  framework::SwitchWriter writer(m_switch.ip, m_switch.writeCommunity);
  for (std::size_t i = 0; i < ports.size(); ++i) {
    m_progress.SetPos(Progress(kWrittenAt, kPortsAt - kWrittenAt, i + 1, ports.size()));
    if (const framework::SetOutcome outcome = writer.Deliver(ports[i].request);
        outcome != framework::SetOutcome::kTaken) {
      return ApplyStop{.step = ApplyStep::kPorts,
                       .at = i,
                       .item = ports[i].port,
                       .unanswered = outcome == framework::SetOutcome::kNoAnswer,
                       .heldAfter = std::nullopt};
    }
  }
  return std::nullopt;
}

std::optional<ApplyStop> CTessmarSTEP4::WriteGlobalSettings(const framework::SetRequest& request) {
  if (request.empty())
    return std::nullopt;  // no setting read or chosen: the switch keeps its own
  framework::SwitchWriter writer(m_switch.ip, m_switch.writeCommunity);
  if (const framework::SetOutcome outcome = writer.Deliver(request);
      outcome != framework::SetOutcome::kTaken) {
    return ApplyStop{.step = ApplyStep::kGlobals,
                     .at = 0,
                     .item = {},
                     .unanswered = outcome == framework::SetOutcome::kNoAnswer,
                     .heldAfter = std::nullopt};
  }
  m_progress.SetPos(kGlobalsAt);
  return std::nullopt;
}

std::optional<ApplyStop> CTessmarSTEP4::SaveConfiguration() {
  if (const framework::SaveOutcome outcome = framework::RequestConfigurationSave(
          m_switch.ip, m_switch.writeCommunity, std::string(m_pModel->saveOid),
          SaveValue(m_saveBox.GetWindowText(), *m_pModel));
      outcome != framework::SaveOutcome::kSaved) {
    return ApplyStop{.step = ApplyStep::kSave,
                     .at = 0,
                     .item = {},
                     .unanswered = outcome == framework::SaveOutcome::kNoAnswer,
                     .heldAfter = std::nullopt};
  }
  m_progress.SetPos(kSavedAt);
  return std::nullopt;
}

std::string CTessmarSTEP4::ModuleString(UINT id) const {
  return platform::resources::FindString(sheet_.Context().resources, id).value_or(std::string());
}

BOOL CTessmarSTEP4::OnWizardFinish() {
  m_switch.ip.clear();
  if (m_nNextDevice) {
    sheet_.SetActivePage(kDevicePageIndex);
    return FALSE;
  }
  return CPropertyPage::OnWizardFinish();
}

void CTessmarSTEP4::OnConfigureNextDevice() {
  m_nNextDevice = 1;
  (void)OnWizardFinish();
}

}  // namespace tessmar
