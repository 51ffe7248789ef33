/*
 * Turns a resource dialog template into a live window and its controls. BuildFromTemplate creates
 * the dialog window with the template's rectangle converted to pixels and records the template
 * font. For each control line it then finds the kind in kKindRows, makes the object, gives it its
 * text, and creates it with the style bits StyleOf derives from the template's style words. Combo
 * boxes also receive their item list. Every control object ends up owned by the dialog's
 * WindowState, and a line whose kind has no row creates nothing.
 */
#include "platform/ui/dialog_builder.h"

#include <cstring>
#include <memory>

#include "platform/ui/controls.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

using resources::ControlKind;

// Average character cell of the dialog font: dialog units are quarters of
// its width and eighths of its height.
constexpr int kBaseUnitX = 6;
// Example: 100 units across give 100*6/4 = 150 pixels, and 100 units down give 100*13/8 = 162,
// because integer division drops the half.
constexpr int kBaseUnitY = 13;
constexpr int kQuarters = 4;
constexpr int kEighths = 8;

// One row per control kind: how to make its object and which style bits the kind brings.
struct KindRow {
  ControlKind kind;
  // Factory that returns a new, not yet created, control object of the row's class.
  std::unique_ptr<CWnd> (*make)();
  DWORD style;  // the kind's own style bits
};

template <class T>
std::unique_ptr<CWnd> Make() {
  return std::make_unique<T>();
}

// Each kind appears once. Group boxes and icons reuse the button and static classes and differ
// only in their style bits. Combo boxes start as drop-down unless a style word replaces that.
constexpr KindRow kKindRows[] = {
    {ControlKind::kStatic, &Make<CStatic>, 0},
    {ControlKind::kGroupBox, &Make<CButton>, BS_GROUPBOX},
    {ControlKind::kEdit, &Make<CEdit>, 0},
    {ControlKind::kButton, &Make<CButton>, BS_PUSHBUTTON},
    {ControlKind::kCheckBox, &Make<CButton>, BS_AUTOCHECKBOX},
    {ControlKind::kRadio, &Make<CButton>, BS_AUTORADIOBUTTON},
    {ControlKind::kComboBox, &Make<CComboBox>, CBS_DROPDOWN},
    {ControlKind::kListCtrl, &Make<CListCtrl>, 0},
    {ControlKind::kTree, &Make<CTreeCtrl>, 0},
    {ControlKind::kProgress, &Make<CProgressCtrl>, 0},
    {ControlKind::kIpAddress, &Make<CIPAddressCtrl>, 0},
    {ControlKind::kIcon, &Make<CStatic>, SS_ICON},
};

// A style word's bit for the kinds it applies to (other kinds ignore it).
struct StyleRow {
  unsigned word;
  ControlKind kind;  // the kind it applies to; kStatic here with `anyKind` means all
  bool anyKind;
  DWORD bits;
  // Used for the combo type: clearing the CBS_DROPDOWNLIST bits first makes the word replace the
  // kind's default type instead of being OR-ed onto it.
  DWORD clears = 0;  // bits the word replaces
};

// Rows apply in table order. With both drop-down and drop-list words, the drop-list row comes
// later and wins. kStyleShowSelAlways has two rows because trees and list controls use different
// bits for it.
constexpr StyleRow kStyleRows[] = {
    {resources::kStyleDisabled, ControlKind::kStatic, true, WS_DISABLED},
    {resources::kStyleGroup, ControlKind::kStatic, true, WS_GROUP},
    {resources::kStyleTabStop, ControlKind::kStatic, true, WS_TABSTOP},
    {resources::kStyleReadOnly, ControlKind::kEdit, false, ES_READONLY},
    {resources::kStylePassword, ControlKind::kEdit, false, ES_PASSWORD},
    {resources::kStyleNumber, ControlKind::kEdit, false, ES_NUMBER},
    {resources::kStyleMultiline, ControlKind::kEdit, false, ES_MULTILINE},
    {resources::kStyleDropDown, ControlKind::kComboBox, false, CBS_DROPDOWN, CBS_DROPDOWNLIST},
    {resources::kStyleDropList, ControlKind::kComboBox, false, CBS_DROPDOWNLIST, CBS_DROPDOWNLIST},
    {resources::kStyleSort, ControlKind::kComboBox, false, CBS_SORT},
    {resources::kStyleDefault, ControlKind::kButton, false, BS_DEFPUSHBUTTON},
    {resources::kStyleHasButtons, ControlKind::kTree, false, TVS_HASBUTTONS},
    {resources::kStyleHasLines, ControlKind::kTree, false, TVS_HASLINES},
    {resources::kStyleLinesAtRoot, ControlKind::kTree, false, TVS_LINESATROOT},
    {resources::kStyleShowSelAlways, ControlKind::kTree, false, TVS_SHOWSELALWAYS},
    {resources::kStyleShowSelAlways, ControlKind::kListCtrl, false, LVS_SHOWSELALWAYS},
    {resources::kStyleReport, ControlKind::kListCtrl, false, LVS_REPORT},
    {resources::kStyleSingleSel, ControlKind::kListCtrl, false, LVS_SINGLESEL},
};

DWORD StyleOf(const resources::ControlTemplate& control, DWORD kindStyle) {
  // Every control is a child window, and it is visible unless the template marks it hidden.
  DWORD style = WS_CHILD | kindStyle;
  if (!(control.styles & resources::kStyleHidden))
    style |= WS_VISIBLE;
  for (const StyleRow& row : kStyleRows) {
    // A word whose row is limited to another kind is ignored, so a read-only word on a button sets
    // nothing.
    if ((control.styles & row.word) && (row.anyKind || row.kind == control.kind))
      style = (style & ~row.clears) | row.bits;
  }
  return style;
}

// Origin and size are converted separately. Example: x 7 and width 50 give left 7*6/4 = 10 and a
// width of 75, so right is 85.
CRect PixelRect(int x, int y, int width, int height) {
  const int left = DialogUnitsToPixelsX(x);
  const int top = DialogUnitsToPixelsY(y);
  return CRect(left, top, left + DialogUnitsToPixelsX(width), top + DialogUnitsToPixelsY(height));
}

}  // namespace

// Truncates toward zero for non-negative units: 3 units give 18/4 = 4 pixels.
int DialogUnitsToPixelsX(int units) {
  return units * kBaseUnitX / kQuarters;
}

int DialogUnitsToPixelsY(int units) {
  return units * kBaseUnitY / kEighths;
}

std::optional<LOGFONT> TemplateFont(const resources::DialogTemplate& dialogTemplate) {
  // A point size of zero or less means the template had no FONT line, so no font is recorded.
  if (dialogTemplate.fontPointSize <= 0)
    return std::nullopt;
  constexpr int kPixelsPerInch = 96;
  constexpr int kPointsPerInch = 72;
  LOGFONT font;
  // A negative height asks for a character height in pixels at 96 per inch. Example: 8 points give
  // -(768/72) = -10.
  font.lfHeight = -(dialogTemplate.fontPointSize * kPixelsPerInch / kPointsPerInch);
  font.lfWeight = FW_NORMAL;
  // Face names longer than LF_FACESIZE - 1 characters are cut to that length.
  std::strncpy(font.lfFaceName, dialogTemplate.fontFace.c_str(), LF_FACESIZE - 1);
  return font;
}

void BuildFromTemplate(CWnd& dialog, const resources::DialogTemplate& dialogTemplate, CWnd* parent,
                       DWORD style) {
  // A child dialog is placed at its parent's origin, and a top-level one at the template's
  // position. The size always comes from the template.
  const CRect rect = PixelRect(parent ? 0 : dialogTemplate.x, parent ? 0 : dialogTemplate.y,
                               dialogTemplate.width, dialogTemplate.height);
  CreateWindowObject(dialog, parent, 0, style, rect, dialogTemplate.caption);
  // The template font is recorded for front ends; there is no font object.
  WindowState& dialogState = WindowAccess::State(dialog);
  // Stays empty when the template has no font.
  dialogState.fontDescription = TemplateFont(dialogTemplate);
  for (const resources::ControlTemplate& control : dialogTemplate.controls) {
    for (const KindRow& row : kKindRows) {
      if (row.kind != control.kind)
        continue;
      std::unique_ptr<CWnd> window = row.make();
      window->SetWindowText(control.text);
      // IDC_STATIC (-1) becomes the largest UINT through the cast, so every static text shares
      // that id.
      window->Create(StyleOf(control, row.style),
                     PixelRect(control.x, control.y, control.width, control.height), &dialog,
                     static_cast<UINT>(control.id));
      // Only combo boxes take the template's item list; it is added in template order.
      if (auto* combo = dynamic_cast<CComboBox*>(window.get())) {
        for (const std::string& item : control.items)
          combo->AddString(item);
      }
      // The dialog's state takes ownership, keeping each control object alive as long as the
      // dialog.
      dialogState.owned.push_back(std::move(window));
      // Stops at the first matching row, so each template line creates at most one control.
      break;
    }
  }
}

}  // namespace platform::ui
