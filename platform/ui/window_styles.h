// Window styles, the per-kind control styles and the ShowWindow commands.
#pragma once

#include "platform/base/types.h"

// The enabled and shown state of a window lives in these bits of its style word: EnableWindow sets
// or clears only WS_DISABLED, ShowWindow only WS_VISIBLE, and IsWindowVisible needs WS_VISIBLE on
// the window and every ancestor.
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;

// Per-kind styles (their bits are read only by the control kind they belong to).
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_NUMBER = 0x2000;
// Button types are small numbers in the low four bits (BS_TYPEMASK), not flags: BS_AUTORADIOBUTTON
// (0x0009) holds the bit of BS_DEFPUSHBUTTON (0x0001), so compare (style & BS_TYPEMASK) with a
// value instead of testing bits.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
// CBS_DROPDOWNLIST (3) contains the bit of CBS_DROPDOWN (2), so a bit test for CBS_DROPDOWN also
// matches a drop-down list.
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
// ShowWindow treats only SW_HIDE specially; SW_SHOW, SW_SHOWNORMAL and any other value all set
// WS_VISIBLE.
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNORMAL = 1;
