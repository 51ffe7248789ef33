/*
 * Holds the caret and each item's text, data, images and state bits in the tree's shared data. The
 * caret exists only as data_->selected: readers OR in TVIS_SELECTED when reporting an item, and
 * writers store only TVIS_BOLD and TVIS_EXPANDED. SelectItem, Select with TVGN_CARET, and mouse
 * and key input all move the caret through SelectBy, which opens the new caret's ancestors and
 * then sends TVN_SELCHANGED.
 */
#include <cstring>
#include <string>

#include "platform/ui/tree_ctrl.h"
#include "platform/ui/tree_ctrl_data.h"

using platform::ui::tree_detail::Node;

// ---- selection -------------------------------------------------------------------------------

namespace {

// TVIS_SELECTED is set only when handle equals selected, so SelectBy passes null for the old item
// and the item itself for the new one.
void FillItem(const Node& node, HTREEITEM handle, HTREEITEM selected, TVITEM& item) {
  item.hItem = handle;
  item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.lParam = static_cast<LPARAM>(node.data);
  item.state = node.state | (handle == selected ? TVIS_SELECTED : 0);
  item.iImage = node.image;
  item.iSelectedImage = node.selectedImage;
}

}  // namespace

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  return data_->selected;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  return SelectBy(item, TVC_UNKNOWN);
}

BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) {
  if (code == TVGN_CARET)
    return SelectItem(item);
  // Codes other than TVGN_CARET change nothing and only report whether the item is held.
  return item && data_->Find(item) ? TRUE : FALSE;
}

BOOL CTreeCtrl::SelectBy(HTREEITEM item, UINT action) {
  Data& d = *data_;
  // Null is accepted and clears the caret; an unknown handle is refused.
  if (item && !d.Find(item))
    return FALSE;
  // Selecting the current caret again sends no notification.
  if (item == d.selected)
    return TRUE;
  NMTREEVIEW change;
  change.action = action;
  // With no old or new caret, itemOld or itemNew keeps its default values.
  if (const Node* old = d.Find(d.selected))
    FillItem(*old, d.selected, nullptr, change.itemOld);
  d.selected = item;
  if (const Node* now = d.Find(item))
    FillItem(*now, item, item, change.itemNew);
  // The caret's ancestors open so that it can be seen.
  EnsureVisible(item);
  // The parent is told after selected changes, so a handler calling GetSelectedItem sees the new
  // caret.
  NotifyParent(change, TVN_SELCHANGED);
  return TRUE;
}

// ---- item state --------------------------------------------------------------------------------

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
  const Node* node = data_->Find(item);
  return node ? node->text : std::string();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text) {
  Node* node = data_->Find(item);
  if (!node)
    return FALSE;
  node->text = text;
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  const Node* node = data_->Find(item);
  return node ? node->data : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  Node* node = data_->Find(item);
  if (!node)
    return FALSE;
  node->data = data;
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  const Node* node = data_->Find(item);
  if (!node)
    return FALSE;
  image = node->image;
  selectedImage = node->selectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  Node* node = data_->Find(item);
  if (!node)
    return FALSE;
  node->image = image;
  node->selectedImage = selectedImage;
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  const Node* node = data_->Find(item);
  if (!node)
    return 0;
  // A bold, expanded caret asked with mask TVIS_SELECTED | TVIS_BOLD returns both of those bits
  // but not TVIS_EXPANDED.
  return (node->state | (item == data_->selected ? TVIS_SELECTED : 0)) & mask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  Node* node = data_->Find(item);
  if (!node)
    return FALSE;
  // TVIS_SELECTED is dropped here, so the caret cannot be set this way. Bits outside the mask keep
  // their values: state 0 with mask TVIS_BOLD unbolds a bold, expanded item and leaves it
  // expanded.
  const UINT kept = TVIS_BOLD | TVIS_EXPANDED;
  node->state = (node->state & ~(mask & kept)) | (state & mask & kept);
  return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* item) const {
  if (!item)
    return FALSE;
  const Node* node = data_->Find(item->hItem);
  if (!node)
    return FALSE;
  const UINT mask = item->mask;
  // At most cchTextMax - 1 bytes are copied, then a terminator: cchTextMax 4 with text "hello"
  // writes "hel".
  if ((mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    const std::size_t copied =
        std::min(node->text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
    std::memcpy(item->pszText, node->text.data(), copied);
    item->pszText[copied] = '\0';
  }
  if (mask & TVIF_IMAGE)
    item->iImage = node->image;
  if (mask & TVIF_SELECTEDIMAGE)
    item->iSelectedImage = node->selectedImage;
  if (mask & TVIF_PARAM)
    item->lParam = static_cast<LPARAM>(node->data);
  // The caller's stateMask is applied, and the caret bit is added as GetItemState does.
  if (mask & TVIF_STATE)
    item->state = GetItemState(item->hItem, item->stateMask);
  if (mask & TVIF_CHILDREN)
    item->cChildren = node->children.empty() ? 0 : 1;
  return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* item) {
  if (!item)
    return FALSE;
  Node* node = data_->Find(item->hItem);
  if (!node)
    return FALSE;
  // A null pszText leaves the text unchanged even with TVIF_TEXT set.
  if ((item->mask & TVIF_TEXT) && item->pszText)
    node->text = item->pszText;
  if (item->mask & TVIF_IMAGE)
    node->image = item->iImage;
  if (item->mask & TVIF_SELECTEDIMAGE)
    node->selectedImage = item->iSelectedImage;
  if (item->mask & TVIF_PARAM)
    node->data = static_cast<DWORD_PTR>(item->lParam);
  if (item->mask & TVIF_STATE)
    SetItemState(item->hItem, item->state, item->stateMask);
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  Node* node = data_->Find(item);
  if (!node)
    return FALSE;
  // TVE_EXPAND opens, TVE_TOGGLE flips, and any other code closes; no notification is sent.
  const bool open = code == TVE_EXPAND || (code == TVE_TOGGLE && !(node->state & TVIS_EXPANDED));
  if (open)
    node->state |= TVIS_EXPANDED;
  else
    node->state &= ~TVIS_EXPANDED;
  return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
  const Node* node = data_->Find(item);
  if (!node)
    return FALSE;
  // The walk starts at the parent, so the item's own expanded state is untouched; a top-level item
  // opens nothing and still gets TRUE.
  for (Node* parent = data_->Find(node->parent); parent; parent = data_->Find(parent->parent))
    parent->state |= TVIS_EXPANDED;
  return TRUE;
}
