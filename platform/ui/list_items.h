// A report list's rows, columns and header items as callers describe them:
// the item record and which of its fields count (LVIF_*), the row state bits
// (LVIS_*), the column formats (LVCFMT_*) and the header item (HDI_*, HDF_*).
#pragma once

#include "platform/ui/basic_types.h"

inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// State image 1: unchecked, 2: checked (the row check of column 0).
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) {
  return index << 12;
}

inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
inline constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  LPSTR pszText = nullptr;  // GetItem: buffer to fill; InsertItem/SetItem: text
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};
using LV_ITEM = LVITEM;

inline constexpr UINT HDI_WIDTH = 0x0001;
inline constexpr UINT HDI_TEXT = 0x0002;
inline constexpr UINT HDI_FORMAT = 0x0004;
inline constexpr UINT HDI_IMAGE = 0x0020;
inline constexpr int HDF_LEFT = 0x0000;
inline constexpr int HDF_RIGHT = 0x0001;
inline constexpr int HDF_CENTER = 0x0002;
inline constexpr int HDF_IMAGE = 0x0800;
inline constexpr int HDF_STRING = 0x4000;
inline constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;

struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  LPSTR pszText = nullptr;  // HDI_TEXT: buffer to fill (GetItem) or text to set
  int cchTextMax = 0;
  int fmt = 0;
  int iImage = 0;
};
