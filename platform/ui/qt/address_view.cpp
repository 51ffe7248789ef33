#include "platform/ui/qt/address_view.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <array>
#include <optional>

#include "platform/ui/controls.h"

namespace platform::ui::qt {
namespace {

constexpr int kFieldCount = CIPAddressCtrl::kFieldCount;
constexpr int kFieldDigits = 3;
constexpr int kNoField = -1;

// The number a field's text stands for; nothing for a blank field.
std::optional<int> ValueOf(const QString& text) {
  bool number = false;
  const int value = text.toInt(&number);
  return number ? std::optional<int>(value) : std::nullopt;
}

class AddressView : public ControlView {
 public:
  AddressView(CWnd& control, QWidget* parent)
      : ControlView(control, new QFrame(parent)), keys_(*this) {
    auto& frame = *static_cast<QFrame*>(Widget());
    frame.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame.setAutoFillBackground(true);
    frame.setBackgroundRole(QPalette::Base);
    auto* row = new QHBoxLayout(&frame);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    const HWND handle = control.m_hWnd;
    for (int field = 0; field < kFieldCount; ++field) {
      if (field > 0) {
        auto* dot = new QLabel(QStringLiteral("."), &frame);
        dot->setAlignment(Qt::AlignCenter);
        dot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        row->addWidget(dot);
      }
      auto* edit = new QLineEdit(&frame);
      edit->setObjectName(QStringLiteral("field-%1").arg(field));
      edit->setFrame(false);
      edit->setAlignment(Qt::AlignCenter);
      edit->setMaxLength(kFieldDigits);
      edit->setValidator(new QRegularExpressionValidator(
          QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kFieldDigits)), edit));
      edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
      edit->setFocusPolicy(Qt::ClickFocus);
      edit->installEventFilter(&keys_);
      QObject::connect(edit, &QLineEdit::textEdited, edit, [handle, field](const QString& text) {
        Act(handle,
            [&](CIPAddressCtrl& model) { (void)model.TypeInField(field, text.toStdString()); });
      });
      row->addWidget(edit, 1);
      fields_[static_cast<std::size_t>(field)] = edit;
    }
  }

  QWidget* FocusWidget() const override {
    const auto* model = dynamic_cast<const CIPAddressCtrl*>(Control());
    return model ? Field(model->CaretField()) : Widget();
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics&) override {
    auto* model = dynamic_cast<CIPAddressCtrl*>(&control);
    if (!model)
      return;
    // The box is one tab stop: its first field.
    const Qt::FocusPolicy first =
        (control.GetStyle() & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
    if (Field(0)->focusPolicy() != first)
      Field(0)->setFocusPolicy(first);
    for (int field = 0; field < kFieldCount; ++field) {
      QLineEdit& edit = *Field(field);
      const QString wanted = QString::fromStdString(model->FieldText(field));
      if (edit.text() == wanted)
        continue;
      // The field being typed in keeps what was typed ("010") while the
      // control reads the same number; a number the control changed (300 to
      // 255) shows, selected for the next try.
      if (!edit.hasFocus()) {
        edit.setText(wanted);
      } else if (ValueOf(edit.text()) != ValueOf(wanted)) {
        edit.setText(wanted);
        edit.selectAll();
      }
    }
  }

 private:
  // The keys and focus changes of the fields that the line edits do not
  // handle as the control wants.
  class FieldInput : public QObject {
   public:
    explicit FieldInput(AddressView& view) : view_(view) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      const int field = view_.FieldOf(watched);
      if (field == kNoField)
        return false;
      switch (event->type()) {
        case QEvent::KeyPress:
          return view_.Key(field, *static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
          view_.Entered(field, static_cast<QFocusEvent*>(event)->reason());
          return false;
        case QEvent::FocusOut:
          view_.clickEntered_ = kNoField;
          return false;
        case QEvent::MouseButtonPress:
          // The click that entered the field selects its text (taken here:
          // no caret placed, no drag begun).
          if (view_.clickEntered_ != field)
            return false;
          view_.clickEntered_ = kNoField;
          view_.Field(field)->selectAll();
          return true;
        default:
          return false;
      }
    }

   private:
    AddressView& view_;
  };

  template <class Action>
  static void Act(HWND handle, Action action) {
    HandleUserInput([&] {
      if (auto* model = dynamic_cast<CIPAddressCtrl*>(CWnd::FromHandle(handle))) {
        model->SetFocus();
        action(*model);
      }
    });
  }

  QLineEdit* Field(int field) const { return fields_[static_cast<std::size_t>(field)]; }

  int FieldOf(const QObject* widget) const {
    for (int field = 0; field < kFieldCount; ++field) {
      if (Field(field) == widget)
        return field;
    }
    return kNoField;
  }

  // "." moves on; Shift+Tab leaves the box from any field, as Tab does (the
  // other fields are no tab stops, the first is).
  bool Key(int field, const QKeyEvent& event) {
    if (event.text() == QStringLiteral(".")) {
      Act(Handle(), [field](CIPAddressCtrl& model) { model.TypeSeparator(field); });
      return true;
    }
    const bool backwards = event.key() == Qt::Key_Backtab ||
                           (event.key() == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier));
    if (backwards && field > 0)
      Field(0)->setFocus(Qt::BacktabFocusReason);
    return false;
  }

  // The caret entered `field`: its text is selected (after a click, by the
  // click itself); a move the user made is the control's caret too.
  void Entered(int field, Qt::FocusReason reason) {
    if (reason == Qt::MouseFocusReason)
      clickEntered_ = field;
    else
      Field(field)->selectAll();
    auto* model = dynamic_cast<CIPAddressCtrl*>(Control());
    if (model && model->CaretField() != field)
      model->PlaceCaret(field);
  }

  std::array<QLineEdit*, kFieldCount> fields_{};
  FieldInput keys_;
  int clickEntered_ = kNoField;
};

}  // namespace

std::unique_ptr<ControlView> MakeAddressView(CWnd& control, QWidget* parent) {
  return std::make_unique<AddressView>(control, parent);
}

}  // namespace platform::ui::qt
