#include "Board.h"

#include "game/TextValue.h"

#include <algorithm>

#include <cmath>

namespace tbx {

namespace {
constexpr int kNumColWidth = 500;
constexpr int kNumRowHeight = 370;
constexpr int kPlayerRowHeight = 250;
constexpr int kCountColWidth = 300;
constexpr int kNameColWidth = 1500;
constexpr int kPickAreaWidth = 9000;
} // namespace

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

const Game& Board::game() const {
    toGameOrder();
    return m_game;
}

Game& Board::game() {
    toGameOrder();
    return m_game;
}

void Board::toGameOrder() const {
    const int rows = m_game.lineCount();
    if (rows == 0)
        return;
    const int offset = scrollOffset() % rows;
    if (offset == m_offset)
        return;
    // Each grid row keeps its line: it moves from (r + m_offset) to (r + offset).
    const int shift = ((m_offset - offset) % rows + rows) % rows;
    std::rotate(m_game.lines.begin(), m_game.lines.begin() + shift, m_game.lines.end());
    m_offset = offset;
}

void Board::toGridOrder() {
    const int rows = m_game.lineCount();
    if (rows > 0 && m_offset % rows != 0)
        std::rotate(m_game.lines.begin(), m_game.lines.begin() + m_offset % rows,
                    m_game.lines.end());
    m_offset = 0;
}

const PlayerLine& Board::lineAt(int gridRow) const {
    const int rows = m_game.lineCount();
    return m_game.lines[static_cast<size_t>((gridRow + m_offset) % rows)];
}

PlayerLine& Board::lineAt(int gridRow) {
    const int rows = m_game.lineCount();
    return m_game.lines[static_cast<size_t>((gridRow + m_offset) % rows)];
}

int Board::rowOf(int position) const {
    toGameOrder();
    const int rows = m_game.lineCount();
    return ((position - m_offset) % rows + rows) % rows;
}

bool Board::isOutOfGame(const Grid& grid, int row, int col) const {
    return grid.cell(row, col).back == colours.window;
}

bool Board::isMarked(const Grid& grid, int row, int col) const {
    const Cell& c = grid.cell(row, col);
    if (c.back == colours.window)
        return false;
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
    return !count.isEmpty() && static_cast<int>(numericValue(count)) == playerColumns();
}

Game Board::shownGame() const {
    Game shown = game();
    shown.title = gameTitle;
    shown.name = gameName.trimmed();
    shown.startDate.reset();
    const QDate start = Game::parseDate(startDate);
    if (start.isValid())
        shown.startDate = start;
    shown.lastSelected = static_cast<int>(numericValue(lastSelected));
    return shown;
}

std::vector<int> Board::gameOrderRows() const {
    const int rows = GridData.rows();
    std::vector<int> order;
    order.reserve(static_cast<size_t>(rows));
    if (rows == 0)
        return order;
    const int k = scrollOffset() % rows;
    for (int r = rows - k; r < rows; ++r)
        order.push_back(r);
    for (int r = 0; r < rows - k; ++r)
        order.push_back(r);
    return order;
}

int Board::gamePosition(int gridRow) const {
    const int rows = GridData.rows();
    return rows == 0 ? 0 : (gridRow + scrollOffset()) % rows;
}

int Board::scrollMax() const {
    return std::max(0, GridData.rows() * ScrollUnitsPerLine - VisibleLines * ScrollUnitsPerLine);
}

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

void Board::moveRow(int row, int position) {
    ++m_lineOrder;
    GridData.setRowPosition(row, position);
    toGridOrder();
    auto first = m_game.lines.begin();
    if (row < position)
        std::rotate(first + row, first + row + 1, first + position + 1);
    else if (position < row)
        std::rotate(first + position, first + row, first + row + 1);
}

void Board::moveRowsToTop(const std::vector<int>& rows) {
    ++m_lineOrder;
    for (int row : rows)
        GridData.setRowPosition(row, 0);
    toGridOrder();
    std::vector<PlayerLine> moved;
    moved.reserve(m_game.lines.size());
    std::vector<bool> taken(m_game.lines.size(), false);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        moved.push_back(std::move(m_game.lines[static_cast<size_t>(*it)]));
        taken[static_cast<size_t>(*it)] = true;
    }
    for (size_t i = 0; i < m_game.lines.size(); ++i) {
        if (!taken[i])
            moved.push_back(std::move(m_game.lines[i]));
    }
    m_game.lines = std::move(moved);
}

void Board::rotateRows(int count) {
    GridData.rotateRows(count);
    const int rows = m_game.lineCount();
    if (rows > 0)
        m_offset = ((m_offset + count) % rows + rows) % rows;
}

void Board::removeRow(int row) {
    ++m_lineOrder;
    GridData.removeItem(row);
    toGridOrder();
    m_game.lines.erase(m_game.lines.begin() + row);
}

void Board::sortRows(int first, int last, int col, int mode) {
    ++m_lineOrder;
    GridData.setRow(first);
    GridData.setRowSel(last);
    GridData.setCol(col);
    const std::vector<size_t> order = GridData.sort(mode);
    toGridOrder();
    std::vector<PlayerLine> sorted;
    sorted.reserve(order.size());
    for (size_t i : order)
        sorted.push_back(std::move(m_game.lines[static_cast<size_t>(first) + i]));
    std::move(sorted.begin(), sorted.end(), m_game.lines.begin() + first);
}

void Board::setScrollValue(int value) {
    scrollGuard = ScrollGuardBusy;
    ScrollHgt.value = value;
    ScrollPage.value = value;
    scrollGuard = value;
}

void Board::showGame(Game game) {
    ++m_lineOrder;
    m_game = std::move(game);
    m_offset = 0;
    paintNumbers();
    paintRows();
}

void Board::layoutAtStartup() {
    ++m_lineOrder;
    GridNum.setRedraw(false);
    GridData.setRedraw(false);
    GridNum.setRows(SelectionRows);
    GridNum.setCols(SelectionColumns + 1);
    m_game = Game(playerColumns(), MinRows, highestNumber());
    m_offset = 0;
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
    toGridOrder();
    PlayerLine line;
    line.picks.resize(static_cast<size_t>(playerColumns()));
    m_game.lines.push_back(std::move(line));
    GridData.setRows(GridData.rows() + 1);
    const int row = GridData.rows() - 1;
    GridData.setRowHeight(row, kPlayerRowHeight);
    formatPlayerRow(row);
}

void Board::applyPlayerColumns(int n) {
    m_game.setColumns(n);
    for (PlayerLine& line : m_game.lines) {
        for (Pick& pick : line.picks)
            pick.matched = false;
    }
    layoutPlayerColumns();
}

void Board::layoutPlayerColumns() {
    const int n = playerColumns();
    GridData.setCols(n + 2);
    // CInt rounds halves to even; 9000 / N never lands on a half for the allowed N.
    const int width = static_cast<int>(std::nearbyint(double(kPickAreaWidth) / n));
    for (int c = FirstPickCol; c < GridData.cols(); ++c) {
        GridData.setColWidth(c, width);
        for (int r = 0; r < GridData.rows(); ++r)
            formatPlayerCell(r, c);
    }
    paintRows();
}

void Board::applyHighestNumber(int h) {
    m_game.setHighest(h);
    for (int n = HighestNumberMin + 1; n <= HighestNumberMax; ++n)
        paintNumber(n);
}

} // namespace tbx
