// A group box drawn the way the dialog templates expect it: the title stands
// at the top of the box's rectangle and the frame's top edge runs through the
// middle of the title, so the first row of controls, placed below the title,
// stays clear of every edge. UI thread.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace platform::ui::qt {

class GroupFrame : public QWidget {
 public:
  explicit GroupFrame(QWidget* parent);

  void SetTitle(const QString& title);
  [[nodiscard]] const QString& Title() const { return title_; }
  // Where controls framed by the box may lie (own coordinates): inside the
  // frame's edges and below the title (below the top edge when untitled).
  [[nodiscard]] QRect InsideArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] int TopEdge() const;

  QString title_;
};

}  // namespace platform::ui::qt
