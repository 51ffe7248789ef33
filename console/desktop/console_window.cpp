/*
 * Builds the desktop console window by parsing the map document into a tree and turning plug-in
 * commands into menu actions. Each tree item (Root, domains and nested submaps) carries its
 * element's ID under Qt::UserRole. Each command whose plug-in was created gets a menu action at
 * its menu path. The tree's current item names the submap a command runs on; while nothing is
 * current, the ID given to the constructor is used. The constructor fills the tree before choosing
 * the start submap, because OpenSubmap searches only items already in the tree.
 */
#include "console/desktop/console_window.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/xml/dom.h"

namespace console::desktop {
namespace {

using platform::com::ComPtr;

// Minimum tree size in pixels, and how long a failure message stays in the status bar, in
// milliseconds.
constexpr int kTreeWidth = 320;
constexpr int kTreeHeight = 420;
constexpr int kStatusMessageMs = 8000;

std::string AttributeOf(IXMLDOMNode* node, const char* name) {
  std::string value;
  // An absent attribute reads as "".
  (void)node->getAttribute(name, &value);
  return value;
}

// A missing or non-numeric ID reads as 0, since strtol stops at the first non-digit: "" gives 0
// and "3x" gives 3.
LONG IdOf(IXMLDOMNode* node) {
  return std::strtol(AttributeOf(node, "ID").c_str(), nullptr, 10);
}

// The elements `xpath` selects below `node`, in document order.
std::vector<ComPtr<IXMLDOMNode>> Select(IXMLDOMNode* node, const char* xpath) {
  std::vector<ComPtr<IXMLDOMNode>> nodes;
  ComPtr<IXMLDOMNodeList> list;
  // A failed query or a missing list yields an empty vector, so callers add no items.
  if (FAILED(node->selectNodes(xpath, list.Put())) || !list)
    return nodes;
  // nextNode answers S_OK for each node and something else once the list is exhausted, which ends
  // the loop.
  for (ComPtr<IXMLDOMNode> item; list->nextNode(item.Put()) == S_OK;)
    nodes.push_back(item);
  return nodes;
}

// The ID goes in column 0 as a qlonglong, which is where OpenedSubmapId and OpenSubmap read it
// back.
QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, LONG id) {
  auto* item = new QTreeWidgetItem(parent, QStringList{text});
  item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(id)));
  return item;
}

// Submaps nest to any depth: walked with a list of pending elements.
void AddSubmaps(QTreeWidgetItem* domainItem, const ComPtr<IXMLDOMNode>& domain) {
  // An explicit stack replaces recursion, so deep nesting cannot exhaust the call stack. Each
  // node's children are added together in document order, which keeps siblings in order even
  // though subtrees are finished last-pushed first.
  std::vector<std::pair<QTreeWidgetItem*, ComPtr<IXMLDOMNode>>> pending{{domainItem, domain}};
  while (!pending.empty()) {
    const auto [item, node] = pending.back();
    pending.pop_back();
    for (const ComPtr<IXMLDOMNode>& submap : Select(node.Get(), "Submap")) {
      QTreeWidgetItem* submapItem = AddItem(
          item, QString::fromStdString(AttributeOf(submap.Get(), "Name")), IdOf(submap.Get()));
      pending.emplace_back(submapItem, submap);
    }
  }
}

// The menu path's levels ("&Plug-In/&Zibe Console Plug-In"; a backslash
// separates levels too).
QStringList MenuLevels(const std::string& path) {
  QString text = QString::fromStdString(path);
  // "&A\\&B/" becomes ["&A", "&B"]. SkipEmptyParts drops the empty levels left by doubled, leading
  // or trailing separators, so an empty path gives no levels.
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QMenu* SubMenu(QWidget* owner, QMenuBar* bar, QMenu* parent, const QString& title) {
  // A submenu is reused when its title, mnemonic ampersand included, matches under the same
  // parent. This is how commands sharing a path land in one menu. Otherwise a new menu owned by
  // the window is created.
  const QList<QAction*> actions = parent ? parent->actions() : bar->actions();
  for (QAction* action : actions) {
    if (action->menu() && action->text() == title)
      return action->menu();
  }
  auto* menu = new QMenu(title, owner);
  menu->setObjectName(QStringLiteral("menu-") + title);
  if (parent)
    parent->addMenu(menu);
  else
    bar->addMenu(menu);
  return menu;
}

}  // namespace

ConsoleWindow::ConsoleWindow(const std::string& mapXml, LONG openedSubmapId,
                             const std::vector<PlugInCommand>& commands)
    : tree_(new QTreeWidget(this)), fallbackSubmap_(openedSubmapId) {
  setObjectName(QStringLiteral("console"));
  setWindowTitle(QStringLiteral("Orvex console"));
  tree_->setObjectName(QStringLiteral("map-tree"));
  tree_->setHeaderHidden(true);
  tree_->setMinimumSize(kTreeWidth, kTreeHeight);
  setCentralWidget(tree_);
  // If the map cannot be read, the tree stays empty, OpenSubmap finds nothing, and OpenedSubmapId
  // falls back to the constructor's ID.
  const bool mapRead = FillMap(mapXml);
  OpenSubmap(openedSubmapId);
  for (const PlugInCommand& command : commands)
    AddCommand(command);
  statusBar()->showMessage(mapRead ? QStringLiteral("Choose a submap, then a command")
                                   : QStringLiteral("The map document cannot be read"));
}

bool ConsoleWindow::FillMap(const std::string& mapXml) {
  ComPtr<IXMLDOMDocument> document;
  BOOL parsed = FALSE;
  ComPtr<IXMLDOMNode> root;
  // Any failure returns before an item is added: no document, loadXML not answering S_OK, or no
  // Operation/PXS/Root element.
  if (FAILED(platform::xml::CreateDocument(document.Put())) ||
      document->loadXML(mapXml, &parsed) != S_OK ||
      document->selectSingleNode("Operation/PXS/Root", root.Put()) != S_OK) {
    return false;
  }
  auto* rootItem = new QTreeWidgetItem(tree_, QStringList{QStringLiteral("Root")});
  rootItem->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(IdOf(root.Get()))));
  for (const ComPtr<IXMLDOMNode>& domain : Select(root.Get(), "Domain")) {
    QTreeWidgetItem* domainItem = AddItem(
        rootItem, QString::fromStdString(AttributeOf(domain.Get(), "Name")), IdOf(domain.Get()));
    AddSubmaps(domainItem, domain);
  }
  tree_->expandAll();
  return true;
}

LONG ConsoleWindow::OpenedSubmapId() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  // With no current item, for example an empty tree, the ID given at construction is answered.
  return item ? static_cast<LONG>(item->data(0, Qt::UserRole).toLongLong()) : fallbackSubmap_;
}

bool ConsoleWindow::OpenSubmap(LONG submapId) {
  // The walk is depth first from Root, and the first matching item wins, so a duplicated ID picks
  // the earliest in tree order.
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toLongLong() == submapId) {
      tree_->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

void ConsoleWindow::AddCommand(const PlugInCommand& command) {
  // Commands whose plug-in could not be created or did not answer get no menu entry.
  if (FAILED(command.status))
    return;
  QMenu* menu = nullptr;
  for (const QString& level : MenuLevels(command.menuPath))
    menu = SubMenu(this, menuBar(), menu, level);
  // An empty menu path gives no levels, so the entry goes under a top-level "&Commands" menu.
  if (!menu)
    menu = SubMenu(this, menuBar(), nullptr, QStringLiteral("&Commands"));
  QAction* action = menu->addAction(QString::fromStdString(command.menuText));
  action->setObjectName(QString::fromStdString(command.progId));
  action->setStatusTip(QString::fromStdString(command.description));
  // The command runs once the menu has closed: a wizard's modal loop run from
  // inside the menu's own event handling would leave the menu standing on
  // screen, an empty strip, below the wizard.
  connect(
      action, &QAction::triggered, this, [this, command] { Run(command); }, Qt::QueuedConnection);
}

void ConsoleWindow::Run(const PlugInCommand& command) {
  // The submap is read when the command runs, not when the menu was built. A failure shows, for
  // example, "Traffic Segmentation... failed (0x80004005)": the caption without ampersands and the
  // HRESULT as eight zero-padded hex digits.
  const HRESULT result = RunCommand(command.clsid, OpenedSubmapId());
  // The plug-ins answer E_NOTIMPL once the command has run.
  if (FAILED(result) && result != E_NOTIMPL)
    statusBar()->showMessage(QStringLiteral("%1 failed (0x%2)")
                                 .arg(QString::fromStdString(MenuCaption(command.menuText)))
                                 .arg(static_cast<unsigned>(result), 8, 16, QLatin1Char('0')),
                             kStatusMessageMs);
}

}  // namespace console::desktop
