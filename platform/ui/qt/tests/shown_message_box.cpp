/*
 * Fills a caller's ShownMessageBox from the message box that comes up, then checks it.
 * WhenMessageBoxShows hands WhenModalShows a callback that records the text and the rectangles,
 * saves a picture and clicks OK. ExpectWholeTextInside later compares those rectangles.
 */
#include "platform/ui/qt/tests/shown_message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <limits>

#include "platform/ui/qt/tests/qt_test_application.h"

namespace platform::ui::qt::tests {
namespace {

// The room `label` needs for its text, wrapped at its width.
QRect NeededRoom(const QLabel& label) {
  // Half of int's range as the height lets the text wrap to any number of lines without bounding
  // it; only the label's width decides the wrap.
  return label.fontMetrics().boundingRect(
      QRect(0, 0, label.width(), std::numeric_limits<int>::max() / 2), Qt::TextWordWrap,
      label.text());
}

}  // namespace

void WhenMessageBoxShows(ShownMessageBox& shown, const std::string& deliverable,
                         const std::string& name) {
  // `deliverable` and `name` are copied because the callback runs later, once the box is up;
  // `shown` is held by reference.
  WhenModalShows("message-box", [&shown, deliverable, name] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown.text = box->text().toStdString();
    if (const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      shown.label = text->geometry();
      shown.needed = NeededRoom(*text);
    }
    shown.area = box->rect();
    EXPECT_TRUE(SaveScreenshot(*box, deliverable, name));
    box->button(QMessageBox::Ok)->click();
  });
}

void ExpectWholeTextInside(const ShownMessageBox& box) {
  ASSERT_FALSE(box.label.isEmpty()) << "the box's text label";
  EXPECT_LE(box.needed.width(), box.label.width()) << "no word wider than the box";
  EXPECT_LE(box.needed.height(), box.label.height()) << "every wrapped line shown";
  EXPECT_TRUE(box.area.contains(box.label)) << "the text inside the box";
}

}  // namespace platform::ui::qt::tests
