/*
 * Records what reaches the dialog through its message map and PreTranslateMessage. Each handler
 * appends a line to events naming the notification and its item or value, so a test can check both
 * which notifications came and their order. Some handlers also keep a copy of the notification
 * structure, or read control state at that moment, so its details can be checked after the handler
 * returns.
 */
#include "platform/ui/tests/controls_dialog.h"

namespace platform::ui::tests {

// ON_COMMAND_RANGE sends each radio id from kRadio1 to kRadio3 to OnRadio with the clicked id, so
// the event line names which one it was.
BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
ON_EN_CHANGE(kEdit, OnEditChange)
ON_CBN_SELCHANGE(kCombo, OnComboChange)
ON_BN_CLICKED(kButton, OnApply)
ON_COMMAND_RANGE(kRadio1, kRadio3, OnRadio)
ON_NOTIFY(NM_CLICK, kList, OnListClick)
ON_NOTIFY(NM_RCLICK, kList, OnListRightClick)
ON_NOTIFY(NM_DBLCLK, kList, OnListDoubleClick)
ON_NOTIFY(LVN_COLUMNCLICK, kList, OnColumnClick)
ON_NOTIFY(LVN_KEYDOWN, kList, OnListKey)
ON_NOTIFY(LVN_ITEMCHANGED, kList, OnItemChanged)
ON_NOTIFY(NM_CLICK, kTree, OnTreeClick)
ON_NOTIFY(TVN_SELCHANGED, kTree, OnTreeSelChanged)
ON_MESSAGE(WM_APP + 1, OnAppMessage)
END_MESSAGE_MAP()

BOOL ControlsDialog::OnInitDialog() {
  // The base call comes first so the member controls are attached by DDX before m_list is set up.
  CDialog::OnInitDialog();
  // LVS_EX_CHECKBOXES puts a check box into column 0 of each row, which is why that column stays
  // narrow and untitled.
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  const char* titles[] = {"", "Name", "Type", "IP"};
  const int widths[] = {20, 100, 80, 80};
  const int formats[] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_RIGHT};
  for (int c = 0; c < 4; ++c)
    m_list.InsertColumn(c, titles[c], formats[c], widths[c]);
  // Setting up the controls sends notifications of its own, such as the edit change from DDX_Text;
  // clearing events leaves only what comes after.
  events.clear();
  return TRUE;
}

void ControlsDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kEdit, m_edit);
  DDX_Control(dx, kCombo, m_combo);
  DDX_Control(dx, kList, m_list);
  DDX_Control(dx, kTree, m_tree);
  DDX_Text(dx, kEdit, m_text);
  DDX_Radio(dx, kRadio1, m_choice);
  DDX_Check(dx, kCheck, m_option);
}

BOOL ControlsDialog::PreTranslateMessage(MSG* msg) {
  // Every message is copied before the choice; with consumeInput set the base class never sees it.
  pretranslated.push_back(*msg);
  return consumeInput ? TRUE : CDialog::PreTranslateMessage(msg);
}

void ControlsDialog::OnEditChange() {
  events.push_back("edit change " + m_edit.GetWindowText());
}

void ControlsDialog::OnComboChange() {
  std::string text;
  // GetCurSel is read when the notification arrives, so the line names the entry just selected.
  m_combo.GetLBText(m_combo.GetCurSel(), text);
  events.push_back("combo " + text);
}

void ControlsDialog::OnApply() {
  events.push_back("apply");
}

void ControlsDialog::OnRadio(UINT id) {
  events.push_back("radio " + std::to_string(id));
}

void ControlsDialog::OnListClick(NMHDR* header, LRESULT*) {
  // For NM_CLICK the header is the start of an NMITEMACTIVATE; the whole structure is copied so
  // iItem and iSubItem can be checked later.
  lastListClick = *static_cast<NMITEMACTIVATE*>(header);
  events.push_back("list click " + std::to_string(lastListClick.iItem) + "," +
                   std::to_string(lastListClick.iSubItem));
}

void ControlsDialog::OnListRightClick(NMHDR* header, LRESULT*) {
  lastListClick = *static_cast<NMITEMACTIVATE*>(header);
  events.push_back("list right click " + std::to_string(lastListClick.iItem));
}

void ControlsDialog::OnListDoubleClick(NMHDR* header, LRESULT*) {
  events.push_back("list double click " +
                   std::to_string(static_cast<NMITEMACTIVATE*>(header)->iItem));
}

void ControlsDialog::OnColumnClick(NMHDR* header, LRESULT*) {
  lastColumnClick = *static_cast<NMLISTVIEW*>(header);
  events.push_back("column " + std::to_string(lastColumnClick.iSubItem));
}

void ControlsDialog::OnListKey(NMHDR* header, LRESULT*) {
  lastKey = static_cast<NMLVKEYDOWN*>(header)->wVKey;
  // The selection is read as it stands when the key notification arrives.
  selectedAtKey = m_list.GetNextItem(-1, LVNI_SELECTED);
  events.push_back("list key " + std::to_string(lastKey));
}

void ControlsDialog::OnItemChanged(NMHDR* header, LRESULT*) {
  itemChanges.push_back(*static_cast<NMLISTVIEW*>(header));
}

void ControlsDialog::OnTreeClick(NMHDR*, LRESULT*) {
  // Read at NM_CLICK time, so a test can tell whether the selection had already moved when the
  // click was notified.
  treeSelectionAtClick = m_tree.GetItemText(m_tree.GetSelectedItem());
  events.push_back("tree click");
}

void ControlsDialog::OnTreeSelChanged(NMHDR* header, LRESULT*) {
  const auto* change = static_cast<NMTREEVIEW*>(header);
  // itemNew.hItem is the item that has just become selected.
  events.push_back("tree selected " + m_tree.GetItemText(change->itemNew.hItem));
}

LRESULT ControlsDialog::OnAppMessage(WPARAM wParam, LPARAM lParam) {
  events.push_back("app " + std::to_string(wParam) + "," + std::to_string(lParam));
  // Returning wParam + 1 lets a test see that the result came from this handler.
  return static_cast<LRESULT>(wParam + 1);
}

}  // namespace platform::ui::tests
