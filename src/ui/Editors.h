#pragma once

namespace tbx {

class FrmTombolix;

// The overlay editors over the player grid's current cell: the pick editor
// (FrmTxtNum) and the name editor (FrmPlayer).
class Editors {
public:
    explicit Editors(FrmTombolix& form) : f(form) {}

    // kind 0: the pick editor, kind 1: the name editor, over the grid's current cell.
    void showCellEditor(int kind);
    // Reloads the visible editor from the current cell without moving it.
    void refreshCellEditor();
    // Places and loads the name editor without showing it (used before the window is usable).
    void placeNameEditor();
    // Gives the visible editor (pick editor first) the focus with its whole text selected,
    // while the window is enabled.
    void focusVisibleEditor();
    // gameDirty = 1 and, for a saved game, Undo Changes becomes available.
    void markGameChanged();

    bool pickChangePending() const;
    bool nameChangePending() const;
    // Commits a pending change; false when the entry was refused and the caller must stop.
    bool commitOrStay();

private:
    void placeFrame(int kind);
    void placeRowOutline();
    void loadPickEditor();
    void loadNameEditor();
    FrmTombolix& f;
};

} // namespace tbx
