// Keys of the keyboard as the model's virtual keys.
#pragma once

#include <Qt>
#include <optional>

#include "platform/ui/basic_types.h"
#include "platform/ui/window_messages.h"

class QKeyEvent;

namespace platform::ui::qt {

// The virtual key of a key press the controls handle; nothing for others.
[[nodiscard]] std::optional<UINT> VirtualKeyOf(const QKeyEvent& event);
// MK_CONTROL / MK_SHIFT for the modifiers held down during a press.
[[nodiscard]] WPARAM PressKeysOf(Qt::KeyboardModifiers modifiers);

}  // namespace platform::ui::qt
