#pragma once

namespace tbx {

class FrmTombolix;

// Where the line pop-up menu is asked for.
enum class LinePopupSource { PickEditor, NameEditor, GridPickColumn, GridNameColumn, RowLabel };

// The window's own keys, seen before the focused control, and the line pop-up menu.
class Keyboard {
public:
    explicit Keyboard(FrmTombolix& form) : f(form) {}

    // Window-level key handlers; true (or 0) when the key was swallowed.
    bool keyDown(int keyCode, int shift);
    int keyPress(int ch);
    bool keyUp(int keyCode, int shift);

    void showLinePopup(LinePopupSource source);
    // The line menu opened from row-number label `index` (the editor is already on that row).
    void showRowLabelMenu(int index);
    // Sets the items of the line menu for the current line; `players` builds the
    // Players submenu.
    void prepareLinePopup(bool players);

private:
    static bool isWindowKey(int keyCode);
    void scrollPageTo(int value);
    FrmTombolix& f;
    // The key whose key-down stopped the automatic draw: its key-up does nothing either.
    int m_stoppingKey = 0;
};

} // namespace tbx
