// Fonts, bitmaps, image lists, icons and cursors. Nothing is drawn headless:
// each object records what it was created from, and front ends read that.
// UI thread, except where noted.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/basic_types.h"
#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FF_SWISS = 0x20;

struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};
using LPLOGFONT = LOGFONT*;

// A GDI object with a handle; the base of CFont and CBitmap.
class CGdiObject {
 public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject() = default;
  virtual BOOL DeleteObject() = 0;
};

class CFont : public CGdiObject {
 public:
  CFont() = default;
  ~CFont() override;

  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                  BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
  BOOL CreateFontIndirect(const LOGFONT* description);
  // Point size in tenths of a point (90 = 9 pt).
  BOOL CreatePointFont(int pointSizeTenths, LPCTSTR faceName);
  // Copies the description; 0 when the font is not created.
  int GetLogFont(LOGFONT* description) const;
  BOOL DeleteObject() override;

  HFONT GetSafeHandle() const { return handle_; }
  operator HFONT() const { return handle_; }  // NOLINT: implicit as in the original
  // The font of a live handle; null for a deleted or unknown handle.
  static CFont* FromHandle(HFONT handle);

 private:
  HFONT handle_ = nullptr;
  LOGFONT description_;
};

// Identifies a resource by number (icons, bitmaps, cursors).
struct ResourceName {
  UINT id = 0;
};
constexpr ResourceName MAKEINTRESOURCE(UINT id) {
  return ResourceName{id};
}

// Standard cursors.
inline constexpr ResourceName IDC_ARROW{32512};
inline constexpr ResourceName IDC_IBEAM{32513};
inline constexpr ResourceName IDC_WAIT{32514};
inline constexpr ResourceName IDC_APPSTARTING{32650};

class CBitmap : public CGdiObject {
 public:
  CBitmap() = default;
  ~CBitmap() override;
  // Records the bitmap resource `id` of the current resource module.
  BOOL LoadBitmap(UINT id);
  BOOL DeleteObject() override;
  HBITMAP GetSafeHandle() const { return handle_; }
  operator HBITMAP() const { return handle_; }  // NOLINT: implicit as in the original
  UINT ResourceId() const { return resourceId_; }

 private:
  HBITMAP handle_ = nullptr;
  UINT resourceId_ = 0;
};

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() = default;

  // An empty list of images `cx` by `cy` pixels.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // A list cut from bitmap resource `bitmapId` of the current resource module
  // in images `cx` pixels wide; `mask` is the transparent colour.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  int Add(CBitmap* bitmap, COLORREF mask);
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(HICON icon);
  int GetImageCount() const { return count_; }
  BOOL DeleteImageList();
  BOOL SetBkColor(COLORREF colour);

  // Recorded state.
  bool IsCreated() const { return created_; }
  int ImageWidth() const { return cx_; }
  int ImageHeight() const { return cy_; }
  int Grow() const { return grow_; }
  COLORREF MaskColour() const { return mask_; }
  UINT BitmapId() const { return bitmapId_; }

 private:
  bool created_ = false;
  int cx_ = 0;
  int cy_ = 0;
  int grow_ = 0;
  int count_ = 0;
  COLORREF mask_ = CLR_NONE;
  UINT bitmapId_ = 0;
};

// Icons and cursors of a module (null module: the standard ones). The handle
// records the module and the id; it is never null for a valid request.
HICON LoadIcon(HINSTANCE module, ResourceName name);
HCURSOR LoadCursor(HINSTANCE module, ResourceName name);
// Makes `cursor` the current cursor; returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The current position of the pointer in screen coordinates (the last press).
BOOL GetCursorPos(LPPOINT point);

// Shows the wait cursor for its lifetime.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};

namespace platform::ui {
struct IconInfo {
  std::string module;  // module name; empty for the standard icons and cursors
  UINT id = 0;
};
// What an icon or cursor handle was loaded from; id 0 for an unknown handle.
IconInfo DescribeIcon(HICON icon);
// True while a wait cursor is up (CWaitCursor, BeginWaitCursor, or the
// standard wait / app-starting cursor set with SetCursor).
bool IsWaitCursorShown();
// How many times a wait cursor was put up since the process started.
int WaitCursorShowCount();
// Called (UI thread) whenever IsWaitCursorShown() changes, with its new value;
// a graphical front end shows the cursor from here, as a page may hold the
// wait cursor through work that does not return to the event loop. An empty
// function removes the hook.
void SetWaitCursorHook(std::function<void(bool shown)> hook);
}  // namespace platform::ui
