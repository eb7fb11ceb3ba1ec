#pragma once

#include "board/Keys.h"

#include <QString>
#include <cstdint>

namespace tbx {

class FrmTombolix;

// The pick editor (FrmTxtNum with TxtNumx/TxtNumf) and the name editor
// (FrmPlayer with TxtPlayerx/TxtPlayerf).
enum class EditorKind { Pick, Name };

// The overlay editors over the player grid's current cell.
class Editors {
public:
    explicit Editors(FrmTombolix& form) : f(form) {}

    // Shows an editor over the grid's current cell and places the row outline.
    void showCellEditor(EditorKind kind);
    // Reloads the visible editor from the current cell without moving it.
    void refreshCellEditor();
    // Places and loads the name editor without showing it (used before the window is usable).
    void placeNameEditor();
    // Gives the visible editor (pick editor first) the focus with its whole text selected.
    void focusVisibleEditor();

    bool pickChangePending() const;
    bool nameChangePending() const;
    // Commits a pending change; false when the entry was refused and the caller must stop
    // (the current cell is then back on the edited cell).
    bool commitOrStay();
    // Checks the visible editor's text and writes it into the cell it covers.
    void commitEntry();

    // Program-made text changes: both boxes of the pair, through the change filters.
    void setPickText(const QString& text);
    void setNameText(const QString& text);
    // The pick boxes are read-only while the line has no player.
    void lockPickEditor(bool locked);
    void showRowOutline(bool visible);

    // Events of the text boxes (the ...f box has the focus; both boxes behave alike).
    void pickTextChanged(const QString& text);
    void nameTextChanged(const QString& text);
    // Character keys: the character to let through, 0 to swallow it.
    int pickKeyPress(int ch);
    int nameKeyPress(int ch);
    // Navigation keys: true when the key was swallowed.
    bool keyDown(EditorKind kind, int keyCode, int shift);
    void pickKeyUp(int keyCode, int shift);
    void doubleClick(EditorKind kind);
    void mouseDown(EditorKind kind, MouseButton button);

private:
    enum class Move { Done, Stop, SkipChecks };
    // Arrow keys for either editor; kind decides which editor follows the move.
    void arrow(EditorKind kind, int keyCode, int shift);
    Move arrowUp(EditorKind kind, bool ctrl);
    Move arrowDown(EditorKind kind, bool ctrl);
    // Appends a line below the last one and makes it the bottom visible line.
    void appendLineAtBottom(EditorKind kind);
    void keepPickEditorInPlace();
    bool isLastVisible(int row) const;
    void placeFrame(EditorKind kind);
    void placeRowOutline();
    void loadPickEditor();
    void loadNameEditor();
    void followCurrentCell();
    FrmTombolix& f;
    // The line the editor was last loaded from.
    std::uint64_t m_shownLine = 0;
};

} // namespace tbx
