// How the board paints the grids from the game: every cell's text and colours
// follow from the game and the marking mode.
#include "Board.h"

#include "game/Nearest.h"
#include "game/TextValue.h"

#include <algorithm>

namespace tbx {

// In the delete mode both colours are the plain background, so a marked number keeps its text in
// the cell but cannot be seen; in any other mode it shows on the highlight.
Board::CellColours Board::markColours() const {
    if (markingMode == MarkingMode::Delete)
        return {colours.normalBackground, colours.normalBackground};
    return {colours.highlight, colours.text};
}

// A pick with number 0 is an empty place and stays plain even when its matched flag is set.
Board::CellColours Board::pickColours(const Pick& pick) const {
    if (pick.number != 0 && pick.matched)
        return markColours();
    return {colours.normalBackground, colours.text};
}

// Starts from the look of an open number and overrides only what the state changes, so the Open
// case has nothing to do.
Board::Look Board::numberLook(int number) const {
    Look look{numberText(number), colours.normalBackground, colours.text};
    switch (m_game.state(number)) {
    // Text and background both take the window colour, so the cell blends into its surroundings
    // although its text is still set.
    case NumberState::OutOfGame:
        look.back = colours.window;
        look.fore = colours.window;
        break;
    case NumberState::Drawn: {
        const CellColours marked = markColours();
        look.back = marked.back;
        look.fore = marked.fore;
        break;
    }
    case NumberState::Open:
        break;
    }
    return look;
}

// Column 0 holds the match count, column 1 the name, and the picks start at FirstPickCol. The pick
// index is not range-checked here, so col must lie within the line's picks.
Board::Look Board::cellLook(int gridRow, int col) const {
    const PlayerLine& line = lineAt(gridRow);
    Look look{QString(), colours.nameBackground, colours.text};
    if (col <= 1) {
        // A line with every column matched is highlighted in its count and name cells. A count of
        // 0 shows as blank, not as "0".
        const int matches = line.matches();
        if (matches == m_game.columns())
            look.back = colours.highlight;
        if (col == 0)
            look.text = matches > 0 ? numberText(matches) : QString();
        else if (line.isPlayer())
            look.text = QLatin1Char(' ') + line.name;
        return look;
    }
    const Pick& pick = line.picks[static_cast<size_t>(col - FirstPickCol)];
    const CellColours shown = pickColours(pick);
    look.back = shown.back;
    look.fore = shown.fore;
    if (pick.number != 0)
        look.text = numberText(pick.number);
    return look;
}

// Reads the pick itself, because the background cellLook() gives a matched pick depends on the
// marking mode.
Colour Board::editorColour(int gridRow, int col) const {
    if (col < FirstPickCol)
        return cellLook(gridRow, col).back;
    // Over a pick blanked out in the delete mode the editor still shows it matched.
    const Pick& pick = lineAt(gridRow).picks[static_cast<size_t>(col - FirstPickCol)];
    return pick.number != 0 && pick.matched ? colours.highlight : colours.normalBackground;
}

QString Board::cellTip(int gridRow, int col) const {
    return col <= 1 ? lineTip(game(), lineAt(gridRow)) : QString();
}

void Board::paintNumber(int number) {
    const NumberCell nc = numberCell(number);
    const Look look = numberLook(number);
    GridNum.paintCell(nc.row, nc.col, look.text, look.back, look.fore);
}

// Runs to HighestNumberMax, not just to the current game's top number, so that cells outside the
// game are repainted in the window colour too.
void Board::paintNumbers() {
    for (int n = 1; n <= HighestNumberMax; ++n)
        paintNumber(n);
}

// The painting below gives each cell what cellLook() says, without building texts
// a cell already shows: the largest game repaints 5 808 cells at once.
namespace {
// Holds the text by reference, so whoever fills it must keep that string alive until the grid has
// copied it.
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
    // Tells whether the cell already holds a space plus the name without building that string: for
    // "Ann" the shown text must have 3 + 1 characters, start with a space and go on with "Ann".
    // The first two tests also ensure that sliced(1) has a character to skip. The format must
    // match the one in cellLook().
    const bool same = line.isPlayer() ? shown.size() == line.name.size() + 1 &&
                                            shown.startsWith(QLatin1Char(' ')) &&
                                            QStringView(shown).sliced(1) == line.name
                                      : shown.isEmpty();
    // Reusing the shown text shares its data, which lets the grid's comparison succeed on the
    // pointer alone. The local also keeps the string alive for the CellPaint references below.
    const QString name = same ? shown : line.isPlayer() ? QLatin1Char(' ') + line.name : none;
    GridData.paintCells(gridRow, 0, 1, [&](int col) {
        return CellPaint{col == 0 ? count : name, lineBack, colours.text};
    });

    auto pickPaint = [&](int col, const QString& text) {
        const CellColours shown = pickColours(line.picks[static_cast<size_t>(col - FirstPickCol)]);
        return CellPaint{text, shown.back, shown.fore};
    };
    const std::array<QString, 100>& texts = smallNumberTexts();
    // The clamp only keeps the table index valid. A pick of 120 is first painted with entry 99,
    // and the loop below then replaces it with its own text.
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

// Covers every pick column of the grid, so the line must have a pick for each of them.
void Board::paintRow(int gridRow) {
    paintLine(gridRow, FirstPickCol, GridData.cols() - 1);
}

// One pick is enough to pass: paintLine() also repaints the count and name, which may change with
// the pick's match.
void Board::paintMark(int gridRow, int col) {
    paintLine(gridRow, col, col);
}

// Repaints just the cells that take their colours from markColours(): drawn numbers and matched
// picks. That suffices after a change of marking mode, while a change in the matches themselves
// also needs the count and name cells repainted.
void Board::paintMarks() {
    for (int n = 1; n <= HighestNumberMax; ++n) {
        if (m_game.state(n) == NumberState::Drawn)
            paintNumber(n);
    }
    const CellColours marked = markColours();
    for (int r = 0; r < GridData.rows(); ++r) {
        const std::vector<Pick>& picks = lineAt(r).picks;
        for (size_t i = 0; i < picks.size(); ++i) {
            const Pick& pick = picks[i];
            if (pick.number != 0 && pick.matched)
                GridData.paintCell(r, static_cast<int>(i) + FirstPickCol, numberText(pick.number),
                                   marked.back, marked.fore);
        }
    }
}

void Board::paintRows() {
    for (int r = 0; r < GridData.rows(); ++r)
        paintRow(r);
}

// A value of 0 or less means no number is selected, and gives an empty text.
QString Board::lastSelectedText() const {
    return m_game.lastSelected > 0 ? numberText(m_game.lastSelected) : QString();
}

QString Board::startDateText() const {
    return m_game.startDate ? m_game.startDate->toString(QStringLiteral("MM/dd/yy"))
                            : QStringLiteral("Start Date");
}

QString Board::playerCountText() const {
    return Game::playerCountText(m_game.playerCount());
}

} // namespace tbx
