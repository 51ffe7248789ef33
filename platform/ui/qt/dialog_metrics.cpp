/*
 * Turns model rectangles into screen pixels for a dialog's font. X is scaled by the measured
 * average character width and Y by the character height, each divided by the model's own cell
 * (DialogUnitsToPixelsX(4), DialogUnitsToPixelsY(8)). It also builds QFonts from LOGFONT
 * descriptions, and the first such font installs Qt substitutions that map the templates' faces to
 * metric-compatible ones.
 */
#include "platform/ui/qt/dialog_metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <cmath>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/model.h"

namespace platform::ui::qt {
namespace {

// Dialog units: a quarter of the average character width, an eighth of the
// character height.
constexpr int kQuarters = 4;
constexpr int kEighths = 8;
// The average width is measured over the Latin letters, rounded half up.
constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kAlphabetLetters = 26;

// Faces the templates name and the faces drawn to the same metrics that
// replace them, in order of preference.
struct MetricTwin {
  const char* face;
  const char* twins[2];
};

constexpr MetricTwin kMetricTwins[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
};

// Once per process: Qt's substitution table is process-wide.
void UseMetricTwins() {
  // A function-local static is initialised once, even when first reached from several threads.
  static const bool installed = [] {
    for (const MetricTwin& row : kMetricTwins) {
      QStringList twins;
      for (const char* twin : row.twins)
        twins << QString::fromLatin1(twin);
      QFont::insertSubstitutions(QString::fromLatin1(row.face), twins);
    }
    return true;
  }();
  (void)installed;
}

int ModelCellWidth() {
  return DialogUnitsToPixelsX(kQuarters);
}

int ModelCellHeight() {
  return DialogUnitsToPixelsY(kEighths);
}

}  // namespace

DialogMetrics::DialogMetrics(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QString::fromLatin1(kAlphabet));
  // letters / 26 is twice the average width, truncated; adding 1 and halving rounds half up. For
  // example, 338 px gives 13, then 14 / 2 = 7. The floor of 1 keeps a degenerate font from mapping
  // everything to 0.
  averageCharWidth_ = std::max(1, (letters / kAlphabetLetters + 1) / 2);
  charHeight_ = std::max(1, metrics.height());
}

int DialogMetrics::MapX(int modelX) const {
  // For example, if the cell width were 6 and the average width 7, model x 60 would map to 70.
  // lround rounds halves away from zero.
  return static_cast<int>(
      std::lround(static_cast<double>(modelX) * averageCharWidth_ / ModelCellWidth()));
}

int DialogMetrics::MapY(int modelY) const {
  return static_cast<int>(
      std::lround(static_cast<double>(modelY) * charHeight_ / ModelCellHeight()));
}

QRect DialogMetrics::Map(const RECT& modelRect) const {
  const int left = MapX(modelRect.left);
  const int top = MapY(modelRect.top);
  // Both edges are mapped and then subtracted, so rectangles that touch in the model also touch on
  // screen despite rounding.
  return QRect(left, top, MapX(modelRect.right) - left, MapY(modelRect.bottom) - top);
}

QSize DialogMetrics::MapSize(int modelWidth, int modelHeight) const {
  return QSize(MapX(modelWidth), MapY(modelHeight));
}

QFont FontFromDescription(const LOGFONT& description) {
  UseMetricTwins();
  QFont font = QApplication::font();
  // An empty face keeps the application font's family.
  if (description.lfFaceName[0] != '\0')
    font.setFamily(QString::fromLocal8Bit(description.lfFaceName));
  font.setStyleHint(QFont::SansSerif);
  if (description.lfHeight != 0)
    font.setPixelSize(static_cast<int>(std::abs(description.lfHeight)));
  // Lighter weights leave the application font's bold setting as it is, while italic and underline
  // are always set from the description.
  if (description.lfWeight >= FW_BOLD)
    font.setBold(true);
  font.setItalic(description.lfItalic != 0);
  font.setUnderline(description.lfUnderline != 0);
  return font;
}

QFont DialogFont(const CWnd& dialog) {
  if (const std::optional<LOGFONT> description = FontOf(dialog))
    return FontFromDescription(*description);
  // Without a described font, the application font is used and no substitutions are installed.
  QFont font = QApplication::font();
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace platform::ui::qt
