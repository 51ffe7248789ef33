// The desktop console on the demo data: the map tree, a menu entry per
// registered command at its menu path, and a command chosen with the mouse
// from the menus run on the submap chosen in the tree (the wizard's device
// page lists that submap's devices), with no window on screen but the console
// and the wizard.
#include "console/desktop/console_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <optional>

#include "console/host/plugin_catalog.h"
#include "console/services/console_services.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/qt_front_end.h"
#include "platform/ui/qt/tests/qt_test_application.h"
#include "platform/xml/dom.h"
#include "testing/support/temp_dir.h"

namespace console::desktop {
namespace {

using platform::ui::qt::tests::FindWidget;
using platform::ui::qt::tests::ProcessUntil;
using platform::ui::qt::tests::WhenModalShows;

// Texts of the tree, depth first, indented by two spaces per level.
QStringList TreeLines(const QTreeWidget& tree) {
  QStringList lines;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
    int depth = 0;
    for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
      ++depth;
    lines << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
  }
  return lines;
}

// The action at a menu path of the window's menu bar; null when there is none.
QAction* ActionAt(QMainWindow& window, const QStringList& path, const QString& text) {
  QList<QAction*> actions = window.menuBar()->actions();
  for (const QString& level : path) {
    QMenu* next = nullptr;
    for (QAction* action : actions) {
      if (action->menu() && action->text() == level)
        next = action->menu();
    }
    if (!next)
      return nullptr;
    actions = next->actions();
  }
  for (QAction* action : actions) {
    if (action->text() == text)
      return action;
  }
  return nullptr;
}

class ConsoleWindowTest : public ::testing::Test {
 protected:
  // Registering the modules is slow under the sanitizers: once per suite.
  static void SetUpTestSuite() {
    settings_.emplace();
    platform::registry::SetSettingsDirectory(settings_->Path());
    // The modules announce themselves to the console's components.
    const ConsoleServicesHost host(DemoData());
    for (const auto& registration : RegisterPlugInFolder(ORVEX_PLUGIN_DIR))
      EXPECT_EQ(registration.result, S_OK) << registration.file;
  }
  static ConsoleData DemoData() {
    std::string error;
    std::optional<ConsoleData> data = LoadConsoleData(ORVEX_DEMO_DATA_DIR, error);
    EXPECT_TRUE(data) << error;
    return data.value_or(ConsoleData());
  }
  static void TearDownTestSuite() {
    platform::registry::SetSettingsDirectory("");
    settings_.reset();
  }
  void SetUp() override {
    ASSERT_EQ(platform::xml::RegisterDomClass(), S_OK);
    ConsoleData data = DemoData();
    mapXml_ = data.mapXml;
    host_.emplace(std::move(data));
  }
  void TearDown() override {
    host_.reset();
    (void)platform::xml::RevokeDomClass();
  }

  static inline std::optional<testing_support::TempDir> settings_;
  // The device page writes the chosen submap's device list here.
  testing_support::TempDir workDir_;
  testing_support::CurrentDirectory inWorkDir_{workDir_.Path()};
  std::optional<ConsoleServicesHost> host_;
  std::string mapXml_;
  platform::ui::qt::QtFrontEnd frontEnd_;
};

TEST_F(ConsoleWindowTest, ShowsTheMapAndAMenuEntryForEveryRegisteredCommand) {
  const std::vector<PlugInCommand> commands = ListCommands();
  ASSERT_EQ(commands.size(), 11u)
      << "the seven feature plug-ins and the two commands of Tessmar and of Corvane";
  ConsoleWindow window(mapXml_, 0, commands);
  window.show();
  const auto* tree = window.findChild<QTreeWidget*>("map-tree");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(TreeLines(*tree),
            (QStringList{"Root", "  Campus", "    Building A", "    Building B", "      Lab"}));
  EXPECT_EQ(window.OpenedSubmapId(), 0) << "the console's current id is opened at start";
  for (const PlugInCommand& command : commands) {
    ASSERT_TRUE(SUCCEEDED(command.status)) << command.progId;
    QStringList path = QString::fromStdString(command.menuPath).split(QLatin1Char('/'));
    QAction* action = ActionAt(window, path, QString::fromStdString(command.menuText));
    ASSERT_NE(action, nullptr) << command.menuPath << " " << command.menuText;
    EXPECT_EQ(action->statusTip().toStdString(), command.description);
  }
  EXPECT_EQ(window.menuBar()->actions().size(), 2)
      << "the plug-in menu all but one share, and the user management menu";
}

TEST_F(ConsoleWindowTest, AMapThatCannotBeReadLeavesTheTreeEmptyAndSaysSo) {
  for (const std::string map :
       {"<Operation><PXS><Root ID=\"0\">", "<Operation><PXS/></Operation>"}) {
    SCOPED_TRACE(map);
    ConsoleWindow window(map, 0, {});
    const auto* tree = window.findChild<QTreeWidget*>("map-tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(window.statusBar()->currentMessage(), "The map document cannot be read");
  }
}

TEST_F(ConsoleWindowTest, ACommandRunsOnTheSubmapChosenInTheTree) {
  ConsoleWindow window(mapXml_, 0, ListCommands());
  window.show();
  auto* tree = window.findChild<QTreeWidget*>("map-tree");
  ASSERT_NE(tree, nullptr);
  const QList<QTreeWidgetItem*> found = tree->findItems("Building B", Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  tree->setCurrentItem(found.front());
  EXPECT_EQ(window.OpenedSubmapId(), 3);

  QAction* traffic =
      ActionAt(window, {"&Plug-In", "&Zibe Console Plug-In"}, "&Traffic Segmentation...");
  ASSERT_NE(traffic, nullptr);
  QStringList devices;
  QString title;
  QStringList shown;
  // The wizard opens once the menu has closed: the steps start when it shows.
  WhenModalShows("sheet", [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible())
        shown << top->objectName();
    }
    title = QApplication::activeModalWidget()->windowTitle();
    auto* list = qobject_cast<QTableView*>(FindWidget("ctl-216"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ProcessUntil([&] { return list->model()->rowCount() == 2; }));
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      for (int column = 0; column < list->model()->columnCount(); ++column)
        devices << list->model()->data(list->model()->index(row, column)).toString();
    }
    QTest::keyClick(list, Qt::Key_Escape);
  });
  // Plug-In, then its submenu, then the command, with the mouse.
  QMenuBar* bar = window.menuBar();
  QAction* plugIn = bar->actions().front();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(plugIn).center());
  QMenu* menu = plugIn->menu();
  ASSERT_TRUE(ProcessUntil([&] { return menu->isVisible(); }));
  QAction* console = menu->actions().front();
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(console).center());
  QMenu* submenu = console->menu();
  ASSERT_TRUE(ProcessUntil([&] { return submenu->isVisible(); }));
  QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(traffic).center());
  ASSERT_TRUE(ProcessUntil([&] { return !title.isEmpty(); }));
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"console", "sheet"}));
  EXPECT_EQ(title, "Traffic Segmentation:Device List");
  EXPECT_TRUE(devices.contains("lab-1")) << devices.join(",").toStdString();
  EXPECT_TRUE(devices.contains("127.0.0.22")) << devices.join(",").toStdString();
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;
}

// Tessmar's two commands share a module: each opens its own window.
TEST_F(ConsoleWindowTest, BothCommandsOfTheBindingModuleRun) {
  ConsoleWindow window(mapXml_, 0, ListCommands());
  window.show();
  struct Command {
    const char* text;
    const char* window;
    const char* title;
  };
  for (const auto& [text, name, title] :
       {Command{"&Tessmar...", "sheet", "Tessmar: Device List"},
        Command{"Function &Customization...", "dialog-202", "Function Customization"}}) {
    QAction* command = ActionAt(window, {"&Plug-In", "&Zibe Console Plug-In"}, text);
    ASSERT_NE(command, nullptr) << text;
    QString shown;
    // The command runs once the menu's event has been handled: its window
    // shows from the event loop, not from trigger().
    WhenModalShows(name, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      shown = modal->windowTitle();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    command->trigger();
    ASSERT_TRUE(ProcessUntil([&] {
      return !shown.isEmpty() && !QApplication::activeModalWidget();
    })) << text;
    EXPECT_EQ(shown.toStdString(), title);
  }
  for (const std::string& error : frontEnd_.Errors())
    ADD_FAILURE() << error;
}

}  // namespace
}  // namespace console::desktop
