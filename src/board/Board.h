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
// What the scroll bars' change handlers go by: whether the program is setting the
// bars itself (the handlers then do nothing), and the scroll value the grid rows are
// turned to, from which a change of the bars turns them further.
struct ScrollGuard {
    bool busy = false;
    int shown = 0;
    bool operator==(const ScrollGuard&) const = default;
};
// A player line holds its count of matched picks, its name, then its picks.
inline constexpr int FirstPickCol = 2;

// The two grids as a view of the open game, which the board holds: grid row r shows
// the line at gamePosition(r), the game's lines turned by the scroll position, and
// every cell is painted from the game and the marking mode. Beside it, the state of
// the window that the rules share (the editing cell, the scroll guard, the file).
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

    QString webAddress; // the address the about box opens

    // Working lists, written as the commands change the game and read by nothing
    // that decides: the drawn numbers in the order drawn, one entry per line with picks.
    QStringList LstNum;
    QStringList LstPlayer;

    // Window-level variables.
    int editRow = 0;
    int editCol = 1;
    bool entryRejected = false;
    ScrollGuard scrollGuard;
    bool saveCancelled = false;
    int typedNumber = 0;
    QDate calendarMonth;

    // Number n (1..54) lives in row (n-1) div 18, column (n-1) mod 18 + 1.
    static NumberCell numberCell(int number) { return tbx::numberCell(number); }
    // The number shown in a selection-grid cell, 0 for column 0.
    static int numberAt(int row, int col) { return tbx::numberAt(row, col); }

    // The game the grids show: its lines in game order, the state of every
    // number, its shape. Grid row r shows the line at gamePosition(r).
    const Game& game() const { return m_game; }
    Game& game() { return m_game; }
    int highestNumber() const { return m_game.highest(); }
    int playerColumns() const { return m_game.columns(); }
    // The line a grid row shows (inline: sorting, sinking and painting ask it of every row).
    const PlayerLine& lineAt(int gridRow) const { return m_game.lines[shownIndex(gridRow)]; }
    PlayerLine& lineAt(int gridRow) { return m_game.lines[shownIndex(gridRow)]; }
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

    bool isPlayer(int gridRow) const { return lineAt(gridRow).isPlayer(); }
    int playerCount() const { return m_game.playerCount(); }
    bool hasPlayers() const { return m_game.hasPlayers(); }

    // Captions the window shows, read from the game when painting.
    // CmdTool(11): the number drawn last, nothing without one.
    QString lastSelectedText() const;
    // CmbStart: the start date as mm/dd/yy, "Start Date" without one.
    QString startDateText() const;
    // LblPlayers(0): "1  Player", "12  Players", nothing without players.
    QString playerCountText() const;

    int scrollOffset() const { return ScrollHgt.value / ScrollUnitsPerLine; }
    // Grid rows of the lines in game order.
    std::vector<int> gameOrderRows() const;
    // The line's position in the game for a grid row: the grid rows show the game
    // turned by the scroll position, grid row 0 the line at topPosition().
    int gamePosition(int gridRow) const;
    int topPosition() const { return m_top; }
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
    // The grid rows are not turned: each keeps its line, and the game's order starts
    // anew from the line the scroll position now puts first.
    void setScrollValue(int value);
    // The scroll bars were set without turning the grid rows: the game's order starts
    // from the line the scroll position puts first, each row keeping its line.
    void followScroll();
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
    // Scrolls by `count` lines: row 0 goes to the end `count` times (negative: the
    // last row to the top); every line keeps its place in the game.
    void rotateRows(int count);
    void removeRow(int row);
    // Sorts rows first..last of the grid stably by what column 0 (the count) or 1
    // (the name) shows, the keys read from the game.
    void sortRows(int first, int last, int col, int mode);

private:
    // The index among the game's lines of the line grid row `gridRow` (in range) shows.
    size_t shownIndex(int gridRow) const {
        const int position = gridRow + m_top;
        const int rows = static_cast<int>(m_game.lines.size());
        return static_cast<size_t>(position < rows ? position : position % rows);
    }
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
    // The grid rows changed: new row i shows what row order[i] showed before, a new
    // empty line where order[i] is -1. The game's lines follow, and its order starts
    // where the scroll position says.
    void takeRowOrder(const std::vector<int>& order);

    // The lines are in game order; grid row r shows m_game.lines[(r + m_top) mod rows],
    // m_top following the scroll position.
    Game m_game;
    int m_top = 0;
    std::uint64_t m_lineOrder = 0;
};

} // namespace tbx
