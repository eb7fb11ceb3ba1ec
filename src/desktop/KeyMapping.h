#pragma once

#include "board/Keys.h"

#include <Qt>

class QKeyEvent;

namespace tbx::desktop {

// The key code the model's key-down and key-up handlers expect (0: none).
int modelKeyCode(const QKeyEvent* event);
// The character the model's key-press handlers expect (0: the key types none).
int modelChar(const QKeyEvent* event);
// 1 Shift, 2 Ctrl, 4 Alt.
int modelShift(Qt::KeyboardModifiers modifiers);
tbx::MouseButton modelButton(Qt::MouseButton button);

} // namespace tbx::desktop
