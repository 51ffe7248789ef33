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

// Where the caret stands: its field, its offset in the field's text, and
// whether the field's whole text is selected.
struct Caret {
  int field = 0;
  int offset = 0;
  bool selects = false;
  friend bool operator==(const Caret&, const Caret&) = default;
};

Caret CaretOf(const CIPAddressCtrl& model) {
  return {model.CaretField(), model.CaretOffset(), model.CaretSelectsField()};
}

// The keys the control takes at a field's caret.
std::optional<UINT> FieldKeyOf(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
    return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Backspace:
      return VK_BACK;
    default:
      return std::nullopt;
  }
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
      QObject::connect(edit, &QLineEdit::textEdited, edit,
                       [handle, field, edit](const QString& text) {
                         const int caret = edit->cursorPosition();
                         Act(handle, [&](CIPAddressCtrl& model) {
                           (void)model.TypeInField(field, text.toStdString(), caret);
                         });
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
    const Caret caret = CaretOf(*model);
    bool caretFieldChanged = false;
    for (int field = 0; field < kFieldCount; ++field) {
      QLineEdit& edit = *Field(field);
      const QString wanted = QString::fromStdString(model->FieldText(field));
      if (edit.text() == wanted)
        continue;
      edit.setText(wanted);
      caretFieldChanged = caretFieldChanged || field == caret.field;
    }
    // The caret the control moved (a key, a corrected field) shows; one the
    // user placed with the mouse stays where it is.
    if (caret != shownCaret_ || caretFieldChanged)
      ShowCaret(caret);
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

  // "." moves on; Left, Right and Backspace are the control's (but on a part
  // of the field selected with the mouse); Shift+Tab leaves the box from any
  // field, as Tab does (the other fields are no tab stops, the first is).
  bool Key(int field, const QKeyEvent& event) {
    if (event.text() == QStringLiteral(".")) {
      Act(Handle(), [field](CIPAddressCtrl& model) { model.TypeSeparator(field); });
      return true;
    }
    const QLineEdit& edit = *Field(field);
    const bool wholeSelected = edit.hasSelectedText() && edit.selectedText() == edit.text();
    if (const std::optional<UINT> key = FieldKeyOf(event);
        key && (wholeSelected || !edit.hasSelectedText())) {
      const int offset = edit.cursorPosition();
      Act(Handle(), [&](CIPAddressCtrl& model) {
        if (wholeSelected)
          model.PlaceCaret(field);
        else
          model.PlaceCaret(field, offset);
        PressKey(model, *key);
      });
      return true;
    }
    const bool backwards = event.key() == Qt::Key_Backtab ||
                           (event.key() == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier));
    if (backwards && field > 0)
      Field(0)->setFocus(Qt::BacktabFocusReason);
    return false;
  }

  // The keyboard entered `field`. The user moved it there (a click, Tab):
  // the field's text is selected (after a click, by the click itself) and
  // the control's caret is there too; a click from another field of the box
  // shows that field's number again. Else the control moved it (a key, a
  // full field, page code): its caret shows.
  void Entered(int field, Qt::FocusReason reason) {
    auto* model = dynamic_cast<CIPAddressCtrl*>(Control());
    if (!model)
      return;
    if (reason == Qt::MouseFocusReason) {
      clickEntered_ = field;
      if (model->CaretField() != field)
        Act(Handle(), [field](CIPAddressCtrl& control) { control.PlaceCaret(field); });
      return;
    }
    const bool userMove = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (userMove || model->CaretField() != field)
      model->PlaceCaret(field);
    ShowCaret(CaretOf(*model));
  }

  // Puts the control's caret on its field, when that field has the keyboard.
  void ShowCaret(const Caret& caret) {
    QLineEdit& edit = *Field(caret.field);
    if (!edit.hasFocus())
      return;
    if (caret.selects)
      edit.selectAll();
    else
      edit.setCursorPosition(caret.offset);
    shownCaret_ = caret;
  }

  std::array<QLineEdit*, kFieldCount> fields_{};
  FieldInput keys_;
  int clickEntered_ = kNoField;
  std::optional<Caret> shownCaret_;
};

}  // namespace

std::unique_ptr<ControlView> MakeAddressView(CWnd& control, QWidget* parent) {
  return std::make_unique<AddressView>(control, parent);
}

}  // namespace platform::ui::qt
