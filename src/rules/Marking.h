#pragma once

namespace tbx {

class FrmTombolix;

// Marking drawn numbers in the selection grid, carrying each change into the
// player lines, and the two ways a selected number is shown.
class Marking {
public:
    explicit Marking(FrmTombolix& form) : f(form) {}

    // Mouse-down on the selection grid (and every other way a number is toggled):
    // acts on the selection grid's current cell. button 2 is the right button,
    // shift 2 is Ctrl alone.
    void toggleNumber(int button, int shift);
    // A character typed while the selection grid has the focus.
    void typedKey(int ch);
    // mode 0: Highlight, 1: Delete. Repaints every mark when the mode changes.
    void setMarkingMode(int mode);
    void toggleMarkingMode();

    // Visibility of the options and tools menus' items.
    void prepareOptionsMenu();
    void prepareToolsMenu();
    // Pops a prepared menu up at a point of the window (twips).
    void showOptionsMenu(int x, int y);
    void showToolsMenu(int x, int y);

    // Clear Selected, Move Selected Left/Right and Quick Picks follow the selection.
    void updateToolbarState();

private:
    bool deleteMode() const;
    FrmTombolix& f;
};

} // namespace tbx
