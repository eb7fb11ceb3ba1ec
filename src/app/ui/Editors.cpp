/*
 * Runs the two overlay editors, one for picks and one for names, that sit over the grid's current
 * cell. The grid's row and col say where the user is going, while the board's editRow and editCol
 * say which cell the typed text belongs to; the two differ during a move. A move therefore commits
 * first, then shifts the grid's cell, shows and loads an editor there, and at last copies the new
 * position into editRow and editCol. A refused entry sets entryRejected, which stops the move and
 * keeps the text in place.
 */
#include "Editors.h"

#include "app/FrmTombolix.h"
#include "board/Keys.h"
#include "game/TextValue.h"

namespace tbx {

// Works from the grid's current cell, so the row and column must be set before the call. The frame
// starts 20 left of and 30 above the cell: grid left 100 and cell left 500 put it at 580.
void Editors::placeFrame(EditorKind kind) {
    const Grid& g = f.board.GridData;
    Frame& frame = kind == EditorKind::Pick ? f.FrmTxtNum : f.FrmPlayer;
    frame.rect.left = g.rect.left + g.cellLeft() - 20;
    frame.rect.top = g.rect.top + g.cellTop() - 30;
}

// The top piece is placed first because the other three take their position from it. With grid top
// 1000, cell top 300 and cell height 270, the top piece lies at 1280 and the bottom one at 1540.
void Editors::placeRowOutline() {
    const Grid& g = f.board.GridData;
    f.FrmLine[OutlineTop].rect.left = g.rect.left + 50;
    f.FrmLine[OutlineTop].rect.top = g.rect.top + g.cellTop() - 20;
    f.FrmLine[OutlineBottom].rect.left = g.rect.left + 50;
    f.FrmLine[OutlineBottom].rect.top = f.FrmLine[OutlineTop].rect.top + g.cellHeight() - 10;
    f.FrmLine[OutlineLeft].rect.left = g.rect.left + 50;
    f.FrmLine[OutlineLeft].rect.top = f.FrmLine[OutlineTop].rect.top;
    f.FrmLine[OutlineRight].rect.left = f.FrmLine[OutlineTop].rect.right();
    f.FrmLine[OutlineRight].rect.top = f.FrmLine[OutlineTop].rect.top;
    f.LblLine.caption = g.textMatrix(g.row(), 0);
}

void Editors::showRowOutline(bool visible) {
    for (Frame& line : f.FrmLine)
        line.visible = visible;
}

void Editors::lockPickEditor(bool locked) {
    f.TxtNumx.locked = locked;
    f.TxtNumf.locked = locked;
}

// Filters typed and program-made text alike: it is cut to the box's length, then emptied if it is
// not a number. Both boxes get the filtered result, so they cannot show different text.
void Editors::pickTextChanged(const QString& typed) {
    const Grid& g = f.board.GridData;
    QString text = typed.left(f.TxtNumx.maxLength);
    if (!text.isEmpty() && !isNumberText(text))
        text.clear();
    // Column 1 holds the name, and a line without one takes no picks.
    if (g.textMatrix(g.row(), 1).isEmpty())
        text.clear();
    f.TxtNumf.text = text;
    f.TxtNumx.setText(text);
}

void Editors::nameTextChanged(const QString& typed) {
    QString text = typed.left(f.TxtPlayerx.maxLength);
    // The cut counts UTF-16 units and can split a character made of two. With a limit of 20, 19
    // letters and an emoji would leave half the emoji as the last unit, so it is dropped and 19
    // letters remain.
    if (text.size() == f.TxtPlayerx.maxLength && text.back().isHighSurrogate())
        text.chop(1);
    f.TxtPlayerf.text = text;
    f.TxtPlayerx.setText(text);
}

void Editors::setPickText(const QString& text) {
    pickTextChanged(text);
}

void Editors::setNameText(const QString& text) {
    nameTextChanged(text);
}

// Every command that puts another line under the editor ends by loading the editor from
// its cell, so this is where a change of the current line is noticed: the sort direction
// belonged to the old line. Loading also replaces any refused text, so nothing is left
// refused and the next Enter moves on again.
void Editors::followCurrentCell() {
    Board& b = f.board;
    b.entryRejected = false;
    // The line's id is compared, not its row: scrolling at the top or bottom edge brings another
    // line into the same row.
    const std::uint64_t line = b.GridData.lineId(b.GridData.row());
    if (line != m_shownLine) {
        m_shownLine = line;
        f.commandWindow.resetLineSortDirection();
    }
}

void Editors::loadPickEditor() {
    followCurrentCell();
    const Board& b = f.board;
    const Grid& g = b.GridData;
    // The lock goes by editRow, the text by the grid's row. During a move editRow is still the old
    // line, which is why arrow sets the lock again afterwards.
    lockPickEditor(g.textMatrix(b.editRow, 1).isEmpty());
    setPickText(g.cell(g.row(), g.col()).text);
    f.TxtNumx.backColor = b.editorColour(g.row(), g.col());
    f.TxtNumf.backColor = f.TxtNumx.backColor;
    f.TxtNumx.enabled = true;
    // Cleared after the text is set, so a freshly loaded cell is not committed as an entry on
    // Return.
    f.TxtNumx.modified = false;
}

void Editors::loadNameEditor() {
    followCurrentCell();
    const Board& b = f.board;
    const Grid& g = b.GridData;
    setNameText(g.cell(g.row(), g.col()).text);
    f.TxtPlayerx.backColor = b.cellLook(g.row(), g.col()).back;
    f.TxtPlayerf.backColor = f.TxtPlayerx.backColor;
    f.TxtPlayerx.enabled = true;
    f.TxtPlayerx.modified = false;
}

// Replaces whatever the boxes hold, so a typed entry must be committed before the call. The editor
// not asked for is hidden, emptied and marked unmodified, which leaves one editor at most with
// text to commit.
void Editors::showCellEditor(EditorKind kind) {
    Grid& g = f.board.GridData;
    // Column 0 holds the row label and has no editor, so the last edited column is used instead.
    if (g.col() == 0)
        g.setCol(f.board.editCol);
    f.FrmTxtNum.visible = false;
    f.FrmPlayer.visible = false;
    if (kind == EditorKind::Pick) {
        setNameText(QString());
        f.TxtPlayerx.modified = false;
        placeFrame(EditorKind::Pick);
        loadPickEditor();
        keepPickEditorInPlace();
    } else {
        setPickText(QString());
        f.TxtNumx.modified = false;
        placeFrame(EditorKind::Name);
        loadNameEditor();
        f.FrmPlayer.visible = true;
        if (f.enabled)
            f.setFocus(FocusTarget::TxtPlayerf);
        f.TxtPlayerf.selectAll();
        f.TxtPlayerx.modified = false;
    }
    placeRowOutline();
}

// Ends with the name frame hidden, so refreshCellEditor and focusVisibleEditor pass it by until
// showCellEditor shows it.
void Editors::placeNameEditor() {
    f.FrmPlayer.visible = true;
    placeFrame(EditorKind::Name);
    loadNameEditor();
    placeRowOutline();
    f.FrmPlayer.visible = false;
}

// Text typed but not yet committed is overwritten by the reload.
void Editors::refreshCellEditor() {
    if (f.FrmTxtNum.visible)
        loadPickEditor();
    else if (f.FrmPlayer.visible)
        loadNameEditor();
    f.LblLine.caption = f.board.GridData.textMatrix(f.board.editRow, 0);
}

void Editors::focusVisibleEditor() {
    if (f.FrmTxtNum.visible) {
        if (f.enabled)
            f.setFocus(FocusTarget::TxtNumf);
        f.TxtNumf.selectAll();
    } else if (f.FrmPlayer.visible) {
        if (f.enabled)
            f.setFocus(FocusTarget::TxtPlayerf);
        f.TxtPlayerf.selectAll();
    }
}

// The visible name frame decides the kind; in every other case the pick box is committed. The
// outcome of a refusal is read from the board's entryRejected.
void Editors::commitEntry() {
    if (!f.FrmPlayer.visible) {
        f.entries.commitPick(f.TxtNumx.text);
        return;
    }
    if (f.entries.commitName(f.TxtPlayerx.text) == Entries::NameCommit::Emptied) {
        // The picks went with the name: the editor takes the focus, then shows no name.
        f.done(FocusAfter::VisibleEditor);
        setNameText(QString());
    }
}

// Compares with the cell at editRow and editCol, not the grid's current one, since a caller may
// already have moved the grid. A hidden editor never counts as pending.
bool Editors::pickChangePending() const {
    const Grid& g = f.board.GridData;
    return f.FrmTxtNum.visible &&
           f.TxtNumx.text.compare(g.textMatrix(f.board.editRow, f.board.editCol),
                                  Qt::CaseInsensitive) != 0;
}

bool Editors::nameChangePending() const {
    return f.FrmPlayer.visible &&
           f.TxtPlayerx.text.compare(f.board.GridData.textMatrix(f.board.editRow, 1),
                                     Qt::CaseInsensitive) != 0;
}

// With nothing pending it returns true without looking at an earlier refusal. After a refusal the
// grid goes back to the edited cell, so that the typed text and the current cell match again.
bool Editors::commitOrStay() {
    if (!pickChangePending() && !nameChangePending())
        return true;
    commitEntry();
    if (f.board.entryRejected) {
        f.board.GridData.setCurrent(f.board.editRow, f.board.editCol);
        return false;
    }
    return true;
}

// Shows and focuses the pick editor without moving or loading it. It also serves Return and Right
// in the last column, where there is no cell further right.
void Editors::keepPickEditorInPlace() {
    f.FrmTxtNum.visible = true;
    f.TxtNumx.enabled = true;
    if (f.enabled)
        f.setFocus(FocusTarget::TxtNumf);
    f.TxtNumf.selectAll();
    f.TxtNumx.modified = false;
}

int Editors::pickKeyPress(int ch) {
    Board& b = f.board;
    if (ch == key::Back)
        return ch;
    if (ch == key::Return) {
        // After a refusal modified stays set, so the next Return checks the same text again.
        if (f.TxtNumx.modified) {
            commitEntry();
            if (!b.entryRejected)
                f.TxtNumx.modified = false;
        }
        if (b.entryRejected)
            return 0;
        if (b.editCol == b.GridData.cols() - 1)
            keepPickEditorInPlace();
        else
            arrow(EditorKind::Pick, key::Right, 0);
        return 0;
    }
    // Stands after Backspace and Return, so those still work on a locked line, while digits and
    // the clipboard keys below are swallowed.
    if (f.TxtNumx.locked)
        return 0;
    if (ch >= '0' && ch <= '9') {
        // A third digit starts a new number.
        if (f.TxtNumf.text.size() >= 2)
            setPickText(QString());
        return ch;
    }
    if (ch == 3 || ch == 24 || ch == 22) // Ctrl+C, Ctrl+X, Ctrl+V
        return ch;
    return 0;
}

// Return commits a modified name and goes on to the first pick column; other characters pass
// through, as a name may hold anything.
int Editors::nameKeyPress(int ch) {
    Board& b = f.board;
    if (ch != key::Return)
        return ch;
    if (f.TxtPlayerx.modified) {
        commitEntry();
        if (!b.entryRejected)
            f.TxtPlayerx.modified = false;
    }
    if (!b.entryRejected)
        arrow(EditorKind::Name, key::Right, 0);
    return 0;
}

bool Editors::keyDown(EditorKind kind, int keyCode, int shift) {
    switch (keyCode) {
    case key::Left:
        // The name editor ignores Left: there is no cell to its left to move to.
        if (kind == EditorKind::Name)
            return true;
        [[fallthrough]];
    case key::Right:
    case key::Up:
    case key::Down:
        arrow(kind, keyCode, shift);
        return true;
    case key::Apps:
        f.keyboard.showLinePopup(kind == EditorKind::Pick ? LinePopupSource::PickEditor
                                                          : LinePopupSource::NameEditor);
        return true;
    default:
        return false;
    }
}

// Deleting a pick is committed on key-up, when the box has already lost its text, without waiting
// for Return or a move.
void Editors::pickKeyUp(int keyCode, int shift) {
    Q_UNUSED(shift);
    if (keyCode == key::Delete && f.TxtNumx.text.isEmpty())
        commitEntry();
}

void Editors::doubleClick(EditorKind kind) {
    if (kind == EditorKind::Pick) {
        f.TxtNumx.selectAll();
        f.TxtNumf.selectAll();
    } else {
        f.TxtPlayerx.selectAll();
        f.TxtPlayerf.selectAll();
    }
}

void Editors::mouseDown(EditorKind kind, MouseButton button) {
    if (button == MouseButton::Right)
        f.keyboard.showLinePopup(kind == EditorKind::Pick ? LinePopupSource::PickEditor
                                                          : LinePopupSource::NameEditor);
}

bool Editors::isLastVisible(int row) const {
    // The bottom line of the 24 on screen.
    return row >= VisibleLines - 1;
}

void Editors::arrow(EditorKind kind, int keyCode, int shift) {
    Board& b = f.board;
    Grid& g = b.GridData;
    // Ctrl must be the whole shift state: Ctrl+Shift moves the cell without taking the line along.
    const bool ctrl = shift == shiftstate::Ctrl;
    if (!commitOrStay())
        return;

    // Done lets a Ctrl move mark the workspace changed, SkipChecks passes that by but still
    // records the new cell, and Stop leaves editRow and editCol as they are.
    Move move = Move::Done;
    switch (keyCode) {
    case key::Left:
        g.setCol(g.col() - 1);
        if (g.col() == 1) {
            showCellEditor(EditorKind::Name);
            move = Move::SkipChecks;
        } else {
            showCellEditor(EditorKind::Pick);
        }
        break;
    case key::Right:
        if (kind == EditorKind::Name) {
            g.setCol(2);
            showCellEditor(EditorKind::Pick);
        } else if (g.col() == g.cols() - 1) {
            keepPickEditorInPlace();
            move = Move::SkipChecks;
        } else {
            g.setCol(g.col() + 1);
            showCellEditor(EditorKind::Pick);
        }
        break;
    case key::Up:
        move = arrowUp(kind, ctrl);
        break;
    case key::Down:
        move = arrowDown(kind, ctrl);
        break;
    default:
        return;
    }
    if (move == Move::Stop)
        return;
    if (move == Move::Done && ctrl)
        f.workspace.markChanged(Change::KeepingLines);
    b.editRow = g.row();
    b.editCol = g.col();
    // Needed because the load above took the lock from the old line. Going from a line without a
    // player to one with a player would otherwise leave the boxes locked.
    if (kind == EditorKind::Pick)
        lockPickEditor(g.textMatrix(b.editRow, 1).isEmpty());
}

Editors::Move Editors::arrowUp(EditorKind kind, bool ctrl) {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = g.row();
    if (row > 0) {
        if (ctrl) {
            b.moveRow(row, row - 1);
            f.workspace.markChanged(Change::KeepingLines);
        }
        g.setRow(row - 1);
        showCellEditor(kind);
        return Move::Done;
    }
    // The editor stays in row 0 and the lines move down beneath it.
    if (g.rows() > VisibleLines && b.ScrollHgt.value > 0) {
        f.paging.setScrollHgt(b.scrollGuard.shown - ScrollUnitsPerLine);
        if (ctrl) {
            // After the scroll the user's line stands in row 1, so it is moved back to row 0,
            // above the line that just came into view.
            b.moveRow(1, 0);
            f.workspace.markChanged(Change::KeepingLines);
        }
        showCellEditor(kind);
    }
    return Move::Done;
}

Editors::Move Editors::arrowDown(EditorKind kind, bool ctrl) {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = g.row();
    const bool atMax = b.ScrollHgt.value >= b.ScrollHgt.max;

    if (b.editRow == VisibleLines - 1 && atMax) {
        if (ctrl)
            return Move::SkipChecks;
        // A line without a player at the very end must be filled before another is added.
        if (g.textMatrix(VisibleLines - 1, 1).isEmpty())
            return Move::Stop;
        if (g.rows() < MaxRows) {
            appendLineAtBottom(kind);
            return Move::Stop;
        }
        return Move::SkipChecks;
    }

    const bool scrollable = g.rows() > VisibleLines && !atMax;
    if (isLastVisible(row)) {
        if (scrollable) {
            // Here the line moves before the scroll: from row 23 it goes to the hidden row 24, and
            // the scroll then brings it back to row 23 under the editor. arrowUp does these two
            // steps the other way round.
            if (ctrl)
                b.moveRow(row, row + 1);
            f.paging.setScrollHgt(b.scrollGuard.shown + ScrollUnitsPerLine);
            showCellEditor(kind);
            return Move::Done;
        }
        if (g.rows() > VisibleLines)
            return Move::SkipChecks;
    }
    if (row != g.rows() - 1) {
        if (ctrl)
            b.moveRow(row, row + 1);
        g.setRow(row + 1);
        showCellEditor(kind);
    }
    return Move::Done;
}

void Editors::appendLineAtBottom(EditorKind kind) {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int bottom = VisibleLines - 1;
    f.gameShape.addRow(AddRowMode::AtEnd);
    f.workspace.markChanged();
    // Lines scrolled off the top are kept after the visible rows. With 30 rows after the add, the
    // new line is in row 29; sending row 0 to the end shifts it to 28, and the second move puts it
    // in row 23.
    b.moveRow(0, g.rows() - 1);
    b.moveRow(g.rows() - 2, bottom);
    g.setCurrent(bottom, b.editCol);
    // Set before the editor is shown, as the pick lock is read from editRow, and arrow does not
    // record the cell after Stop.
    b.editRow = bottom;
    g.setRedraw(true);
    showCellEditor(kind);

    // The range has to grow first, so that max below is the new end. The two moves above have
    // already turned the rows.
    f.gameShape.setScrollRange();
    b.setScrollValue(b.ScrollHgt.max);
    // The view has gone down one line, so a label showing 7 now shows 8.
    for (Label& l : f.LblPc)
        l.caption = QString::number(l.caption.toInt() + 1);
}

} // namespace tbx
