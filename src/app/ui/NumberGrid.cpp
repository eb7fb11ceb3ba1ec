/*
 * Marks and unmarks drawn numbers on the selection grid, keeps the menus and buttons that depend
 * on the selection up to date, and runs the timer-driven automatic draw. A click, a typed number
 * and a timer tick all end in NumberGrid::mark, which settles the pending entry, toggles the
 * number through f.marking and hands the outcome to f.done. Both classes work on the form's shared
 * state: the board, the options, the menus and Timer1, whose enabled flag is the sole record of
 * whether the automatic draw is running. The prepare methods must run before their menu pops up,
 * because a popup holds visible items only.
 */
#include "NumberGrid.h"

#include "app/FrmTombolix.h"
#include "board/Keys.h"
#include "platform/Random.h"

namespace tbx {

bool NumberGrid::deleteMode() const {
    return f.options.markingMode() == MarkingMode::Delete;
}

void NumberGrid::updateToolbarState() {
    enableSelectionTools(f.board.game().anyDrawn());
}

// Quick Picks is the opposite of the other three: it is offered only while no number is drawn,
// whereas clearing and moving need a selection to work on.
void NumberGrid::enableSelectionTools(bool any) {
    f.CmdTool[ToolClearSelected].enabled = any;
    f.CmdTool[ToolMoveLeft].enabled = any;
    f.CmdTool[ToolMoveRight].enabled = any;
    f.CmdTool[ToolQuickPicks].enabled = !any;
}

void NumberGrid::mouseDown(MouseButton button, int shift) {
    if (button != MouseButton::Right) {
        // The number comes from the grid's current cell, so the caller must have moved that cell
        // to the click before this runs.
        const Grid& num = f.board.GridNum;
        mark(Board::numberAt(num.row(), num.col()), shift);
        return;
    }
    f.calendar.close();
    if (!f.editors.commitOrStay())
        return;
    // Asked after the commit. With numbers drawn the tools menu is the useful one; with none drawn
    // the options that an empty selection allows are shown instead.
    if (f.board.game().anyDrawn())
        showToolsMenu(f.mousePosition.x(), f.mousePosition.y());
    else
        showOptionsMenu(f.mousePosition.x(), f.mousePosition.y());
}

void NumberGrid::mark(int number, int shift, DrawHow how) {
    // A number marked from the selection grid keeps the focus there even when the lines
    // are positioned after it: the editor would otherwise take the next typed number as
    // the name or pick of the line now under it.
    const bool fromGrid = f.focus.target == FocusTarget::GridNum;
    f.calendar.close();
    // A refused entry keeps its editor, and the number stays as it was.
    if (!f.editors.commitOrStay())
        return;
    f.done(f.marking.toggleNumber(number, shift, how,
                                  fromGrid ? FocusAfter::Unchanged : FocusAfter::VisibleEditor));
}

void NumberGrid::typedKey(int ch) {
    // A result of 0 means that the key has not given a number to mark.
    if (const int number = f.marking.typedKey(ch))
        mark(number);
}

// The option is set before paintMarks runs, so the repaint can use the new mode. Repaint::Always
// forces this even when the mode is unchanged. The settings are saved and the button is coloured
// in either case.
void NumberGrid::setMarkingMode(MarkingMode mode, Repaint repaint) {
    Board& b = f.board;
    const ColourRoles& c = b.colours;
    const bool highlight = mode == MarkingMode::Highlight;
    if (repaint == Repaint::Always || f.options.markingMode() != mode) {
        f.options.setHighlightSelected(highlight);
        if (b.game().anyDrawn()) {
            f.hourglass = true;
            // Both grids stop drawing while the marks are repainted. The player grid resumes only
            // after its current cell is back on the edit cell and the editor has been refreshed.
            b.GridNum.setRedraw(false);
            Grid& g = b.GridData;
            g.setRedraw(false);
            b.paintMarks();
            b.GridNum.setRedraw(true);
            g.setCurrent(b.editRow, b.editCol);
            f.LblLine.caption = g.textMatrix(b.editRow, 0);
            f.editors.refreshCellEditor();
            g.setRedraw(true);
            f.hourglass = false;
        }
    }
    f.settings.saveSettings();
    f.CmdTool[ToolHighlight].backColor = highlight ? c.highlight : c.normalBackground;
    f.done(FocusAfter::VisibleEditor);
}

void NumberGrid::toggleMarkingMode() {
    setMarkingMode(deleteMode() ? MarkingMode::Highlight : MarkingMode::Delete);
}

void NumberGrid::prepareOptionsMenu() {
    Menus& m = f.menus;
    const Board& b = f.board;
    f.settings.offerSoundOption();
    // Changing the highest number clears drawn numbers and picks, so this menu hides the item
    // while there are either; Toolbar::highestNumber asks first instead.
    m.MnuOpt[OptHighestNumber].visible = !b.game().anyDrawn() && !b.game().anyPicks();
    // An empty path means a game that has not been saved; a saved game keeps its player columns.
    m.MnuOpt[OptPlayerColumns].visible = !b.game().anyDrawn() && f.document.path.isEmpty();
}

void NumberGrid::prepareToolsMenu() {
    MenuArray& t = f.menus.MnuTools;
    const Board& b = f.board;
    const bool selected = b.game().anyDrawn();
    const bool picks = b.game().anyPicks();
    // Undo needs a file to go back to as well as unsaved changes.
    t[ToolsUndoChanges].visible = !f.document.path.isEmpty() && f.document.dirty;
    t[ToolsUndoSeparator].visible = t[ToolsUndoChanges].visible;
    t[ToolsClearSelected].visible = selected;
    t[ToolsMoveSelected].visible = picks && selected;
    t[ToolsSelectedSeparator].visible = true;
    t[ToolsRemovePicks].visible = picks;
    t[ToolsQuickPicks].visible = !selected;
    t[ToolsSortPicks].visible = picks;
    t[ToolsPicksSeparator].visible =
        t[ToolsRemovePicks].visible || t[ToolsQuickPicks].visible || t[ToolsSortPicks].visible;
    t[ToolsClose].visible = true;
    // Without Undo, Clear or Move there is nothing above the separators, so both go and the menu
    // does not start with a line.
    if (!t[ToolsUndoChanges].visible && !t[ToolsClearSelected].visible &&
        !t[ToolsMoveSelected].visible) {
        t[ToolsSelectedSeparator].visible = false;
        t[ToolsUndoSeparator].visible = false;
    }
    // Quick Picks shows only when nothing is drawn, so Clear and Move are hidden here. The
    // separator under Undo and this one would then stand next to each other, and one is enough.
    if (t[ToolsUndoChanges].visible && t[ToolsQuickPicks].visible)
        t[ToolsSelectedSeparator].visible = false;
    f.menus.MnuMovNum[MovNumPlayer].visible = false;
}

void NumberGrid::showOptionsMenu(int x, int y) {
    prepareOptionsMenu();
    f.popupMenu(QStringLiteral("MnuOptions"), x, y,
                PopupChoice{QStringLiteral("MnuOpt"), OptClose});
}

void NumberGrid::showToolsMenu(int x, int y) {
    prepareToolsMenu();
    f.popupMenu(QStringLiteral("MnuTool"), x, y,
                PopupChoice{QStringLiteral("MnuTools"), ToolsClose});
}

// The automatic draw.

bool AutoSelect::running() const {
    return f.Timer1.enabled;
}

void AutoSelect::stop() {
    f.Timer1.enabled = false;
}

void AutoSelect::mouseMove() {
    f.CmdAuto.toolTip =
        running() ? QStringLiteral(" Stop Auto Select ") : QStringLiteral(" Start Auto Select ");
}

void AutoSelect::toggleAutoSelect() {
    Board& b = f.board;
    if (!f.editors.commitOrStay())
        return;
    // The button stops a running draw. When all numbers are drawn, say 49 of 49, it also takes
    // this branch, so the timer cannot be started.
    if (b.game().drawnCount() >= b.highestNumber() || running()) {
        stop();
        if (f.enabled)
            f.setFocus(FocusTarget::CmdHide);
    } else {
        f.Timer1.enabled = true;
    }
    // While the draw is starting, the focus is left alone; the editor gets it back only after a
    // stop.
    if (!running())
        f.done(FocusAfter::VisibleEditor);
}

void AutoSelect::autoSelectTick() {
    Board& b = f.board;
    if (b.game().drawnCount() >= b.highestNumber()) {
        stop();
        if (f.enabled)
            f.setFocus(FocusTarget::CmdHide);
        return;
    }
    f.platform.random.seedFromClock();
    const int x = f.marking.drawFreeNumber();
    // With 0 there is no number to mark, and the timer stays as it is.
    if (x == 0)
        return;
    const NumberCell nc = Board::numberCell(x);
    // The grid's current cell follows the drawn number, as it would after a click. If mark then
    // finds an entry that cannot be committed, the number is dropped and this method leaves the
    // timer on.
    b.GridNum.setCurrent(nc.row, nc.col);
    f.numberGrid.mark(x, 0, DrawHow::Auto);
}

} // namespace tbx
