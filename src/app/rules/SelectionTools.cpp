#include "SelectionTools.h"

#include "app/FrmTombolix.h"
#include "platform/AppError.h"

namespace tbx {

void SelectionTools::clearSelected() {
    Board& b = f.board;
    Grid& num = b.GridNum;
    Grid& g = b.GridData;
    if (!b.game().anyDrawn()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    f.marking.enableSelectionTools(false);
    b.game().lastSelected = 0;
    f.autoPicture = AutoPicture::Normal;
    num.setRedraw(false);
    g.setRedraw(false);
    b.LstNum.clear();

    f.fileCommands.clearDrawnNumbers();
    for (int r = 0; r < g.rows(); ++r) {
        if (b.isPlayer(r))
            b.unmatchLine(r);
    }
    num.setCurrent(0, 1);
    num.setRedraw(true);
    f.editors.endBulkCommand();
}

void SelectionTools::rearrangeLine(int row, PickSide side) {
    std::vector<Pick>& picks = f.board.lineAt(row).picks;
    const int last = static_cast<int>(picks.size()) - 1;
    auto matched = [&](int i) {
        const Pick& p = picks[static_cast<size_t>(i)];
        return p.number != 0 && p.matched;
    };
    // A pick is wrong where it stands when it is unmatched (left) or matched (right).
    auto wrong = [&](int i) { return side == PickSide::Left ? !matched(i) : matched(i); };

    int boundary = last;
    for (int i = 0; i <= last && i != boundary; ++i) {
        if (!wrong(i))
            continue;
        bool done = false;
        for (int k = boundary; k >= 0; --k) {
            if (wrong(k) != wrong(i)) { // a partner: the opposite of what is wrong at i
                std::swap(picks[static_cast<size_t>(i)], picks[static_cast<size_t>(k)]);
                boundary = k;
                break;
            }
            if (k == i) {
                done = true;
                break;
            }
            boundary = k;
        }
        if (done)
            break;
    }
    f.board.paintRow(row);
}

void SelectionTools::moveMatchedPicks(PickSide side) {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (!b.game().anyDrawn()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    g.setRedraw(false);
    for (int r = 0; r < g.rows(); ++r) {
        const int matches = b.lineAt(r).matches();
        if (b.isPlayer(r) && matches > 0 && matches != b.playerColumns())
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
