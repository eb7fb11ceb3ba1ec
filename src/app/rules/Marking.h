#pragma once

#include "board/Board.h"
#include "board/Keys.h"

namespace tbx {

class FrmTombolix;

// Marking drawn numbers in the selection grid, carrying each change into the
// player lines, and the two ways a selected number is shown.
class Marking {
public:
    explicit Marking(FrmTombolix& form) : f(form) {}

    // Mouse-down on the selection grid: the right button opens the tools or options
    // menu, the others mark or unmark the number of the grid's current cell.
    void numberGridMouseDown(MouseButton button, int shift);
    // Marks `number` as drawn, or unmarks it, in the game and every line: a click, a
    // typed number, the automatic draw. With Ctrl alone held, a player line this
    // completes stays where it is instead of moving to the top. The draw log records
    // the change as made `how`.
    void toggleNumber(int number, int shift = 0, DrawHow how = DrawHow::Hand);
    // A change to the drawn numbers made now, `how`, in the game's current week.
    DrawStamp stamp(DrawHow how) const;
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
    // Pops a prepared menu up at a point of the window (twips).
    void showOptionsMenu(int x, int y);
    void showToolsMenu(int x, int y);

    // Clear Selected, Move Selected Left/Right and Quick Picks follow the selection.
    void updateToolbarState();
    // The same buttons for a selection that is (not) empty.
    void enableSelectionTools(bool any);

private:
    bool deleteMode() const;
    FrmTombolix& f;
};

} // namespace tbx
