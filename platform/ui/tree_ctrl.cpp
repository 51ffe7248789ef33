#include "platform/ui/tree_ctrl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/ui/window_state.h"

namespace {

constexpr int kDefaultItemHeight = 16;
constexpr UINT kDefaultIndent = 19;
constexpr int kImageWidth = 16;
constexpr int kImageGap = 3;
constexpr int kCharWidth = 7;
constexpr int kTextPadding = 4;

// Special handles: values no item ever gets (items count up from 1).
constexpr std::uintptr_t kRootValue = ~std::uintptr_t{0xFFFF};
constexpr std::uintptr_t kFirstValue = kRootValue + 1;
constexpr std::uintptr_t kLastValue = kRootValue + 2;
constexpr std::uintptr_t kSortValue = kRootValue + 3;

HTREEITEM Handle(std::uintptr_t value) {
  return reinterpret_cast<HTREEITEM>(value);
}

struct Node {
  std::string text;
  int image = 0;
  int selectedImage = 0;
  UINT state = 0;  // TVIS_BOLD | TVIS_EXPANDED (selection is the tree's caret)
  DWORD_PTR data = 0;
  HTREEITEM parent = nullptr;  // null: top level
  std::vector<HTREEITEM> children;
};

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

struct CTreeCtrl::Data {
  std::map<HTREEITEM, Node> nodes;
  std::vector<HTREEITEM> topLevel;
  std::uintptr_t lastHandle = 0;
  HTREEITEM selected = nullptr;
  int itemHeight = kDefaultItemHeight;
  UINT indent = kDefaultIndent;
  CImageList* images[3] = {};

  Node* Find(HTREEITEM item) {
    const auto it = nodes.find(item);
    return it == nodes.end() ? nullptr : &it->second;
  }
  const Node* Find(HTREEITEM item) const { return const_cast<Data*>(this)->Find(item); }
  std::vector<HTREEITEM>* SiblingsOf(HTREEITEM parent) {
    if (!parent)
      return &topLevel;
    Node* node = Find(parent);
    return node ? &node->children : nullptr;
  }
  int Depth(HTREEITEM item) const {
    int depth = 0;
    for (const Node* node = Find(item); node && node->parent; node = Find(node->parent))
      ++depth;
    return depth;
  }
  // Items whose ancestors are all expanded, in display order.
  void CollectVisible(const std::vector<HTREEITEM>& items, std::vector<HTREEITEM>& out) const {
    for (HTREEITEM item : items) {
      out.push_back(item);
      const Node* node = Find(item);
      if (node && (node->state & TVIS_EXPANDED))
        CollectVisible(node->children, out);
    }
  }
  std::vector<HTREEITEM> Visible() const {
    std::vector<HTREEITEM> out;
    CollectVisible(topLevel, out);
    return out;
  }
  void Erase(HTREEITEM item) {
    Node* node = Find(item);
    if (!node)
      return;
    for (HTREEITEM child : std::vector<HTREEITEM>(node->children))
      Erase(child);
    if (selected == item)
      selected = nullptr;
    nodes.erase(item);
  }
};

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::CTreeCtrl() : data_(std::make_unique<Data>()) {}

CTreeCtrl::~CTreeCtrl() = default;

// ---- items ---------------------------------------------------------------------------------

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert) {
  if (!insert)
    return nullptr;
  Data& d = *data_;
  const HTREEITEM parent = insert->hParent == TVI_ROOT ? nullptr : insert->hParent;
  std::vector<HTREEITEM>* siblings = d.SiblingsOf(parent);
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
  if (item == TVI_ROOT)
    return DeleteAllItems();
  Node* node = d.Find(item);
  if (!node)
    return FALSE;
  if (std::vector<HTREEITEM>* siblings = d.SiblingsOf(node->parent))
    siblings->erase(std::remove(siblings->begin(), siblings->end(), item), siblings->end());
  d.Erase(item);
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  data_->nodes.clear();
  data_->topLevel.clear();
  data_->selected = nullptr;
  return TRUE;
}

UINT CTreeCtrl::GetCount() const {
  return static_cast<UINT>(data_->nodes.size());
}

// ---- navigation ------------------------------------------------------------------------------

HTREEITEM CTreeCtrl::GetRootItem() const {
  return data_->topLevel.empty() ? nullptr : data_->topLevel.front();
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  if (item == TVI_ROOT || !item)
    return GetRootItem();
  const Node* node = data_->Find(item);
  return node && !node->children.empty() ? node->children.front() : nullptr;
}

namespace {

HTREEITEM Neighbour(const std::vector<HTREEITEM>& siblings, HTREEITEM item, int step) {
  const auto it = std::find(siblings.begin(), siblings.end(), item);
  if (it == siblings.end())
    return nullptr;
  const auto index = static_cast<int>(it - siblings.begin()) + step;
  return index >= 0 && index < static_cast<int>(siblings.size())
             ? siblings[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  const Node* node = data_->Find(item);
  return node ? Neighbour(*data_->SiblingsOf(node->parent), item, 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
  const Node* node = data_->Find(item);
  return node ? Neighbour(*data_->SiblingsOf(node->parent), item, -1) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
  const Node* node = data_->Find(item);
  return node ? node->parent : nullptr;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
  return GetRootItem();
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const {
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
      return GetSelectedItem();
    default:
      return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  const Node* node = data_->Find(item);
  return node && !node->children.empty() ? TRUE : FALSE;
}

// ---- selection -------------------------------------------------------------------------------

namespace {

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
  return item && data_->Find(item) ? TRUE : FALSE;
}

BOOL CTreeCtrl::SelectBy(HTREEITEM item, UINT action) {
  Data& d = *data_;
  if (item && !d.Find(item))
    return FALSE;
  if (item == d.selected)
    return TRUE;
  NMTREEVIEW change;
  change.action = action;
  if (const Node* old = d.Find(d.selected))
    FillItem(*old, d.selected, nullptr, change.itemOld);
  d.selected = item;
  if (const Node* now = d.Find(item))
    FillItem(*now, item, item, change.itemNew);
  // The caret's ancestors open so that it can be seen.
  EnsureVisible(item);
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
  return (node->state | (item == data_->selected ? TVIS_SELECTED : 0)) & mask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  Node* node = data_->Find(item);
  if (!node)
    return FALSE;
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
  for (Node* parent = data_->Find(node->parent); parent; parent = data_->Find(parent->parent))
    parent->state |= TVIS_EXPANDED;
  return TRUE;
}

// ---- geometry
// ------------------------------------------------------------------------------------

namespace {

struct ItemLayout {
  int row = -1;
  int left = 0;  // start of the image (or the text without images)
  int textLeft = 0;
  int textRight = 0;
};

}  // namespace

// Where `item` lies; row -1 when it is not visible.
static ItemLayout LayoutOf(const CTreeCtrl& tree, const CTreeCtrl::Data& d, HTREEITEM item) {
  ItemLayout layout;
  const std::vector<HTREEITEM> visible = d.Visible();
  const auto it = std::find(visible.begin(), visible.end(), item);
  const Node* node = d.Find(item);
  if (it == visible.end() || !node)
    return layout;
  layout.row = static_cast<int>(it - visible.begin());
  const int levels = d.Depth(item) + ((tree.GetStyle() & TVS_LINESATROOT) ? 1 : 0);
  layout.left = levels * static_cast<int>(d.indent);
  layout.textLeft = layout.left + (d.images[TVSIL_NORMAL] ? kImageWidth + kImageGap : 0);
  layout.textRight =
      layout.textLeft + static_cast<int>(node->text.size()) * kCharWidth + kTextPadding;
  return layout;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  const Data& d = *data_;
  const std::vector<HTREEITEM> visible = d.Visible();
  UINT where = TVHT_NOWHERE;
  HTREEITEM hit = nullptr;
  if (point.y >= 0 && d.itemHeight > 0) {
    const auto row = static_cast<std::size_t>(point.y / d.itemHeight);
    if (row < visible.size()) {
      hit = visible[row];
      const ItemLayout layout = LayoutOf(*this, d, hit);
      const int buttonLeft = layout.left - static_cast<int>(d.indent);
      const Node* node = d.Find(hit);
      const bool hasButton = (GetStyle() & TVS_HASBUTTONS) && node && !node->children.empty() &&
                             (d.Depth(hit) > 0 || (GetStyle() & TVS_LINESATROOT));
      if (point.x < buttonLeft)
        where = TVHT_ONITEMINDENT;
      else if (point.x < layout.left)
        where = hasButton ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
      else if (point.x < layout.textLeft)
        where = TVHT_ONITEMICON;
      else if (point.x < layout.textRight)
        where = TVHT_ONITEMLABEL;
      else
        where = TVHT_ONITEMRIGHT;
    }
  }
  if (flags)
    *flags = where;
  return hit;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  if (!rect)
    return FALSE;
  const ItemLayout layout = LayoutOf(*this, *data_, item);
  if (layout.row < 0)
    return FALSE;
  CRect client;
  GetClientRect(&client);
  const int top = layout.row * data_->itemHeight;
  *rect = textOnly ? CRect(layout.textLeft, top, layout.textRight, top + data_->itemHeight)
                   : CRect(0, top, client.Width(), top + data_->itemHeight);
  return TRUE;
}

UINT CTreeCtrl::GetItemHeight() const {
  return static_cast<UINT>(data_->itemHeight);
}

int CTreeCtrl::SetItemHeight(int pixels) {
  return std::exchange(data_->itemHeight, std::max(1, pixels));
}

UINT CTreeCtrl::GetIndent() const {
  return data_->indent;
}

void CTreeCtrl::SetIndent(UINT pixels) {
  data_->indent = pixels;
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int kind) {
  if (kind != TVSIL_NORMAL && kind != TVSIL_STATE)
    return nullptr;
  return std::exchange(data_->images[kind], images);
}

CImageList* CTreeCtrl::GetImageList(int kind) const {
  return kind == TVSIL_NORMAL || kind == TVSIL_STATE ? data_->images[kind] : nullptr;
}

platform::ui::WindowKind CTreeCtrl::UiKind() const {
  return platform::ui::WindowKind::kTree;
}

// ---- the user's input ---------------------------------------------------------------------------

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      SetFocus();
      UINT flags = 0;
      const HTREEITEM item = HitTest(CPoint(lParam), &flags);
      NMHDR click;
      if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) {
        NotifyParent(click, message == WM_RBUTTONDOWN ? NM_RCLICK : NM_RDBLCLK);
        return 0;
      }
      if (message == WM_LBUTTONDBLCLK) {
        NotifyParent(click, NM_DBLCLK);
        if (item && (flags & TVHT_ONITEM))
          Expand(item, TVE_TOGGLE);
        return 0;
      }
      if (item && (flags & TVHT_ONITEMBUTTON)) {
        Expand(item, TVE_TOGGLE);
        NotifyParent(click, NM_CLICK);
        return 0;
      }
      // As the original control: the click is told before the selection moves.
      NotifyParent(click, NM_CLICK);
      if (item && (flags & TVHT_ONITEM) && data_->Find(item))
        SelectBy(item, TVC_BYMOUSE);
      return 0;
    }
    case WM_KEYDOWN: {
      NMTVKEYDOWN key;
      key.wVKey = static_cast<WORD>(wParam);
      NotifyParent(key, TVN_KEYDOWN);
      if (wParam == VK_UP || wParam == VK_DOWN) {
        const std::vector<HTREEITEM> visible = data_->Visible();
        if (visible.empty())
          return 0;
        const HTREEITEM next = data_->selected
                                   ? Neighbour(visible, data_->selected, wParam == VK_DOWN ? 1 : -1)
                                   : visible.front();
        if (next)
          SelectBy(next, TVC_BYKEYBOARD);
      }
      return 0;
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
