// Views of the simple controls: labels, icons, group boxes, buttons, edits,
// combo boxes and progress bars; address boxes have a file of their own.
#include "platform/ui/qt/simple_views.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/ui/controls.h"
#include "platform/ui/qt/address_view.h"
#include "platform/ui/qt/control_view.h"
#include "platform/ui/qt/group_frame.h"

namespace platform::ui::qt {
namespace {

// Hands the user's action to the control of `handle` (when it still exists
// and is of the kind expected), with the focus on it, as one user input.
template <class Control, class Action>
void ActOn(HWND handle, Action action) {
  HandleUserInput([&] {
    if (auto* model = dynamic_cast<Control*>(CWnd::FromHandle(handle))) {
      model->SetFocus();
      action(*model);
    }
  });
}

// Sets a widget's value only when it differs: no repaint, no lost cursor.
template <class Widget, class Value>
void Assign(Widget& widget, Value (Widget::*get)() const, void (Widget::*set)(const Value&),
            const Value& value) {
  if ((widget.*get)() != value)
    (widget.*set)(value);
}

QString TextOf(const CWnd& control) {
  return QString::fromStdString(control.GetWindowText());
}

class LabelView : public ControlView {
 public:
  LabelView(CWnd& control, QWidget* parent) : ControlView(control, new QLabel(parent)) {
    // Static text wraps at word breaks inside its rectangle, as plain text
    // (a "<" in it is no markup).
    label().setTextFormat(Qt::PlainText);
    label().setWordWrap(true);
    label().setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    Assign(label(), &QLabel::text, &QLabel::setText, WithoutAccessMarks(control.GetWindowText()));
  }

 private:
  QLabel& label() const { return *static_cast<QLabel*>(Widget()); }
};

// The icon of a static icon control: the model records which icon; the
// screen shows the standard information icon in its place.
class IconView : public ControlView {
 public:
  IconView(CWnd& control, QWidget* parent) : ControlView(control, new QLabel(parent)) {}

 protected:
  void SyncContent(CWnd&, const DialogMetrics&) override {
    auto& label = *static_cast<QLabel*>(Widget());
    if (label.pixmap().isNull() && label.width() > 0) {
      const int side = std::min(label.width(), label.height());
      label.setPixmap(
          QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side));
    }
  }
};

class GroupView : public ControlView {
 public:
  GroupView(CWnd& control, QWidget* parent) : ControlView(control, new GroupFrame(parent)) {
    // Group boxes frame other controls: they stay behind them.
    Widget()->lower();
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    static_cast<GroupFrame*>(Widget())->SetTitle(WithoutAccessMarks(control.GetWindowText()));
  }
};

// A check box or radio button that takes a click anywhere in its control's
// rectangle, as the template's rectangle does (Qt's own take it on the box
// and the text only).
template <class Button>
class WholeRectButton : public Button {
 public:
  using Button::Button;

 protected:
  bool hitButton(const QPoint& point) const override { return this->rect().contains(point); }
};

// Push buttons, check boxes and radio buttons: a click presses the control's
// middle; the control decides what the press does to its check state.
class ButtonView : public ControlView {
 public:
  ButtonView(CWnd& control, QAbstractButton* button) : ControlView(control, button) {
    if (auto* push = qobject_cast<QPushButton*>(button))
      push->setAutoDefault(false);
    button->setAutoExclusive(false);
    const HWND handle = control.m_hWnd;
    QObject::connect(button, &QAbstractButton::clicked, button, [handle] { PressCentre(handle); });
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    auto& button = *static_cast<QAbstractButton*>(Widget());
    Assign(button, &QAbstractButton::text, &QAbstractButton::setText, TextOf(control));
    if (auto* asButton = dynamic_cast<CButton*>(&control); asButton && button.isCheckable()) {
      const int check = asButton->GetCheck();
      if (auto* box = qobject_cast<QCheckBox*>(&button)) {
        const Qt::CheckState wanted = check == BST_CHECKED         ? Qt::Checked
                                      : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                   : Qt::Unchecked;
        if (wanted == Qt::PartiallyChecked)
          box->setTristate(true);
        if (box->checkState() != wanted)
          box->setCheckState(wanted);
      } else if (button.isChecked() != (check == BST_CHECKED)) {
        button.setChecked(check == BST_CHECKED);
      }
    }
  }
};

// Typing replaces the control's text as the user's typing does; a text the
// control refuses (a letter in a number field) is put back by the next sync.
class EditView : public ControlView {
 public:
  EditView(CWnd& control, QWidget* parent) : ControlView(control, new QLineEdit(parent)) {
    const HWND handle = control.m_hWnd;
    QObject::connect(&edit(), &QLineEdit::textEdited, Widget(), [handle](const QString& text) {
      ActOn<CEdit>(handle, [&](CEdit& model) { (void)model.Type(text.toStdString()); });
    });
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    const DWORD style = control.GetStyle();
    edit().setReadOnly((style & ES_READONLY) != 0);
    edit().setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    if (auto* model = dynamic_cast<CEdit*>(&control); model && model->GetLimitText() > 0)
      edit().setMaxLength(static_cast<int>(model->GetLimitText()));
    Assign(edit(), &QLineEdit::text, &QLineEdit::setText, TextOf(control));
  }

 private:
  QLineEdit& edit() const { return *static_cast<QLineEdit*>(Widget()); }
};

// A multi-line edit: every change of the text by the user is typed into the
// control; the sync's own changes are not.
class MultilineEditView : public ControlView {
 public:
  MultilineEditView(CWnd& control, QWidget* parent)
      : ControlView(control, new QPlainTextEdit(parent)) {
    const HWND handle = control.m_hWnd;
    QPlainTextEdit* widget = &edit();
    QObject::connect(widget, &QPlainTextEdit::textChanged, widget, [widget, handle] {
      const std::string text = widget->toPlainText().toStdString();
      ActOn<CEdit>(handle, [&](CEdit& model) { (void)model.Type(text); });
    });
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    edit().setReadOnly((control.GetStyle() & ES_READONLY) != 0);
    const QString text = TextOf(control);
    if (edit().toPlainText() != text) {
      const QSignalBlocker quiet(&edit());
      edit().setPlainText(text);
    }
  }

 private:
  QPlainTextEdit& edit() const { return *static_cast<QPlainTextEdit*>(Widget()); }
};

// A drop-down list picks entries; a drop-down combo also takes typing.
class ComboView : public ControlView {
 public:
  ComboView(CWnd& control, QWidget* parent) : ComboView(control, new QComboBox(parent)) {}

 private:
  // The view's handlers run only while its box lives.
  ComboView(CWnd& control, QComboBox* box) : ControlView(control, box), combo_(*box) {
    const HWND handle = control.m_hWnd;
    QObject::connect(&combo(), &QComboBox::activated, Widget(), [handle](int index) {
      ActOn<CComboBox>(handle, [&](CComboBox& model) { (void)model.Pick(index); });
    });
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    auto* model = dynamic_cast<CComboBox*>(&control);
    if (!model)
      return;
    const bool editable = (control.GetStyle() & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST;
    if (combo().isEditable() != editable) {
      combo().setEditable(editable);
      if (editable)
        ConnectTyping(control.m_hWnd);
    }
    QStringList entries;
    for (int i = 0; i < model->GetCount(); ++i) {
      std::string text;
      model->GetLBText(i, text);
      entries << QString::fromStdString(text);
    }
    const QSignalBlocker quiet(&combo());
    if (entries != entries_) {
      combo().clear();
      combo().addItems(entries);
      entries_ = entries;
    }
    if (combo().currentIndex() != model->GetCurSel())
      combo().setCurrentIndex(model->GetCurSel());
    if (editable && combo().currentText() != TextOf(control))
      combo().setEditText(TextOf(control));
  }

  // The template's height includes the dropped list; the closed box is one line.
  QRect Placement(const QRect& mapped) const override {
    return QRect(mapped.topLeft(), QSize(mapped.width(), combo().sizeHint().height()));
  }

 private:
  QComboBox& combo() const { return combo_; }
  void ConnectTyping(HWND handle) {
    QObject::connect(
        combo().lineEdit(), &QLineEdit::textEdited, Widget(), [handle](const QString& text) {
          ActOn<CComboBox>(handle, [&](CComboBox& model) { (void)model.Type(text.toStdString()); });
        });
  }
  QComboBox& combo_;
  QStringList entries_;
};

class ProgressView : public ControlView {
 public:
  ProgressView(CWnd& control, QWidget* parent) : ControlView(control, new QProgressBar(parent)) {
    static_cast<QProgressBar*>(Widget())->setTextVisible(false);
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    auto* model = dynamic_cast<CProgressCtrl*>(&control);
    auto& bar = *static_cast<QProgressBar*>(Widget());
    if (!model)
      return;
    int lower = 0;
    int upper = 0;
    model->GetRange(lower, upper);
    if (bar.minimum() != lower || bar.maximum() != upper)
      bar.setRange(lower, upper);
    if (bar.value() != model->GetPos())
      bar.setValue(model->GetPos());
  }
};

}  // namespace

std::unique_ptr<ControlView> MakeSimpleView(CWnd& control, QWidget* parent) {
  switch (control.UiKind()) {
    case WindowKind::kStatic:
      return std::make_unique<LabelView>(control, parent);
    case WindowKind::kIcon:
      return std::make_unique<IconView>(control, parent);
    case WindowKind::kGroupBox:
      return std::make_unique<GroupView>(control, parent);
    case WindowKind::kButton:
      return std::make_unique<ButtonView>(control, new QPushButton(parent));
    case WindowKind::kCheckBox:
      return std::make_unique<ButtonView>(control, new WholeRectButton<QCheckBox>(parent));
    case WindowKind::kRadio:
      return std::make_unique<ButtonView>(control, new WholeRectButton<QRadioButton>(parent));
    case WindowKind::kEdit:
      if (control.GetStyle() & ES_MULTILINE)
        return std::make_unique<MultilineEditView>(control, parent);
      return std::make_unique<EditView>(control, parent);
    case WindowKind::kComboBox:
      return std::make_unique<ComboView>(control, parent);
    case WindowKind::kProgress:
      return std::make_unique<ProgressView>(control, parent);
    case WindowKind::kIpAddress:
      return MakeAddressView(control, parent);
    default:
      return nullptr;
  }
}

}  // namespace platform::ui::qt
