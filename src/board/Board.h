#pragma once

#include "Controls.h"
#include "Grid.h"
#include "game/Game.h"
#include "game/SelectionGrid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace tbx {

// The colour roles every cell state is expressed with.
struct ColourRoles {
    Colour normalBackground = 0x00B0B092;
    Colour nameBackground = 0x00C8D0D8;
    Colour text = 0x00000040;
    Colour highlight = 0x00E1FFFF;
    Colour window = 0x00C8D0D4; // the system face colour; the desktop supplies the real one
};

// Units of the scroll bars: 24 per player line.
inline constexpr int ScrollUnitsPerLine = 24;
inline constexpr int VisibleLines = 24;
// scrollGuard holds this while the program sets the scroll bars itself.
inline constexpr int ScrollGuardBusy = 5723;
// A player line holds its count of matched picks, its name, then its picks.
inline constexpr int FirstPickCol = 2;

// The whole in-memory state of the open game: the selection grid, the player
// grid, the game-wide values, the working lists and the window-level variables.
class Board {
public:
    explicit Board(Colour windowBackground = ColourRoles{}.window);

    ColourRoles colours;
    Grid GridNum;
    Grid GridData;
    ScrollBar ScrollHgt;
    ScrollBar ScrollPage;

    // Game-wide values.
    int highestNumber = 54;                           // the highest number a game draws
    int playerColumns = 10;                           // pick columns shown in each player line
    QString lastSelected;                             // caption of CmdTool(11)
    QString startDate = QStringLiteral("Start Date"); // text of CmbStart
    QString startDateLong; // caption of LblDate(3): the start date as mm/dd/yyyy
    QString webAddress;    // the address the about box opens
    QString gameTitle = QStringLiteral("TOMBOLIX"); // caption of LblGame
    QString gameName = QStringLiteral("TOMBOLIX");  // the game file's name, without its extension
    QString playerCountText;                        // caption of LblPlayers(0)
    QString weeksText;                              // caption of LblPlayers(2)

    // Working lists.
    QStringList LstNum;
    QStringList LstPlayer;
    QStringList List1;

    // Window-level variables.
    QString gameFilePath;
    bool gameDirty = false;
    int editRow = 0;
    int editCol = 1;
    bool entryRejected = false;
    int scrollGuard = 0;
    bool saveCancelled = false;
    int typedNumber = 0;
    QDate calendarMonth;

    // Number n (1..54) lives in row (n-1) div 18, column (n-1) mod 18 + 1.
    static NumberCell numberCell(int number) { return tbx::numberCell(number); }
    // The number shown in a selection-grid cell, 0 for column 0.
    static int numberAt(int row, int col) { return tbx::numberAt(row, col); }

    // Colour tests, in this order: out of the game first, then selected/matched.
    bool isOutOfGame(const Grid& grid, int row, int col) const;
    bool isMarked(const Grid& grid, int row, int col) const;
    bool isNumberOutOfGame(int number) const;
    bool isNumberSelected(int number) const;
    bool isCompleteLine(int gridRow) const;

    // The game the board shows: its lines in game order, a pick matched where its
    // cell is marked, the numbers' states as the selection grid shows them.
    Game shownGame() const;

    bool isPlayer(int gridRow) const;
    int playerCount() const;

    int scrollOffset() const { return ScrollHgt.value / ScrollUnitsPerLine; }
    // Grid rows of the lines in game order.
    std::vector<int> gameOrderRows() const;
    // The line's position in the game for a grid row.
    int gamePosition(int gridRow) const;
    // Scroll range for the current row count: 0 .. Rows x 24 - 576.
    int scrollMax() const;

    void layoutAtStartup();
    // Grows the player grid by one formatted line.
    void formatAddedLine();
    // Lays out the player grid for N pick columns; matches lose their colour.
    void applyPlayerColumns(int n);
    // Takes numbers above H out of the game by colour; 1..25 are never touched.
    void applyHighestNumber(int h);
    // Sets both scroll bars to one value while the guard keeps their handlers quiet.
    void setScrollValue(int value);
    // Formats one player-grid cell at rest.
    void formatPlayerCell(int row, int col);
    // Every marked or highlighted cell of a line goes back to its resting colours.
    void restMarkedCells(int row);
    // Empties a line's match count and picks and rests its marks; the name stays.
    void clearLinePicks(int row);
};

} // namespace tbx
