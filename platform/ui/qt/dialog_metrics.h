// How a window of the model is measured on screen. The model lays templates
// out in pixels with a fixed character cell; the screen uses the cell of the
// dialog's own font (its FONT line, else a sans font of the application's
// size). Model pixels are scaled by the ratio of the two cells, so that a
// control lies where its template puts it in dialog units of that font.
//
// The templates name the fonts they were drawn with (Arial). A face a Linux
// desktop lacks is shown with a face of the same metrics (Liberation Sans for
// Arial, from the fonts-liberation2 package), so that every text takes the
// room its template gave it.
// UI thread.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include "platform/ui/gdi.h"
#include "platform/ui/wnd.h"

namespace platform::ui::qt {

class DialogMetrics {
 public:
  // The cell of `font`: its average character width and its height.
  explicit DialogMetrics(const QFont& font);

  // Each edge is scaled on its own, so that a control inside its dialog in
  // the model stays inside it on screen.
  [[nodiscard]] QRect Map(const RECT& modelRect) const;
  [[nodiscard]] QSize MapSize(int modelWidth, int modelHeight) const;
  [[nodiscard]] int MapX(int modelX) const;
  [[nodiscard]] int MapY(int modelY) const;

  [[nodiscard]] int AverageCharWidth() const { return averageCharWidth_; }
  [[nodiscard]] int CharHeight() const { return charHeight_; }

 private:
  int averageCharWidth_;
  int charHeight_;
};

// The font a LOGFONT describes (height in pixels as the model records it);
// its face resolves to a metric-compatible one where the face is missing.
[[nodiscard]] QFont FontFromDescription(const LOGFONT& description);
// The dialog's font: the one recorded from its template or set on it, else
// the application's font.
[[nodiscard]] QFont DialogFont(const CWnd& dialog);

}  // namespace platform::ui::qt
