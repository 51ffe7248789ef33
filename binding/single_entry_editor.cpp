/*
 * Drives the binding table page's entry boxes and binding list. It fills the boxes for a new
 * survey or from a clicked row, checks what they hold, and writes the result into the list. Each
 * row gets a fresh item data number when inserted. EditSelectedRow records the clicked row's
 * number, and EditRow finds that number again, so Update reaches the same entry after sorts and
 * insertions. Clearing, replacing or deleting resets the recorded number to 0, which EditRow reads
 * as no edit row. Each failed check shows a string-table message with an OK button, then puts the
 * focus on the box that failed.
 */
#include "binding/single_entry_editor.h"

#include <limits>
#include <utility>

#include "binding/binding_writer.h"
#include "binding/ip_text.h"
#include "framework/conversions/port_list_check.h"
#include "platform/ui/message_box.h"

namespace tessmar {
namespace {

// The MAC box's character limit, set only in Manually.
constexpr std::size_t kMacLimit = 12;
// All Ports gives this prefix followed by the port count, for example "1-24" on a 24-port switch.
constexpr const char* kAllPortsPrefix = "1-";

}  // namespace

SingleEntryEditor::SingleEntryEditor(const EntryEditorControls& controls,
                                     std::function<std::string(UINT)> text)
    : controls_(controls), text_(std::move(text)) {}

void SingleEntryEditor::Offer(bool manual) {
  // IP, MAC and Port take typing only in Manually; in other modes they stay disabled, though a
  // clicked row still fills them.
  controls_.ip.EnableWindow(manual);
  controls_.mac.EnableWindow(manual);
  if (manual)
    controls_.mac.SetLimitText(kMacLimit);
  controls_.port.EnableWindow(manual);
  // All Ports is offered again with every survey.
  controls_.allPorts.EnableWindow(TRUE);
  controls_.allPorts.SetCheck(BST_UNCHECKED);
  controls_.ip.ClearAddress();
  controls_.mac.SetWindowText("");
  // Selection -1 leaves the combo showing no entry.
  controls_.mode.SetCurSel(-1);
  controls_.port.SetWindowText("");
}

void SingleEntryEditor::SetModelHasMode(bool hasMode) {
  // Read later by Add, EditSelectedRow and ModeLeft to decide whether the Mode cell is written or
  // shown.
  modelHasMode_ = hasMode;
  controls_.mode.EnableWindow(hasMode ? TRUE : FALSE);
  // Not another model's mode, left from a row clicked before.
  if (!hasMode)
    controls_.mode.SetCurSel(-1);
}

void SingleEntryEditor::InsertRow(int at, const BindingEntry& entry) {
  CListCtrl& list = controls_.bindingList;
  const int row = list.InsertItem(at, entry.ip, RGB(0, 0, 0), RGB(255, 255, 255));
  // The entry keeps its item data wherever it moves: Update finds it by it.
  list.SetItemData(row, ++lastEntry_);
  list.SetItemText(row, kBindingMac, entry.mac);
  list.SetItemText(row, kBindingPort, entry.port);
  list.SetItemText(row, kBindingStatus, entry.status);
  list.SetItemText(row, kBindingMode, entry.mode);
}

void SingleEntryEditor::AppendRow(const BindingEntry& entry) {
  InsertRow(controls_.bindingList.GetItemCount(), entry);
}

void SingleEntryEditor::ClearRows() {
  controls_.bindingList.DeleteAllItems();
  // The old number would name no listed row; 0 makes Update ask for a row.
  editEntry_ = 0;
}

int SingleEntryEditor::EditRow() const {
  const CListCtrl& list = controls_.bindingList;
  // With editEntry_ at 0 the loop never runs and -1 is returned. Otherwise this is a linear search
  // by item data; for example, entry 5 is found at row 2 after a sort has moved it there.
  for (int row = 0; editEntry_ != 0 && row < list.GetItemCount(); ++row) {
    if (list.GetItemData(row) == editEntry_)
      return row;
  }
  return -1;
}

void SingleEntryEditor::ReplaceRows(std::span<const BindingEntry> entries) {
  ClearRows();
  for (const BindingEntry& entry : entries)
    AppendRow(entry);
}

std::vector<BindingEntry> SingleEntryEditor::Rows() const {
  const CListCtrl& list = controls_.bindingList;
  std::vector<BindingEntry> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    // Braced in BindingEntry's order: IP, MAC, port, status, mode, each read from its own column.
    rows.push_back({list.GetItemText(row, kBindingIp), list.GetItemText(row, kBindingMac),
                    list.GetItemText(row, kBindingPort), list.GetItemText(row, kBindingStatus),
                    list.GetItemText(row, kBindingMode)});
  }
  return rows;
}

std::unordered_set<std::string> SingleEntryEditor::ListedIps() const {
  std::unordered_set<std::string> ips;
  for (int row = 0; row < controls_.bindingList.GetItemCount(); ++row)
    ips.insert(controls_.bindingList.GetItemText(row, kBindingIp));
  return ips;
}

bool SingleEntryEditor::MacValid() {
  // MacToSend yields a value only for an acceptable MAC text; otherwise the person is told and the
  // MAC box gets the focus.
  if (MacToSend(controls_.mac.GetWindowText()).has_value())
    return true;
  AfxMessageBox(text_(kInvalidMacMessage), MB_OK);
  controls_.mac.SetFocus();
  return false;
}

bool SingleEntryEditor::EditorPorts(int portCount, std::string& ports, const std::string* listed) {
  if (controls_.allPorts.GetCheck() == BST_CHECKED) {
    // All Ports ignores whatever the Port box holds.
    ports = kAllPortsPrefix + std::to_string(portCount);
    return true;
  }
  ports = controls_.port.GetWindowText();
  // Ports left as the entry lists them are its own: they are not checked again.
  if (listed && ports == *listed)
    return true;
  // An empty Port box never passes.
  if (!ports.empty() && framework::IsValidPortList(ports, portCount))
    return true;
  // A port list that only a count not known yet refuses says so.
  const bool waitsForCount = portCount == 0 && !ports.empty() &&
                             framework::IsValidPortList(ports, std::numeric_limits<int>::max());
  AfxMessageBox(text_(waitsForCount ? kPortCountNotKnownMessage : kPortInputError), MB_OK);
  controls_.port.SetFocus();
  return false;
}

std::optional<BindingEntry> SingleEntryEditor::Add(int portCount) {
  const std::string ip = controls_.ip.GetWindowText();
  // An address already listed ends Add before any check or message.
  if (ListedIps().contains(ip))
    return std::nullopt;
  if (!MacValid())
    return std::nullopt;
  if (!Ipv4Index(ip)) {
    AfxMessageBox(text_(kInvalidIpAddressMessage), MB_OK);
    controls_.ip.SetFocus();
    return std::nullopt;
  }
  std::string ports;
  // nullptr: a new entry has no listed ports that could pass unchecked.
  if (!EditorPorts(portCount, ports, nullptr))
    return std::nullopt;
  // Status starts empty. Mode takes the combo's text only on a model with a mode, so the list
  // never shows a mode the switch lacks.
  const BindingEntry entry{.ip = ip,
                           .mac = controls_.mac.GetWindowText(),
                           .port = ports,
                           .status = {},
                           .mode = modelHasMode_ ? controls_.mode.GetWindowText() : std::string()};
  // Row 0 puts the new entry on top; it gets a new item data number, and the recorded edit number
  // stays as it was.
  InsertRow(0, entry);
  return entry;
}

void SingleEntryEditor::EditSelectedRow() {
  const CListCtrl& list = controls_.bindingList;
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  // A click on no row clears the edit entry, so a later Update asks for a row.
  editEntry_ = row < 0 ? 0 : list.GetItemData(row);
  if (row < 0)
    return;
  controls_.ip.SetWindowText(list.GetItemText(row, kBindingIp));
  controls_.mac.SetWindowText(list.GetItemText(row, kBindingMac));
  controls_.port.SetWindowText(list.GetItemText(row, kBindingPort));
  // FindStringMatchingCase returns -1 when the cell names no combo entry, so the combo then shows
  // nothing.
  controls_.mode.SetCurSel(
      modelHasMode_ ? controls_.mode.FindStringMatchingCase(-1, list.GetItemText(row, kBindingMode))
                    : -1);
}

std::string SingleEntryEditor::ModeLeft(int row) const {
  // A chosen combo entry wins; with none chosen the cell's current text is kept, so Update never
  // blanks a mode read from the switch.
  if (modelHasMode_ && controls_.mode.GetCurSel() >= 0)
    return controls_.mode.GetWindowText();
  return controls_.bindingList.GetItemText(row, kBindingMode);
}

// The entry the boxes were filled from, not the row selected now: the
// selection may have moved without a click (arrow keys, a right click, a
// Control-click), and a sort moves rows.
void SingleEntryEditor::Update(int portCount, bool manual) {
  CListCtrl& list = controls_.bindingList;
  const int editRow = EditRow();
  if (editRow < 0) {
    AfxMessageBox(text_(kSelectRowMessage), MB_OK);
    return;
  }
  const std::string mode = ModeLeft(editRow);
  // Outside Manually only the Mode cell changes, and neither the MAC nor the ports are checked.
  if (!manual) {
    list.SetItemText(editRow, kBindingMode, mode);
    return;
  }
  if (!MacValid())
    return;
  std::string ports;
  // Handing over the listed ports lets EditorPorts pass them unchecked while the Port box still
  // holds them.
  const std::string listedPorts = list.GetItemText(editRow, kBindingPort);
  if (!EditorPorts(portCount, ports, &listedPorts))
    return;
  // The cells are written only after both checks pass, so a failed check leaves the row as it was.
  list.SetItemText(editRow, kBindingMode, mode);
  list.SetItemText(editRow, kBindingMac, controls_.mac.GetWindowText());
  list.SetItemText(editRow, kBindingPort, ports);
}

void SingleEntryEditor::DeleteSelected() {
  CListCtrl& list = controls_.bindingList;
  const int selected = list.GetNextItem(-1, LVNI_SELECTED);
  if (selected >= 0)
    list.DeleteItem(selected);
  // Reset whether or not a row went, so the next Update asks for a row.
  editEntry_ = 0;
}

void SingleEntryEditor::AllPortsClicked(int portCount) {
  if (controls_.allPorts.GetCheck() != BST_CHECKED) {
    controls_.port.EnableWindow(TRUE);
    return;
  }
  controls_.port.EnableWindow(FALSE);
  // With the count unknown there is no "1-<count>" to give, so the tick is undone and the box
  // disabled; Offer enables it again at the next survey.
  if (portCount == 0) {
    AfxMessageBox(text_(kInputPortMessage), MB_OK);
    controls_.port.EnableWindow(TRUE);
    controls_.allPorts.SetCheck(BST_UNCHECKED);
    controls_.allPorts.EnableWindow(FALSE);
  }
}

}  // namespace tessmar
