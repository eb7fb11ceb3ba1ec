#pragma once

#include "board/Board.h"
#include "board/Keys.h"

namespace tbx {

class FrmTombolix;

// The selection grid as the window runs it: clicks and typed numbers that mark drawn
// numbers, the two ways a selected number is shown, its pop-up menus and the toolbar
// buttons that follow the selection.
class NumberGrid {
public:
    explicit NumberGrid(FrmTombolix& form) : f(form) {}

    // Mouse-down on the selection grid: the right button opens the tools or options
    // menu, the others mark or unmark the number of the grid's current cell.
    void mouseDown(MouseButton button, int shift);
    // Marks `number` as drawn, or unmarks it: a click, a typed number, the automatic
    // draw. Commits a pending entry first; the focus stays on the selection grid when
    // the click or key came from it.
    void mark(int number, int shift = 0, DrawHow how = DrawHow::Hand);
    // A character typed while the selection grid has the focus.
    void typedKey(int ch);

    enum class Repaint { WhenChanged, Always };
    // Shows selected numbers and matched picks in `mode`; every mark is repainted
    // when the mode changes (or always).
    void setMarkingMode(MarkingMode mode, Repaint repaint = Repaint::WhenChanged);
    void toggleMarkingMode();

    // Visibility of the options and tools menus' items.
    void prepareOptionsMenu();
    void prepareToolsMenu();

    // Clear Selected, Move Selected Left/Right and Quick Picks follow the selection.
    void updateToolbarState();
    // The same buttons for a selection that is (not) empty.
    void enableSelectionTools(bool any);

private:
    void showOptionsMenu(int x, int y);
    void showToolsMenu(int x, int y);
    bool deleteMode() const;
    FrmTombolix& f;
};

// The automatic draw beside the selection grid: one number every half second, marked
// as a click would, until a line is complete.
class AutoSelect {
public:
    explicit AutoSelect(FrmTombolix& form) : f(form) {}

    // Click of the auto-select button: starts or stops the draw.
    void toggleAutoSelect();
    // Timer1: draws one number that is not selected yet and marks it.
    void autoSelectTick();
    // Tool tip of the button while the mouse is over it.
    void mouseMove();
    bool running() const;
    void stop();

private:
    FrmTombolix& f;
};

} // namespace tbx
