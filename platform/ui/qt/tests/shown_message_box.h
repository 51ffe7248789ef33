// A message box as a person reads it on the Qt front end: its text, and
// whether all of that text shows inside the box. For tests that press
// through real widgets until a box comes up.
#pragma once

#include <QRect>
#include <string>

namespace platform::ui::qt::tests {

// What a message box showed: its text, the area of the label that shows
// the text, the room the text needs wrapped at that label's width, and the
// box's own area.
struct ShownMessageBox {
  std::string text;
  QRect label;
  QRect needed;
  QRect area;
};

// Once a message box is up (WhenModalShows, qt_test_application.h): reads
// what it shows into `shown`, saves its picture as <deliverable>/<name>.png
// (SaveScreenshot) and presses OK. `shown` must outlive the box.
void WhenMessageBoxShows(ShownMessageBox& shown, const std::string& deliverable,
                         const std::string& name);

// The box showed its whole text, wrapped inside it; each breach fails the
// running test.
void ExpectWholeTextInside(const ShownMessageBox& box);

}  // namespace platform::ui::qt::tests
