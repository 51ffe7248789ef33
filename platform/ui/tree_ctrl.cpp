/*
 * Holds the tree control's items in a Data object: nodes stored by handle, each with a parent and
 * a child list, plus a top-level list and the selected handle. Every InsertItem overload ends in
 * the TVINSERTSTRUCT form, which looks up the parent's sibling list, places a new handle by the
 * insert-after rule and stores the node. DeleteItem unlinks an item from its siblings before Data
 * erases it. The navigation queries read those sibling lists, or the visible-order list from
 * Data.Visible(), through SiblingOf and Neighbour.
 */
#include "platform/ui/tree_ctrl.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/tree_ctrl_data.h"

using platform::ui::tree_detail::Neighbour;
using platform::ui::tree_detail::Node;

namespace {

// Special handles: values no item ever gets (items count up from 1).
constexpr std::uintptr_t kRootValue = ~std::uintptr_t{0xFFFF};
// The other special values follow kRootValue one by one, which gives four distinct marker handles.
constexpr std::uintptr_t kFirstValue = kRootValue + 1;
constexpr std::uintptr_t kLastValue = kRootValue + 2;
constexpr std::uintptr_t kSortValue = kRootValue + 3;

// Handles are counter values converted to HTREEITEM, not addresses.
HTREEITEM Handle(std::uintptr_t value) {
  return reinterpret_cast<HTREEITEM>(value);
}

}  // namespace

HTREEITEM TviRoot() {
  return Handle(kRootValue);
}
HTREEITEM TviFirst() {
  return Handle(kFirstValue);
}
HTREEITEM TviLast() {
  return Handle(kLastValue);
}
HTREEITEM TviSort() {
  return Handle(kSortValue);
}

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::CTreeCtrl() : data_(std::make_unique<Data>()) {}

// Defined here, where Data is a complete type, as destroying the unique_ptr requires.
CTreeCtrl::~CTreeCtrl() = default;

// ---- items ---------------------------------------------------------------------------------

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert) {
  if (!insert)
    return nullptr;
  Data& d = *data_;
  // Top-level items are stored with a null parent, so TVI_ROOT and null both mean the top level.
  const HTREEITEM parent = insert->hParent == TVI_ROOT ? nullptr : insert->hParent;
  std::vector<HTREEITEM>* siblings = d.SiblingsOf(parent);
  // A parent with no sibling list fails the insert.
  if (!siblings)
    return nullptr;
  const TVITEM& item = insert->item;
  Node node;
  node.parent = parent;
  if ((item.mask & TVIF_TEXT) && item.pszText)
    node.text = item.pszText;
  if (item.mask & TVIF_IMAGE)
    node.image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE)
    node.selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_PARAM)
    node.data = static_cast<DWORD_PTR>(item.lParam);
  if (item.mask & TVIF_STATE)
    node.state = item.state & item.stateMask & (TVIS_BOLD | TVIS_EXPANDED);

  auto at = siblings->end();
  const HTREEITEM after = insert->hInsertAfter;
  if (after == TVI_FIRST) {
    at = siblings->begin();
  } else if (after == TVI_SORT) {
    // Inserts before the first sibling whose text is greater by plain byte comparison. Equal texts
    // go after existing ones, so inserting "b" among "a","c" lands between them, and a second "a"
    // lands after the first. Siblings without a node do not count as greater.
    at = std::find_if(siblings->begin(), siblings->end(), [&](HTREEITEM s) {
      const Node* sibling = d.Find(s);
      return sibling && sibling->text > node.text;
    });
  } else if (after && after != TVI_LAST) {
    const auto anchor = std::find(siblings->begin(), siblings->end(), after);
    if (anchor == siblings->end())
      return nullptr;
    at = anchor + 1;
  }
  const HTREEITEM handle = Handle(++d.lastHandle);
  siblings->insert(at, handle);
  d.nodes.emplace(handle, std::move(node));
  return handle;
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                                UINT stateMask, LPARAM data, HTREEITEM parent,
                                HTREEITEM insertAfter) {
  TVINSERTSTRUCT insert;
  insert.hParent = parent;
  insert.hInsertAfter = insertAfter;
  insert.item.mask = mask;
  // The copy stays alive until the nested InsertItem returns, and a null text becomes an empty
  // string.
  std::string copy = text ? text : "";
  insert.item.pszText = copy.data();
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.state = state;
  insert.item.stateMask = stateMask;
  insert.item.lParam = data;
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, int image, int selectedImage,
                                HTREEITEM parent, HTREEITEM insertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text.c_str(), image, selectedImage,
                    0, 0, 0, parent, insertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM insertAfter) {
  return InsertItem(TVIF_TEXT, text.c_str(), 0, 0, 0, 0, 0, parent, insertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  Data& d = *data_;
  // TVI_ROOT stands for the whole tree.
  if (item == TVI_ROOT)
    return DeleteAllItems();
  Node* node = d.Find(item);
  if (!node)
    return FALSE;
  // The item is removed from its parent's list, or from the top level when the parent is null,
  // before Data erases the node.
  if (std::vector<HTREEITEM>* siblings = d.SiblingsOf(node->parent))
    siblings->erase(std::remove(siblings->begin(), siblings->end(), item), siblings->end());
  d.Erase(item);
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  // lastHandle is left unchanged, so items inserted afterwards get handle numbers not used before.
  data_->nodes.clear();
  data_->topLevel.clear();
  data_->selected = nullptr;
  return TRUE;
}

UINT CTreeCtrl::GetCount() const {
  // Counts the nodes of every level, not only the top level.
  return static_cast<UINT>(data_->nodes.size());
}

// ---- navigation ------------------------------------------------------------------------------

HTREEITEM CTreeCtrl::GetRootItem() const {
  return data_->topLevel.empty() ? nullptr : data_->topLevel.front();
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  // Null and TVI_ROOT both give the first top-level item.
  if (item == TVI_ROOT || !item)
    return GetRootItem();
  const Node* node = data_->Find(item);
  return node && !node->children.empty() ? node->children.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  return data_->SiblingOf(item, 1);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
  return data_->SiblingOf(item, -1);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  const Node* node = data_->Find(item);
  return node ? node->parent : nullptr;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
  // Returns the first top-level item as the first visible item.
  return GetRootItem();
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const {
  // Steps one place forward in the visible-order list. PREVIOUSVISIBLE below steps back in the
  // same list.
  return Neighbour(data_->Visible(), item, 1);
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  switch (code) {
    case TVGN_ROOT:
      return GetRootItem();
    case TVGN_NEXT:
      return GetNextSiblingItem(item);
    case TVGN_PREVIOUS:
      return GetPrevSiblingItem(item);
    case TVGN_PARENT:
      return GetParentItem(item);
    case TVGN_CHILD:
      return GetChildItem(item);
    case TVGN_FIRSTVISIBLE:
      return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE:
      return GetNextVisibleItem(item);
    case TVGN_PREVIOUSVISIBLE:
      return Neighbour(data_->Visible(), item, -1);
    case TVGN_CARET:
      // The caret is the selected item. Codes not listed give null.
      return GetSelectedItem();
    default:
      return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  const Node* node = data_->Find(item);
  // An unknown handle gives FALSE.
  return node && !node->children.empty() ? TRUE : FALSE;
}
