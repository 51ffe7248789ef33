// Tree control. UI thread.
//
// Geometry: the visible items (every ancestor expanded) are stacked from the
// top in display order, `ItemHeight()` pixels each; an item's row starts at
// x = indent x (depth, plus one level with TVS_LINESATROOT), then the image
// (16 px when the tree has an image list) and the text (7 px per character).
// HitTest gives the item of the row under a point (flags say on which part).
//
// A left press on an item sends NM_CLICK to the parent first and only then
// selects the item (TVN_SELCHANGED), as the original control does; a page
// that wants the click to see the new selection selects the item itself in
// PreTranslateMessage. A press on the +/- button toggles the item. A right
// press sends NM_RCLICK; a double press NM_DBLCLK and toggles the item. Keys
// go to the parent as TVN_KEYDOWN; up/down move the selection. Selecting by
// code sends TVN_SELCHANGED too (action TVC_UNKNOWN).
#pragma once

#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/tree_items.h"
#include "platform/ui/wnd.h"

// Special handles for insertion and lookup.
HTREEITEM TviRoot();
HTREEITEM TviFirst();
HTREEITEM TviLast();
HTREEITEM TviSort();
#define TVI_ROOT (::TviRoot())
#define TVI_FIRST (::TviFirst())
#define TVI_LAST (::TviLast())
#define TVI_SORT (::TviSort())

inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
inline constexpr UINT TVE_TOGGLE = 0x0003;

inline constexpr UINT TVGN_ROOT = 0x0000;
inline constexpr UINT TVGN_NEXT = 0x0001;
inline constexpr UINT TVGN_PREVIOUS = 0x0002;
inline constexpr UINT TVGN_PARENT = 0x0003;
inline constexpr UINT TVGN_CHILD = 0x0004;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
inline constexpr UINT TVGN_CARET = 0x0009;

inline constexpr UINT TVC_UNKNOWN = 0x0000;
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;

inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL;

inline constexpr int TVSIL_NORMAL = 0;
inline constexpr int TVSIL_STATE = 2;

struct TVINSERTSTRUCT {
  HTREEITEM hParent = nullptr;
  HTREEITEM hInsertAfter = nullptr;
  TVITEM item;
};
using TV_INSERTSTRUCT = TVINSERTSTRUCT;

namespace platform::ui::tree_detail {
struct TreeData;  // tree_ctrl_data.h
}  // namespace platform::ui::tree_detail

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl();
  ~CTreeCtrl() override;

  // Insertion: null on failure (unknown parent or anchor).
  HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM insertAfter = TVI_LAST);
  HTREEITEM InsertItem(const std::string& text, int image, int selectedImage,
                       HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
  HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                       UINT stateMask, LPARAM data, HTREEITEM parent, HTREEITEM insertAfter);
  HTREEITEM InsertItem(const TVINSERTSTRUCT* insert);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  UINT GetCount() const;

  // Navigation; null when there is no such item.
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  HTREEITEM GetFirstVisibleItem() const;
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
  BOOL ItemHasChildren(HTREEITEM item) const;

  // Selection (the caret item).
  HTREEITEM GetSelectedItem() const;
  BOOL SelectItem(HTREEITEM item);  // null clears the selection
  BOOL Select(HTREEITEM item, UINT code);

  // Item state.
  std::string GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, const std::string& text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
  BOOL GetItem(TVITEM* item) const;
  BOOL SetItem(TVITEM* item);
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL EnsureVisible(HTREEITEM item);  // expands the ancestors

  // Geometry (tree client coordinates).
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
  UINT GetItemHeight() const;
  int SetItemHeight(int pixels);
  UINT GetIndent() const;
  void SetIndent(UINT pixels);

  CImageList* SetImageList(CImageList* images, int kind);
  CImageList* GetImageList(int kind) const;

  platform::ui::WindowKind UiKind() const override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 public:
  using Data = platform::ui::tree_detail::TreeData;  // the items

 private:
  BOOL SelectBy(HTREEITEM item, UINT action);
  std::unique_ptr<Data> data_;
};
