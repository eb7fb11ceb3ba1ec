/*
 * Toggles numbers in the selection grid, copies each change of colour into the matching picks of
 * the player lines and keeps each line's match count in column 0. Typed numbers end in
 * toggleNumber too, which works on the selection grid's current cell, so that cell has to be set
 * first. LstNum holds the selected numbers as text, and the check marks of MnuOptNum decide how a
 * selected number looks, which is why setMarkingMode repaints existing marks. The menu and toolbar
 * methods derive what is visible or enabled from the same lists.
 */
#include "Marking.h"

#include "app/FrmTombolix.h"
#include "board/TextValue.h"
#include "platform/Sound.h"
#include "ui/Keys.h"

namespace tbx {

bool Marking::deleteMode() const {
    return f.menus.MnuOptNum[1].checked;
}

void Marking::updateToolbarState() {
    const bool any = !f.board.LstNum.isEmpty();
    f.CmdTool[17].enabled = any;
    f.CmdTool[18].enabled = any;
    f.CmdTool[19].enabled = any;
    f.CmdTool[21].enabled = !any;
}

void Marking::toggleNumber(int button, int shift) {
    Board& b = f.board;
    Menus& m = f.menus;
    Grid& num = b.GridNum;
    Grid& data = b.GridData;
    const ColourRoles& colours = b.colours;

    f.calendar.close();
    // A pending entry is settled before anything changes; if it is refused, the number stays as it
    // was and no menu opens.
    if (!f.editors.commitOrStay())
        return;
    if (button == mouse::Right) {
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
    // One of the two marking modes has to be checked before painting; with neither set, Highlight
    // is taken.
    if (!m.MnuOptNum[0].checked && !m.MnuOptNum[1].checked)
        m.MnuOptNum[0].checked = true;

    // Kept as a copy, because it is needed for the list and for the search through the player
    // lines after the cell has been repainted.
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
        // Delete mode hides the number by giving its text the colour of its background; Highlight
        // mode changes the background and leaves the text colour alone.
        if (deleteMode())
            num.setCellForeColor(num.cellBackColor());
        else
            num.setCellBackColor(colours.highlight);
        b.LstNum.append(number);
    }
    // Asked again after the list and the colours have changed, so this is the new state. The two
    // colours read next are copied to the player lines, which makes a pick look the same as its
    // number here.
    const bool selected = b.isMarked(num, row, col);
    const Colour back = num.cellBackColor();
    const Colour fore = num.cellForeColor();

    const int n = b.playerColumns;
    bool positionAfter = false;
    for (int r = 0; r < data.rows(); ++r) {
        if (!b.isPlayer(r))
            continue;
        int pick = -1;
        // Picks start at column 2, after the match count (0) and the name (1). The search stops at
        // the first match, so a line's count moves by one at most for each toggle.
        for (int c = 2; c < data.cols(); ++c) {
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
        if (m.MnuOpt[5].checked && selected && !soundTried) {
            // Set before the file is looked for, so one toggle checks for the sound once and plays
            // it at most once, however many lines hold the number.
            soundTried = true;
            if (f.soundFilePresent())
                f.platform.sound.play(f.soundPath());
        }
        int count = static_cast<int>(numericValue(data.cell(r, 0).text));
        if (selected) {
            // The count never goes above the number of player columns. With 5 columns, a line at 4
            // goes to 5, is complete, and gets its count and name cells highlighted.
            count = std::min(count + 1, n);
            data.setTextMatrix(r, 0, QString::number(count));
            if (count == n) {
                for (int c : {0, 1}) {
                    data.setCurrent(r, c);
                    data.setCellBackColor(colours.highlight);
                }
                // A completed line goes to the top unless Ctrl is held or the option is off.
                // Moving row r to 0 shifts only the rows above it, which the loop has already
                // visited, so no line is skipped or counted twice.
                if (shift != shiftstate::Ctrl && m.MnuOpt[6].checked) {
                    data.setRowPosition(r, 0);
                    positionAfter = true;
                }
                f.autoSelect.stop();
                f.autoPicture = AutoPicture::Winner;
            }
        } else {
            // Deselecting takes one off. A count of 1 becomes 0 and is shown as an empty cell; a
            // complete line going from 5 to 4 gets its normal name background back.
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

    // When a line was moved to the top, the lines are put in Most Selected order. Otherwise the
    // grid's current cell, which the loop has moved, returns to the edit cell and the open editor
    // takes over its text and colours.
    if (positionAfter) {
        f.positioning.positionPlayers(3);
    } else {
        data.setCurrent(b.editRow, b.editCol);
        const Cell& cell = data.cell(b.editRow, b.editCol);
        if (f.FrmTxtNum.visible) {
            f.editors.setPickText(cell.text);
            // Equal text and background colours mean a pick hidden by Delete mode; the editor
            // shows it on the highlight colour so that it can still be read.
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

// Builds a number digit by digit in typedNumber and toggles it on Return. With a highest number of
// 49, 4 then 7 gives 47, while 5 then 3 gives 53, which is too high and drops back to 0. After two
// digits the next one starts a new number, and a key that is neither a digit nor Return discards
// what was typed.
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
    // Return with nothing typed toggles the number under the selection grid's current cell.
    if (b.typedNumber == 0)
        b.typedNumber = Board::numberAt(num.row(), num.col());
    if (b.typedNumber >= 1 && b.typedNumber <= h) {
        const NumberCell nc = Board::numberCell(b.typedNumber);
        // toggleNumber takes no number, only the current cell, so the cell has to be selected
        // first.
        num.setCurrent(nc.row, nc.col);
        toggleNumber(mouse::Left, 0);
    }
    b.typedNumber = 0;
}

void Marking::setMarkingMode(int mode) {
    Menus& m = f.menus;
    Board& b = f.board;
    const ColourRoles& c = b.colours;
    const bool highlight = mode == 0;
    // Nothing is repainted when the mode is already checked. The settings, the button colour and
    // the focus are still brought up to date below.
    if (!m.MnuOptNum[static_cast<size_t>(mode)].checked) {
        m.MnuOptNum[0].checked = highlight;
        m.MnuOptNum[1].checked = !highlight;
        const Colour back = highlight ? c.highlight : c.normalBackground;
        // In Delete mode text and background are both the normal background, so marked numbers
        // disappear from view.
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
                for (int col = 2; col < g.cols(); ++col) {
                    if (b.isMarked(g, r, col)) {
                        g.setCurrent(r, col);
                        g.setCellBackColor(back);
                        g.setCellForeColor(fore);
                    }
                }
            }
            // The repaint has moved the current cell. It goes back before refreshCellEditor runs,
            // because the editor is loaded from the current cell.
            g.setCurrent(b.editRow, b.editCol);
            f.LblLine.caption = g.textMatrix(b.editRow, 0);
            f.editors.refreshCellEditor();
            g.setRedraw(true);
            f.hourglass = false;
        }
    }
    f.settings.saveSettings();
    f.CmdTool[11].backColor = highlight ? c.highlight : c.normalBackground;
    f.editors.focusVisibleEditor();
}

// Both checks are cleared first, because setMarkingMode skips the repaint for a mode that is
// already checked. With neither checked beforehand, the result is Highlight.
void Marking::toggleMarkingMode() {
    Menus& m = f.menus;
    const bool wasHighlight = m.MnuOptNum[0].checked;
    m.MnuOptNum[0].checked = false;
    m.MnuOptNum[1].checked = false;
    setMarkingMode(wasHighlight ? 1 : 0);
}

void Marking::prepareOptionsMenu() {
    Menus& m = f.menus;
    const Board& b = f.board;
    if (f.soundFilePresent()) {
        m.MnuOpt[5].visible = true;
    } else {
        // The item is unchecked as well as hidden, so toggleNumber does not try to play a file
        // that is absent.
        m.MnuOpt[5].checked = false;
        m.MnuOpt[5].visible = false;
    }
    if (!m.MnuOptNum[0].checked && !m.MnuOptNum[1].checked)
        m.MnuOptNum[0].checked = true;
    m.MnuOpt[1].visible = b.LstNum.isEmpty() && b.LstPlayer.isEmpty();
    m.MnuOpt[2].visible = b.LstNum.isEmpty() && b.gameFilePath.isEmpty();
}

// Shows items according to three things: unsaved changes in a game that has a file, selected
// numbers, and entries in LstPlayer. Items 1, 4 and 8 follow the items around them. For a changed
// game with nothing selected, 0, 1 and 6 show and 4 is hidden.
void Marking::prepareToolsMenu() {
    MenuArray& t = f.menus.MnuTools;
    const Board& b = f.board;
    const bool selected = !b.LstNum.isEmpty();
    const bool picks = !b.LstPlayer.isEmpty();
    t[0].visible = !b.gameFilePath.isEmpty() && b.gameDirty != 0;
    t[1].visible = t[0].visible;
    t[2].visible = selected;
    t[3].visible = picks && selected;
    t[4].visible = true;
    t[5].visible = picks;
    t[6].visible = !selected;
    t[7].visible = picks;
    t[8].visible = t[5].visible || t[6].visible || t[7].visible;
    t[9].visible = true;
    if (!t[0].visible && !t[2].visible && !t[3].visible) {
        t[4].visible = false;
        t[1].visible = false;
    }
    if (t[0].visible && t[6].visible)
        t[4].visible = false;
    f.menus.MnuMovNum[2].visible = false;
}

void Marking::showOptionsMenu(int x, int y) {
    prepareOptionsMenu();
    f.popupMenu(QStringLiteral("MnuOptions"), x, y, PopupChoice{QStringLiteral("MnuOpt"), 8});
}

void Marking::showToolsMenu(int x, int y) {
    prepareToolsMenu();
    f.popupMenu(QStringLiteral("MnuTool"), x, y, PopupChoice{QStringLiteral("MnuTools"), 9});
}

} // namespace tbx
