/*
 * Implements the packet content rule page. The user fills an access ID, ports, action, optional
 * priority, Rx rate and replacements, and a five-by-four content grid, then adds them as a pending
 * rule. Each activation looks up the PacketRuleModel for the mode and device type. That model
 * picks the layout, the limits in m_limits, the field reset, the pending list (ListOf) and the
 * staging kind used on Next. Add pulls the controls, runs the field and content checks, then
 * builds the row from Input() and appends it unless the list already holds it.
 */
#include "acl/wizard/packet_rule_step.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "acl/forms/rule_field_checks.h"
#include "acl/wizard/profile_list_view.h"
#include "acl/wizard/rule_page_common.h"
#include "acl/wizard/staging_lists.h"
#include "acl/wizard/title_font.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

constexpr int kCpuRuleList = 210;
constexpr int kIndexRuleList = 294;
constexpr int kWindowRuleList = 295;
constexpr int kTitleGroup = 232;
constexpr int kAccessIdLabel = 233;
constexpr int kAccessIdEdit = 247;
constexpr int kActionBox = 313;
constexpr int kPortsLabel = 238;
constexpr int kPortsExample = 397;
constexpr int kPortsEdit = 250;
constexpr int kAllPortsBox = 327;
constexpr int kPriorityBox = 253;
constexpr int kPriorityEdit = 252;
constexpr int kRxLabel = 239;
constexpr int kRxEdit = 370;
constexpr int kDscpLabel = 388;
constexpr int kTosLabel = 389;
constexpr int kDscpEdit = 390;
constexpr int kTosEdit = 391;
constexpr int kDscpBox = 386;
constexpr int kTosBox = 387;
constexpr int kAddButton = 328;
constexpr int kDeleteButton = 356;

// The content grid: the box in front of each row, the four edits of each
// row, the labels in the places of columns 1 and 3.
constexpr std::array<int, kWindowGridRows> kRowBoxes = {243, 244, 246, 248, 249};
// Grid edits by row and column. kRowBoxes[r] ticks row r, and OnWindowCheck enables exactly
// kGridEdits[r]. Columns 1 and 3 carry offset and value in the items form, and column 1 carries
// the mask in the chunk forms.
constexpr std::array<std::array<int, kWindowGridColumns>, kWindowGridRows> kGridEdits = {{
    {308, 309, 310, 254},
    {274, 275, 288, 289},
    {290, 257, 258, 311},
    {260, 251, 262, 263},
    {264, 265, 266, 267},
}};
constexpr std::array<int, kWindowGridRows> kFirstColumnLabels = {372, 373, 374, 375, 376};
constexpr std::array<int, kWindowGridRows> kThirdColumnLabels = {377, 378, 379, 380, 381};
constexpr int kGridFieldLength = 8;
constexpr std::size_t kChunkRows = 4;

// The DSCP and ToS label, edit and box, shown or hidden together by the chunk, item and CPU
// layouts.
constexpr std::array<int, 6> kReplaceGroup = {kDscpLabel, kTosLabel, kDscpEdit,
                                              kTosEdit,   kDscpBox,  kTosBox};
constexpr std::array<int, 3> kReplaceDscpControls = {kDscpLabel, kDscpEdit, kDscpBox};
constexpr std::array<int, 3> kReplaceTosControls = {kTosLabel, kTosEdit, kTosBox};
constexpr std::array<int, 3> kPortsControls = {kPortsLabel, kPortsExample, kPortsEdit};

constexpr std::array<const char*, kWindowGridRows> kWindowBoxTexts = {
    "offset 0-15", "offset 16-31", "offset 32-47", "offset 48-63", "offset 64-79"};
constexpr std::array<const char*, kWindowGridRows> kItemBoxTexts = {
    "Content Item1", "Content Item2", "Content Item3", "Content Item4", "Content Item5"};
constexpr std::array<const char*, kChunkRows> kChunkBoxTexts = {"Chunk 1", "Chunk 2", "Chunk 3",
                                                                "Chunk 4"};

constexpr UINT kHexContentMessage = 917;

// The window reset gives each grid cell the eight-character word. The item reset gives offsets the
// two-character text.
constexpr const char* kResetWindow = "00000000";
constexpr const char* kResetOffset = "00";

}  // namespace

IMPLEMENT_DYNAMIC(CACLAddPacketRule, CPropertyPage)

BEGIN_MESSAGE_MAP(CACLAddPacketRule, CPropertyPage)
ON_BN_CLICKED(kAddButton, OnAddRule)
ON_BN_CLICKED(kDeleteButton, OnDeleteRule)
ON_NOTIFY(NM_CLICK, kCpuRuleList, OnClickCpuRuleList)
ON_CONTROL_RANGE(BN_CLICKED, kRowBoxes.front(), kRowBoxes.back(), OnWindowCheck)
ON_BN_CLICKED(kPriorityBox, OnPriorityCheck)
ON_BN_CLICKED(kDscpBox, OnReplaceDscpCheck)
ON_BN_CLICKED(kTosBox, OnReplaceTosCheck)
ON_EN_CHANGE(kPortsEdit, OnPortsChange)
END_MESSAGE_MAP()

CACLAddPacketRule::CACLAddPacketRule(CACLWizard& sheet)
    : CPropertyPage(kPacketRulePageDialog), sheet_(sheet) {
  // The dialog template is taken from the resources of the sheet's context.
  SetTemplateInstance(sheet.Context().resources);
}

CACLAddPacketRule::~CACLAddPacketRule() = default;

void CACLAddPacketRule::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kWindowRuleList, m_listWindowRules);
  DDX_Control(dx, kIndexRuleList, m_listIndexRules);
  DDX_Control(dx, kActionBox, m_actions);
  DDX_Control(dx, kCpuRuleList, m_listCpuRules);
  // Cell r,c exchanges with m_strWindow[r][c], so Input() and ValidateContent read the typed grid
  // by the same indices.
  for (std::size_t r = 0; r < kWindowGridRows; ++r) {
    for (std::size_t c = 0; c < kWindowGridColumns; ++c)
      DDX_Text(dx, kGridEdits[r][c], m_strWindow[r][c]);
  }
  DDX_Text(dx, kAccessIdEdit, m_strAccessId);
  DDX_Text(dx, kPortsEdit, m_strPorts);
  DDX_CBString(dx, kActionBox, m_strAction);
  DDX_Text(dx, kPriorityEdit, m_strPriority);
  DDX_Text(dx, kRxEdit, m_strRxRate);
  DDX_Text(dx, kDscpEdit, m_strReplaceDscp);
  DDX_Text(dx, kTosEdit, m_strReplaceTos);
}

BOOL CACLAddPacketRule::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // In the shown code, only the index list is rebuilt later, with the named-chunk columns, by
  // ApplyAccessLayout.
  InitColumns(m_listIndexRules, PacketRuleForm::kItems);
  InitColumns(m_listCpuRules, PacketRuleForm::kCpu);
  InitColumns(m_listWindowRules, PacketRuleForm::kWindow);
  SetTitle(*this, kTitleGroup, "Add Packet Content Rule Detail",
           PageTitleFont<CACLAddPacketRule>());
  for (const auto& row : kGridEdits) {
    for (const int id : row)
      static_cast<CEdit*>(GetDlgItem(id))->LimitText(kGridFieldLength);
  }
  return TRUE;
}

// Removes the list's columns and inserts those of `form`.
void CACLAddPacketRule::InitColumns(CListCtrl& list, PacketRuleForm form) {
  // RemoveColumns comes first, so a rebuild does not append to the columns already present.
  RemoveColumns(list);
  std::vector<PendingColumn> columns;
  for (const PacketRuleColumn& column : PacketRuleColumns(form))
    columns.push_back({column.title, column.width});
  SetupPendingList(list, columns);
}

const PacketRuleModel* CACLAddPacketRule::Model() const {
  // Null when no model matches the mode and device type; every caller here checks for null before
  // use.
  return FindPacketRuleModel(AccessMode() ? AclMode::kAccess : AclMode::kCpu, m_strDeviceType);
}

CListCtrl& CACLAddPacketRule::ListOf(PacketRuleForm form) {
  // The window and CPU forms have lists of their own. The chunk, named-chunk and item forms share
  // the index list, which is also returned for any other value.
  switch (form) {
    case PacketRuleForm::kWindow:
      return m_listWindowRules;
    case PacketRuleForm::kCpu:
      return m_listCpuRules;
    case PacketRuleForm::kChunk:
    case PacketRuleForm::kNamedChunk:
    case PacketRuleForm::kItems:
      break;
  }
  return m_listIndexRules;
}

BOOL CACLAddPacketRule::OnSetActive() {
  // The device type and mode are stored before Model() runs, since Model() reads both.
  const RulePageActivation activation = ActivateRulePage(
      sheet_, reset_, byMode_,
      {.access = {&m_listIndexRules, &m_listWindowRules}, .cpu = {&m_listCpuRules}});
  m_strDeviceType = activation.deviceType;
  m_nAclMode = activation.aclMode;
  const PacketRuleModel* model = Model();
  // In access mode a missing model leaves the layout as the last activation set it. CPU mode
  // always runs ApplyCpuLayout, which handles null itself.
  if (AccessMode()) {
    if (model != nullptr)
      ApplyAccessLayout(*model);
  } else {
    ApplyCpuLayout(model);
  }
  // Refreshed on each activation, so added rows carry the profile chosen most recently.
  m_strProfileId = sheet_.State().m_strPacketProfileId;
  // The members (with what the reset put into them) are shown on every
  // activation, the first one too.
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

namespace {

// Shows the grid edits of columns `columns` (0 to 3) in rows 0 to rows - 1
// when `shown`, hides them otherwise.
void ShowGrid(CWnd& page, std::initializer_list<std::size_t> columns, std::size_t rows,
              bool shown) {
  // For example, ShowGrid(page, {1}, 4, true) shows column 1 of rows 0 to 3 and leaves row 4
  // untouched.
  for (std::size_t r = 0; r < rows; ++r) {
    for (const std::size_t c : columns)
      page.GetDlgItem(kGridEdits[r][c])->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }
}

template <std::size_t N>
void SetBoxTexts(CWnd& page, const std::array<const char*, N>& texts) {
  for (std::size_t r = 0; r < N; ++r)
    page.SetDlgItemText(kRowBoxes[r], texts[r]);
}

}  // namespace

// Shows, hides and names what the model's access form uses; controls the form
// does not name keep the state an earlier activation gave them.
void CACLAddPacketRule::ApplyAccessLayout(const PacketRuleModel& model) {
  // Only the named-chunk form rebuilds the index list's columns. ApplyPacketRuleLimits then fills
  // m_limits, whose access-ID label is shown at once.
  if (model.form == PacketRuleForm::kNamedChunk)
    InitColumns(m_listIndexRules, PacketRuleForm::kNamedChunk);
  ApplyPacketRuleLimits(model, m_limits);
  SetDlgItemText(kAccessIdLabel, m_limits.accessIdLabel);
  // The Rx label keeps its text when the model gives none.
  if (!model.rxRateLabel.empty())
    SetDlgItemText(kRxLabel, m_limits.rxRateLabel);
  const bool window = model.form == PacketRuleForm::kWindow;
  m_listIndexRules.ShowWindow(window ? SW_HIDE : SW_SHOW);
  m_listWindowRules.ShowWindow(window ? SW_SHOW : SW_HIDE);
  m_listCpuRules.ShowWindow(SW_HIDE);
  ShowControls(*this, {kPriorityBox, kPriorityEdit}, true);
  ShowControls(*this, {kRxLabel, kRxEdit}, !window);
  ShowControls(*this, {kAllPortsBox}, false);
  switch (model.form) {
    case PacketRuleForm::kChunk:
    case PacketRuleForm::kNamedChunk:
      SetBoxTexts(*this, kChunkBoxTexts);
      // The chunk forms use four rows, so the fifth box is hidden. Column 1 of every row is hidden
      // before rows 0 to 3 are shown again, so row 4's edit ends hidden whatever an earlier layout
      // left.
      ShowControls(*this, {kRowBoxes.back()}, false);
      ShowGrid(*this, {0, 2, 3}, kWindowGridRows, false);
      ShowGrid(*this, {1}, kWindowGridRows, false);
      ShowGrid(*this, {1}, kChunkRows, true);
      for (std::size_t r = 0; r < kWindowGridRows; ++r) {
        const bool chunk = r < kChunkRows;
        GetDlgItem(kFirstColumnLabels[r])->ShowWindow(chunk ? SW_SHOW : SW_HIDE);
        if (chunk)
          SetDlgItemText(kFirstColumnLabels[r], "Mask");
      }
      ShowControls(*this, kThirdColumnLabels, false);
      // The replacement controls appear only for the named-chunk form.
      ShowControls(*this, kReplaceGroup, model.form == PacketRuleForm::kNamedChunk);
      break;
    case PacketRuleForm::kItems:
      SetBoxTexts(*this, kItemBoxTexts);
      // Columns 1 and 3 show, labelled Offset and Value on each row; columns 0 and 2 are hidden.
      ShowGrid(*this, {1, 3}, kWindowGridRows, true);
      ShowGrid(*this, {0, 2}, kWindowGridRows, false);
      for (std::size_t r = 0; r < kWindowGridRows; ++r) {
        SetDlgItemText(kFirstColumnLabels[r], "Offset");
        SetDlgItemText(kThirdColumnLabels[r], "Value");
      }
      ShowControls(*this, kFirstColumnLabels, true);
      ShowControls(*this, kThirdColumnLabels, true);
      ShowControls(*this, kReplaceGroup, false);
      break;
    case PacketRuleForm::kWindow:
    case PacketRuleForm::kCpu:
      SetBoxTexts(*this, kWindowBoxTexts);
      if (model.windowShowsOddColumnsOnly)
        ShowGrid(*this, {0, 2}, kWindowGridRows, true);
      else
        ShowGrid(*this, {0, 1, 2, 3}, kWindowGridRows, true);
      ShowControls(*this, kFirstColumnLabels, false);
      ShowControls(*this, kThirdColumnLabels, false);
      // The window and CPU access layouts offer a DSCP replacement and hide the ToS one.
      ShowControls(*this, kReplaceDscpControls, true);
      ShowControls(*this, kReplaceTosControls, false);
      break;
  }
  // The reset follows the model, giving full words or offsets and values to suit the form.
  ResetForm(model.reset);
}

void CACLAddPacketRule::ApplyCpuLayout(const PacketRuleModel* model) {
  // These steps run even without a model: the window list is hidden, the ports shown and the
  // replacements hidden.
  m_listWindowRules.ShowWindow(SW_HIDE);
  ShowControls(*this, kPortsControls, true);
  ShowControls(*this, kReplaceGroup, false);
  if (model == nullptr)
    return;
  ApplyPacketRuleLimits(*model, m_limits);
  SetDlgItemText(kAccessIdLabel, m_limits.accessIdLabel);
  // With portsHidden the port controls go, and OnAddRule then sets the ports to "0".
  if (model->portsHidden)
    ShowControls(*this, kPortsControls, false);
  m_listCpuRules.ShowWindow(SW_SHOW);
  m_listIndexRules.ShowWindow(SW_HIDE);
  SetBoxTexts(*this, kWindowBoxTexts);
  ShowControls(*this, {kAllPortsBox, kRxEdit, kPriorityEdit, kRxLabel, kPriorityBox}, false);
  ShowControls(*this, kFirstColumnLabels, false);
  ShowControls(*this, kThirdColumnLabels, false);
  ShowGrid(*this, {0, 1, 2, 3}, kWindowGridRows, true);
  ResetForm(PacketReset::kWindow);
}

void CACLAddPacketRule::ClearRowBoxes() {
  for (std::size_t r = 0; r < kWindowGridRows; ++r) {
    // Unticking also disables the row's four edits, so the grid stays locked until a box is
    // ticked.
    CheckDlgButton(kRowBoxes[r], BST_UNCHECKED);
    EnableGridRow(r, false);
  }
}

void CACLAddPacketRule::EnableGridRow(std::size_t row, bool enabled) {
  for (const int id : kGridEdits[row])
    GetDlgItem(id)->EnableWindow(enabled);
}

// The window reset is shown by the activation that calls it; the item reset
// shows the fields at once.
void CACLAddPacketRule::ResetForm(PacketReset reset) {
  // Both resets clear the access ID and ports and set the action to "Permit".
  m_strAccessId.clear();
  m_strPorts.clear();
  for (auto& row : m_strWindow) {
    // In the window reset all four cells become kResetWindow. Any other reset sets column 1 to
    // kResetOffset and column 3 to kResetWindow and leaves columns 0 and 2 as they were.
    if (reset == PacketReset::kWindow) {
      row.fill(kResetWindow);
    } else {
      row[1] = kResetOffset;
      row[3] = kResetWindow;
    }
  }
  m_strAction = "Permit";
  ClearRowBoxes();
  // Only the item reset also unticks the priority box.
  if (reset == PacketReset::kItem) {
    CheckDlgButton(kPriorityBox, BST_UNCHECKED);
    UpdateData(FALSE);
  }
}

void CACLAddPacketRule::OnWindowCheck(UINT boxId) {
  // The message range covers every ID from the first to the last row box. Only IDs listed in
  // kRowBoxes act; others in between are ignored.
  for (std::size_t r = 0; r < kWindowGridRows; ++r) {
    if (kRowBoxes[r] == static_cast<int>(boxId))
      EnableGridRow(r, IsDlgButtonChecked(kRowBoxes[r]) == BST_CHECKED);
  }
}

void CACLAddPacketRule::OnPriorityCheck() {
  FollowPriorityBox(*this, kPriorityBox, kPriorityEdit);
}

void CACLAddPacketRule::OnReplaceDscpCheck() {
  OnReplaceDscpClicked(*this, kReplaceControls);
}

void CACLAddPacketRule::OnReplaceTosCheck() {
  OnReplaceTosClicked(*this, kReplaceControls);
}

void CACLAddPacketRule::OnPortsChange() {
  // Rechecks the ports text on every change against the port count in m_limits.
  CheckTypedPorts(*this, kPortsEdit, m_strPorts, m_limits.portCount);
}

bool CACLAddPacketRule::ValidateInput() {
  const PacketRuleModel* model = Model();
  // A zero Rx rate is accepted only when a model exists and allows it.
  const bool zeroRxRate = model != nullptr && model->zeroRxRateAccepted;
  // Empty priority, DSCP and ToS pass their ranges of 0 to 7, 0 to 63 and 0 to 7. The access ID
  // must be non-empty and inside the model's range.
  const std::array<RuleCheck, 7> checks = {{
      {!m_strAccessId.empty(), kNoAccessIdMessage},
      {IsEmptyOrInRange(m_strAccessId, m_limits.accessIds.min, m_limits.accessIds.max),
       kAccessIdRangeMessage},
      {IsEmptyOrInRange(m_strPriority, 0, 7), kPriorityRangeMessage},
      {IsAcceptedRxRate(m_strRxRate, m_limits.rxRates, zeroRxRate), kRxRateRangeMessage},
      {IsRulePortList(m_strPorts, m_limits.portCount), kBadPortsMessage},
      {IsEmptyOrInRange(m_strReplaceDscp, 0, 63), kDscpRangeMessage},
      {IsEmptyOrInRange(m_strReplaceTos, 0, 7), kTosRangeMessage},
  }};
  // ValidateContent runs only when PassesRuleChecks returns true.
  return PassesRuleChecks(checks) && ValidateContent();
}

// The grid fields the row carries: bytes for the switch must be a hex word
// (blanks around it aside; any other character would go out as 0 without a
// word); the rest goes into the staging file as typed.
bool CACLAddPacketRule::ValidateContent() {
  const PacketRuleModel* model = Model();
  if (model == nullptr)
    return true;
  const PacketRuleInput input = Input();
  // Only the fields that the form and the ticked rows name are checked. The first failure stops:
  // kHexContentMessage for a hex field, or a refusal by RefuseStagingText.
  for (const PacketContentField& field : PacketContentFields(model->form, input.rowTicked)) {
    const std::string& text = m_strWindow[field.row][field.column];
    if (field.sentAsHexBytes) {
      if (!StagedHexField(text, kContentWordDigits)) {
        AfxMessageBox(kHexContentMessage, MB_OK);
        return false;
      }
    } else if (RefuseStagingText(sheet_, text)) {
      return false;
    }
  }
  return true;
}

PacketRuleInput CACLAddPacketRule::Input() const {
  PacketRuleInput input;
  input.profileId = m_strProfileId;
  input.accessId = m_strAccessId;
  input.ports = m_strPorts;
  // The combo text becomes a code through CpuActionCode; the other texts go in as held.
  input.actionCode = CpuActionCode(m_strAction);
  input.grid = m_strWindow;
  for (std::size_t r = 0; r < kWindowGridRows; ++r)
    input.rowTicked[r] = IsDlgButtonChecked(kRowBoxes[r]) == BST_CHECKED;
  input.priorityTicked = IsDlgButtonChecked(kPriorityBox) == BST_CHECKED;
  input.priority = m_strPriority;
  input.rxRate = m_strRxRate;
  input.replaceDscpTicked = IsDlgButtonChecked(kDscpBox) == BST_CHECKED;
  input.replaceDscp = m_strReplaceDscp;
  input.replaceTosTicked = IsDlgButtonChecked(kTosBox) == BST_CHECKED;
  input.replaceTos = m_strReplaceTos;
  return input;
}

void CACLAddPacketRule::OnAddRule() {
  // Pulls the controls into the members before any check reads them.
  UpdateData(TRUE);
  if (!ValidateInput())
    return;
  const PacketRuleModel* model = Model();
  if (model == nullptr)
    return;
  // ValidateInput has already checked the typed ports. Forcing "0" here lets the empty-ports test
  // below pass for models with hidden ports.
  if (model->portsHidden)
    m_strPorts = "0";
  PendingRules pending{ListOf(model->form)};
  // Row fields 0 and 1 identify a rule for the duplicate test.
  const PacketRuleRow row = MakePacketRuleRow(*model, Input());
  // A rule the list holds already is dropped without a word.
  if (pending.Holds(row[0], row[1]))
    return;
  // Reached only after the duplicate test. An empty port, access ID or action shows
  // kNoPortsMessage and adds nothing.
  if (m_strPorts.empty() || m_strAccessId.empty() || m_strAction.empty()) {
    AfxMessageBox(kNoPortsMessage, MB_OK);
    return;
  }
  pending.Append(row);
}

void CACLAddPacketRule::OnDeleteRule() {
  const PacketRuleModel* model = Model();
  if (model == nullptr)
    return;
  // Deletes from the current form's list; without a model nothing is deleted.
  PendingRules{ListOf(model->form)}.DeleteSelected();
}

// Takes the access ID and ports of the clicked CPU rule and ticks the rows
// whose windows it has; the window texts stay as they are.
void CACLAddPacketRule::OnClickCpuRuleList(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  const PendingRules pending{m_listCpuRules};
  const int row = pending.SelectedRow();
  if (row < 0)
    return;
  // CPU row cells: 1 is the access ID, 2 to 6 are the windows of grid rows 0 to 4 (cell r + 2, so
  // cell 6 for row 4), and 9 is the ports.
  m_strAccessId = pending.Cell(row, 1);
  m_strPorts = pending.Cell(row, 9);
  for (std::size_t r = 0; r < kWindowGridRows; ++r) {
    const bool used = !pending.Cell(row, static_cast<int>(r) + 2).empty();
    CheckDlgButton(kRowBoxes[r], used ? BST_CHECKED : BST_UNCHECKED);
    EnableGridRow(r, used);
  }
  // Pushes the access ID and ports just taken into their edits.
  UpdateData(FALSE);
}

// A model without a form stages nothing (its file stays as it was).
LRESULT CACLAddPacketRule::OnWizardNext() {
  const PacketRuleModel* model = Model();
  if (model == nullptr)
    return RuleEntryNext(sheet_, kPacketRuleType);
  // The CPU form stages CPU packet rules, the window form the window kind, and any other form the
  // index kind, matching the list ListOf returns.
  const StagingKind kind = model->form == PacketRuleForm::kCpu ? StagingKind::kCpuPacketRules
                           : model->form == PacketRuleForm::kWindow
                               ? StagingKind::kPacketRulesWindowForm
                               : StagingKind::kPacketRulesIndexForm;
  return RuleEntryNext(sheet_, kPacketRuleType, kind, AclModeOf(m_nAclMode), ListOf(model->form));
}

LRESULT CACLAddPacketRule::OnWizardBack() {
  return RuleEntryBack(sheet_);
}

}  // namespace corvane
