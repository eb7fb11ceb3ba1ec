#pragma once

#include <QString>

namespace tbx {

class FrmTombolix;

// Where addRow puts the new line: at the current line (the Add Row command),
// or left at the end for the caller to place.
enum class AddRowMode { AtCurrentLine, AtEnd };

// The game's size: highest number, player columns and rows.
class GameShape {
public:
    explicit GameShape(FrmTombolix& form) : f(form) {}

    // Appends a formatted line; AtCurrentLine also moves it to the current line
    // and sets the scroll range.
    void addRow(AddRowMode mode);
    // Both scroll bars cover the rows: 0 .. Rows x 24 - 576, with their steps.
    void setScrollRange();
    // Player columns from item i of MnuColx ("5", "10", "15", "20", "-", "6"). The
    // loader runs it with `loading` set and finishes the board itself.
    void setPlayerColumns(int index, bool loading = false);
    // Removes the last grid line (the loader shrinking the board to a file's lines).
    void removeLastLine();

    // Add Row: a new line above the current one, up to 264.
    void addRowCommand();
    // Delete Row on editRow: at 24 rows the line is emptied and moved down, above
    // that it is removed.
    void deleteRow();
    void removePlayers();
    // Highest number 25 + i.
    void setHighestNumber(int index);
    // Whether item i of the highest-number or player-columns list would change the game.
    bool changesHighestNumber(int index) const;
    bool changesPlayerColumns(int index) const;

    // What the menus offer for Delete Row on the current line.
    struct DeleteOffer {
        bool visible = true;
        bool moveDown = false; // "&Move Down" instead of a delete caption
        QString name;          // the trimmed player name, empty for "Delete Row"
    };
    DeleteOffer deleteOffer() const;

private:
    FrmTombolix& f;
};

} // namespace tbx
