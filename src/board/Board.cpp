/*
 * Keeps two orders of the player lines in step: the rows of the player grid and the lines of the
 * game. One offset, m_top, ties them together, so grid row r shows the line at (r + m_top) mod
 * rows. A command changes the grid rows first or describes their new order as a list of old row
 * indexes; the game's lines are then permuted to match and turned until m_top agrees with the
 * scroll position. Cell colours are derived from the game, so resting formats are applied first
 * and painting from the game follows.
 */
#include "Board.h"

#include "game/TextValue.h"
#include "platform/AppError.h"

#include <algorithm>

#include <cmath>

namespace tbx {

namespace {
constexpr int kInvalidValue = 380;
constexpr int kNumColWidth = 500;
constexpr int kNumRowHeight = 370;
constexpr int kPlayerRowHeight = 250;
constexpr int kCountColWidth = 300;
constexpr int kNameColWidth = 1500;
// Divided among the pick columns, so more picks per line make each column narrower.
constexpr int kPickAreaWidth = 9000;
} // namespace

// A clash is resolved by flipping the lowest bit: 0x00C8D0D8, the name background, becomes
// 0x00C8D0D9. With the default roles one flip is enough, since no two of them differ in that bit
// alone.
Board::Board(Colour windowBackground)
    : GridNum(ColourRoles{}.normalBackground, ColourRoles{}.text),
      GridData(ColourRoles{}.normalBackground, ColourRoles{}.text) {
    // The out-of-game test compares against the window colour, so it must
    // differ from every other role.
    while (windowBackground == colours.normalBackground ||
           windowBackground == colours.nameBackground || windowBackground == colours.text ||
           windowBackground == colours.highlight)
        windowBackground ^= 1;
    colours.window = windowBackground;
    GridNum.rect = {2160, 180, 9000, 1210};
    GridData.rect = {300, 1815, 9000 + 1890, 6210};
}

namespace {
// `value` brought into 0..rows-1, negative values too.
int wrapped(int value, int rows) {
    // The second remainder is needed because % keeps the sign in C++: for -3 in 24 rows, -3 + 24
    // gives 21. No rows gives 0 instead of a division by zero.
    return rows == 0 ? 0 : ((value % rows) + rows) % rows;
}

// The position grid row r shows, for a row and a top position in range.
int shownPosition(int gridRow, int top, int rows) {
    const int position = gridRow + top;
    return position < rows ? position : position % rows;
}
} // namespace

// The inverse of gamePosition. The difference may be negative: with m_top 2 and 24 lines, position
// 0 is in grid row 22.
int Board::rowOf(int position) const {
    return wrapped(position - m_top, m_game.lineCount());
}

void Board::followScroll() {
    const int rows = m_game.lineCount();
    const int top = wrapped(scrollOffset(), rows);
    if (top == m_top)
        return;
    // Grid row r keeps its line: the line at m_top + r goes to top + r.
    auto first = m_game.lines.begin();
    // With five lines L0..L4, m_top 0 and a new top of 2, the turn is 3 and gives L3 L4 L0 L1 L2.
    // Grid row 0 then reads index 2, which is still L0.
    std::rotate(first, first + wrapped(m_top - top, rows), m_game.lines.end());
    m_top = top;
}

// Each old row may appear in the order at most once, because its line is moved out of the game.
// The indexes are read with the old m_top and the old line count, so neither may change before
// this call.
void Board::takeRowOrder(const std::vector<int>& order) {
    const int before = m_game.lineCount();
    const int after = static_cast<int>(order.size());
    // The lines in the rows' new order, then turned so that the scroll position's
    // line comes first.
    std::vector<PlayerLine> lines;
    lines.reserve(static_cast<size_t>(after));
    for (int from : order) {
        if (from < 0)
            lines.emplace_back().picks.resize(static_cast<size_t>(playerColumns()));
        else
            lines.push_back(
                std::move(m_game.lines[static_cast<size_t>(shownPosition(from, m_top, before))]));
    }
    // The wrap uses the new line count, since adding or removing a line can change where the same
    // scroll offset lands. With 5 lines and top 2 the turn is 3, which puts the line of grid row 0
    // at index 2.
    const int top = wrapped(scrollOffset(), after);
    if (top != 0)
        std::rotate(lines.begin(), lines.begin() + (after - top), lines.end());
    m_game.lines = std::move(lines);
    m_top = top;
}

bool Board::isOutOfGame(const Grid& grid, int row, int col) const {
    return grid.cell(row, col).back == colours.window;
}

bool Board::isMarked(const Grid& grid, int row, int col) const {
    const Cell& c = grid.cell(row, col);
    if (c.back == colours.window)
        return false;
    // Text in the colour of its own background also counts as marked, so a number hidden by its
    // marking is recognised as well as a highlighted one.
    return c.back == colours.highlight || c.fore == c.back;
}

bool Board::isNumberOutOfGame(int number) const {
    const NumberCell nc = numberCell(number);
    return isOutOfGame(GridNum, nc.row, nc.col);
}

bool Board::isNumberSelected(int number) const {
    const NumberCell nc = numberCell(number);
    return isMarked(GridNum, nc.row, nc.col);
}

bool Board::isCompleteLine(int gridRow) const {
    const QString& count = GridData.cell(gridRow, 0).text;
    // A blank count is never complete; otherwise the number shown must equal the picks per line.
    return !count.isEmpty() && static_cast<int>(numericValue(count)) == playerColumns();
}

// With 5 lines and m_top 2 the result is 3, 4, 0, 1, 2.
std::vector<int> Board::gameOrderRows() const {
    const int rows = m_game.lineCount();
    std::vector<int> order;
    order.reserve(static_cast<size_t>(rows));
    for (int p = 0; p < rows; ++p)
        order.push_back(rowOf(p));
    return order;
}

int Board::gamePosition(int gridRow) const {
    return wrapped(gridRow + m_top, m_game.lineCount());
}

int Board::scrollMax() const {
    // 30 rows give 30 x 24 - 576 = 144; 24 rows or fewer give 0, so there is nothing to scroll.
    return std::max(0, GridData.rows() * ScrollUnitsPerLine - VisibleLines * ScrollUnitsPerLine);
}

// Moves the grid's current cell to the cell it formats, so a caller that depends on the current
// cell must set it again afterwards.
void Board::formatPlayerCell(int row, int col) {
    GridData.setCurrent(row, col);
    GridData.setCellBackColor(col <= 1 ? colours.nameBackground : colours.normalBackground);
    GridData.setCellForeColor(colours.text);
    GridData.setCellAlignment(col == 1 ? AlignLeftCentre : AlignCentreCentre);
}

void Board::formatPlayerRow(int row) {
    struct Style {
        Colour back;
        Colour fore;
        int alignment;
    };
    GridData.styleCells(row, 0, GridData.cols() - 1, [&](int col) {
        return Style{col <= 1 ? colours.nameBackground : colours.normalBackground, colours.text,
                     col == 1 ? AlignLeftCentre : AlignCentreCentre};
    });
    GridData.setCurrent(row, GridData.cols() - 1);
}

namespace {
// The grid rows 0..rows-1, in order.
std::vector<int> rowsInOrder(int rows) {
    std::vector<int> order(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        order[static_cast<size_t>(r)] = r;
    return order;
}
} // namespace

void Board::moveRow(int row, int position) {
    ++m_lineOrder;
    GridData.setRowPosition(row, position);
    const int rows = m_game.lineCount();
    const int lo = std::min(row, position);
    const int hi = std::max(row, position);
    const int first = gamePosition(lo);
    if (row != position && first + (hi - lo) < rows) {
        // The rows between hold neighbouring lines of the game: turn just those.
        auto at = m_game.lines.begin() + first;
        if (row < position)
            std::rotate(at, at + 1, at + (hi - lo) + 1);
        else
            std::rotate(at, at + (hi - lo), at + (hi - lo) + 1);
        // The turn above leaves m_top alone, so this brings it to the scroll position if the two
        // differ.
        followScroll();
        return;
    }
    std::vector<int> order = rowsInOrder(rows);
    order.erase(order.begin() + row);
    // The position counts after the erase, so it is the row's final place: moving 1 to 3 among
    // five rows gives 0, 2, 3, 1, 4.
    order.insert(order.begin() + position, row);
    takeRowOrder(order);
}

// Ascending order matters: lifting a row to the top shifts only the rows above it, so the larger
// indexes still to come stay valid. Rows 2 and 5 of seven end as 5, 2, 0, 1, 3, 4, 6.
void Board::moveRowsToTop(const std::vector<int>& rows) {
    ++m_lineOrder;
    for (int row : rows)
        GridData.setRowPosition(row, 0);
    const int count = m_game.lineCount();
    std::vector<int> order;
    order.reserve(static_cast<size_t>(count));
    std::vector<bool> taken(static_cast<size_t>(count), false);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        order.push_back(*it);
        taken[static_cast<size_t>(*it)] = true;
    }
    for (int r = 0; r < count; ++r) {
        if (!taken[static_cast<size_t>(r)])
            order.push_back(r);
    }
    takeRowOrder(order);
}

void Board::rotateRows(int count) {
    GridData.rotateRows(count);
    // Only the offset moves; the game's lines stay where they are and the line order counter is
    // not advanced. The scroll value has to match the new offset before followScroll next runs, or
    // that call would turn the game's lines.
    m_top = wrapped(m_top + count, m_game.lineCount());
}

void Board::removeRow(int row) {
    ++m_lineOrder;
    GridData.removeItem(row);
    // The game still has its old line count here, so the list covers the removed row too and its
    // indexes match the old rows.
    std::vector<int> order = rowsInOrder(m_game.lineCount());
    order.erase(order.begin() + row);
    takeRowOrder(order);
}

// The grid's selection is set even when there are no lines or the arguments are then rejected. The
// order of the rows is worked out once from the game and applied to the grid and the game alike,
// so they cannot sort differently.
void Board::sortRows(int first, int last, int col, int mode) {
    ++m_lineOrder;
    GridData.setRow(first);
    GridData.setRowSel(last);
    GridData.setCol(col);
    if (m_game.lineCount() == 0)
        return;
    if (col > 1 || mode < SortNumericAscending || mode > SortTextDescending)
        throw AppError(kInvalidValue, QStringLiteral("Invalid property value"));
    const int lo = std::min(first, last);
    const int hi = std::max(first, last);
    const auto count = static_cast<size_t>(hi - lo + 1);
    // The keys are what the count and name cells show: the matches (none counts as
    // 0), and the name (nothing for a line without a player; the space the cell
    // shows before a name changes no comparison).
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    auto line = [&](size_t i) -> const PlayerLine& { return lineAt(lo + static_cast<int>(i)); };
    if (mode == SortNumericAscending || mode == SortNumericDescending) {
        // A line has at most 20 matches: a stable counting sort, the rows of each count
        // in the order they stood.
        std::vector<int> values(count);
        int most = 0;
        // The rows from lo show the lines from its position on, wrapping at the end.
        const std::vector<PlayerLine>& lines = m_game.lines;
        size_t at = shownIndex(lo);
        for (size_t i = 0; i < count; ++i) {
            values[i] = lines[at].matches();
            most = std::max(most, values[i]);
            if (++at == lines.size())
                at = 0;
        }
        // Matches 3, 0, 3 descending fall in buckets 0, 3, 0. The running sums make bucket 0 start
        // at slot 0 and bucket 3 at slot 2, giving the order 0, 2, 1. The extra entry leaves room
        // for the count stored one place past the highest bucket.
        std::vector<size_t> start(static_cast<size_t>(most) + 2, 0);
        const bool descending = mode == SortNumericDescending;
        auto bucket = [&](int value) {
            return static_cast<size_t>(descending ? most - value : value);
        };
        for (size_t i = 0; i < count; ++i)
            ++start[bucket(values[i]) + 1];
        for (size_t k = 1; k < start.size(); ++k)
            start[k] += start[k - 1];
        for (size_t i = 0; i < count; ++i)
            order[start[bucket(values[i])]++] = i;
    } else {
        const bool descending = mode == SortTextDescending;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = QString::compare(line(a).name, line(b).name, Qt::CaseInsensitive);
            // Equal names return false in both directions, which keeps them in their present
            // order; reversing an ascending result would not.
            return descending ? c > 0 : c < 0;
        });
    }
    GridData.reorderRows(lo, order);
    std::vector<int> rows = rowsInOrder(m_game.lineCount());
    // The sorted indexes are relative to lo, so it is added back; rows outside lo..hi keep their
    // places.
    for (size_t i = 0; i < count; ++i)
        rows[static_cast<size_t>(lo) + i] = lo + static_cast<int>(order[i]);
    takeRowOrder(rows);
}

void Board::setScrollValue(int value) {
    // The guard is raised before either bar changes and drops only once both hold the value.
    // Recording the value as shown makes later scrolling start from it.
    scrollGuard.busy = true;
    ScrollHgt.value = value;
    ScrollPage.value = value;
    scrollGuard = {false, value};
    followScroll();
}

void Board::showGame(Game game) {
    ++m_lineOrder;
    m_game = std::move(game);
    // The grid rows show the lines from the first; the game's order follows the
    // scroll position.
    m_top = 0;
    // When the scroll position is not at the first line, the lines are turned so that grid row 0
    // still shows the first line given.
    followScroll();
    paintNumbers();
    paintRows();
}

void Board::layoutAtStartup() {
    ++m_lineOrder;
    GridNum.setRedraw(false);
    GridData.setRedraw(false);
    GridNum.setRows(SelectionRows);
    GridNum.setCols(SelectionColumns + 1);
    // The new game takes its shape from the old one, whose columns and highest number are read
    // before the assignment replaces it.
    m_game = Game(playerColumns(), MinRows, highestNumber());
    m_top = 0;
    GridData.setRows(MinRows);
    GridData.setCols(playerColumns() + 2);

    GridNum.setColWidth(0, 0);
    for (int c = 1; c <= SelectionColumns; ++c) {
        GridNum.setColWidth(c, kNumColWidth);
        for (int r = 0; r < SelectionRows; ++r) {
            GridNum.setCurrent(r, c);
            GridNum.setCellBackColor(colours.normalBackground);
            GridNum.setCellForeColor(colours.text);
            GridNum.setCellAlignment(AlignCentreCentre);
            GridNum.setTextMatrix(r, c, QString::number(numberAt(r, c)));
        }
    }
    // Has to follow the loop, which gives each cell its resting colours and would otherwise wipe
    // out what the game's state paints.
    paintNumbers();
    for (int r = 0; r < SelectionRows; ++r)
        GridNum.setRowHeight(r, kNumRowHeight);
    GridNum.rect.width = (SelectionColumns + 1) * kNumColWidth - kNumColWidth;
    GridNum.rect.height = 3 * kNumRowHeight + 100;

    GridData.setColWidth(0, kCountColWidth);
    GridData.setColWidth(1, kNameColWidth);
    const int pickWidth = static_cast<int>(std::lround(double(kPickAreaWidth) / playerColumns()));
    for (int c = FirstPickCol; c < GridData.cols(); ++c)
        GridData.setColWidth(c, pickWidth);
    for (int r = 0; r < GridData.rows(); ++r) {
        GridData.setRowHeight(r, kPlayerRowHeight);
        formatPlayerRow(r);
    }
    GridData.rect.width = GridNum.rect.width + 1890;
    GridData.rect.height = 6210;

    for (ScrollBar* bar : {&ScrollHgt, &ScrollPage}) {
        bar->min = 0;
        bar->max = scrollMax();
    }
    ScrollHgt.smallChange = ScrollUnitsPerLine;
    ScrollHgt.largeChange = VisibleLines * ScrollUnitsPerLine;
    ScrollPage.smallChange = VisibleLines * ScrollUnitsPerLine;
    ScrollPage.largeChange = VisibleLines * ScrollUnitsPerLine;
    // Comes after the ranges are set and, with m_top already 0, leaves the lines unturned.
    setScrollValue(0);

    GridNum.setRedraw(true);
    GridData.setRedraw(true);
    GridNum.setCurrent(0, 1);
    GridData.setCurrent(0, 1);
    editRow = 0;
    editCol = 1;
}

void Board::formatAddedLine() {
    ++m_lineOrder;
    const int rows = m_game.lineCount() + 1;
    // The offset is wrapped with the new count because the extra line can change the result: 24
    // wraps to 0 among 24 lines but stays 24 among 25.
    if (m_top == 0 && wrapped(scrollOffset(), rows) == 0) {
        // The grid shows the game from its first line: the new line is the last of both.
        PlayerLine line;
        line.picks.resize(static_cast<size_t>(playerColumns()));
        m_game.lines.push_back(std::move(line));
    } else {
        std::vector<int> order = rowsInOrder(m_game.lineCount());
        // The -1 asks takeRowOrder for an empty line in the last grid row, wherever that falls in
        // the game's order.
        order.push_back(-1);
        takeRowOrder(order);
    }
    GridData.setRows(GridData.rows() + 1);
    const int row = GridData.rows() - 1;
    GridData.setRowHeight(row, kPlayerRowHeight);
    formatPlayerRow(row);
}

void Board::applyPlayerColumns(int n) {
    m_game.setColumns(n);
    // Matches are cleared before the layout, because its final painting reads them from the picks.
    for (PlayerLine& line : m_game.lines) {
        for (Pick& pick : line.picks)
            pick.matched = false;
    }
    layoutPlayerColumns();
}

void Board::layoutPlayerColumns() {
    const int n = playerColumns();
    GridData.setCols(n + 2);
    // 9000 / N never lands on a half for the allowed N, so rounding to even is exact.
    const int width = static_cast<int>(std::nearbyint(double(kPickAreaWidth) / n));
    for (int c = FirstPickCol; c < GridData.cols(); ++c) {
        GridData.setColWidth(c, width);
        for (int r = 0; r < GridData.rows(); ++r)
            formatPlayerCell(r, c);
    }
    // Painting comes last since the formatting above resets the pick cells to their resting
    // colours.
    paintRows();
}

void Board::applyHighestNumber(int h) {
    m_game.setHighest(h);
    // The whole adjustable range is repainted, not just the numbers above h, so raising the limit
    // also restores numbers that were out of the game.
    for (int n = HighestNumberMin + 1; n <= HighestNumberMax; ++n)
        paintNumber(n);
}

} // namespace tbx
