#pragma once

namespace tbx {

class FrmTombolix;

// The row of 26 toolbar buttons. Buttons whose commands are not built yet do nothing.
class Toolbar {
public:
    explicit Toolbar(FrmTombolix& form) : f(form) {}

    void click(int index);
    void mouseDown(int index, int button, int shift);
    // The player menu's items for the current line and game.
    void preparePlayerMenu();
    // Help: the program's help pages, opened by the desktop's Open action.
    void openHelp();

    // Opens a menu below a toolbar button.
    void popupBelow(int index, const char* menuName, const char* defaultMenu, int defaultIndex);

private:
    FrmTombolix& f;
};

} // namespace tbx
