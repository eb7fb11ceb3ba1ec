#include "Board.h"

#include "game/TextValue.h"

#include <cmath>

namespace tbx {

namespace {
constexpr int kNumCols = 18;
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
    return !count.isEmpty() && static_cast<int>(numericValue(count)) == playerColumns;
}

Game Board::shownGame() const {
    const Grid& g = GridData;
    Game game(playerColumns, 0, highestNumber);
    game.title = gameTitle;
    game.name = gameName.trimmed();
    const QDate start = Game::parseDate(startDate);
    if (start.isValid())
        game.startDate = start;
    game.lastSelected = static_cast<int>(numericValue(lastSelected));
    for (int n = 1; n <= HighestNumberMax; ++n) {
        game.setState(n, isNumberOutOfGame(n)  ? NumberState::OutOfGame
                         : isNumberSelected(n) ? NumberState::Drawn
                                               : NumberState::Open);
    }
    const std::vector<int> order = gameOrderRows();
    game.lines.reserve(order.size());
    for (int row : order) {
        PlayerLine line;
        line.name = g.cell(row, 1).text.trimmed();
        line.picks.resize(static_cast<size_t>(playerColumns));
        for (int c = FirstPickCol; c < g.cols(); ++c) {
            const Cell& cell = g.cell(row, c);
            if (cell.text.isEmpty())
                continue;
            Pick& pick = line.picks[static_cast<size_t>(c - FirstPickCol)];
            pick.number = wholeNumber(cell.text);
            // Marked as isMarked tells it, without finding the cell again.
            pick.matched = cell.back != colours.window &&
                           (cell.back == colours.highlight || cell.fore == cell.back);
        }
        game.lines.push_back(std::move(line));
    }
    return game;
}

bool Board::isPlayer(int gridRow) const {
    return !GridData.textMatrix(gridRow, 1).isEmpty();
}

int Board::playerCount() const {
    int n = 0;
    for (int r = 0; r < GridData.rows(); ++r) {
        if (isPlayer(r))
            ++n;
    }
    return n;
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

void Board::restMarkedCells(int row) {
    for (int c = 0; c < GridData.cols(); ++c) {
        const Cell& cell = GridData.cell(row, c);
        if (cell.back == colours.highlight || cell.fore == cell.back) {
            GridData.setCurrent(row, c);
            GridData.setCellBackColor(c > 1 ? colours.normalBackground : colours.nameBackground);
            GridData.setCellForeColor(colours.text);
        }
    }
}

void Board::clearLinePicks(int row) {
    for (int c = 0; c < GridData.cols(); ++c) {
        if (c != 1)
            GridData.setTextMatrix(row, c, QString());
    }
    restMarkedCells(row);
}

void Board::setScrollValue(int value) {
    scrollGuard = ScrollGuardBusy;
    ScrollHgt.value = value;
    ScrollPage.value = value;
    scrollGuard = value;
}

void Board::layoutAtStartup() {
    GridNum.setRedraw(false);
    GridData.setRedraw(false);
    GridNum.setRows(3);
    GridNum.setCols(kNumCols + 1);
    GridData.setRows(MinRows);
    GridData.setCols(playerColumns + 2);

    GridNum.setColWidth(0, 0);
    for (int c = 1; c <= kNumCols; ++c) {
        GridNum.setColWidth(c, kNumColWidth);
        for (int r = 0; r < 3; ++r) {
            GridNum.setCurrent(r, c);
            GridNum.setCellBackColor(colours.normalBackground);
            GridNum.setCellForeColor(colours.text);
            GridNum.setCellAlignment(AlignCentreCentre);
            GridNum.setTextMatrix(r, c, QString::number(numberAt(r, c)));
        }
    }
    for (int r = 0; r < 3; ++r)
        GridNum.setRowHeight(r, kNumRowHeight);
    GridNum.rect.width = (kNumCols + 1) * kNumColWidth - kNumColWidth;
    GridNum.rect.height = 3 * kNumRowHeight + 100;

    GridData.setColWidth(0, kCountColWidth);
    GridData.setColWidth(1, kNameColWidth);
    const int pickWidth = static_cast<int>(std::lround(double(kPickAreaWidth) / playerColumns));
    for (int c = FirstPickCol; c < GridData.cols(); ++c)
        GridData.setColWidth(c, pickWidth);
    for (int r = 0; r < GridData.rows(); ++r) {
        GridData.setRowHeight(r, kPlayerRowHeight);
        for (int c = 0; c < GridData.cols(); ++c)
            formatPlayerCell(r, c);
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
    GridData.setRows(GridData.rows() + 1);
    const int row = GridData.rows() - 1;
    GridData.setRowHeight(row, kPlayerRowHeight);
    for (int c = 0; c < GridData.cols(); ++c)
        formatPlayerCell(row, c);
}

void Board::applyPlayerColumns(int n) {
    GridData.setCols(n + 2);
    playerColumns = n;
    // CInt rounds halves to even; 9000 / N never lands on a half for the allowed N.
    const int width = static_cast<int>(std::nearbyint(double(kPickAreaWidth) / n));
    for (int c = FirstPickCol; c < GridData.cols(); ++c) {
        GridData.setColWidth(c, width);
        for (int r = 0; r < GridData.rows(); ++r)
            formatPlayerCell(r, c);
    }
}

void Board::applyHighestNumber(int h) {
    for (int n = HighestNumberMin + 1; n <= HighestNumberMax; ++n) {
        const NumberCell nc = numberCell(n);
        GridNum.setCurrent(nc.row, nc.col);
        if (n >= h + 1) {
            GridNum.setCellBackColor(colours.window);
            GridNum.setCellForeColor(colours.window);
        } else {
            GridNum.setCellBackColor(colours.normalBackground);
            GridNum.setCellForeColor(colours.text);
        }
    }
    highestNumber = h;
}

} // namespace tbx
