/*
 * Default handling of mouse and key input for the tree. A press is hit-tested into an item and a
 * zone and reported to the parent, then it toggles expansion or moves the caret. Up and down keys
 * step the caret through the visible order, and all other messages fall through to CWnd.
 */
#include <vector>

#include "platform/ui/tree_ctrl.h"
#include "platform/ui/tree_ctrl_data.h"

using platform::ui::tree_detail::Neighbour;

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
      // Right presses only notify; they neither select nor expand.
      if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) {
        NotifyParent(click, message == WM_RBUTTONDOWN ? NM_RCLICK : NM_RDBLCLK);
        return 0;
      }
      // A double click toggles an item but never moves the caret.
      if (message == WM_LBUTTONDBLCLK) {
        NotifyParent(click, NM_DBLCLK);
        if (item && (flags & TVHT_ONITEM))
          Expand(item, TVE_TOGGLE);
        return 0;
      }
      // Pressing the button toggles the item without changing the selection.
      if (item && (flags & TVHT_ONITEMBUTTON)) {
        Expand(item, TVE_TOGGLE);
        NotifyParent(click, NM_CLICK);
        return 0;
      }
      // As the original control: the click is told before the selection moves.
      NotifyParent(click, NM_CLICK);
      // The item is looked up again because the parent's NM_CLICK handler may have changed the
      // tree.
      if (item && (flags & TVHT_ONITEM) && data_->Find(item))
        SelectBy(item, TVC_BYMOUSE);
      return 0;
    }
    case WM_KEYDOWN: {
      NMTVKEYDOWN key;
      key.wVKey = static_cast<WORD>(wParam);
      // The parent hears every key before the tree acts on it.
      NotifyParent(key, TVN_KEYDOWN);
      if (wParam == VK_UP || wParam == VK_DOWN) {
        const std::vector<HTREEITEM> visible = data_->Visible();
        if (visible.empty())
          return 0;
        // With no caret the first visible item is taken. At either end, or when the caret is
        // hidden under a collapsed ancestor, Neighbour returns null and the caret stays.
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
