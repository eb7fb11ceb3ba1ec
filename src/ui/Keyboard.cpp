/*
 * Lets keyboard input through unchanged: key-down and key-up return false, keyPress returns the
 * character it was given, and the two menu calls do nothing.
 */
#include "Keyboard.h"

#include "app/FrmTombolix.h"

namespace tbx {

bool Keyboard::keyDown(int keyCode, int shift) {
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    return false;
}

int Keyboard::keyPress(int ch) {
    return ch;
}

bool Keyboard::keyUp(int keyCode, int shift) {
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    return false;
}

void Keyboard::showLinePopup(LinePopupSource source) {
    Q_UNUSED(source);
}

void Keyboard::showRowLabelMenu(int index) {
    Q_UNUSED(index);
}

} // namespace tbx
