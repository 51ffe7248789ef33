/*
 * Keeps a combo box's entries, each a text plus a data word, its selected index and its typing
 * limit inside the object. The selected entry's text is written into the window text held by the
 * shared window state, so SetCurSel, ResetContent and DeleteString keep the two in step. Searches
 * go through one wrapping scan with case-insensitive or exact matching. Pick and Type stand for
 * the user and notify the parent, while the editing methods send nothing.
 */
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/text_compare.h"
#include "platform/ui/window_state.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

bool IsDropList(const CWnd& combo) {
  return (combo.GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
}

}  // namespace

int CComboBox::AddString(const std::string& text) {
  if (!(GetStyle() & CBS_SORT))
    return InsertString(-1, text);
  // Inserts before the first entry that sorts after `text`, so an equal entry goes after the ones
  // already there: adding "banana" to "apple", "Cherry" lands at index 1.
  const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return platform::ui::CompareIgnoringCase(text, entry.text) < 0;
  });
  return InsertString(static_cast<int>(at - entries_.begin()), text);
}

int CComboBox::InsertString(int index, const std::string& text) {
  const int count = GetCount();
  // An index past the end is refused, but `count` itself appends; any negative index also appends.
  if (index > count)
    return CB_ERR;
  const int at = index < 0 ? count : index;
  entries_.insert(entries_.begin() + at, Entry{text, 0});
  // A selection at or after the insertion point moves down one; -1 never does, because `at` is at
  // least 0.
  if (selected_ >= at)
    ++selected_;  // the same entry stays selected
  return at;
}

int CComboBox::DeleteString(UINT index) {
  if (index >= entries_.size())
    return CB_ERR;
  const int at = static_cast<int>(index);
  entries_.erase(entries_.begin() + at);
  // Deleting the selected entry goes through SetCurSel(-1), which also empties the window text.
  if (selected_ == at)
    SetCurSel(-1);
  else if (selected_ > at)
    --selected_;
  return GetCount();
}

void CComboBox::ResetContent() {
  entries_.clear();
  selected_ = -1;
  // The window text is cleared along with the entries so that no removed entry stays shown.
  platform::ui::WindowAccess::State(*this).text.clear();
}

int CComboBox::GetCount() const {
  return static_cast<int>(entries_.size());
}

int CComboBox::GetCurSel() const {
  return selected_;
}

int CComboBox::SetCurSel(int index) {
  auto& text = platform::ui::WindowAccess::State(*this).text;
  if (index < 0 || index >= GetCount()) {
    selected_ = -1;
    text.clear();
    return CB_ERR;
  }
  selected_ = index;
  text = entries_[static_cast<std::size_t>(index)].text;
  return index;
}

int CComboBox::GetLBText(int index, std::string& text) const {
  if (index < 0 || index >= GetCount())
    return CB_ERR;
  text = entries_[static_cast<std::size_t>(index)].text;
  return static_cast<int>(text.size());
}

int CComboBox::GetLBTextLen(int index) const {
  std::string text;
  // The length comes from GetLBText, so an index out of range gives CB_ERR here too.
  return GetLBText(index, text);
}

namespace {

// The first index after `startAfter`, wrapping round, whose entry `matches`.
template <class Entries, class Match>
int SearchFrom(const Entries& entries, int startAfter, Match matches) {
  const int count = static_cast<int>(entries.size());
  // A start that is out of range, the last entry included, begins the scan at the top. With three
  // entries and startAfter 1, the order is 2, 0, 1.
  const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
  // An empty list runs no steps, so the modulo never divides by zero and the result is CB_ERR.
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    if (matches(entries[static_cast<std::size_t>(index)].text))
      return index;
  }
  return CB_ERR;
}

}  // namespace

int CComboBox::FindString(int startAfter, const std::string& prefix) const {
  return SearchFrom(entries_, startAfter, [&](const std::string& entry) {
    return platform::ui::StartsWithIgnoringCase(entry, prefix);
  });
}

int CComboBox::FindStringExact(int startAfter, const std::string& text) const {
  return SearchFrom(entries_, startAfter, [&](const std::string& entry) {
    return platform::ui::EqualsIgnoringCase(entry, text);
  });
}

int CComboBox::FindStringMatchingCase(int startAfter, std::string_view text) const {
  return SearchFrom(entries_, startAfter, [&](const std::string& entry) { return entry == text; });
}

int CComboBox::SelectString(int startAfter, const std::string& prefix) {
  const int found = FindString(startAfter, prefix);
  return found == CB_ERR ? CB_ERR : SetCurSel(found);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  if (index < 0 || index >= GetCount())
    return CB_ERR;
  entries_[static_cast<std::size_t>(index)].data = data;
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  if (index < 0 || index >= GetCount())
    return static_cast<DWORD_PTR>(CB_ERR);
  return entries_[static_cast<std::size_t>(index)].data;
}

void CComboBox::LimitText(int maxChars) {
  limit_ = maxChars;
}

platform::ui::WindowKind CComboBox::UiKind() const {
  return platform::ui::WindowKind::kComboBox;
}

bool CComboBox::Pick(int index) {
  if (index < 0 || index >= GetCount())
    return false;
  SetCurSel(index);
  NotifyParentCommand(CBN_SELCHANGE);
  NotifyParentCommand(CBN_SELENDOK);
  return true;
}

bool CComboBox::Type(const std::string& text) {
  if (IsDropList(*this))
    return false;
  // A limit of 0 or below means no cut: the whole text is kept.
  const std::size_t limit = limit_ > 0 ? static_cast<std::size_t>(limit_) : text.size();
  platform::ui::WindowAccess::State(*this).text = text.substr(0, limit);
  // The selection follows the typed text: an entry equal to it, ignoring case, becomes selected,
  // and otherwise -1.
  selected_ = FindStringExact(-1, text);
  NotifyParentCommand(CBN_EDITCHANGE);
  return true;
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_SETTEXT || !IsDropList(*this))
    return CWnd::DefWindowProc(message, wParam, lParam);
  // A drop-down list shows only its entries: the text selects one.
  const int found = FindStringExact(-1, lParam ? platform::ui::TextOf(lParam) : "");
  // When no entry matches, the text and the selection stay as they were and the call reports
  // FALSE.
  if (found == CB_ERR)
    return FALSE;
  SetCurSel(found);
  return TRUE;
}

void CComboBox::CopyControlState(const CWnd& from) {
  // A window of any other kind passes nothing over.
  if (const auto* combo = dynamic_cast<const CComboBox*>(&from)) {
    entries_ = combo->entries_;
    selected_ = combo->selected_;
    limit_ = combo->limit_;
  }
}
