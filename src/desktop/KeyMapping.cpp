/*
 * Translates Qt's key and mouse input into the codes the model's handlers take. One key event can
 * be read in two ways: modelKeyCode() says which key it is, modelChar() says which character it
 * types, and either gives 0 when it has no answer. The functions keep no state.
 */
#include "KeyMapping.h"

#include "board/Keys.h"

#include <QKeyEvent>

namespace tbx::desktop {

int modelKeyCode(const QKeyEvent* event) {
    const int k = event->key();
    switch (k) {
    case Qt::Key_Backspace:
        return key::Back;
    case Qt::Key_Tab:
        return key::Tab;
    case Qt::Key_Return:
    // The keypad's Enter counts as the main one.
    case Qt::Key_Enter:
        return key::Return;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_PageUp:
        return key::PageUp;
    case Qt::Key_PageDown:
        return key::PageDown;
    case Qt::Key_End:
        return key::End;
    case Qt::Key_Home:
        return key::Home;
    case Qt::Key_Left:
        return key::Left;
    case Qt::Key_Up:
        return key::Up;
    case Qt::Key_Right:
        return key::Right;
    case Qt::Key_Down:
        return key::Down;
    case Qt::Key_Delete:
        return key::Delete;
    case Qt::Key_Menu:
        return key::Apps;
    default:
        break;
    }
    // Qt numbers the function keys in sequence, so the distance from F1 carries over: F3 becomes
    // key::F1 + 2. Keys above F12 give 0.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return key::F1 + (k - Qt::Key_F1);
    // Qt's codes for these keys equal the ASCII capitals and digits, so A gives 65 with or without
    // Shift.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k;
    if (k == Qt::Key_Space)
        return 32;
    return 0;
}

int modelChar(const QKeyEvent* event) {
    const int k = event->key();
    // These keys are tested before the modifiers, so Ctrl+Enter still gives Return.
    if (k == Qt::Key_Backspace)
        return key::Back;
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return key::Return;
    if (k == Qt::Key_Escape)
        return key::Escape;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && k >= Qt::Key_A &&
        k <= Qt::Key_Z)
        return k - Qt::Key_A + 1; // Ctrl+A is 1, Ctrl+C is 3
    // Ctrl+Alt with a letter skips the case above and ends here with 0, like other shortcuts that
    // type nothing.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    // The text can be empty, as for a lone Shift. Of longer text, just the first UTF-16 unit is
    // passed on.
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return 0;
    return text.at(0).unicode();
}

int modelShift(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= shiftstate::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= shiftstate::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= shiftstate::Alt;
    // The flags add up, so Shift with Ctrl gives 3; the Meta key is not reported.
    return shift;
}

MouseButton modelButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    // Extra buttons, such as Back and Forward on a mouse, count as the left one.
    default:
        return MouseButton::Left;
    }
}

} // namespace tbx::desktop
