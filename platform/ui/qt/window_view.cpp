/*
 * Builds the Qt windows that show a model's dialog or property sheet and keeps them in step by
 * window handle. WindowView keeps one ControlView per child control, keyed by handle, and on each
 * Sync updates its font, fixed size, controls and focus. RunWindow holds either one WindowView for
 * a dialog, or a page area with one WindowView per created page above a row of sheet buttons.
 * After its views are synced it marks the push button Enter would press. Escape, Enter, closing
 * and reject never act on the Qt side: they reach the model through HandleUserInput.
 */
#include "platform/ui/qt/window_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <set>

#include "platform/ui/dialog.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/qt/key_map.h"

namespace platform::ui::qt {
namespace {

// The sheet's buttons in the order they stand in the button row.
constexpr int kSheetButtonOrder[] = {ID_WIZBACK, ID_WIZNEXT,   ID_WIZFINISH, IDOK,
                                     IDCANCEL,   ID_APPLY_NOW, IDHELP};
constexpr int kButtonRowSpacing = 6;

// Children that are windows themselves get no control view from WindowView::Sync.
bool IsWindowKind(const CWnd& window) {
  const WindowKind kind = window.UiKind();
  return kind == WindowKind::kDialog || kind == WindowKind::kPropertyPage ||
         kind == WindowKind::kPropertySheet;
}

// The room the largest page of `sheet` takes, by the pages' templates (those
// of pages not created yet too), in each page's own font.
QSize LargestPage(const CPropertySheet& sheet) {
  // Grows by expandedTo, so the width and height may come from two different pages; pages without
  // a template frame add nothing, and if no page has one the size stays empty.
  QSize largest;
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    const CPropertyPage& page = *sheet.GetPage(i);
    if (const std::optional<TemplateFrame> frame = FrameOfTemplate(page)) {
      // The template's own font wins over the page's dialog font when it names one, and it is the
      // font its units are mapped in.
      const QFont font = frame->font ? FontFromDescription(*frame->font) : DialogFont(page);
      largest = largest.expandedTo(DialogMetrics(font).MapSize(frame->width, frame->height));
    }
  }
  return largest;
}

QString TemplateName(const CWnd& window, const char* prefix) {
  const auto* dialog = dynamic_cast<const CDialog*>(&window);
  // E.g. a dialog with template 301 gives "page-301"; a window that is no CDialog gives id 0.
  return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(dialog ? dialog->TemplateId() : 0);
}

}  // namespace

// ---- WindowView -------------------------------------------------------------------------------

WindowView::WindowView(CWnd& window, QWidget* parent) : QWidget(parent), hwnd_(window.m_hWnd) {
  setObjectName(TemplateName(window, "page"));
}

WindowView::~WindowView() = default;

bool WindowView::Sync() {
  // Only the handle is kept; once it maps to no window the caller drops this view.
  CWnd* window = CWnd::FromHandle(hwnd_);
  if (!window)
    return false;
  const QFont font = DialogFont(*window);
  if (this->font() != font)
    setFont(font);
  const DialogMetrics metrics(font);
  CRect client;
  window->GetClientRect(&client);
  // The client rectangle is in the model's units and is mapped to pixels with the metrics of the
  // window's font.
  const QSize size = metrics.MapSize(client.Width(), client.Height());
  if (this->size() != size)
    setFixedSize(size);

  // Handles met in this pass; the views of controls not met are erased, and with them destroyed,
  // below.
  std::set<HWND> present;
  for (CWnd* child : ChildrenOf(*window)) {
    if (!child->m_hWnd || IsWindowKind(*child))
      continue;
    present.insert(child->m_hWnd);
    auto found = controls_.find(child->m_hWnd);
    if (found == controls_.end()) {
      std::unique_ptr<ControlView> view = MakeControlView(*child, this);
      if (!view)
        continue;
      found = controls_.emplace(child->m_hWnd, std::move(view)).first;
    }
    found->second->Sync(metrics);
  }
  std::erase_if(controls_, [&](const auto& entry) { return !present.count(entry.first); });
  // Run after the control views exist, so a control created in this pass can take the focus.
  FollowFocus();
  return true;
}

// Page code may move the focus itself (to the field it found wrong).
void WindowView::FollowFocus() {
  CWnd* focus = CWnd::GetFocus();
  // Only while this window is active; when the model's focused control has no view here, nothing
  // changes.
  if (!focus || !isActiveWindow())
    return;
  const auto found = controls_.find(focus->m_hWnd);
  if (found == controls_.end())
    return;
  QWidget* widget = found->second->FocusWidget();
  if (widget && widget->isVisible() && widget->isEnabled() && !widget->hasFocus())
    widget->setFocus();
}

// ---- RunWindow --------------------------------------------------------------------------------

RunWindow::RunWindow(CWnd& window) : hwnd_(window.m_hWnd) {
  auto* layout = new QVBoxLayout(this);
  // With a fixed size constraint the window takes its layout's size, so it follows the page area
  // or the dialog view.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (window.UiKind() == WindowKind::kPropertySheet) {
    setObjectName(QStringLiteral("sheet"));
    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pageArea_);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setSpacing(kButtonRowSpacing);
    buttonRow_->addStretch();
    layout->addLayout(buttonRow_);
  } else {
    setObjectName(TemplateName(window, "dialog"));
    // No margins, so the dialog's view alone decides the window's size.
    layout->setContentsMargins(0, 0, 0, 0);
    dialogView_ = new WindowView(window, this);
    layout->addWidget(dialogView_);
  }
  // Synced in the constructor, so the views and sizes exist before it returns.
  Sync();
}

RunWindow::~RunWindow() = default;

WindowView* RunWindow::ActiveView() const {
  if (dialogView_)
    return dialogView_;
  // For a sheet: null when no page is active or the active page has no view yet.
  const auto found = pageViews_.find(activePage_);
  return found == pageViews_.end() ? nullptr : found->second;
}

void RunWindow::Sync() {
  CWnd* window = CWnd::FromHandle(hwnd_);
  if (!window)
    return;
  if (dialogView_) {
    dialogView_->Sync();
    setWindowTitle(QString::fromStdString(window->GetWindowText()));
  } else {
    SyncSheet(*window);
  }
  // Run after the views are synced, so the buttons it looks through exist.
  ShowDefaultButton(*window);
}

// The button Enter would press is drawn as the default one; it changes as
// the focus moves (a push button with the focus is the default).
void RunWindow::ShowDefaultButton(const CWnd& window) {
  const CWnd* wanted = DefaultButton(window);
  for (QPushButton* button : findChildren<QPushButton*>()) {
    // ControlOfWidget maps each Qt button back to its model control; with no wanted button every
    // button loses the default look.
    const bool isDefault = wanted && ControlOfWidget(button) == wanted;
    if (button->isDefault() != isDefault)
      button->setDefault(isDefault);
  }
}

void RunWindow::SyncSheet(CWnd& window) {
  auto* sheet = dynamic_cast<CPropertySheet*>(&window);
  if (!sheet)
    return;
  CPropertyPage* active = sheet->GetActivePage();
  // Stored before the page views are synced, so the active one can be picked out below.
  activePage_ = active ? active->m_hWnd : nullptr;
  // The buttons in the pages' font, as a sheet takes its font from its pages.
  if (active) {
    const QFont pageFont = DialogFont(*active);
    if (font() != pageFont)
      setFont(pageFont);
  }
  for (int i = 0; i < sheet->GetPageCount(); ++i) {
    CPropertyPage* page = sheet->GetPage(i);
    // A page that has no handle yet gets no view until a later Sync finds it created; pages that
    // have a view keep it.
    if (!page->m_hWnd || pageViews_.count(page->m_hWnd))
      continue;
    // Parented to the page area, which owns them; the map holds plain pointers.
    pageViews_[page->m_hWnd] = new WindowView(*page, pageArea_);
  }
  WindowView* activeView = nullptr;
  for (auto it = pageViews_.begin(); it != pageViews_.end();) {
    WindowView* view = it->second;
    // A page whose window is gone is hidden and handed to deleteLater, then dropped from the map.
    if (!view->Sync()) {
      view->hide();
      view->deleteLater();
      it = pageViews_.erase(it);
      continue;
    }
    if (it->first == activePage_)
      activeView = view;
    ++it;
  }
  // The current page shows and takes the focus before the others hide: a
  // focused widget that hides would hand the focus to a widget of Qt's choice.
  if (activeView) {
    activeView->show();
    activeView->FollowFocus();
  }
  for (const auto& [handle, view] : pageViews_) {
    if (view != activeView)
      view->hide();
  }
  if (!pageAreaSized_) {
    // Fixed from all pages' templates on the first Sync only, so moving to another page never
    // changes the window's size.
    pageArea_->setFixedSize(LargestPage(*sheet));
    pageAreaSized_ = true;
  }

  const DialogMetrics metrics(font());
  // Buttons made in one pass are appended after the stretch in this order, so the row stands at
  // the right in the order of kSheetButtonOrder.
  for (const int id : kSheetButtonOrder) {
    CWnd* button = sheet->GetDlgItem(id);
    if (!button || !button->m_hWnd)
      continue;
    auto found = buttons_.find(button->m_hWnd);
    if (found == buttons_.end()) {
      std::unique_ptr<ControlView> view = MakeControlView(*button, this);
      if (!view)
        continue;
      view->SetPlacedByOwner();
      buttonRow_->addWidget(view->Widget());
      found = buttons_.emplace(button->m_hWnd, std::move(view)).first;
    }
    found->second->Sync(metrics);
  }
  const std::string caption = active ? active->GetWindowText() : std::string();
  // The active page's caption, else the sheet's when the page has none or no page is active.
  setWindowTitle(QString::fromStdString(caption.empty() ? sheet->GetWindowText() : caption));
}

void RunWindow::PressDialogKey(UINT virtualKey) {
  CWnd* window = CWnd::FromHandle(hwnd_);
  // Once the run has ended, the window may still be up; keys then press nothing.
  if (!window || (runEnded_ && runEnded_()))
    return;
  // The queued action holds the handle and looks it up again when it runs, doing nothing if the
  // window is gone by then.
  const HWND handle = hwnd_;
  HandleUserInput([handle, virtualKey] {
    CWnd* target = CWnd::FromHandle(handle);
    if (!target)
      return;
    CWnd* focus = CWnd::GetFocus();
    // The key goes to the model's focused control only when it belongs to this window and is
    // visible and enabled; otherwise it goes to the window, whose rules pick the button.
    const bool focusInside = focus && focus->m_hWnd && focus->GetTopLevelParent() == target &&
                             focus->IsWindowVisible() && focus->IsWindowEnabled();
    PressKey(focusInside ? *focus : *target, virtualKey);
  });
}

void RunWindow::keyPressEvent(QKeyEvent* event) {
  const std::optional<UINT> key = VirtualKeyOf(*event);
  // Only Escape and Enter are taken over; every other key goes to QDialog's own handling.
  if (key && (*key == VK_ESCAPE || *key == VK_RETURN)) {
    PressDialogKey(*key);
    return;
  }
  QDialog::keyPressEvent(event);
}

void RunWindow::closeEvent(QCloseEvent* event) {
  // The model decides whether the window closes (a page may refuse Cancel).
  event->ignore();
  PressDialogKey(VK_ESCAPE);
}

// Rejecting does not close the window; the model gets an Escape and decides.
void RunWindow::reject() {
  PressDialogKey(VK_ESCAPE);
}

}  // namespace platform::ui::qt
