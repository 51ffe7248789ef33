/*
 * Sets up one QApplication for the whole test run and supplies the helpers the front-end tests
 * drive it with. The application is created by a gtest global environment on the offscreen
 * platform unless QT_QPA_PLATFORM is already set. Most helpers act on
 * QApplication::activeModalWidget(), so they reach whichever dialog's modal loop is running.
 * DriveNextRun and WhenModalShows queue work on qApp's timers, so their steps run inside a DoModal
 * loop that is entered later, not at the time of the call.
 */
#include "platform/ui/qt/tests/qt_test_application.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <thread>

namespace platform::ui::qt::tests {
namespace {

// Used both as the event-processing slice with the sleep after it in ProcessUntil, and as the
// polling interval of WhenModalShows.
constexpr auto kIdleStep = std::chrono::milliseconds(5);

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they are members that live as long as
    // app_.
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "orvex-qt-test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// Registered during static initialisation so that SetUp runs before any test; gtest owns the
// environment.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

// Tests `done` before each round, so a condition that already holds returns true without
// processing events. Each round pumps events for up to 5 ms and then sleeps 5 ms; with a 1 s
// timeout that allows about 100 rounds.
bool ProcessUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(kIdleStep.count()));
    std::this_thread::sleep_for(kIdleStep);
  }
  return true;
}

// With no root, searches the top modal window; returns nullptr if there is none or nothing
// matches, and returns the root itself if its own name matches.
QWidget* FindWidget(const std::string& objectName, QWidget* root) {
  QWidget* top = root ? root : QApplication::activeModalWidget();
  if (!top)
    return nullptr;
  const QString name = QString::fromStdString(objectName);
  if (top->objectName() == name)
    return top;
  // The visible one first: a page that is not current keeps its widgets.
  QWidget* hidden = nullptr;
  for (QWidget* widget : top->findChildren<QWidget*>(name)) {
    if (widget->isVisible())
      return widget;
    // Keeps the last hidden match, used only when no visible one exists.
    hidden = widget;
  }
  return hidden;
}

std::filesystem::path ScreenshotDir(const std::string& deliverable) {
  const QByteArray chosen = qgetenv("ORVEX_SCREENSHOT_DIR");
  const std::filesystem::path folder =
      (chosen.isEmpty() ? std::filesystem::path(ORVEX_DEFAULT_SCREENSHOT_DIR)
                        : std::filesystem::path(chosen.toStdString())) /
      deliverable;
  // Errors are ignored; if the folder cannot be made, the later save returns false.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

bool SaveScreenshot(QWidget& window, const std::string& deliverable, const std::string& name) {
  const std::filesystem::path file = ScreenshotDir(deliverable) / (name + ".png");
  return window.grab().save(QString::fromStdString(file.string()));
}

void DriveNextRun(std::function<void()> steps) {
  // A zero-delay single shot fires once an event loop runs, so `steps` executes inside the modal
  // loop that DoModal enters next.
  QTimer::singleShot(0, qApp, [steps = std::move(steps)] {
    steps();
    // Presses Escape on each window still modal and visible afterwards, at most 8 times, so nested
    // windows left open do not leave DoModal blocked.
    constexpr int kMostNestedRuns = 8;
    for (int i = 0; i < kMostNestedRuns; ++i) {
      QWidget* open = QApplication::activeModalWidget();
      if (!open || !open->isVisible())
        break;
      QTest::keyClick(open, Qt::Key_Escape);
    }
  });
}

void TypeKeys(const QString& keys) {
  QWidget* top = QApplication::activeModalWidget();
  if (!top) {
    ADD_FAILURE() << "no window to type into";
    return;
  }
  for (const QChar key : keys)
    QTest::keyClick(top->windowHandle(), key.toLatin1());
}

std::vector<std::vector<std::string>> TableRows(QTableView* table) {
  std::vector<std::vector<std::string>> rows;
  const QAbstractItemModel& model = *table->model();
  for (int r = 0; r < model.rowCount(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < model.columnCount(); ++c)
      row.push_back(model.data(model.index(r, c)).toString().toStdString());
  }
  return rows;
}

std::vector<bool> ShownChecks(QTableView* table) {
  std::vector<bool> checks;
  const QAbstractItemModel& model = *table->model();
  for (int row = 0; row < model.rowCount(); ++row)
    checks.push_back(model.data(model.index(row, 0), Qt::CheckStateRole) == Qt::Checked);
  return checks;
}

MessageBoxWatch::MessageBoxWatch(std::string deliverable, std::string screenshots)
    : timer_(std::make_unique<QTimer>()) {
  QObject::connect(
      timer_.get(), &QTimer::timeout, timer_.get(),
      [this, deliverable = std::move(deliverable), screenshots = std::move(screenshots)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
          return;
        // Numbering follows the count, so the first box saved gets suffix "-1".
        texts_.push_back(box->text().toStdString());
        if (!screenshots.empty()) {
          EXPECT_TRUE(
              SaveScreenshot(*box, deliverable, screenshots + "-" + std::to_string(texts_.size())));
        }
        box->button(QMessageBox::Ok)->click();
      });
  // The timer is owned by timer_, so polling ends when the watch is destroyed.
  timer_->start(kPollMs);
}

MessageBoxWatch::~MessageBoxWatch() = default;

void WhenModalShows(const std::string& objectName, std::function<void()> action,
                    std::chrono::milliseconds timeout) {
  // Parented to qApp; it deletes itself once the window shows or the deadline passes, running the
  // action inside that window's modal loop.
  auto* timer = new QTimer(qApp);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const QString name = QString::fromStdString(objectName);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, name, action] {
    QWidget* top = QApplication::activeModalWidget();
    const bool shown = top && top->objectName() == name;
    if (!shown && std::chrono::steady_clock::now() < deadline)
      return;
    timer->stop();
    timer->deleteLater();
    if (shown)
      action();
    else
      ADD_FAILURE() << "no modal window " << name.toStdString() << " showed";
  });
  timer->start(static_cast<int>(kIdleStep.count()));
}

}  // namespace platform::ui::qt::tests
