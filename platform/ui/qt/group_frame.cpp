#include "platform/ui/qt/group_frame.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QStyle>

namespace platform::ui::qt {
namespace {

// The frame's line and the gap between it and what it frames.
constexpr int kEdge = 2;

}  // namespace

GroupFrame::GroupFrame(QWidget* parent) : QWidget(parent) {}

void GroupFrame::SetTitle(const QString& title) {
  if (title == title_)
    return;
  title_ = title;
  update();
}

int GroupFrame::TopEdge() const {
  return fontMetrics().height() / 2;
}

QRect GroupFrame::InsideArea() const {
  const int top = title_.isEmpty() ? TopEdge() + kEdge : fontMetrics().height();
  return rect().adjusted(kEdge, top, -kEdge, -kEdge);
}

void GroupFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An etched line (the style's own group frame reserves room for a title
  // above it, which would push the edge into the first row).
  qDrawShadeRect(&painter, rect().adjusted(0, TopEdge(), 0, 0), palette(), true, 1, 0);
  if (title_.isEmpty())
    return;
  // The title covers the frame's line where it stands, one character in.
  const QFontMetrics metrics = fontMetrics();
  const int indent = metrics.averageCharWidth();
  const int gap = metrics.averageCharWidth() / 2;
  const QRect band(indent, 0, metrics.horizontalAdvance(title_) + 2 * gap, metrics.height());
  painter.fillRect(band, palette().window());
  style()->drawItemText(&painter, band.adjusted(gap, 0, -gap, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        palette(), isEnabled(), title_, QPalette::WindowText);
}

}  // namespace platform::ui::qt
