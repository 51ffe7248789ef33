/*
 * Locates tree items using only their place in the visible order. Each row is itemHeight tall,
 * indentation is depth times indent, and label width is estimated from the character count.
 * LayoutOf turns one item into columns, HitTest turns those columns into hit zones, and
 * GetItemRect turns them into rectangles. The remaining methods read or replace the height, indent
 * and image lists that layout uses.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/tree_ctrl.h"
#include "platform/ui/tree_ctrl_data.h"

using platform::ui::tree_detail::Node;

namespace {

// Fixed pixel estimates: nothing is measured, so a label's width is its character count times
// kCharWidth plus kTextPadding.
constexpr int kImageWidth = 16;
constexpr int kImageGap = 3;
constexpr int kCharWidth = 7;
constexpr int kTextPadding = 4;

// Columns of one row from left to right: the indent and button area end at left, the image runs
// from left to textLeft, and the label runs from textLeft to textRight.
struct ItemLayout {
  int row = -1;
  int left = 0;  // start of the image (or the text without images)
  int textLeft = 0;
  int textRight = 0;
};

// Where `item` lies; row -1 when it is not visible.
ItemLayout LayoutOf(const CTreeCtrl& tree, const CTreeCtrl::Data& d, HTREEITEM item) {
  ItemLayout layout;
  const std::vector<HTREEITEM> visible = d.Visible();
  const auto it = std::find(visible.begin(), visible.end(), item);
  const Node* node = d.Find(item);
  if (it == visible.end() || !node)
    return layout;
  layout.row = static_cast<int>(it - visible.begin());
  // TVS_LINESATROOT adds one indent step so top-level items have room for a button; depth 1 with
  // indent 19 gives left = 2 * 19 = 38.
  const int levels = d.Depth(item) + ((tree.GetStyle() & TVS_LINESATROOT) ? 1 : 0);
  layout.left = levels * static_cast<int>(d.indent);
  // The image column exists only while a normal image list is set: textLeft = 38 + 16 + 3 = 57,
  // and text "abc" ends at 57 + 3 * 7 + 4 = 82.
  layout.textLeft = layout.left + (d.images[TVSIL_NORMAL] ? kImageWidth + kImageGap : 0);
  layout.textRight =
      layout.textLeft + static_cast<int>(node->text.size()) * kCharWidth + kTextPadding;
  return layout;
}

}  // namespace

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  const Data& d = *data_;
  const std::vector<HTREEITEM> visible = d.Visible();
  UINT where = TVHT_NOWHERE;
  HTREEITEM hit = nullptr;
  // Negative y must be refused here, since integer division would round y = -5 toward zero into
  // row 0.
  if (point.y >= 0 && d.itemHeight > 0) {
    const auto row = static_cast<std::size_t>(point.y / d.itemHeight);
    if (row < visible.size()) {
      hit = visible[row];
      const ItemLayout layout = LayoutOf(*this, d, hit);
      // The button occupies the last indent step before the image, [left - indent, left).
      const int buttonLeft = layout.left - static_cast<int>(d.indent);
      const Node* node = d.Find(hit);
      // A top-level item gets a button only with TVS_LINESATROOT, matching LayoutOf, which gives
      // it an indent step only then.
      const bool hasButton = (GetStyle() & TVS_HASBUTTONS) && node && !node->children.empty() &&
                             (d.Depth(hit) > 0 || (GetStyle() & TVS_LINESATROOT));
      // Zones are tested left to right; with the layout above, x = 25 is the button (if the item
      // has children), x = 70 the label and x = 90 right of it.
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
  // Below the last row the result is null with TVHT_NOWHERE.
  if (flags)
    *flags = where;
  return hit;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  if (!rect)
    return FALSE;
  const ItemLayout layout = LayoutOf(*this, *data_, item);
  // Items under a collapsed ancestor, or not held, have no rectangle.
  if (layout.row < 0)
    return FALSE;
  CRect client;
  GetClientRect(&client);
  // The full rectangle spans the client width; the text-only one spans the estimated label.
  const int top = layout.row * data_->itemHeight;
  *rect = textOnly ? CRect(layout.textLeft, top, layout.textRight, top + data_->itemHeight)
                   : CRect(0, top, client.Width(), top + data_->itemHeight);
  return TRUE;
}

UINT CTreeCtrl::GetItemHeight() const {
  return static_cast<UINT>(data_->itemHeight);
}

int CTreeCtrl::SetItemHeight(int pixels) {
  // Heights below 1 become 1, which keeps HitTest's division defined; the previous height is
  // returned.
  return std::exchange(data_->itemHeight, std::max(1, pixels));
}

UINT CTreeCtrl::GetIndent() const {
  return data_->indent;
}

void CTreeCtrl::SetIndent(UINT pixels) {
  data_->indent = pixels;
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int kind) {
  // Only the normal and state lists are kept; other kinds store nothing and return null.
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
