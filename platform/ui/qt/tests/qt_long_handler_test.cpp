// The Qt front end while a handler holds the UI thread, as an Apply to
// switches does: its progress drawn and the wait cursor shown, input made
// meanwhile dropped and reaching no window, and a change made just before a
// switch wait drawn during the wait.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/snmp/access_options.h"
#include "platform/snmp/snmp.h"
#include "platform/snmp/testing/memory_agent.h"
#include "platform/snmp/testing/scoped_access_options.h"
#include "platform/ui/afx.h"
#include "platform/ui/qt/tests/qt_front_end_fixture.h"
#include "platform/ui/tests/ui_test_module.h"
#include "testing/switches/simulated_switch.h"

namespace platform::ui::qt {
namespace {

using qt::tests::DriveNextRun;
using qt::tests::Find;
using qt::tests::FindWidget;
using qt::tests::ProcessUntil;
using qt::tests::QtFrontEndTest;
namespace ids = platform::ui::tests;

// A dialog whose Apply holds the UI thread about 2 s, moving its progress
// bar step by step, as an Apply to switches does; `eachStep` runs after every
// step, still inside the handler.
class SlowDialog : public CDialog {
 public:
  SlowDialog() : CDialog(ids::kControlsDialog) {}
  static constexpr int kSteps = 8;
  static constexpr auto kStepTime = std::chrono::milliseconds(250);
  std::function<void(int step)> eachStep;
  int applied = 0;
  std::vector<std::string> clicks;

 protected:
  void OnApply() {
    ++applied;
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(ids::kProgress));
    bar->ShowWindow(SW_SHOW);
    bar->SetRange(0, kSteps);
    for (int step = 1; step <= kSteps; ++step) {
      std::this_thread::sleep_for(kStepTime);  // a request to a switch
      bar->SetPos(step);
      eachStep(step);
    }
  }
  void OnCheck() { clicks.push_back("check"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SlowDialog, CDialog)
ON_BN_CLICKED(ids::kButton, OnApply)
ON_BN_CLICKED(ids::kCheck, OnCheck)
END_MESSAGE_MAP()

// What the screen shows of `widget` (from what its window has drawn).
QImage Drawn(QWidget& widget) {
  QWidget* window = widget.window();
  const QRect where(widget.mapTo(window, QPoint(0, 0)), widget.size());
  return window->screen()
      ->grabWindow(window->winId(), where.x(), where.y(), where.width(), where.height())
      .toImage();
}

// While a long handler runs, the wait cursor shows and the progress bar is
// drawn as it moves; a click and a key the user made meanwhile are dropped,
// not replayed once the handler returns.
TEST_F(QtFrontEndTest, ALongHandlerShowsItsProgressAndDropsInputMadeMeanwhile) {
  SlowDialog dialog;
  std::vector<int> barValues;
  std::vector<QImage> barPictures;
  bool waitCursor = true;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    auto* bar = Find<QProgressBar>(ids::kProgress);
    auto* check = Find<QCheckBox>(ids::kCheck);
    auto* edit = Find<QLineEdit>(ids::kEdit);
    ASSERT_NE(bar, nullptr);
    const QString editText = edit->text();
    dialog.eachStep = [&](int step) {
      barValues.push_back(bar->value());
      barPictures.push_back(Drawn(*bar));
      const QCursor* cursor = QApplication::overrideCursor();
      waitCursor = waitCursor && cursor && cursor->shape() == Qt::WaitCursor;
      if (step == 2) {
        // The user clicks the check box and types into the edit meanwhile:
        // the window system queues both.
        const QPointF middle = QRectF(check->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
          QCoreApplication::postEvent(
              check,
              new QMouseEvent(type, middle, check->mapToGlobal(middle), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier));
        }
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
      }
    };
    QTest::mouseClick(Find<QPushButton>(ids::kButton), Qt::LeftButton);
    EXPECT_EQ(dialog.applied, 1);
    QTest::qWait(100);  // the loop runs again: nothing made meanwhile comes back
    EXPECT_EQ(dialog.clicks, std::vector<std::string>{}) << "the click made meanwhile";
    EXPECT_EQ(dialog.IsDlgButtonChecked(ids::kCheck), BST_UNCHECKED);
    EXPECT_EQ(edit->text().toStdString(), editText.toStdString()) << "the key made meanwhile";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(dialog.clicks, std::vector<std::string>{"check"}) << "input after it counts";
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(barValues.size(), static_cast<std::size_t>(SlowDialog::kSteps));
  EXPECT_EQ(barValues.front(), 1) << "the widget follows the bar during the handler";
  EXPECT_EQ(barValues.back(), SlowDialog::kSteps);
  int changesDrawn = 0;
  for (std::size_t i = 1; i < barPictures.size(); ++i)
    changesDrawn += barPictures[i] != barPictures[i - 1] ? 1 : 0;
  EXPECT_GT(changesDrawn, 0) << "the bar is drawn as it moves";
  EXPECT_TRUE(waitCursor);
}

// A dialog whose Apply changes its hidden progress bar twice, a few
// milliseconds apart (a step; then the bar shown at the next step), and then
// asks a switch that does not answer, as an Apply to a switch that is off.
class WaitingDialog : public CDialog {
 public:
  WaitingDialog() : CDialog(ids::kControlsDialog) {}
  std::string switchAddress;

 protected:
  void OnApply() {
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(ids::kProgress));
    bar->SetRange(0, 2);
    bar->SetPos(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bar->ShowWindow(SW_SHOW);
    bar->SetPos(2);
    CSnmpV1 session;
    session.setCommunity("public");
    (void)session.addValue("1.3.6.1.2.1.1.5.0", SNMP_VALUE_OCTETS, nullptr);
    std::unique_ptr<CSnmp> answer;
    (void)session.send(switchAddress, answer, platform::snmp::CurrentAccessOptions()->TimeoutMs());
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WaitingDialog, CDialog)
ON_BN_CLICKED(ids::kButton, OnApply)
END_MESSAGE_MAP()

// The network, with a look at the screen as each request goes out: what the
// user sees while the handler waits for the answer.
class WatchedNetwork : public platform::snmp::Transport {
 public:
  explicit WatchedNetwork(std::function<void()> look)
      : network_(platform::snmp::CurrentTransport()), look_(std::move(look)) {}
  std::optional<platform::snmp::Response> Exchange(const std::string& agentIp,
                                                   const platform::snmp::Request& request,
                                                   std::chrono::milliseconds timeout) override {
    look_();
    return network_->Exchange(agentIp, request, timeout);
  }

 private:
  std::shared_ptr<platform::snmp::Transport> network_;
  std::function<void()> look_;
};

// A change made just before a handler waits on a switch is on screen during
// the wait, also one made sooner than the drawing interval after the last
// drawing and also a window shown.
TEST_F(QtFrontEndTest, AChangeMadeJustBeforeASwitchWaitIsDrawnDuringTheWait) {
  constexpr const char* kSilentSwitch = "127.0.0.71";
  const std::uint16_t port = testing_switches::FreeSwitchPort({kSilentSwitch});
  ASSERT_NE(port, 0);
  const testing_switches::SilentAgent silent(kSilentSwitch, port);
  ASSERT_TRUE(silent.ok());
  platform::snmp::SetAgentPort(port);
  const platform::snmp::ScopedAccessOptions shortWait({.timeout = std::chrono::seconds(1)});
  QProgressBar* bar = nullptr;
  bool shownDuringTheWait = false;
  int valueDuringTheWait = -1;
  QImage duringTheWait;
  const platform::snmp::ScopedTransport watched(std::make_shared<WatchedNetwork>([&] {
    shownDuringTheWait = bar->isVisible();
    valueDuringTheWait = bar->value();
    duringTheWait = Drawn(*bar);
  }));
  WaitingDialog dialog;
  dialog.switchAddress = kSilentSwitch;
  DriveNextRun([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    bar = Find<QProgressBar>(ids::kProgress);
    ASSERT_NE(bar, nullptr);
    const QImage hidden = Drawn(*bar);
    QTest::mouseClick(Find<QPushButton>(ids::kButton), Qt::LeftButton);
    EXPECT_TRUE(silent.WaitForReceived(1, std::chrono::seconds(1))) << "the switch was asked";
    EXPECT_TRUE(shownDuringTheWait);
    EXPECT_EQ(valueDuringTheWait, 2);
    ASSERT_TRUE(ProcessUntil([&] { return Drawn(*bar) != hidden; }));
    EXPECT_EQ(Drawn(*bar), duringTheWait)
        << "drawn during the wait as it is drawn afterwards: shown, at the second step";
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  platform::snmp::SetAgentPort(0);
}

// The keyboard as the window system delivers it: what the user types goes
// into a queue and, when the queue is taken, to the focused widget of the
// window that has the keyboard then (the top modal window).
class Keyboard : public QObject {
 public:
  void Type(QEvent* typed) { QCoreApplication::postEvent(this, typed); }

 protected:
  bool event(QEvent* typed) override {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || (typed->type() != QEvent::KeyPress && typed->type() != QEvent::InputMethod))
      return QObject::event(typed);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    const std::unique_ptr<QEvent> delivered(typed->clone());
    QCoreApplication::sendEvent(target, delivered.get());
    return true;
  }
};

// A dialog whose Apply holds the thread long enough for the user to type
// meanwhile, then ends with a window of its own or with nothing.
class EndingDialog : public CDialog {
 public:
  enum class Ending { kNothing, kReportBox, kDialog };
  static constexpr UINT kEndingDialogId = ids::kPageIds[0];
  EndingDialog() : CDialog(ids::kControlsDialog) {}
  Ending ending = Ending::kNothing;
  std::function<void()> meanwhile;
  int answer = 0;

 protected:
  void OnApply() {
    meanwhile();
    std::this_thread::sleep_for(std::chrono::milliseconds(HandlerRuns::kLongHandlerMs + 50));
    if (ending == Ending::kReportBox) {
      answer = AfxMessageBox("Applied to 2 switches.", MB_OKCANCEL);
    } else if (ending == Ending::kDialog) {
      CDialog next(kEndingDialogId);
      answer = static_cast<int>(next.DoModal());
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EndingDialog, CDialog)
ON_BN_CLICKED(ids::kButton, OnApply)
END_MESSAGE_MAP()

constexpr int kAnswerPollMs = 20;

QEvent* EnterKey() {
  return new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

QEvent* ComposedText() {
  auto* composed = new QInputMethodEvent;
  composed->setCommitString(QStringLiteral("é"));
  return composed;
}

// What the user typed while a long handler held the thread reaches no
// window: not the one the handler ends with (Enter would answer it before it
// is read), not the one that had the keyboard; text composed through an input
// method is input like keys.
TEST_F(QtFrontEndTest, InputMadeDuringALongHandlerReachesNoWindow) {
  using Ending = EndingDialog::Ending;
  struct Case {
    const char* what;
    QEvent* (*typed)();
    Ending ending;
  };
  const Case cases[] = {
      {"Enter, then a report box", EnterKey, Ending::kReportBox},
      {"Enter, then a dialog", EnterKey, Ending::kDialog},
      {"composed text, then nothing", ComposedText, Ending::kNothing},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EndingDialog dialog;
    dialog.ending = test.ending;
    Keyboard keyboard;
    dialog.meanwhile = [&] { keyboard.Type(test.typed()); };
    DriveNextRun([&] {
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      auto* edit = Find<QLineEdit>(ids::kEdit);
      const QString text = edit->text();
      // The user answers the window the handler opens, once it is up.
      QTimer answering;
      QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (top && top != window)
          QTest::keyClick(top, Qt::Key_Escape);
      });
      answering.start(kAnswerPollMs);
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_Return);  // Apply, the default button
      EXPECT_EQ(dialog.answer, test.ending == Ending::kNothing ? 0 : IDCANCEL)
          << "the user's own answer";
      EXPECT_EQ(edit->text(), text);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
}

}  // namespace
}  // namespace platform::ui::qt
