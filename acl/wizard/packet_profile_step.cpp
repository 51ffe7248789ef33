/*
 * Drives the packet content profile page. The user ticks rows, types their mask words (and chunk
 * numbers in the chunk form) and adds them as a pending row in the list of the current form.
 * Form() picks the chunk or offset form from the mode and device type, and the layout, the pending
 * list and the staging kind all follow it. Each activation resets words and ticks and redoes the
 * layout before the base page activates.
 */
#include "acl/wizard/packet_profile_step.h"

#include "acl/wizard/title_font.h"
#include "platform/ui/ddx.h"
#include "platform/ui/message_map.h"

namespace corvane {
namespace {

using namespace packet_ids;

// One title and width per pending offset field, the last blank and 1 wide. OnProfileListClick
// reads fields 1 to kPacketFormRows as the windows, so field 0 is the profile ID.
constexpr std::array<PendingColumn, kOffsetPendingFields> kOffsetColumns = {{
    {"Profile ID", 20},
    {"offset0to15", 160},
    {"offset16to31", 160},
    {"offset32to47", 160},
    {"offset48to63", 160},
    {"offset64to79", 160},
    {"", 1},
}};
// The ID, then chunk number, value and mask for each of four chunks, then row status and profile
// name.
constexpr std::array<PendingColumn, kChunkPendingFields> kChunkColumns = {{
    {"ID", 60},
    {"Chunk1", 60},
    {"value", 60},
    {"mask", 60},
    {"Chunk2", 60},
    {"value", 60},
    {"mask", 60},
    {"chunk3", 60},
    {"value", 60},
    {"mask", 60},
    {"Chunk4", 60},
    {"value", 60},
    {"mask", 60},
    {"rowstatus", 10},
    {"profilename", 60},
}};

// The click range spans every ID from the first to the last row box. OnRowBox acts only on IDs
// found in the table, so other controls inside the range are ignored.
constexpr int kFirstRowBox = kPacketFormRowsTable.front().box;
constexpr int kLastRowBox = kPacketFormRowsTable.back().box;

}  // namespace

IMPLEMENT_DYNAMIC(CACLStep_Packet, CProfileDefinitionPage)

BEGIN_MESSAGE_MAP(CACLStep_Packet, CProfileDefinitionPage)
ON_CONTROL_RANGE(BN_CLICKED, kFirstRowBox, kLastRowBox, OnRowBox)
ON_BN_CLICKED(kAddButton, OnAdd)
ON_BN_CLICKED(kDeleteButton, OnDelete)
ON_NOTIFY(NM_CLICK, kOffsetList, OnProfileListClick)
END_MESSAGE_MAP()

CACLStep_Packet::CACLStep_Packet(CACLWizard& sheet)
    : CProfileDefinitionPage(kPacketProfilePageDialog, sheet) {
  for (auto& words : m_strMaskWords)
    words.fill(std::string(kBlankMaskWord));
  m_strChunkNumbers.fill(std::string(kBlankMaskWord));
}

CACLStep_Packet::~CACLStep_Packet() = default;

void CACLStep_Packet::DoDataExchange(CDataExchange* dx) {
  CProfileDefinitionPage::DoDataExchange(dx);
  DDX_Control(dx, kOffsetList, m_lstOffsets);
  DDX_Control(dx, kChunkList, m_lstChunks);
  for (std::size_t r = 0; r < kPacketFormRows; ++r) {
    const PacketFormRow& row = kPacketFormRowsTable[r];
    for (std::size_t w = 0; w < row.maskEdits.size(); ++w)
      DDX_Text(dx, row.maskEdits[w], m_strMaskWords[r][w]);
    // A chunkEdit of 0 marks a row with no chunk number edit, which exchanges nothing.
    if (row.chunkEdit != 0)
      DDX_Text(dx, row.chunkEdit, m_strChunkNumbers[r]);
  }
}

BOOL CACLStep_Packet::OnInitDialog() {
  CProfileDefinitionPage::OnInitDialog();
  SetupPendingList(m_lstOffsets, kOffsetColumns);
  SetupPendingList(m_lstChunks, kChunkColumns);
  SetTitle(*this, kContentGroup, "Packet Content", PageTitleFont<CACLStep_Packet>());
  for (const PacketFormRow& row : kPacketFormRowsTable) {
    for (const int id : row.maskEdits)
      static_cast<CEdit*>(GetDlgItem(id))->LimitText(static_cast<int>(kMaskWordDigits));
  }
  return TRUE;
}

PacketForm CACLStep_Packet::Form() const {
  return PacketFormOf(Mode(), m_strDeviceType);
}

CListCtrl& CACLStep_Packet::PendingList() {
  // The chunk list serves the chunk form and the offset list any other form, so Add, Delete and
  // Next work on the list of the form shown.
  return Form() == PacketForm::kChunk ? m_lstChunks : m_lstOffsets;
}

BOOL CACLStep_Packet::OnSetActive() {
  ++m_nActivations;
  BeginActivation({&m_lstOffsets, &m_lstChunks});
  // Order matters. ResetForm blanks the words and unticks rows, ApplyFormLayout sets what is
  // shown, and UpdateData(FALSE) then writes the blank words into the edits.
  ResetForm();
  ApplyFormLayout();
  UpdateData(FALSE);
  return CProfileDefinitionPage::OnSetActive();
}

// The chunk numbers keep their texts.
void CACLStep_Packet::ResetForm() {
  for (auto& words : m_strMaskWords)
    words.fill(std::string(kBlankMaskWord));
  for (std::size_t r = 0; r < kPacketFormRows; ++r)
    SetRowCheck(r, false);
}

void CACLStep_Packet::SetRowCheck(std::size_t r, bool checked) {
  const PacketFormRow& row = kPacketFormRowsTable[r];
  // Enabling follows the tick, so an unticked row's edits cannot be typed into. Hidden edits
  // change too.
  CheckDlgButton(row.box, checked ? BST_CHECKED : BST_UNCHECKED);
  for (const int id : row.maskEdits)
    GetDlgItem(id)->EnableWindow(checked);
  if (row.chunkEdit != 0)
    GetDlgItem(row.chunkEdit)->EnableWindow(checked);
}

void CACLStep_Packet::ApplyFormLayout() {
  const bool chunks = Form() == PacketForm::kChunk;
  const auto show = [this](int id, bool shown) {
    GetDlgItem(id)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  };
  show(kChunkList, chunks);
  show(kOffsetList, !chunks);
  show(kFifthMaskLabel, !chunks);
  for (std::size_t r = 0; r < kPacketFormRows; ++r) {
    const PacketFormRow& row = kPacketFormRowsTable[r];
    // In the chunk form only rows below kChunks show. With four chunks, row 4 hides its box and
    // all its edits, and rows 0 to 3 show only mask edit 0 beside the chunk number edit.
    const bool rowShown = !chunks || r < kChunks;
    show(row.box, rowShown);
    if (rowShown)
      SetDlgItemText(row.box, std::string(chunks ? row.chunkCaption : row.offsetCaption));
    for (std::size_t w = 0; w < row.maskEdits.size(); ++w)
      show(row.maskEdits[w], chunks ? rowShown && w == 0 : true);
    if (row.chunkEdit != 0)
      show(row.chunkEdit, chunks);
  }
}

void CACLStep_Packet::OnRowBox(UINT id) {
  for (std::size_t r = 0; r < kPacketFormRows; ++r) {
    const int box = kPacketFormRowsTable[r].box;
    if (box == static_cast<int>(id))
      SetRowCheck(r, IsDlgButtonChecked(box) == BST_CHECKED);
  }
}

void CACLStep_Packet::OnAdd() {
  // Pulls the typed words, ID and name into the members before they are copied into the form.
  UpdateData(TRUE);
  const PacketForm shape = Form();
  CListCtrl& list = PendingList();
  // A profile already pending in the form's list is dropped without a word.
  if (!TakeNewProfile() || IsPendingProfile(list, m_strProfileId))
    return;
  PacketProfileForm form;
  form.profileId = m_strProfileId;
  form.profileName = m_strProfileName;
  // Ticks are read from the boxes at the moment of the click.
  for (std::size_t r = 0; r < kPacketFormRows; ++r)
    form.checked[r] = IsDlgButtonChecked(kPacketFormRowsTable[r].box) == BST_CHECKED;
  form.maskWords = m_strMaskWords;
  form.chunkNumbers = m_strChunkNumbers;
  const PacketRowOutcome outcome = PacketPendingRow(shape, form);
  AppendFormRow(list, outcome.fields, outcome.refusedMessage);
}

void CACLStep_Packet::OnDelete() {
  DeleteSelectedRow(PendingList());
}

// Shows which windows the clicked offset row uses; the mask edits keep
// their texts.
void CACLStep_Packet::OnProfileListClick(NMHDR* /*header*/, LRESULT* result) {
  *result = 0;
  // Field r + 1 is window r; for example, field 1 is offset 0-15. A non-empty field ticks and
  // enables the row, and an empty one unticks it.
  const StagingRow row = SelectedRowFields(m_lstOffsets, kOffsetPendingFields);
  for (std::size_t r = 0; r < kPacketFormRows; ++r)
    SetRowCheck(r, !row[r + 1].empty());
}

LRESULT CACLStep_Packet::OnWizardNext() {
  // The kind follows the form as PendingList does, so the staged kind and list always match.
  const StagingKind kind = Form() == PacketForm::kChunk ? StagingKind::kPacketProfilesChunkForm
                                                        : StagingKind::kPacketProfilesOffsetForm;
  return StageAndGoNext(kind, PendingList(), kPacketProfileType);
}

}  // namespace corvane
