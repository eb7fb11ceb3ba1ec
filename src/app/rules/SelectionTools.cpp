#include "SelectionTools.h"

#include "app/FrmTombolix.h"
#include "platform/AppError.h"

namespace tbx {

void SelectionTools::clearSelected() {
    Board& b = f.board;
    Grid& num = b.GridNum;
    Grid& g = b.GridData;
    const ColourRoles& colours = b.colours;
    if (b.LstNum.isEmpty()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    f.marking.enableSelectionTools(false);
    b.lastSelected.clear();
    f.autoPicture = AutoPicture::Normal;
    num.setRedraw(false);
    g.setRedraw(false);
    b.LstNum.clear();

    bool outOfGame = false;
    for (int r = 0; r < 3 && !outOfGame; ++r) {
        for (int c = 1; c <= 18; ++c) {
            if (b.isOutOfGame(num, r, c)) {
                outOfGame = true;
                break;
            }
            if (b.isMarked(num, r, c)) {
                num.setCurrent(r, c);
                num.setCellBackColor(colours.normalBackground);
                num.setCellForeColor(colours.text);
            }
        }
    }
    for (int r = 0; r < g.rows(); ++r) {
        if (!b.isPlayer(r))
            continue;
        g.setTextMatrix(r, 0, QString());
        b.restMarkedCells(r);
    }
    num.setCurrent(0, 1);
    num.setRedraw(true);
    f.editors.endBulkCommand();
}

void SelectionTools::rearrangeLine(int row, PickSide side) {
    Board& b = f.board;
    Grid& g = b.GridData;
    auto matched = [&](int c) { return !g.cell(row, c).text.isEmpty() && b.isMarked(g, row, c); };
    // A cell is wrong where it stands when it is unmatched (left) or matched (right).
    auto wrong = [&](int c) { return side == PickSide::Left ? !matched(c) : matched(c); };
    auto place = [&](int c, bool isMatched) {
        g.setCurrent(row, c);
        if (!isMatched) {
            g.setCellBackColor(b.colours.normalBackground);
            g.setCellForeColor(b.colours.text);
        } else if (f.options.markingMode() == MarkingMode::Delete) {
            g.setCellBackColor(b.colours.normalBackground);
            g.setCellForeColor(b.colours.normalBackground);
        } else {
            g.setCellBackColor(b.colours.highlight);
            g.setCellForeColor(b.colours.text);
        }
    };

    int boundary = g.cols() - 1;
    for (int c = FirstPickCol; c < g.cols() && c != boundary; ++c) {
        if (!wrong(c))
            continue;
        bool done = false;
        for (int k = boundary; k >= 2; --k) {
            if (wrong(k) != wrong(c)) { // a partner: the opposite of what is wrong at c
                const QString text = g.cell(row, c).text;
                g.setTextMatrix(row, c, g.cell(row, k).text);
                g.setTextMatrix(row, k, text);
                place(c, side == PickSide::Left);
                place(k, side == PickSide::Right);
                boundary = k;
                break;
            }
            if (k == c) {
                done = true;
                break;
            }
            boundary = k;
        }
        if (done)
            break;
    }
}

void SelectionTools::moveMatchedPicks(PickSide side) {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (b.LstNum.isEmpty()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    g.setRedraw(false);
    const QString complete = QString::number(b.playerColumns);
    for (int r = 0; r < g.rows(); ++r) {
        const QString& count = g.cell(r, 0).text;
        if (b.isPlayer(r) && !count.isEmpty() && count != complete)
            rearrangeLine(r, side);
    }
    f.editors.endBulkCommand();
}

void SelectionTools::undoChanges() {
    Board& b = f.board;
    f.CmdTool[ToolUndoChanges].enabled = false;
    if (b.gameFilePath.isEmpty()) {
        b.gameDirty = false;
    } else if (b.gameDirty) {
        b.gameDirty = false;
        try {
            f.gameFile.loadGame();
        } catch (const AppError& e) {
            f.hourglass = false;
            f.message(b.gameFilePath + QStringLiteral("\n\nError opening file.  ") +
                          QString::number(e.number),
                      MsgIcon::Warning);
        }
    }
    f.editors.focusVisibleEditor();
}

} // namespace tbx
