/*
 * Lays one of two editors, for a pick or for a name, over the player grid's current cell and
 * settles what was typed there. Showing an editor hides both frames, places and loads the wanted
 * one, then draws the line outline around its row. Placing and loading read the grid's current
 * cell, while the pending tests compare against the board's edit cell, so the two have to agree
 * when an editor opens.
 */
#include "Editors.h"

#include "app/FrmTombolix.h"

namespace tbx {

// Works from the grid's current cell, which has to be set before the call. The frame starts
// slightly left of and above the cell.
void Editors::placeFrame(int kind) {
    const Grid& g = f.board.GridData;
    Frame& frame = kind == 0 ? f.FrmTxtNum : f.FrmPlayer;
    frame.rect.left = g.rect.left + g.cellLeft() - 20;
    frame.rect.top = g.rect.top + g.cellTop() - 30;
}

void Editors::placeRowOutline() {
    const Grid& g = f.board.GridData;
    f.FrmLine[0].rect.left = g.rect.left + 50;
    // Set first, because the other three sides take their top from this one, and the last takes
    // its left from this one's right edge.
    f.FrmLine[0].rect.top = g.rect.top + g.cellTop() - 20;
    f.FrmLine[1].rect.left = g.rect.left + 50;
    f.FrmLine[1].rect.top = f.FrmLine[0].rect.top + g.cellHeight() - 10;
    f.FrmLine[2].rect.left = g.rect.left + 50;
    f.FrmLine[2].rect.top = f.FrmLine[0].rect.top;
    f.FrmLine[3].rect.left = f.FrmLine[0].rect.right();
    f.FrmLine[3].rect.top = f.FrmLine[0].rect.top;
    f.LblLine.caption = g.textMatrix(g.row(), 0);
}

void Editors::loadPickEditor() {
    const Board& b = f.board;
    const Grid& g = b.GridData;
    // A line without a name in column 1 takes no picks, so both pick fields are locked.
    const bool locked = g.textMatrix(b.editRow, 1).isEmpty();
    f.TxtNumx.locked = locked;
    f.TxtNumf.locked = locked;
    const Cell& c = g.cell(g.row(), g.col());
    f.TxtNumx.text = c.text;
    f.TxtNumf.text = c.text;
    // A pick hidden by Delete mode has equal text and background colours; the highlight colour
    // keeps it readable in the editor.
    f.TxtNumx.backColor = c.fore == c.back ? b.colours.highlight : c.back;
    f.TxtNumf.backColor = f.TxtNumx.backColor;
    f.TxtNumx.enabled = true;
    f.TxtNumx.modified = false;
}

void Editors::loadNameEditor() {
    const Grid& g = f.board.GridData;
    const Cell& c = g.cell(g.row(), g.col());
    f.TxtPlayerx.text = c.text;
    f.TxtPlayerf.text = c.text;
    f.TxtPlayerx.backColor = c.back;
    f.TxtPlayerf.backColor = c.back;
    f.TxtPlayerx.enabled = true;
    f.TxtPlayerx.modified = false;
}

void Editors::showCellEditor(int kind) {
    Grid& g = f.board.GridData;
    // Column 0 holds the match count and has no editor, so the edit column is used instead.
    if (g.col() == 0)
        g.setCol(f.board.editCol);
    f.FrmTxtNum.visible = false;
    f.FrmPlayer.visible = false;
    if (kind == 0) {
        // The editor not in use is emptied and counted as unmodified, so no old text stays behind
        // in it.
        f.TxtPlayerx.text.clear();
        f.TxtPlayerf.text.clear();
        f.TxtPlayerx.modified = false;
        placeFrame(0);
        loadPickEditor();
        f.FrmTxtNum.visible = true;
        if (f.enabled)
            f.setFocus(FocusTarget::TxtNumf);
        f.TxtNumf.selectAll();
        f.TxtNumx.modified = false;
    } else {
        f.TxtNumx.text.clear();
        f.TxtNumf.text.clear();
        f.TxtNumx.modified = false;
        placeFrame(1);
        loadNameEditor();
        f.FrmPlayer.visible = true;
        if (f.enabled)
            f.setFocus(FocusTarget::TxtPlayerf);
        f.TxtPlayerf.selectAll();
        f.TxtPlayerx.modified = false;
    }
    placeRowOutline();
}

void Editors::placeNameEditor() {
    f.FrmPlayer.visible = true;
    placeFrame(1);
    loadNameEditor();
    placeRowOutline();
    // Hidden again at the end, so nameChangePending reports nothing for an editor that was only
    // placed.
    f.FrmPlayer.visible = false;
}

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

void Editors::markGameChanged() {
    f.board.gameDirty = 1;
    // A game without a file has nothing to read back, so its undo button is not enabled here.
    if (!f.board.gameFilePath.isEmpty())
        f.CmdTool[16].enabled = true;
}

// Only a visible editor can have a pending change, and a difference in case alone does not count
// as one.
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

// With nothing pending, commitEntry is not run at all. After a refusal the grid returns to the
// edit cell, so the editor and the current cell still belong together.
bool Editors::commitOrStay() {
    if (!pickChangePending() && !nameChangePending())
        return true;
    f.entries.commitEntry();
    if (f.board.entryRejected != 0) {
        f.board.GridData.setCurrent(f.board.editRow, f.board.editCol);
        return false;
    }
    return true;
}

} // namespace tbx
