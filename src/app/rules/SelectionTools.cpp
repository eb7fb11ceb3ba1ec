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

    for (int line : f.fileCommands.clearDrawnNumbers().changed)
        b.paintRow(b.rowOf(line));
    num.setCurrent(0, 1);
    num.setRedraw(true);
    f.editors.endBulkCommand();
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
    for (int line : b.game().gatherMatched(side).changed)
        b.paintRow(b.rowOf(line));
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
