/*
 * Draws numbers by itself on a timer until the game has none left. toggleAutoSelect() starts or
 * stops Timer1, whose enabled state is the only record here of whether it runs, and
 * autoSelectTick() picks one free number and marks it, or stops the timer when all are drawn.
 */
#include "AutoSelect.h"

#include "app/FrmTombolix.h"
#include "platform/Random.h"

#include <cmath>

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
    if (!f.editors.commitOrStay())
        return;
    if (b.game().drawnCount() >= b.highestNumber() || running()) {
        stop();
        if (f.enabled)
            f.setFocus(FocusTarget::CmdHide);
    } else {
        f.Timer1.enabled = true;
    }
    if (!running())
        f.editors.focusVisibleEditor();
}

int AutoSelect::drawNumber() {
    Board& b = f.board;
    const int h = b.highestNumber();
    auto selected = [&](int x) { return b.game().isDrawn(x); };
    // A generator stuck on taken numbers would hang the window: after many
    // draws the lowest free number is taken instead.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        int x = static_cast<int>(std::floor((h + 1) * f.platform.random.next()));
        // Keeps the result in 1 to h: with h at 90, a random 0.5 gives floor(45.5) = 45, and 0.005
        // gives 0, raised to 1.
        x = std::clamp(x, 1, h);
        if (!selected(x))
            return x;
    }
    for (int x = 1; x <= h; ++x) {
        if (!selected(x))
            return x;
    }
    return 0;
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
    const int x = drawNumber();
    if (x == 0)
        return;
    const NumberCell nc = Board::numberCell(x);
    b.GridNum.setCurrent(nc.row, nc.col);
    // drawNumber() returns free numbers only, so the toggle here marks a number and does not clear
    // one.
    f.marking.toggleNumber(x, 0, DrawHow::Auto);
}

} // namespace tbx
