/*
 * Keeps bookkeeping for GDI-style objects; nothing is drawn. Fonts, bitmaps and image lists store
 * their descriptions and counters, and get handles from one shared counter. Icons and cursors are
 * interned as pairs of module name and id, so loading the same resource twice gives the same
 * handle. The cursor state records the current cursor and nested wait requests, counts how often
 * the wait cursor became shown, and calls an optional hook when the shown state flips.
 * GetCursorPos returns whatever RecordPointer last stored.
 */
#include "platform/ui/gdi.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/ui/cursor_state.h"
#include "platform/ui/resource_handle.h"

namespace platform::ui {
namespace {

// Live fonts by handle (UI thread). Never destroyed: modules keep static
// fonts that are deleted while the process ends, after this file's statics.
std::unordered_map<HFONT, CFont*>& Fonts() {
  static auto* fonts = new std::unordered_map<HFONT, CFont*>();
  return *fonts;
}

std::uintptr_t NextGdiHandle() {
  static std::uintptr_t last = 0;
  // Handles start at 1, so they are never null. Fonts and bitmaps share the counter, so their
  // handle values never collide.
  return ++last;
}

struct IconTable {
  std::mutex mutex;
  // Every lookup and insertion takes the mutex.
  std::vector<IconInfo> icons;  // handle value = index + 1
};

IconTable& Icons() {
  static IconTable table;
  return table;
}

HICON InternIcon(HINSTANCE module, UINT id) {
  // The key is the module's name, not its handle, and a null module gives an empty name.
  IconInfo info{module ? resources::ModuleName(module) : std::string(), id};
  IconTable& table = Icons();
  std::lock_guard lock(table.mutex);
  // Linear search. Example: the first icon gets 1 and a different one gets 2; loading the first
  // again returns 1.
  for (std::size_t i = 0; i < table.icons.size(); ++i) {
    if (table.icons[i].module == info.module && table.icons[i].id == info.id)
      return reinterpret_cast<HICON>(i + 1);
  }
  table.icons.push_back(std::move(info));
  return reinterpret_cast<HICON>(table.icons.size());
}

struct CursorState {
  HCURSOR current = nullptr;
  int waitRequests = 0;  // CWaitCursor / BeginWaitCursor
  // Counts the times the wait cursor went from hidden to shown, not the requests.
  int waitShows = 0;
};

CursorState& Cursor() {
  static CursorState state;
  return state;
}

POINT& LastPointer() {
  static POINT point;
  return point;
}

std::function<void(bool)>& WaitCursorHook() {
  static std::function<void(bool)> hook;
  return hook;
}

// Runs `change` and tells the hook when it turned the wait cursor on or off.
template <class Change>
void ChangeCursorState(Change change) {
  // Comparing the states before and after makes the hook fire only on a transition, so nested
  // requests cause a single call.
  const bool before = IsWaitCursorShown();
  change(Cursor());
  const bool after = IsWaitCursorShown();
  if (before != after && WaitCursorHook())
    WaitCursorHook()(after);
}

// Only the id is compared, so a wait-shaped id loaded from any module counts as a wait cursor.
bool IsWaitShape(HCURSOR cursor) {
  const UINT id = DescribeIcon(cursor).id;
  return id == IDC_WAIT.id || id == IDC_APPSTARTING.id;
}

}  // namespace

IconInfo DescribeIcon(HICON icon) {
  const auto index = reinterpret_cast<std::uintptr_t>(icon);
  IconTable& table = Icons();
  std::lock_guard lock(table.mutex);
  // Zero or an unknown handle gives a default IconInfo.
  if (index == 0 || index > table.icons.size())
    return {};
  return table.icons[index - 1];
}

bool IsWaitCursorShown() {
  // Shown while any wait request is open or while the current cursor has a wait shape.
  return Cursor().waitRequests > 0 || IsWaitShape(Cursor().current);
}

int WaitCursorShowCount() {
  return Cursor().waitShows;
}

void BeginWait() {
  ChangeCursorState([](CursorState& state) {
    // Only the first of nested requests counts a show. For Begin, Begin, End, End, the count rises
    // by one.
    if (state.waitRequests++ == 0)
      ++state.waitShows;
  });
}

void EndWait() {
  ChangeCursorState([](CursorState& state) {
    // An EndWait with no open request is ignored rather than going negative.
    if (state.waitRequests > 0)
      --state.waitRequests;
  });
}

void SetWaitCursorHook(std::function<void(bool shown)> hook) {
  WaitCursorHook() = std::move(hook);
}

void RecordPointer(POINT screen) {
  LastPointer() = screen;
}

}  // namespace platform::ui

// ---- fonts ------------------------------------------------------------------------

CFont::~CFont() {
  DeleteObject();
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
  LOGFONT description;
  description.lfHeight = height;
  description.lfWidth = width;
  description.lfEscapement = escapement;
  description.lfOrientation = orientation;
  description.lfWeight = weight;
  description.lfItalic = italic;
  description.lfUnderline = underline;
  description.lfStrikeOut = strikeOut;
  description.lfCharSet = charSet;
  description.lfOutPrecision = outPrecision;
  description.lfClipPrecision = clipPrecision;
  description.lfQuality = quality;
  description.lfPitchAndFamily = pitchAndFamily;
  if (faceName)
    std::strncpy(description.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&description);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* description) {
  // A font that already has a handle refuses to be created again; DeleteObject must come first.
  if (handle_ || !description)
    return FALSE;
  description_ = *description;
  // Forces termination of the face name whatever the caller passed.
  description_.lfFaceName[LF_FACESIZE - 1] = '\0';
  handle_ = reinterpret_cast<HFONT>(platform::ui::NextGdiHandle());
  // Registering the font lets FromHandle find it until DeleteObject.
  platform::ui::Fonts()[handle_] = this;
  return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCTSTR faceName) {
  // Tenths of a point at 96 pixels per inch, as a character height.
  constexpr int kPixelsPerInch = 96;
  constexpr int kTenthPointsPerInch = 720;
  // Example: 90 tenths (9 points) give -(8640/720) = -12.
  const int height = -(pointSizeTenths * kPixelsPerInch / kTenthPointsPerInch);
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, faceName);
}

int CFont::GetLogFont(LOGFONT* description) const {
  if (!handle_ || !description)
    return 0;
  *description = description_;
  return static_cast<int>(sizeof(LOGFONT));
}

BOOL CFont::DeleteObject() {
  if (!handle_)
    return FALSE;
  // After erasing, FromHandle returns null for the old handle.
  platform::ui::Fonts().erase(handle_);
  handle_ = nullptr;
  return TRUE;
}

CFont* CFont::FromHandle(HFONT handle) {
  const auto it = platform::ui::Fonts().find(handle);
  return it == platform::ui::Fonts().end() ? nullptr : it->second;
}

// ---- bitmaps and image lists ---------------------------------------------------------

CBitmap::~CBitmap() {
  DeleteObject();
}

BOOL CBitmap::LoadBitmap(UINT id) {
  if (handle_)
    return FALSE;
  // Only the resource id is recorded; the bitmap is not read.
  resourceId_ = id;
  handle_ = reinterpret_cast<HBITMAP>(platform::ui::NextGdiHandle());
  return TRUE;
}

BOOL CBitmap::DeleteObject() {
  if (!handle_)
    return FALSE;
  handle_ = nullptr;
  resourceId_ = 0;
  return TRUE;
}

BOOL CImageList::Create(int cx, int cy, UINT, int, int grow) {
  // A list that is already created, or a size of zero or less, is refused.
  if (created_ || cx <= 0 || cy <= 0)
    return FALSE;
  created_ = true;
  cx_ = cx;
  cy_ = cy;
  grow_ = grow;
  return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  constexpr int kSquare = 16;  // bitmaps are not read: images are taken as square strips
  // Images are taken as cx by cx. With a cx of zero or less, the inner Create refuses.
  if (!Create(cx, cx > 0 ? cx : kSquare, ILC_MASK, 0, grow))
    return FALSE;
  bitmapId_ = bitmapId;
  mask_ = mask;
  return TRUE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  if (!created_ || !bitmap)
    return -1;
  mask_ = mask;
  // Returns the new image's index, which is the count before the add: the first Add gives 0.
  return count_++;
}

int CImageList::Add(CBitmap* bitmap, CBitmap*) {
  // The mask bitmap is ignored, and the last mask color is used again.
  return Add(bitmap, mask_);
}

int CImageList::Add(HICON icon) {
  return created_ && icon ? count_++ : -1;
}

BOOL CImageList::DeleteImageList() {
  if (!created_)
    return FALSE;
  created_ = false;
  // Resets everything, so Create can be called again afterwards.
  cx_ = cy_ = grow_ = count_ = 0;
  mask_ = CLR_NONE;
  bitmapId_ = 0;
  return TRUE;
}

BOOL CImageList::SetBkColor(COLORREF) {
  return created_ ? TRUE : FALSE;
}

// ---- icons and cursors -------------------------------------------------------------

HICON LoadIcon(HINSTANCE module, ResourceName name) {
  // Cursors go through the same table, so DescribeIcon and IsWaitShape work for both.
  return platform::ui::InternIcon(module, name.id);
}

HCURSOR LoadCursor(HINSTANCE module, ResourceName name) {
  return platform::ui::InternIcon(module, name.id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = nullptr;
  platform::ui::ChangeCursorState([&](platform::ui::CursorState& state) {
    // Switching from a non-wait cursor to a wait shape counts one show; switching between two wait
    // shapes does not.
    if (platform::ui::IsWaitShape(cursor) && !platform::ui::IsWaitShape(state.current))
      ++state.waitShows;
    previous = std::exchange(state.current, cursor);
  });
  return previous;
}

HCURSOR GetCursor() {
  return platform::ui::Cursor().current;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point)
    return FALSE;
  *point = platform::ui::LastPointer();
  return TRUE;
}

CWaitCursor::CWaitCursor() {
  // Pairs with the destructor, so each wait cursor object holds one request for its lifetime.
  platform::ui::BeginWait();
}

CWaitCursor::~CWaitCursor() {
  platform::ui::EndWait();
}

// Does nothing: the request stays open until the destructor.
void CWaitCursor::Restore() {}
