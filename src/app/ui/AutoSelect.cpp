/*
 * Runs the automatic draw on the form's timer. The timer's enabled flag is the only record that a
 * draw is running, so anything that stops the timer stops the draw. A click on the button switches
 * it, and each tick draws one free number and marks it through the number grid.
 */
#include "AutoSelect.h"

#include "app/FrmTombolix.h"
#include "platform/Random.h"

namespace tbx {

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
    // Typed text the editor cannot commit leaves the draw as it was, running or stopped.
    if (!f.editors.commitOrStay())
        return;
    // With all numbers drawn a click can only stop, so the timer is never started with nothing
    // left to draw.
    if (b.game().drawnCount() >= b.highestNumber() || running()) {
        stop();
        if (f.enabled)
            f.setFocus(FocusTarget::CmdHide);
    } else {
        f.Timer1.enabled = true;
    }
    // While the draw runs the focus stays where it is; only a click that ends with the timer off
    // sends it back to the editor.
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
    // Zero means no number was obtained; this tick marks nothing and the timer stays on.
    if (x == 0)
        return;
    const NumberCell nc = Board::numberCell(x);
    b.GridNum.setCurrent(nc.row, nc.col);
    f.numberGrid.mark(x, 0, DrawHow::Auto);
}

} // namespace tbx
