#include "Marking.h"

#include "app/FrmTombolix.h"
#include "board/Keys.h"
#include "game/TextValue.h"
#include "platform/Sound.h"

namespace tbx {

bool Marking::deleteMode() const {
    return f.options.markingMode() == MarkingMode::Delete;
}

void Marking::updateToolbarState() {
    enableSelectionTools(!f.board.LstNum.isEmpty());
}

void Marking::enableSelectionTools(bool any) {
    f.CmdTool[ToolClearSelected].enabled = any;
    f.CmdTool[ToolMoveLeft].enabled = any;
    f.CmdTool[ToolMoveRight].enabled = any;
    f.CmdTool[ToolQuickPicks].enabled = !any;
}

void Marking::toggleNumber(MouseButton button, int shift) {
    Board& b = f.board;
    const Options& o = f.options;
    Grid& num = b.GridNum;
    Grid& data = b.GridData;
    const ColourRoles& colours = b.colours;

    f.calendar.close();
    if (!f.editors.commitOrStay())
        return;
    if (button == MouseButton::Right) {
        if (!b.LstNum.isEmpty())
            showToolsMenu(f.mousePosition.x(), f.mousePosition.y());
        else
            showOptionsMenu(f.mousePosition.x(), f.mousePosition.y());
        return;
    }
    const int row = num.row();
    const int col = num.col();
    if (col == 0 || b.isOutOfGame(num, row, col))
        return;

    f.autoPicture = AutoPicture::Normal;
    bool soundTried = false;
    num.setRedraw(false);
    f.editors.markGameChanged();

    const QString number = num.textMatrix(row, col);
    num.setCurrent(row, col);
    if (b.isMarked(num, row, col)) {
        for (qsizetype i = 0; i < b.LstNum.size(); ++i) {
            if (b.LstNum[i].compare(number, Qt::CaseInsensitive) == 0) {
                b.LstNum.removeAt(i);
                break;
            }
        }
        num.setCellBackColor(colours.normalBackground);
        num.setCellForeColor(colours.text);
    } else {
        if (deleteMode())
            num.setCellForeColor(num.cellBackColor());
        else
            num.setCellBackColor(colours.highlight);
        b.LstNum.append(number);
    }
    const bool selected = b.isMarked(num, row, col);
    const Colour back = num.cellBackColor();
    const Colour fore = num.cellForeColor();

    const int n = b.playerColumns;
    bool positionAfter = false;
    for (int r = 0; r < data.rows(); ++r) {
        if (!b.isPlayer(r))
            continue;
        int pick = -1;
        for (int c = FirstPickCol; c < data.cols(); ++c) {
            if (data.cell(r, c).text.compare(number, Qt::CaseInsensitive) == 0) {
                pick = c;
                break;
            }
        }
        if (pick < 0)
            continue;
        data.setRedraw(false);
        data.setCurrent(r, pick);
        data.setCellBackColor(back);
        data.setCellForeColor(fore);
        if (o.sound() && selected && !soundTried) {
            soundTried = true;
            if (f.soundFilePresent())
                f.platform.sound.play(f.soundPath());
        }
        int count = static_cast<int>(numericValue(data.cell(r, 0).text));
        if (selected) {
            count = std::min(count + 1, n);
            data.setTextMatrix(r, 0, QString::number(count));
            if (count == n) {
                for (int c : {0, 1}) {
                    data.setCurrent(r, c);
                    data.setCellBackColor(colours.highlight);
                }
                if (shift != shiftstate::Ctrl && o.autoPosition()) {
                    data.setRowPosition(r, 0);
                    positionAfter = true;
                }
                f.autoSelect.stop();
                f.autoPicture = AutoPicture::Winner;
            }
        } else {
            count = std::min(count - 1, n);
            data.setTextMatrix(r, 0, count < 1 ? QString() : QString::number(count));
            if (count < n) {
                for (int c : {0, 1}) {
                    data.setCurrent(r, c);
                    data.setCellBackColor(colours.nameBackground);
                }
            }
        }
    }

    updateToolbarState();
    if (selected)
        b.lastSelected = number;
    else if (b.lastSelected == number)
        b.lastSelected.clear();

    if (positionAfter) {
        f.positioning.positionPlayers(PlayerOrder::MostSelected);
    } else {
        data.setCurrent(b.editRow, b.editCol);
        const Cell& cell = data.cell(b.editRow, b.editCol);
        if (f.FrmTxtNum.visible) {
            f.editors.setPickText(cell.text);
            f.TxtNumx.backColor = cell.fore == cell.back ? colours.highlight : cell.back;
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
    const int h = b.highestNumber;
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
        toggleNumber(MouseButton::Left, 0);
    }
    b.typedNumber = 0;
}

void Marking::setMarkingMode(MarkingMode mode, Repaint repaint) {
    Board& b = f.board;
    const ColourRoles& c = b.colours;
    const bool highlight = mode == MarkingMode::Highlight;
    if (repaint == Repaint::Always || f.options.markingMode() != mode) {
        f.options.setHighlightSelected(highlight);
        const Colour back = highlight ? c.highlight : c.normalBackground;
        const Colour fore = highlight ? c.text : c.normalBackground;
        if (!b.LstNum.isEmpty()) {
            f.hourglass = true;
            b.GridNum.setRedraw(false);
            for (const QString& number : b.LstNum) {
                const NumberCell nc = Board::numberCell(number.toInt());
                b.GridNum.setCurrent(nc.row, nc.col);
                b.GridNum.setCellBackColor(back);
                b.GridNum.setCellForeColor(fore);
            }
            b.GridNum.setRedraw(true);

            Grid& g = b.GridData;
            g.setRedraw(false);
            for (int r = 0; r < g.rows(); ++r) {
                if (!b.isPlayer(r))
                    continue;
                for (int col = FirstPickCol; col < g.cols(); ++col) {
                    if (b.isMarked(g, r, col)) {
                        g.setCurrent(r, col);
                        g.setCellBackColor(back);
                        g.setCellForeColor(fore);
                    }
                }
            }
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
    m.MnuOpt[OptHighestNumber].visible = b.LstNum.isEmpty() && b.LstPlayer.isEmpty();
    m.MnuOpt[OptPlayerColumns].visible = b.LstNum.isEmpty() && b.gameFilePath.isEmpty();
}

void Marking::prepareToolsMenu() {
    MenuArray& t = f.menus.MnuTools;
    const Board& b = f.board;
    const bool selected = !b.LstNum.isEmpty();
    const bool picks = !b.LstPlayer.isEmpty();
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
