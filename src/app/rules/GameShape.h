#pragma once

#include "Workspace.h"

#include <QString>
#include <array>

namespace tbx {

class PickTools;

// Where addRow puts the new line: at the current line (the Add Row command),
// or left at the end for the caller to place.
enum class AddRowMode { AtCurrentLine, AtEnd };

// The player columns each item of the player-columns list sets ("5", "10", "15", "20",
// "-", "6"); 0 for the separator.
inline constexpr std::array<int, 6> ColxColumns = {5, 10, 15, 20, 0, 6};

// The game's size: highest number, player columns and rows.
class GameShape {
public:
    GameShape(Workspace& workspace, PickTools& pickTools) : w(workspace), m_pickTools(pickTools) {}

    // Appends a formatted line; AtCurrentLine also moves it to the current line
    // and sets the scroll range.
    void addRow(AddRowMode mode);
    // Both scroll bars cover the rows: 0 .. Rows x 24 - 576, with their steps.
    void setScrollRange();
    // Player columns from item i of the player-columns list. The loader runs it with
    // `loading` set and finishes the board itself.
    [[nodiscard]] FocusAfter setPlayerColumns(int index, bool loading = false);
    // Removes the last grid line (the loader shrinking the board to a file's lines).
    void removeLastLine();
    // Add Row: a new line above the current one, up to 264.
    [[nodiscard]] FocusAfter addRowCommand();
    // Delete Row on editRow: at 24 rows the line is emptied and moved down, above
    // that it is removed.
    [[nodiscard]] FocusAfter deleteRow();
    [[nodiscard]] FocusAfter removePlayers();
    // Highest number 25 + i.
    [[nodiscard]] FocusAfter setHighestNumber(int index);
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
    Workspace& w;
    PickTools& m_pickTools;
};

} // namespace tbx
