#include "platform/ui/qt/message_box_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <vector>

namespace platform::ui::qt {
namespace {

struct ButtonRow {
  int answer;
  QMessageBox::StandardButton button;
};

constexpr ButtonRow kButtons[] = {
    {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

struct TypeRow {
  UINT type;
  std::vector<int> answers;
};

const TypeRow kTypes[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
};

struct IconRow {
  UINT icon;
  QMessageBox::Icon shown;
};

constexpr IconRow kIcons[] = {
    {MB_ICONERROR, QMessageBox::Critical},
    {MB_ICONQUESTION, QMessageBox::Question},
    {MB_ICONWARNING, QMessageBox::Warning},
    {MB_ICONINFORMATION, QMessageBox::Information},
};

QMessageBox::StandardButton ButtonFor(int answer) {
  for (const ButtonRow& row : kButtons) {
    if (row.answer == answer)
      return row.button;
  }
  return QMessageBox::Ok;
}

std::vector<int> AnswersOf(UINT type) {
  for (const TypeRow& row : kTypes) {
    if (row.type == (type & MB_TYPEMASK))
      return row.answers;
  }
  return {IDOK};
}

int EscapeAnswer(const std::vector<int>& answers) {
  for (const int wanted : {IDCANCEL, IDNO}) {
    if (std::find(answers.begin(), answers.end(), wanted) != answers.end())
      return wanted;
  }
  return answers.size() == 1 ? answers.front() : 0;
}

// The title bar shows the window's icon and three frame buttons beside the
// title: room for this many items.
constexpr int kTitleBarItems = 4;

// The title as the window system shows it: a desktop's title bar names the
// application (its display name, when one is set) after the window's own
// title ("Orvex — Orvex console"), as Qt hands titles over on such platforms.
QString ShownTitle(const QString& title) {
  const QString application = QGuiApplication::applicationDisplayName();
  const bool named = !application.isEmpty() && application != QCoreApplication::applicationName();
  if (title.isEmpty())
    return application;
  if (!named || title.endsWith(application))
    return title;
  return title + QStringLiteral(" \u2014 ") + application;
}

// A box is at least as wide as its title needs (a short text must not cut
// the caption off): a row as wide as the title as shown, in the title bar's
// font (bold, as title bars draw it), and the bar's icon and buttons.
void MakeRoomForTitle(QMessageBox& shown) {
  auto* grid = qobject_cast<QGridLayout*>(shown.layout());
  if (!grid)
    return;
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const int titleBarItem = shown.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int wanted = QFontMetrics(titleFont).horizontalAdvance(ShownTitle(shown.windowTitle())) +
                     kTitleBarItems * titleBarItem;
  grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int ExecMessageBox(const MessageBoxRequest& box) {
  QMessageBox shown(QApplication::activeModalWidget());
  shown.setObjectName(QStringLiteral("message-box"));
  shown.setText(QString::fromStdString(box.text));
  shown.setWindowTitle(box.caption.empty() ? QApplication::applicationDisplayName()
                                           : QString::fromStdString(box.caption));
  for (const IconRow& row : kIcons) {
    if ((box.type & MB_ICONMASK) == row.icon)
      shown.setIcon(row.shown);
  }
  const std::vector<int> answers = AnswersOf(box.type);
  std::vector<std::pair<QPushButton*, int>> buttons;
  for (const int answer : answers) {
    QPushButton* button = shown.addButton(ButtonFor(answer));
    button->setObjectName(QStringLiteral("box-%1").arg(answer));
    buttons.emplace_back(button, answer);
  }
  const int defaultAnswer = DefaultAnswer(box.type);
  const int escapeAnswer = EscapeAnswer(answers);
  for (const auto& [button, answer] : buttons) {
    if (answer == defaultAnswer)
      shown.setDefaultButton(button);
    if (answer == escapeAnswer)
      shown.setEscapeButton(button);
  }
  MakeRoomForTitle(shown);
  shown.exec();
  for (const auto& [button, answer] : buttons) {
    if (shown.clickedButton() == button)
      return answer;
  }
  return escapeAnswer != 0 ? escapeAnswer : defaultAnswer;
}

}  // namespace platform::ui::qt
