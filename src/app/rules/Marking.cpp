/*
 * Carries a drawn number from the game to the screen and turns typed keys or random values into a
 * number to draw. toggleNumber lets the game change first, then brings LstNum, the number's cell
 * and the marks of the affected lines up to date, and last moves completed lines and restores the
 * editor. typedKey and drawFreeNumber only choose a number and leave the marking to their caller.
 */
#include "Marking.h"

#include "Positioning.h"
#include "board/Keys.h"
#include "game/TextValue.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace tbx {

FocusAfter Marking::toggleNumber(int number, int shift, DrawHow how, FocusAfter focus) {
    Board& b = w.board;
    const Options& o = w.options;
    Grid& num = b.GridNum;
    Grid& data = b.GridData;

    if (number == 0 || b.game().state(number) == NumberState::OutOfGame)
        return FocusAfter::Unchanged;

    w.window.setAutoPicture(AutoPicture::Normal);
    num.setRedraw(false);
    // Marking a number alters no picks, so the search for identical lines is skipped.
    w.markChanged(Change::KeepingLines);

    const QString text = numberText(number);
    const DrawOutcome outcome = b.game().toggleDrawn(number, w.stamp(how));
    if (outcome.drawn) {
        b.LstNum.append(text);
    } else {
        for (qsizetype i = 0; i < b.LstNum.size(); ++i) {
            if (b.LstNum[i].compare(text, Qt::CaseInsensitive) == 0) {
                b.LstNum.removeAt(i);
                break;
            }
        }
    }
    b.paintNumber(number);

    if (!outcome.changed.empty()) {
        data.setRedraw(false);
        if (outcome.drawn)
            w.playMatchSound();
    }
    for (int line : outcome.changed) {
        const int row = b.rowOf(line);
        b.paintMark(row, b.lineAt(row).columnOf(number) + FirstPickCol);
    }
    // A completed line goes to the top of the grid, each in turn from the top.
    std::vector<int> completedRows;
    for (int line : outcome.completed)
        completedRows.push_back(b.rowOf(line));
    // In ascending order, moving row 3 to the top leaves row 7 where it is; moving row 7 first
    // would push row 3 to row 4.
    std::sort(completedRows.begin(), completedRows.end());
    const bool positionAfter =
        !completedRows.empty() && shift != shiftstate::Ctrl && o.autoPosition();
    if (positionAfter)
        b.moveRowsToTop(completedRows);
    if (!completedRows.empty()) {
        w.window.stopAutoDraw();
        w.window.setAutoPicture(AutoPicture::Winner);
    }

    w.window.enableSelectionTools(b.game().anyDrawn());

    FocusAfter after = FocusAfter::Unchanged;
    // positionPlayers sets the current cell and reloads the editor itself, so only the other
    // branch does this here.
    if (positionAfter) {
        after = m_positioning.positionPlayers(PlayerOrder::MostSelected, focus);
    } else {
        data.setCurrent(b.editRow, b.editCol);
        w.window.showCellUnderEditor();
    }
    num.setRedraw(true);
    data.setRedraw(true);
    return after;
}

int Marking::typedKey(int ch) {
    Board& b = w.board;
    const int h = b.highestNumber();
    if (ch >= '0' && ch <= '9') {
        // With a highest number of 49, the keys 4 and 7 give 47, and a following 2 starts again at
        // 2. The keys 5 and 3 give 53, which is over the limit and is dropped to 0.
        if (b.typedNumber > 9)
            b.typedNumber = 0;
        const int digit = ch - '0';
        b.typedNumber = b.typedNumber == 0 ? digit : b.typedNumber * 10 + digit;
        if (b.typedNumber > h)
            b.typedNumber = 0;
        return 0;
    }
    if (ch != key::Return) {
        b.typedNumber = 0;
        return 0;
    }
    Grid& num = b.GridNum;
    if (b.typedNumber == 0)
        b.typedNumber = Board::numberAt(num.row(), num.col());
    int chosen = 0;
    // Also covers a number taken from the grid's current cell, which may lie above the highest
    // number.
    if (b.typedNumber >= 1 && b.typedNumber <= h) {
        const NumberCell nc = Board::numberCell(b.typedNumber);
        num.setCurrent(nc.row, nc.col);
        chosen = b.typedNumber;
    }
    b.typedNumber = 0;
    return chosen;
}

int Marking::drawFreeNumber() {
    Board& b = w.board;
    const int h = b.highestNumber();
    auto selected = [&](int x) { return b.game().isDrawn(x); };
    // A generator stuck on taken numbers would hang the window: after many
    // draws the lowest free number is taken instead.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        // With h = 49 a random value of 0.5 gives 25; the clamp below lifts a 0 to 1 and holds the
        // top at h.
        int x = static_cast<int>(std::floor((h + 1) * w.platform.random.next()));
        x = std::clamp(x, 1, h);
        if (!selected(x))
            return x;
    }
    // When every number is drawn the random tries all fail, and this scan finds nothing either,
    // which gives the 0.
    for (int x = 1; x <= h; ++x) {
        if (!selected(x))
            return x;
    }
    return 0;
}

} // namespace tbx
