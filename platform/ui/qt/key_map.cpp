#include "platform/ui/qt/key_map.h"

#include <QKeyEvent>

namespace platform::ui::qt {
namespace {

// Tab is not among them: it moves the focus on, as in any dialog.
struct KeyRow {
  int key;
  UINT virtualKey;
};

constexpr KeyRow kKeys[] = {
    {Qt::Key_Space, VK_SPACE},   {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Up, VK_UP},          {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Left, VK_LEFT},     {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},       {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Backspace, VK_BACK}, {Qt::Key_F1, VK_F1},
};

}  // namespace

std::optional<UINT> VirtualKeyOf(const QKeyEvent& event) {
  for (const KeyRow& row : kKeys) {
    if (row.key == event.key())
      return row.virtualKey;
  }
  // Letters and digits: their virtual keys are their upper-case characters.
  const int key = event.key();
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
    return static_cast<UINT>(key);
  return std::nullopt;
}

WPARAM PressKeysOf(Qt::KeyboardModifiers modifiers) {
  WPARAM keys = 0;
  if (modifiers & Qt::ControlModifier)
    keys |= MK_CONTROL;
  if (modifiers & Qt::ShiftModifier)
    keys |= MK_SHIFT;
  return keys;
}

}  // namespace platform::ui::qt
