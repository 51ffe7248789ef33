/*
 * Drives an open modal window, either a dialog or a property sheet, for scripted tests. Controls
 * are looked up by id on the active page first and then on the window itself. Presses go through
 * the same mouse and key input path a user's would, and pending work is pumped after each
 * successful action, so state read afterwards reflects it. Readers return text, checks, list rows,
 * tree items, combo entries and wizard button state, with empty or default values for missing
 * controls. Each failed action records a "script: " error on the owning ScriptedFrontEnd through
 * Refuse and returns false. WaitUntil pumps until a condition holds or a timeout passes.
 */
#include "platform/ui/testing/modal_driver.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/ui/testing/scripted_front_end.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui {
namespace {

// Presses a point of a control through the user's input path.
bool PressPoint(ModalDriver& driver, CWnd* control, CPoint point, MouseButton button,
                bool doubleClick, const std::string& what, WPARAM keys = 0) {
  // A missing control and a press that PressMouse declines are both refused with their own
  // message.
  if (!control)
    return driver.Refuse(what + ": no such control");
  if (!PressMouse(*control, point, button, doubleClick, keys))
    return driver.Refuse(what + ": the control is hidden or disabled");
  // Pumping here lets the press's effects run before the caller looks at any state.
  driver.Pump();
  return true;
}

// Left-clicks the middle of a control.
bool PressCentre(ModalDriver& driver, CWnd& control, const std::string& what) {
  CRect rect;
  control.GetClientRect(&rect);
  // The centre of the client rectangle is used as the press point.
  return PressPoint(driver, &control, rect.CenterPoint(), MouseButton::kLeft, false, what);
}

template <class T>
T* Find(ModalDriver& driver, int id, const char* kind) {
  // When no T is found under the id, the refusal is recorded and null is returned, so callers only
  // need to check the pointer.
  T* control = driver.ControlAs<T>(id);
  if (!control)
    driver.Refuse("no " + std::string(kind) + " with id " + std::to_string(id));
  return control;
}

// Depth-first pre-order: each item is followed by its descendants, one level deeper. Roots A (with
// child B) and C give A at 0, B at 1, C at 0.
void CollectTree(const CTreeCtrl& tree, HTREEITEM item, int depth, std::vector<TreeItemView>& out) {
  for (; item; item = tree.GetNextSiblingItem(item)) {
    TreeItemView view;
    view.depth = depth;
    view.text = tree.GetItemText(item);
    tree.GetItemImage(item, view.image, view.selectedImage);
    view.data = tree.GetItemData(item);
    view.bold = tree.GetItemState(item, TVIS_BOLD) != 0;
    view.expanded = tree.GetItemState(item, TVIS_EXPANDED) != 0;
    view.selected = tree.GetSelectedItem() == item;
    out.push_back(view);
    CollectTree(tree, tree.GetChildItem(item), depth + 1, out);
  }
}

}  // namespace

ModalDriver::ModalDriver(const ModalRun& run, ScriptedFrontEnd& owner) : run_(run), owner_(owner) {}

CPropertySheet* ModalDriver::Sheet() const {
  // Null for a window that is not a property sheet; the page helpers then fall back to the window
  // itself.
  return dynamic_cast<CPropertySheet*>(&Window());
}

CPropertyPage* ModalDriver::ActivePage() const {
  CPropertySheet* sheet = Sheet();
  return sheet ? sheet->GetActivePage() : nullptr;
}

int ModalDriver::ActiveIndex() const {
  CPropertySheet* sheet = Sheet();
  // -1 when the window is not a property sheet.
  return sheet ? sheet->GetActiveIndex() : -1;
}

std::string ModalDriver::PageCaption() const {
  // The active page's caption when there is one, otherwise the window title.
  if (CPropertyPage* page = ActivePage())
    return page->GetWindowText();
  return Window().GetWindowText();
}

std::string ModalDriver::Title() const {
  return Window().GetWindowText();
}

WizardButtonState ModalDriver::Buttons() const {
  WizardButtonState state;
  // A missing button counts as neither shown nor enabled. A hidden but enabled button reports as
  // disabled, because usable requires shown.
  const auto shown = [this](int id) {
    CWnd* button = Window().GetDlgItem(id);
    return button && button->IsWindowVisible();
  };
  const auto usable = [this, &shown](int id) {
    return shown(id) && Window().GetDlgItem(id)->IsWindowEnabled();
  };
  state.backEnabled = usable(ID_WIZBACK);
  state.nextShown = shown(ID_WIZNEXT);
  state.nextEnabled = usable(ID_WIZNEXT);
  state.finishShown = shown(ID_WIZFINISH);
  state.finishEnabled = usable(ID_WIZFINISH);
  state.cancelEnabled = usable(IDCANCEL);
  state.helpShown = shown(IDHELP);
  return state;
}

bool ModalDriver::PressSheetButton(int id) {
  if (!IsOpen())
    return Refuse("the window is closed");
  // Sheet buttons are looked up on the window, not the page, and the refusal message names the
  // button by its text.
  CWnd* button = Window().GetDlgItem(id);
  if (!button)
    return Refuse("the window has no button " + std::to_string(id));
  return PressCentre(*this, *button, "button " + button->GetWindowText());
}

bool ModalDriver::PressNext() {
  return PressSheetButton(ID_WIZNEXT);
}
bool ModalDriver::PressBack() {
  return PressSheetButton(ID_WIZBACK);
}
bool ModalDriver::PressFinish() {
  return PressSheetButton(ID_WIZFINISH);
}
bool ModalDriver::PressCancel() {
  return PressSheetButton(IDCANCEL);
}

CWnd* ModalDriver::Control(int id) const {
  // A closed window yields null, so every reader returns its default.
  if (!IsOpen())
    return nullptr;
  // The active page is searched first, so a page control hides a window control that has the same
  // id.
  if (CPropertyPage* page = ActivePage()) {
    if (CWnd* control = page->GetDlgItem(id))
      return control;
  }
  return Window().GetDlgItem(id);
}

std::string ModalDriver::Text(int id) const {
  CWnd* control = Control(id);
  return control ? control->GetWindowText() : std::string();
}

bool ModalDriver::IsEnabled(int id) const {
  CWnd* control = Control(id);
  return control && control->IsWindowEnabled();
}

bool ModalDriver::IsVisible(int id) const {
  CWnd* control = Control(id);
  return control && control->IsWindowVisible();
}

int ModalDriver::Check(int id) const {
  auto* button = ControlAs<CButton>(id);
  // A missing or non-button control reads as unchecked, the same as a cleared box.
  return button ? button->GetCheck() : BST_UNCHECKED;
}

bool ModalDriver::ClickButton(int id) {
  CWnd* control = Control(id);
  if (!control)
    return Refuse("no control " + std::to_string(id) + " to click");
  // Any kind of control can be clicked this way; the press lands at its centre.
  return PressCentre(*this, *control, "button " + std::to_string(id));
}

bool ModalDriver::TypeText(int id, const std::string& text) {
  CWnd* control = Control(id);
  if (!control)
    return Refuse("no control " + std::to_string(id) + " to type into");
  if (!control->IsWindowVisible() || !control->IsWindowEnabled())
    return Refuse("control " + std::to_string(id) + " is hidden or disabled");
  // Focus is set before typing; control kinds other than edit, combo box or IP address are refused
  // as not taking the text.
  control->SetFocus();
  bool taken = false;
  if (auto* edit = dynamic_cast<CEdit*>(control))
    taken = edit->Type(text);
  else if (auto* combo = dynamic_cast<CComboBox*>(control))
    taken = combo->Type(text);
  else if (auto* address = dynamic_cast<CIPAddressCtrl*>(control))
    taken = address->Type(text);
  if (!taken)
    return Refuse("control " + std::to_string(id) + " does not take the text \"" + text + "\"");
  Pump();
  return true;
}

bool ModalDriver::PickComboIndex(int id, int index) {
  auto* combo = Find<CComboBox>(*this, id, "combo box");
  if (!combo)
    return false;
  if (!combo->IsWindowVisible() || !combo->IsWindowEnabled())
    return Refuse("combo box " + std::to_string(id) + " is hidden or disabled");
  combo->SetFocus();
  if (!combo->Pick(index))
    return Refuse("combo box " + std::to_string(id) + " has no entry " + std::to_string(index));
  Pump();
  return true;
}

// Matches exact entry text, so with duplicate entries the first one is picked.
bool ModalDriver::PickCombo(int id, const std::string& entry) {
  if (!Find<CComboBox>(*this, id, "combo box"))
    return false;
  const std::vector<std::string> entries = ComboEntries(id);
  const auto found = std::find(entries.begin(), entries.end(), entry);
  if (found != entries.end())
    return PickComboIndex(id, static_cast<int>(found - entries.begin()));
  return Refuse("combo box " + std::to_string(id) + " has no entry \"" + entry + "\"");
}

bool ModalDriver::PressKey(int id, UINT virtualKey) {
  CWnd* control = Control(id);
  if (!control)
    return Refuse("no control " + std::to_string(id) + " for a key");
  // Qualified because the member PressKey would otherwise hide the free function of the same name.
  if (!platform::ui::PressKey(*control, virtualKey))
    return Refuse("control " + std::to_string(id) + " is hidden or disabled");
  Pump();
  return true;
}

bool ModalDriver::PressAt(int id, CPoint point, MouseButton button, bool doubleClick) {
  // A null result from Control is refused inside PressPoint.
  return PressPoint(*this, Control(id), point, button, doubleClick,
                    "press on control " + std::to_string(id));
}

// ---- lists -------------------------------------------------------------------------------------

bool ModalDriver::ClickListCell(int id, int row, int column, MouseButton button, bool doubleClick,
                                WPARAM keys) {
  auto* list = Find<CListCtrl>(*this, id, "list");
  if (!list)
    return false;
  CRect cell;
  // The row is scrolled into view first, so its cell rectangle is on screen; a bad row or column
  // is refused.
  if (!list->EnsureVisible(row, FALSE) || !list->GetSubItemRect(row, column, LVIR_LABEL, cell))
    return Refuse("list " + std::to_string(id) + " has no cell " + std::to_string(row) + "," +
                  std::to_string(column));
  CPoint point = cell.CenterPoint();
  // Column 0 holds the check box at its left; a plain click lands beside it.
  constexpr int kCheckBoxWidth = 16;
  // Example: a cell at left 0 and width 100 is pressed at x = 16 + 42 = 58.
  if (column == 0 && cell.Width() > kCheckBoxWidth)
    point.x = cell.left + kCheckBoxWidth + (cell.Width() - kCheckBoxWidth) / 2;
  return PressPoint(*this, list, point, button, doubleClick, "list " + std::to_string(id), keys);
}

bool ModalDriver::ClickListCheckBox(int id, int row) {
  auto* list = Find<CListCtrl>(*this, id, "list");
  if (!list)
    return false;
  CRect cell;
  if (!list->EnsureVisible(row, FALSE) || !list->GetSubItemRect(row, 0, LVIR_LABEL, cell))
    return Refuse("list " + std::to_string(id) + " has no row " + std::to_string(row));
  // Half of the 16-pixel check box width, so the press lands on the box itself.
  constexpr int kCheckBoxCentre = 8;
  return PressPoint(*this, list, CPoint(cell.left + kCheckBoxCentre, cell.CenterPoint().y),
                    MouseButton::kLeft, false, "list " + std::to_string(id));
}

bool ModalDriver::ClickListBelowRows(int id) {
  auto* list = Find<CListCtrl>(*this, id, "list");
  if (!list)
    return false;
  // Counts the rows shown from the top index, capped at a page. With 3 items, top 0 and a page of
  // 10, y falls in the middle of the first empty row slot.
  const int visibleRows =
      std::min(list->GetItemCount() - list->GetTopIndex(), list->GetCountPerPage());
  const int y = list->HeaderHeight() + visibleRows * list->RowHeight() + list->RowHeight() / 2;
  CRect client;
  list->GetClientRect(&client);
  // A full page leaves no row slot inside the client area, so the press is refused.
  if (y >= client.Height())
    return Refuse("list " + std::to_string(id) + " has no space below its rows");
  // x is 10, or half the width for lists narrower than 20 pixels.
  return PressPoint(*this, list, CPoint(std::min(10, client.Width() / 2), y), MouseButton::kLeft,
                    false, "list " + std::to_string(id));
}

bool ModalDriver::ClickHeader(int id, int column) {
  auto* list = Find<CListCtrl>(*this, id, "list");
  if (!list)
    return false;
  if (column < 0 || column >= list->GetColumns())
    return Refuse("list " + std::to_string(id) + " has no column " + std::to_string(column));
  int left = 0;
  for (int c = 0; c < column; ++c)
    left += list->GetColumnWidth(c);
  // Example: with widths 50 and 80, column 1 is pressed at x = 50 + 40 = 90, halfway down the
  // header.
  const CPoint point(left + list->GetColumnWidth(column) / 2, list->HeaderHeight() / 2);
  // The press goes to the header control, not to the list body.
  return PressPoint(*this, list->GetHeaderCtrl(), point, MouseButton::kLeft, false,
                    "header of list " + std::to_string(id));
}

std::vector<std::vector<std::string>> ModalDriver::ListRows(int id) const {
  std::vector<std::vector<std::string>> rows;
  auto* list = ControlAs<CListCtrl>(id);
  if (!list)
    return rows;
  // At least one column is read, so a list without columns still reports its item texts.
  const int columns = std::max(1, list->GetColumns());
  for (int r = 0; r < list->GetItemCount(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < columns; ++c)
      row.push_back(DisplayText(*list, r, c));
  }
  return rows;
}

std::vector<bool> ModalDriver::ListChecks(int id) const {
  std::vector<bool> checks;
  if (auto* list = ControlAs<CListCtrl>(id)) {
    for (int r = 0; r < list->GetItemCount(); ++r)
      checks.push_back(list->GetCheckbox(r, 0) == 1);
  }
  return checks;
}

std::vector<std::string> ModalDriver::ListColumnTitles(int id) const {
  std::vector<std::string> titles;
  if (auto* list = ControlAs<CListCtrl>(id)) {
    for (int c = 0; c < list->GetColumns(); ++c)
      titles.push_back(list->GetColumnHeading(c));
  }
  return titles;
}

int ModalDriver::ListSelection(int id) const {
  auto* list = ControlAs<CListCtrl>(id);
  // Gives the first selected row, or -1 when no row is selected.
  return list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

// ---- trees -------------------------------------------------------------------------------------

bool ModalDriver::ClickTreeItem(int id, HTREEITEM item, MouseButton button, bool doubleClick) {
  auto* tree = Find<CTreeCtrl>(*this, id, "tree");
  if (!tree)
    return false;
  CRect label;
  // The TRUE flag asks for the label's own rectangle; when the item has no rectangle, the click is
  // refused.
  if (!tree->GetItemRect(item, &label, TRUE))
    return Refuse("the tree item is not shown in tree " + std::to_string(id));
  return PressPoint(*this, tree, label.CenterPoint(), button, doubleClick,
                    "tree " + std::to_string(id));
}

// Each path step matches the first sibling whose text is an exact match, then descends into its
// children. A miss reports the walked prefix, such as "/A/X", and an empty path is refused.
bool ModalDriver::ClickTreeItem(int id, const std::vector<std::string>& path, MouseButton button,
                                bool doubleClick) {
  auto* tree = Find<CTreeCtrl>(*this, id, "tree");
  if (!tree)
    return false;
  HTREEITEM item = nullptr;
  HTREEITEM level = tree->GetRootItem();
  std::string walked;
  for (const std::string& text : path) {
    walked += "/" + text;
    item = nullptr;
    for (HTREEITEM candidate = level; candidate; candidate = tree->GetNextSiblingItem(candidate)) {
      if (tree->GetItemText(candidate) == text) {
        item = candidate;
        break;
      }
    }
    if (!item)
      return Refuse("tree " + std::to_string(id) + " has no item " + walked);
    level = tree->GetChildItem(item);
  }
  if (!item)
    return Refuse("an empty path for tree " + std::to_string(id));
  return ClickTreeItem(id, item, button, doubleClick);
}

std::vector<TreeItemView> ModalDriver::TreeItems(int id) const {
  std::vector<TreeItemView> items;
  if (auto* tree = ControlAs<CTreeCtrl>(id))
    CollectTree(*tree, tree->GetRootItem(), 0, items);
  return items;
}

std::string ModalDriver::TreeSelection(int id) const {
  auto* tree = ControlAs<CTreeCtrl>(id);
  return tree ? tree->GetItemText(tree->GetSelectedItem()) : std::string();
}

std::vector<std::string> ModalDriver::ComboEntries(int id) const {
  std::vector<std::string> entries;
  if (auto* combo = ControlAs<CComboBox>(id)) {
    // Entries come back in list order, so their indexes match those PickComboIndex takes.
    for (int i = 0; i < combo->GetCount(); ++i) {
      std::string text;
      combo->GetLBText(i, text);
      entries.push_back(text);
    }
  }
  return entries;
}

// ---- pumping and faults -----------------------------------------------------------------------

void ModalDriver::Pump() {
  PumpPending();
}

bool ModalDriver::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  // What `done` looks at may change without a post (a reader thread that
  // has ended after posting its last row), so it is looked at again after
  // each short wait, not only when work arrives.
  constexpr std::chrono::milliseconds kLookAgain{5};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Each round pumps for at most 5 ms. A 12 ms timeout runs slices of about 5, 5 and 2 ms, and
    // even a zero timeout checks done once.
    if (PumpUntil(done, std::clamp(left, std::chrono::milliseconds(0), kLookAgain)))
      return true;
    if (left <= kLookAgain)
      break;
  }
  // The refusal names the timeout that ran out.
  Refuse("waited in vain (" + std::to_string(timeout.count()) + " ms)");
  return false;
}

bool ModalDriver::Refuse(const std::string& what) {
  // Returns false, so callers can write return Refuse(...) and both record and report the failure.
  owner_.errors_.push_back("script: " + what);
  return false;
}

}  // namespace platform::ui
