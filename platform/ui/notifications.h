// What controls tell their parent: the WM_COMMAND codes of the simple
// controls, the WM_NOTIFY codes and the notification structs.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/basic_types.h"
#include "platform/ui/geometry.h"
#include "platform/ui/tree_items.h"

inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DBLCLK = 2;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_SELENDOK = 9;

// WM_NOTIFY codes (negative numbers as unsigned, as the original defines them).
inline constexpr UINT NM_CLICK = 0u - 2u;
inline constexpr UINT NM_DBLCLK = 0u - 3u;
inline constexpr UINT NM_RETURN = 0u - 4u;
inline constexpr UINT NM_RCLICK = 0u - 5u;
inline constexpr UINT NM_RDBLCLK = 0u - 6u;
inline constexpr UINT NM_SETFOCUS = 0u - 7u;
inline constexpr UINT NM_KILLFOCUS = 0u - 8u;
inline constexpr UINT LVN_ITEMCHANGING = 0u - 100u;
inline constexpr UINT LVN_ITEMCHANGED = 0u - 101u;
inline constexpr UINT LVN_INSERTITEM = 0u - 102u;
inline constexpr UINT LVN_DELETEITEM = 0u - 103u;
inline constexpr UINT LVN_DELETEALLITEMS = 0u - 104u;
inline constexpr UINT LVN_COLUMNCLICK = 0u - 108u;
inline constexpr UINT LVN_KEYDOWN = 0u - 155u;
inline constexpr UINT TVN_SELCHANGING = 0u - 401u;
inline constexpr UINT TVN_SELCHANGED = 0u - 402u;
inline constexpr UINT TVN_ITEMEXPANDED = 0u - 406u;
inline constexpr UINT TVN_KEYDOWN = 0u - 412u;
inline constexpr UINT IPN_FIELDCHANGED = 0u - 860u;

// Header of every WM_NOTIFY notification. The specific notification structs
// derive from it, so a handler converts with static_cast.
struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
using LPNMHDR = NMHDR*;

// List notifications (LVN_ITEMCHANGED, LVN_COLUMNCLICK, NM_CLICK, ...).
struct NMLISTVIEW : NMHDR {
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
};
using NM_LISTVIEW = NMLISTVIEW;
using LPNMLISTVIEW = NMLISTVIEW*;
// NM_CLICK / NM_DBLCLK / NM_RCLICK of a list: the item and sub-item under the
// press (-1 when none) and the press position in list client coordinates.
struct NMITEMACTIVATE : NMLISTVIEW {
  UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;
struct NMLVKEYDOWN : NMHDR {
  WORD wVKey = 0;
  UINT flags = 0;
};
using LV_KEYDOWN = NMLVKEYDOWN;
using LPNMLVKEYDOWN = NMLVKEYDOWN*;

struct NMTREEVIEW : NMHDR {
  UINT action = 0;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};
using NM_TREEVIEW = NMTREEVIEW;
using LPNMTREEVIEW = NMTREEVIEW*;
struct NMTVKEYDOWN : NMHDR {
  WORD wVKey = 0;
  UINT flags = 0;
};
using TV_KEYDOWN = NMTVKEYDOWN;
struct NMIPADDRESS : NMHDR {
  int iField = 0;
  int iValue = 0;
};
