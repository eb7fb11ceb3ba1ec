// How the board paints the grids from the game: every cell's text and colours
// follow from the game and the marking mode.
#include "Board.h"

#include "game/TextValue.h"

#include <algorithm>

namespace tbx {

Board::Look Board::numberLook(int number) const {
    Look look{numberText(number), colours.normalBackground, colours.text};
    switch (m_game.state(number)) {
    case NumberState::OutOfGame:
        look.back = colours.window;
        look.fore = colours.window;
        break;
    case NumberState::Drawn:
        if (markingMode == MarkingMode::Delete)
            look.fore = colours.normalBackground;
        else
            look.back = colours.highlight;
        break;
    case NumberState::Open:
        break;
    }
    return look;
}

Board::Look Board::cellLook(int gridRow, int col) const {
    const PlayerLine& line = lineAt(gridRow);
    Look look{QString(), colours.nameBackground, colours.text};
    if (col <= 1) {
        const int matches = line.matches();
        if (matches == m_game.columns())
            look.back = colours.highlight;
        if (col == 0)
            look.text = matches > 0 ? numberText(matches) : QString();
        else if (line.isPlayer())
            look.text = QLatin1Char(' ') + line.name;
        return look;
    }
    look.back = colours.normalBackground;
    const Pick& pick = line.picks[static_cast<size_t>(col - FirstPickCol)];
    if (pick.number == 0)
        return look;
    look.text = numberText(pick.number);
    if (pick.matched) {
        if (markingMode == MarkingMode::Delete)
            look.fore = colours.normalBackground;
        else
            look.back = colours.highlight;
    }
    return look;
}

Colour Board::editorColour(int gridRow, int col) const {
    if (col < FirstPickCol)
        return cellLook(gridRow, col).back;
    const Pick& pick = lineAt(gridRow).picks[static_cast<size_t>(col - FirstPickCol)];
    return pick.number != 0 && pick.matched ? colours.highlight : colours.normalBackground;
}

void Board::paintNumber(int number) {
    const NumberCell nc = numberCell(number);
    const Look look = numberLook(number);
    GridNum.paintCell(nc.row, nc.col, look.text, look.back, look.fore);
}

void Board::paintNumbers() {
    for (int n = 1; n <= HighestNumberMax; ++n)
        paintNumber(n);
}

// The painting below gives each cell what cellLook() says, without building texts
// a cell already shows: the largest game repaints 5 808 cells at once.
namespace {
struct CellPaint {
    const QString& text;
    Colour back;
    Colour fore;
};
} // namespace

void Board::paintLine(int gridRow, int firstPick, int lastPick) {
    static const QString none;
    const PlayerLine& line = lineAt(gridRow);
    const int matches = line.matches();
    const Colour lineBack =
        matches == m_game.columns() ? colours.highlight : colours.nameBackground;
    const QString& count = matches > 0 ? smallNumberText(matches) : none;
    const QString& shown = GridData.cell(gridRow, 1).text;
    const bool same = line.isPlayer() ? shown.size() == line.name.size() + 1 &&
                                            shown.startsWith(QLatin1Char(' ')) &&
                                            QStringView(shown).sliced(1) == line.name
                                      : shown.isEmpty();
    const QString name = same ? shown : line.isPlayer() ? QLatin1Char(' ') + line.name : none;
    GridData.paintCells(gridRow, 0, 1, [&](int col) {
        return CellPaint{col == 0 ? count : name, lineBack, colours.text};
    });

    const bool deleteMode = markingMode == MarkingMode::Delete;
    auto pickPaint = [&](int col, const QString& text) {
        const Pick& pick = line.picks[static_cast<size_t>(col - FirstPickCol)];
        if (pick.number == 0 || !pick.matched)
            return CellPaint{text, colours.normalBackground, colours.text};
        if (deleteMode)
            return CellPaint{text, colours.normalBackground, colours.normalBackground};
        return CellPaint{text, colours.highlight, colours.text};
    };
    const std::array<QString, 100>& texts = smallNumberTexts();
    GridData.paintCells(gridRow, firstPick, lastPick, [&](int col) {
        const int n = line.picks[static_cast<size_t>(col - FirstPickCol)].number;
        return pickPaint(col, n == 0 ? none : texts[static_cast<size_t>(std::clamp(n, 0, 99))]);
    });
    // Numbers no game has, as an odd file may hold them.
    for (int col = firstPick; col <= lastPick; ++col) {
        const int n = line.picks[static_cast<size_t>(col - FirstPickCol)].number;
        if (n < 0 || n > 99) {
            const QString text = numberText(n);
            const CellPaint look = pickPaint(col, text);
            GridData.paintCell(gridRow, col, text, look.back, look.fore);
        }
    }
}

void Board::paintRow(int gridRow) {
    paintLine(gridRow, FirstPickCol, GridData.cols() - 1);
}

void Board::paintMark(int gridRow, int col) {
    paintLine(gridRow, col, col);
}

void Board::paintMarks() {
    for (int n = 1; n <= HighestNumberMax; ++n) {
        if (m_game.state(n) == NumberState::Drawn)
            paintNumber(n);
    }
    for (int r = 0; r < GridData.rows(); ++r) {
        const std::vector<Pick>& picks = lineAt(r).picks;
        for (size_t i = 0; i < picks.size(); ++i) {
            const Pick& pick = picks[i];
            if (pick.number == 0 || !pick.matched)
                continue;
            const bool deleteMode = markingMode == MarkingMode::Delete;
            GridData.paintCell(r, static_cast<int>(i) + FirstPickCol, numberText(pick.number),
                               deleteMode ? colours.normalBackground : colours.highlight,
                               deleteMode ? colours.normalBackground : colours.text);
        }
    }
}

void Board::paintRows() {
    for (int r = 0; r < GridData.rows(); ++r)
        paintRow(r);
}

} // namespace tbx
