#pragma once

#include "Controls.h"
#include "Grid.h"
#include "game/Game.h"
#include "game/SelectionGrid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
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

    // How drawn numbers and matched picks are shown.
    MarkingMode markingMode = MarkingMode::Highlight;

    // Game-wide values.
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

    // The game the grids show: its lines in game order, the state of every
    // number, its shape. Grid row r shows the line at gamePosition(r).
    const Game& game() const;
    Game& game();
    int highestNumber() const { return m_game.highest(); }
    int playerColumns() const { return m_game.columns(); }
    // The line a grid row shows.
    const PlayerLine& lineAt(int gridRow) const;
    PlayerLine& lineAt(int gridRow);
    // The grid row that shows the line at `position` in game order.
    int rowOf(int position) const;

    // What a cell shows, worked out from the game and the marking mode.
    struct Look {
        QString text;
        Colour back = 0;
        Colour fore = 0;
    };
    Look numberLook(int number) const;
    Look cellLook(int gridRow, int col) const;
    // The colour an editor over a player-grid cell takes: the highlight over a
    // matched pick (in either marking mode), else the cell's background.
    Colour editorColour(int gridRow, int col) const;
    // The tool tip of a player-grid cell: what the line still needs, on its count
    // and name; nothing elsewhere.
    QString cellTip(int gridRow, int col) const;
    // Sets cells to what they show.
    void paintNumber(int number);
    void paintNumbers();
    void paintRow(int gridRow);
    // Paints what a draw changes on a line: its count, its name and one pick.
    void paintMark(int gridRow, int col);
    void paintRows();
    // Paints the drawn numbers and the matched picks: all that a change of the
    // marking mode changes.
    void paintMarks();

    // What the grids show, read from their colours (for the view's tests): out of
    // the game first, then selected/matched.
    bool isOutOfGame(const Grid& grid, int row, int col) const;
    bool isMarked(const Grid& grid, int row, int col) const;
    bool isNumberOutOfGame(int number) const;
    bool isNumberSelected(int number) const;
    bool isCompleteLine(int gridRow) const;

    // The game with the title, name, start date and last number the window shows.
    Game shownGame() const;

    bool isPlayer(int gridRow) const { return lineAt(gridRow).isPlayer(); }
    int playerCount() const { return m_game.playerCount(); }

    int scrollOffset() const { return ScrollHgt.value / ScrollUnitsPerLine; }
    // Grid rows of the lines in game order.
    std::vector<int> gameOrderRows() const;
    // The line's position in the game for a grid row.
    int gamePosition(int gridRow) const;
    // Scroll range for the current row count: 0 .. Rows x 24 - 576.
    int scrollMax() const;

    // Shows `game` with its lines in grid rows 0, 1, 2 ... (the grid has as many
    // rows and the game's pick columns).
    void showGame(Game game);
    // An empty game of the current shape on 24 lines, laid out.
    void layoutAtStartup();
    // Grows the game by one empty line, shown in a new last grid row.
    void formatAddedLine();
    // Lays out the player grid for N pick columns; picks beyond them go and
    // matches are lost.
    void applyPlayerColumns(int n);
    // Lays out the player grid for the game's pick columns and paints every line.
    void layoutPlayerColumns();
    // Takes numbers above H out of the game; 1..25 are never touched.
    void applyHighestNumber(int h);
    // Sets both scroll bars to one value while the guard keeps their handlers quiet.
    void setScrollValue(int value);
    // Formats one player-grid cell at rest.
    void formatPlayerCell(int row, int col);
    // Formats a whole player-grid row at rest, leaving its last cell current as
    // formatting it cell by cell would.
    void formatPlayerRow(int row);

    // Moves whenever a line may have changed its place in the game (a move, a sort, a
    // line added or removed, another game), so what names lines by number can follow.
    std::uint64_t lineOrder() const { return m_lineOrder; }

    // Changes to the order of the lines, made to the grid rows and the game alike.
    // Moves a row to `position`, shifting the rows between.
    void moveRow(int row, int position);
    // Moves each of `rows` (ascending) to the top in turn, the last one ending on top.
    void moveRowsToTop(const std::vector<int>& rows);
    // Moves row 0 to the end `count` times (negative: the last row to the top).
    void rotateRows(int count);
    void removeRow(int row);
    // Sorts rows first..last of the grid by a column's text, stably.
    void sortRows(int first, int last, int col, int mode);

private:
    struct CellColours {
        Colour back;
        Colour fore;
    };
    // A drawn number or a matched pick in the marking mode.
    CellColours markColours() const;
    // A pick cell: marked when it holds a matched number, else at rest.
    CellColours pickColours(const Pick& pick) const;
    // Paints the count and name of a line and its picks first..last (grid columns).
    void paintLine(int gridRow, int firstPick, int lastPick);
    // Puts the lines in grid-row order, for a change that works on grid rows.
    void toGridOrder();

    // The lines as grid row r shows m_game.lines[(r + m_offset) mod rows]; game()
    // turns them to game order, the order of the scroll position, when asked.
    mutable Game m_game;
    mutable int m_offset = 0;
    std::uint64_t m_lineOrder = 0;
    void toGameOrder() const;
};

} // namespace tbx
