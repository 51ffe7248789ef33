// Internal: builds a dialog's window and controls from its template.
#pragma once

#include <optional>

#include "platform/resources/resources.h"
#include "platform/ui/gdi.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

// Dialog units to pixels (the dialog font's average character cell).
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

// The font a window built from `dialogTemplate` records (its FONT line);
// nothing without one.
std::optional<LOGFONT> TemplateFont(const resources::DialogTemplate& dialogTemplate);

// Creates `dialog` (not yet created) as a window of `parent` (null:
// top-level) with `style`, and one control per template line.
void BuildFromTemplate(CWnd& dialog, const resources::DialogTemplate& dialogTemplate, CWnd* parent,
                       DWORD style);

}  // namespace platform::ui
