#include "Marking.h"

#include "app/FrmTombolix.h"
#include "board/Keys.h"
#include "game/TextValue.h"
#include "platform/Clock.h"
#include "platform/Sound.h"

#include <algorithm>

namespace tbx {

bool Marking::deleteMode() const {
    return f.options.markingMode() == MarkingMode::Delete;
}

void Marking::updateToolbarState() {
    enableSelectionTools(f.board.game().anyDrawn());
}

void Marking::enableSelectionTools(bool any) {
    f.CmdTool[ToolClearSelected].enabled = any;
    f.CmdTool[ToolMoveLeft].enabled = any;
    f.CmdTool[ToolMoveRight].enabled = any;
    f.CmdTool[ToolQuickPicks].enabled = !any;
}

DrawStamp Marking::stamp(DrawHow how) const {
    const QDateTime now = f.platform.clock.now();
    const QDateTime utc = now.toUTC();
    return DrawStamp{utc.addMSecs(-utc.time().msec()),
                     Game::weekNumber(f.board.game().startDate, now.date()), how};
}

void Marking::numberGridMouseDown(MouseButton button, int shift) {
    if (button != MouseButton::Right) {
        const Grid& num = f.board.GridNum;
        toggleNumber(Board::numberAt(num.row(), num.col()), shift);
        return;
    }
    f.calendar.close();
    if (!f.editors.commitOrStay())
        return;
    if (f.board.game().anyDrawn())
        showToolsMenu(f.mousePosition.x(), f.mousePosition.y());
    else
        showOptionsMenu(f.mousePosition.x(), f.mousePosition.y());
}

void Marking::toggleNumber(int number, int shift, DrawHow how) {
    Board& b = f.board;
    const Options& o = f.options;
    Grid& num = b.GridNum;
    Grid& data = b.GridData;

    // A number marked from the selection grid keeps the focus there even when the lines
    // are positioned after it: the editor would otherwise take the next typed number as
    // the name or pick of the line now under it.
    const bool fromGrid = f.focus.target == FocusTarget::GridNum;
    f.calendar.close();
    if (!f.editors.commitOrStay())
        return;
    if (number == 0 || b.game().state(number) == NumberState::OutOfGame)
        return;

    f.autoPicture = AutoPicture::Normal;
    num.setRedraw(false);
    f.editors.markGameChangedKeepingLines();

    const QString text = numberText(number);
    const DrawOutcome outcome = b.game().toggleDrawn(number, stamp(how));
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
        if (o.sound() && outcome.drawn && f.soundFilePresent())
            f.platform.sound.play(f.soundPath());
    }
    for (int line : outcome.changed) {
        const int row = b.rowOf(line);
        b.paintMark(row, b.lineAt(row).columnOf(number) + FirstPickCol);
    }
    // A completed line goes to the top of the grid, each in turn from the top.
    std::vector<int> completedRows;
    for (int line : outcome.completed)
        completedRows.push_back(b.rowOf(line));
    std::sort(completedRows.begin(), completedRows.end());
    const bool positionAfter =
        !completedRows.empty() && shift != shiftstate::Ctrl && o.autoPosition();
    if (positionAfter)
        b.moveRowsToTop(completedRows);
    if (!completedRows.empty()) {
        f.autoSelect.stop();
        f.autoPicture = AutoPicture::Winner;
    }

    updateToolbarState();

    if (positionAfter) {
        f.positioning.positionPlayers(PlayerOrder::MostSelected,
                                      fromGrid ? FocusAfter::Unchanged : FocusAfter::VisibleEditor);
    } else {
        data.setCurrent(b.editRow, b.editCol);
        const Cell& cell = data.cell(b.editRow, b.editCol);
        if (f.FrmTxtNum.visible) {
            f.editors.setPickText(cell.text);
            f.TxtNumx.backColor = b.editorColour(b.editRow, b.editCol);
            f.TxtNumf.backColor = f.TxtNumx.backColor;
        } else if (f.FrmPlayer.visible) {
            f.editors.setNameText(cell.text);
            f.TxtPlayerx.backColor = cell.back;
            f.TxtPlayerf.backColor = cell.back;
        }
        f.LblLine.caption = data.textMatrix(b.editRow, 0);
    }
    num.setRedraw(true);
    data.setRedraw(true);
}

void Marking::typedKey(int ch) {
    Board& b = f.board;
    const int h = b.highestNumber();
    if (ch >= '0' && ch <= '9') {
        if (b.typedNumber > 9)
            b.typedNumber = 0;
        const int digit = ch - '0';
        b.typedNumber = b.typedNumber == 0 ? digit : b.typedNumber * 10 + digit;
        if (b.typedNumber > h)
            b.typedNumber = 0;
        return;
    }
    if (ch != key::Return) {
        b.typedNumber = 0;
        return;
    }
    Grid& num = b.GridNum;
    if (b.typedNumber == 0)
        b.typedNumber = Board::numberAt(num.row(), num.col());
    if (b.typedNumber >= 1 && b.typedNumber <= h) {
        const NumberCell nc = Board::numberCell(b.typedNumber);
        num.setCurrent(nc.row, nc.col);
        toggleNumber(b.typedNumber);
    }
    b.typedNumber = 0;
}

void Marking::setMarkingMode(MarkingMode mode, Repaint repaint) {
    Board& b = f.board;
    const ColourRoles& c = b.colours;
    const bool highlight = mode == MarkingMode::Highlight;
    if (repaint == Repaint::Always || f.options.markingMode() != mode) {
        f.options.setHighlightSelected(highlight);
        if (b.game().anyDrawn()) {
            f.hourglass = true;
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
    f.editors.focusVisibleEditor();
}

void Marking::toggleMarkingMode() {
    setMarkingMode(deleteMode() ? MarkingMode::Highlight : MarkingMode::Delete);
}

void Marking::prepareOptionsMenu() {
    Menus& m = f.menus;
    const Board& b = f.board;
    f.settings.offerSoundOption();
    m.MnuOpt[OptHighestNumber].visible = !b.game().anyDrawn() && !b.game().anyPicks();
    m.MnuOpt[OptPlayerColumns].visible = !b.game().anyDrawn() && b.gameFilePath.isEmpty();
}

void Marking::prepareToolsMenu() {
    MenuArray& t = f.menus.MnuTools;
    const Board& b = f.board;
    const bool selected = b.game().anyDrawn();
    const bool picks = b.game().anyPicks();
    t[ToolsUndoChanges].visible = !b.gameFilePath.isEmpty() && b.gameDirty;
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
    if (!t[ToolsUndoChanges].visible && !t[ToolsClearSelected].visible &&
        !t[ToolsMoveSelected].visible) {
        t[ToolsSelectedSeparator].visible = false;
        t[ToolsUndoSeparator].visible = false;
    }
    if (t[ToolsUndoChanges].visible && t[ToolsQuickPicks].visible)
        t[ToolsSelectedSeparator].visible = false;
    f.menus.MnuMovNum[MovNumPlayer].visible = false;
}

void Marking::showOptionsMenu(int x, int y) {
    prepareOptionsMenu();
    f.popupMenu(QStringLiteral("MnuOptions"), x, y,
                PopupChoice{QStringLiteral("MnuOpt"), OptClose});
}

void Marking::showToolsMenu(int x, int y) {
    prepareToolsMenu();
    f.popupMenu(QStringLiteral("MnuTool"), x, y,
                PopupChoice{QStringLiteral("MnuTools"), ToolsClose});
}

} // namespace tbx
