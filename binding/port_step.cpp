#include "binding/port_step.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

#include "binding/port_ini.h"
#include "framework/device_page/caption_font.h"
#include "framework/feature_page/model_table.h"
#include "framework/feature_page/port_range.h"
#include "platform/base/decimal_text.h"
#include "platform/resources/resources.h"
#include "platform/ui/ddx.h"
#include "platform/ui/list_columns.h"
#include "platform/ui/message_box.h"

namespace tessmar {
namespace {

// String ids and widths of the port list's columns (all centred).
constexpr platform::ui::ColumnLayout kPortColumns[] = {
    platform::ui::StringColumn(148, 100, LVCFMT_CENTER),
    platform::ui::StringColumn(149, 130, LVCFMT_CENTER),
    platform::ui::StringColumn(150, 130, LVCFMT_CENTER)};
constexpr DWORD kPortListStyles = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;
// The hidden port security list: two untitled columns.
constexpr platform::ui::ColumnLayout kSecurityColumns[] = {{"", 10}, {"", 10}};

// The state box's entries.
constexpr const char* kStrict = "Enabled(Strict)";
constexpr const char* kThreeEntries[] = {kStrict, kStateDisabled, kStateLoose};
constexpr const char* kTwoEntries[] = {kEnabledText, kStateDisabled};
// The states that enable binding on a port.
constexpr std::string_view kBindingOn[] = {kEnabledText, kStrict, kStateLoose};

bool EnablesBinding(const std::string& state) {
  return std::find(std::begin(kBindingOn), std::end(kBindingOn), state) != std::end(kBindingOn);
}

// Entries a click selects: the state box's first ("Enabled" or
// "Enabled(Strict)"), second ("Disabled") or third; the zero-IP box's.
constexpr int kEnabledEntry = 0;
constexpr int kDisabledEntry = 1;
constexpr int kOtherEntry = 2;
constexpr int kNoEntry = -1;

constexpr const char* kRefusedPortSeparator = " ";
constexpr const char* kRefusedPortsJoin = " port ";

constexpr LRESULT kStay = -1;

bool SameTarget(const framework::ReadTarget& a, const framework::ReadTarget& b) {
  return a.ip == b.ip && a.readCommunity == b.readCommunity && a.oids == b.oids;
}

// What became of a reader's start.
enum class ReadStart {
  kStarted,  // a run began: its list is to be emptied for it
  kGoesOn,   // the slot still reads this very target: its list is left to it
};

// Starts `read` on `slot` for `target` unless the slot still reads that very
// target (its rows and end still on their way count); a run of another
// switch is superseded (nothing of it arrives afterwards). `running` holds
// the target of the slot's run.
template <class Slot, class Read>
ReadStart StartUnlessReading(Slot& slot, framework::ReadTarget& running,
                             const framework::ReadTarget& target, Read read) {
  if (slot.IsReading() && SameTarget(running, target))
    return ReadStart::kGoesOn;
  slot.Start(target, std::move(read));
  running = target;
  return ReadStart::kStarted;
}

std::optional<int> PortNumber(const std::string& text) {
  return platform::DigitsValue(text);
}

}  // namespace

IMPLEMENT_DYNAMIC(CTessmarSTEP34, CPropertyPage)

BEGIN_MESSAGE_MAP(CTessmarSTEP34, CPropertyPage)
ON_NOTIFY(NM_CLICK, kPortListId, OnPortListClick)
ON_BN_CLICKED(kPortUpdateId, OnUpdate)
ON_BN_CLICKED(kPortRefreshId, OnRefresh)
ON_CBN_SELCHANGE(kFromPortId, OnSelChangeFromPort)
ON_CBN_SELCHANGE(kToPortId, OnSelChangeToPort)
END_MESSAGE_MAP()

CTessmarSTEP34::CTessmarSTEP34(CTessmarWIZARD& sheet, const CTessmarSTEP1& devicePage)
    : CPropertyPage(kPortPageDialog),
      sheet_(sheet),
      devicePage_(devicePage),
      m_portReader(
          readers_, [this](const PortTessmarSetting& row) { AddPortRow(row); },
          [this](DWORD) {
            // The read has ended: both boxes on their first port.
            m_fromPort.SetCurSel(0);
            m_toPort.SetCurSel(0);
          }),
      m_securityReader(readers_, [this](const PortSecurityState& row) { AddSecurityRow(row); }) {
  SetTemplateInstance(sheet.Context().resources);
}

CTessmarSTEP34::~CTessmarSTEP34() = default;

void CTessmarSTEP34::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kPortGroupId, m_portGroup);
  DDX_Control(dx, kPortTableGroupId, m_tableGroup);
  DDX_Control(dx, kFromPortId, m_fromPort);
  DDX_Control(dx, kToPortId, m_toPort);
  DDX_Control(dx, kBindingStateId, m_stateBox);
  DDX_Control(dx, kZeroIpId, m_zeroIpBox);
  DDX_Control(dx, kPortListId, m_portList);
  DDX_Control(dx, kPortSecurityListId, m_securityList);
}

BOOL CTessmarSTEP34::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_portList.SetExtendedStyle(m_portList.GetExtendedStyle() | kPortListStyles);
  platform::ui::InsertColumns(m_portList, kPortColumns, sheet_.Context().resources);
  platform::ui::InsertColumns(m_securityList, kSecurityColumns);
  framework::SetCaptionFont(captionFont_, m_portGroup);
  framework::SetCaptionFont(captionFont_, m_tableGroup);
  return TRUE;
}

BOOL CTessmarSTEP34::OnSetActive() {
  if (CPropertySheet* sheet = GetParentSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  m_switch = devicePage_.Chosen();
  SelectModelOids();
  StartPortReaders();
  m_stateBox.SetCurSel(kDisabledEntry);
  return CPropertyPage::OnSetActive();
}

// The person has left the page: nothing of its reads arrives from now on,
// and no reader is waited for; the page reads again when shown again.
BOOL CTessmarSTEP34::OnKillActive() {
  SupersedeReaders();
  return CPropertyPage::OnKillActive();
}

void CTessmarSTEP34::OnCancel() {
  SupersedeReaders();
  CPropertyPage::OnCancel();
}

void CTessmarSTEP34::OnDestroy() {
  SupersedeReaders();
  CPropertyPage::OnDestroy();
}

void CTessmarSTEP34::SupersedeReaders() {
  readers_.SupersedeAll();
  portTarget_ = {};
  securityTarget_ = {};
}

void CTessmarSTEP34::SelectModelOids() {
  m_pModel = framework::FindModelWithOids(PortBindingModels(), m_switch.deviceType);
  if (!m_pModel) {
    ForgetModel();
    return;
  }
  ShowStateEntries(m_pModel->entries);
}

// A type the table gives no columns reads nothing: the columns, and the rows,
// of an earlier switch are not this switch's.
void CTessmarSTEP34::ForgetModel() {
  SupersedeReaders();
  m_portList.DeleteAllItems();
  m_securityList.DeleteAllItems();
  framework::FillPortNumbers(m_fromPort, m_toPort, 0);
}

void CTessmarSTEP34::ShowStateEntries(StateEntries entries) {
  switch (entries) {
    case StateEntries::kThree:
      m_stateBox.ResetContent();
      for (const char* entry : kThreeEntries)
        m_stateBox.AddString(entry);
      m_zeroIpBox.EnableWindow(TRUE);
      m_zeroIpBox.SetCurSel(kDisabledEntry);
      break;
    case StateEntries::kTwo:
      m_stateBox.ResetContent();
      for (const char* entry : kTwoEntries)
        m_stateBox.AddString(entry);
      m_zeroIpBox.EnableWindow(FALSE);
      m_zeroIpBox.SetCurSel(kNoEntry);
      break;
    case StateEntries::kUnchanged:
      break;
  }
}

void CTessmarSTEP34::StartPortReaders() {
  if (!m_pModel)
    return;
  const PortBindingModel& model = *m_pModel;
  const ReadStart port =
      StartUnlessReading(m_portReader, portTarget_, Target(PortStateOids(model)),
                         [&model](const framework::ReadTarget& target,
                                  platform::ui::ReaderContext<PortTessmarSetting>& context) {
                           return ReadPortStateThread(target, model, context);
                         });
  if (port != ReadStart::kGoesOn) {
    m_portList.DeleteAllItems();
    framework::FillPortNumbers(m_fromPort, m_toPort, 0);
  }
  const ReadStart security = StartUnlessReading(
      m_securityReader, securityTarget_, Target(PortSecurityOids(model)), &ReadPortSecStateThread);
  if (security != ReadStart::kGoesOn)
    m_securityList.DeleteAllItems();
}

framework::ReadTarget CTessmarSTEP34::Target(std::vector<std::string> oids) const {
  return {m_switch.ip, m_switch.readCommunity, std::move(oids)};
}

void CTessmarSTEP34::AddPortRow(const PortTessmarSetting& row) {
  const int at = m_portList.InsertItem(m_portList.GetItemCount(), row.port);
  m_portList.SetItemText(at, kPortColumnState, row.state);
  m_portList.SetItemText(at, kPortColumnZeroIp, row.zeroIp);
  m_fromPort.AddString(row.port);
  m_toPort.AddString(row.port);
}

void CTessmarSTEP34::AddSecurityRow(const PortSecurityState& row) {
  const int at = m_securityList.InsertItem(m_securityList.GetItemCount(), row.port);
  m_securityList.SetItemText(at, kSecurityColumnState, row.state);
}

void CTessmarSTEP34::OnRefresh() {
  StartPortReaders();
}

void CTessmarSTEP34::OnSelChangeFromPort() {
  framework::ToFollowsFrom(m_fromPort, m_toPort);
}

void CTessmarSTEP34::OnSelChangeToPort() {
  framework::FromFollowsTo(m_fromPort, m_toPort);
}

void CTessmarSTEP34::OnPortListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const std::vector<int> rows = framework::SelectRangeOfRows(m_portList, m_fromPort, m_toPort);
  if (rows.size() == 1) {
    const std::string state = m_portList.GetItemText(rows.front(), kPortColumnState);
    // A state not read selects nothing.
    m_stateBox.SetCurSel(state.empty()                               ? kNoEntry
                         : state == kEnabledText || state == kStrict ? kEnabledEntry
                         : state == kStateDisabled                   ? kDisabledEntry
                                                                     : kOtherEntry);
    const std::string zeroIp = m_portList.GetItemText(rows.front(), kPortColumnZeroIp);
    m_zeroIpBox.SetCurSel(zeroIp == kEnabledText    ? kEnabledEntry
                          : zeroIp == kDisabledText ? kDisabledEntry
                                                    : kNoEntry);
    return;
  }
  for (const int row : rows) {
    if (m_portList.GetItemText(row, kPortColumnState) !=
        m_portList.GetItemText(rows.front(), kPortColumnState)) {
      m_stateBox.SetCurSel(kNoEntry);
      return;
    }
  }
}

// A box without an entry, and the zero-IP box of a model that offers no
// zero-IP setting, change nothing: the rows keep what was read from the
// switch, and Apply writes back only that.
void CTessmarSTEP34::OnUpdate() {
  const std::string state = m_stateBox.GetWindowText();
  const std::string zeroIp = m_zeroIpBox.IsWindowEnabled() ? m_zeroIpBox.GetWindowText() : "";
  const std::vector<int> rows =
      m_fromPort.GetWindowText().empty() && m_toPort.GetWindowText().empty()
          ? framework::SelectedRows(m_portList)
          // Rows are found by their own port numbers, whatever their positions.
          : framework::RowsOfRange(m_portList, m_fromPort, m_toPort);
  for (const int row : rows) {
    if (!state.empty())
      m_portList.SetItemText(row, kPortColumnState, state);
    if (!zeroIp.empty())
      m_portList.SetItemText(row, kPortColumnZeroIp, zeroIp);
  }
  RefuseSecurityEnabledPorts();
}

void CTessmarSTEP34::RefuseSecurityEnabledPorts() {
  // Ports are paired by their numbers: the two tables need not list the
  // same ports, nor in the same order, nor be read completely.
  std::set<int> secured;
  for (int row = 0; row < m_securityList.GetItemCount(); ++row) {
    const std::optional<int> port =
        PortNumber(m_securityList.GetItemText(row, kSecurityColumnPort));
    if (port && m_securityList.GetItemText(row, kSecurityColumnState) == kEnabledText)
      secured.insert(*port);
  }
  std::string refused;
  for (int row = 0; row < m_portList.GetItemCount(); ++row) {
    const std::string portText = m_portList.GetItemText(row, kPortColumnPort);
    const std::optional<int> port = PortNumber(portText);
    if (!port || !secured.contains(*port) ||
        !EnablesBinding(m_portList.GetItemText(row, kPortColumnState))) {
      continue;
    }
    m_portList.SetItemText(row, kPortColumnState, kStateDisabled);
    refused += portText + kRefusedPortSeparator;
  }
  if (!refused.empty())
    AfxMessageBox(refused + kRefusedPortsJoin + ModuleString(kSecurityRefusedMessage), MB_OK);
}

std::vector<PortTessmarSetting> CTessmarSTEP34::PortSettings() const {
  std::vector<PortTessmarSetting> settings;
  for (int row = 0; row < m_portList.GetItemCount(); ++row) {
    settings.push_back({m_portList.GetItemText(row, kPortColumnPort),
                        m_portList.GetItemText(row, kPortColumnState),
                        m_portList.GetItemText(row, kPortColumnZeroIp)});
  }
  return settings;
}

LRESULT CTessmarSTEP34::OnWizardNext() {
  // The next page and Apply to Switch take the ports from the file: going on
  // without it would write what an older file says.
  if (const platform::Result<void> saved = SavePortIni(PortSettings()); !saved) {
    AfxMessageBox(ModuleString(kPortIniFailedMessage) + saved.error().text, MB_OK);
    return kStay;
  }
  return CPropertyPage::OnWizardNext();
}

std::string CTessmarSTEP34::ModuleString(UINT id) const {
  return platform::resources::FindString(sheet_.Context().resources, id).value_or(std::string());
}

}  // namespace tessmar
