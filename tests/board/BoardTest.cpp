/*
 * Checks how a Board lays out its number grid and player grid, maps numbers to cells, scrolls,
 * sorts and changes its column and number limits. Tests that need a laid-out board use a fixture
 * that runs layoutAtStartup first. Two ideas recur: cell colours carry state, such as whether a
 * number is in the game or marked, and a line's position in the game differs from its grid row
 * once the grid is scrolled. Several tests therefore compare the game's lines with the painted
 * cells, or walk rows in game order and map them back.
 */
#include "board/Board.h"
#include "support/BoardSetup.h"

#include <gtest/gtest.h>

#include <vector>

namespace tbx {
namespace {

// The expected colours are written out as literals, so a changed role colour in Board fails a test
// instead of changing the expectation along with it.
constexpr Colour kNormal = 0x00B0B092;
constexpr Colour kName = 0x00C8D0D8;
constexpr Colour kText = 0x00000040;
constexpr Colour kHighlight = 0x00E1FFFF;

// The colour setters act on the current cell, so setCurrent has to come first. The grid's current
// cell stays at (row, col) afterwards.
void paint(Grid& g, int row, int col, Colour back, Colour fore) {
    g.setCurrent(row, col);
    g.setCellBackColor(back);
    g.setCellForeColor(fore);
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own freshly
// laid-out board and no colours, names or scrolling carry over.
class LaidOutBoard : public testing::Test {
protected:
    void SetUp() override { board.layoutAtStartup(); }
    // Grows the player grid to `rows` lines and scrolls it down by k lines.
    void ring(int rows, int k) {
        // The loop can only add lines; a grid that already has `rows` lines or more keeps its
        // size.
        while (board.GridData.rows() < rows)
            board.formatAddedLine();
        // Both bars have a maximum of 0 after startup, so the range is widened before the value is
        // set. With 30 lines it is 30 * 24 - 576 = 144 units, which lets k go up to 6.
        board.ScrollHgt.max = board.ScrollPage.max = board.scrollMax();
        board.setScrollValue(k * ScrollUnitsPerLine);
    }
    Board board;
};

TEST(BoardColours, RolesHaveTheirFixedValues) {
    const Board b;
    EXPECT_EQ(b.colours.normalBackground, kNormal);
    EXPECT_EQ(b.colours.nameBackground, kName);
    EXPECT_EQ(b.colours.text, kText);
    EXPECT_EQ(b.colours.highlight, kHighlight);
}

TEST(BoardColours, AWindowColourClashingWithARoleIsMadeDistinct) {
    for (Colour clash : {kNormal, kName, kText, kHighlight}) {
        // The window colour marks numbers that are out of the game. If it equalled the normal
        // background, every available number would read as out of the game, so a clashing colour
        // has to be replaced.
        Board b(clash);
        EXPECT_NE(b.colours.window, kNormal);
        EXPECT_NE(b.colours.window, kName);
        EXPECT_NE(b.colours.window, kText);
        EXPECT_NE(b.colours.window, kHighlight);
        b.layoutAtStartup();
        EXPECT_FALSE(b.isNumberOutOfGame(1)) << "an available number is in the game";
    }
    // A window colour that matches no role is kept unchanged.
    EXPECT_EQ(Board(0x00123456).colours.window, Colour(0x00123456));
}

TEST_F(LaidOutBoard, SelectionGridHoldsTheNumbersAtTheirCells) {
    const Grid& g = board.GridNum;
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 19);
    // Column 0 is hidden by a zero width and holds no text, so numbers start in column 1.
    EXPECT_EQ(g.colWidth(0), 0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g.rowHeight(r), 370);
        EXPECT_EQ(g.textMatrix(r, 0), QString());
        for (int c = 1; c <= 18; ++c) {
            EXPECT_EQ(g.colWidth(c), 500);
            // Each row holds 18 numbers, so row 1, column 7 shows 18 * 1 + 7 = 25. Comparing whole
            // cells covers text, both colours and alignment at once.
            EXPECT_EQ(g.cell(r, c),
                      (Cell{QString::number(18 * r + c), kNormal, kText, AlignCentreCentre}))
                << r << "," << c;
        }
    }
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("1"));
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("19"));
    EXPECT_EQ(g.textMatrix(2, 18), QStringLiteral("54"));
    EXPECT_EQ(g.rect.left, 2160);
    EXPECT_EQ(g.rect.top, 180);
    // The width is exactly 18 columns of 500; the height is 100 more than three rows of 370.
    EXPECT_EQ(g.rect.width, 9000);
    EXPECT_EQ(g.rect.height, 1210);
}

// Column 0 is for the match count, column 1 for the name and the remaining ten for picks. The
// first two share the name background, but only the name is left-aligned.
TEST_F(LaidOutBoard, PlayerGridHas24EmptyLinesOfTenPicks) {
    const Grid& g = board.GridData;
    ASSERT_EQ(g.rows(), 24);
    ASSERT_EQ(g.cols(), 12);
    EXPECT_EQ(board.playerColumns(), 10);
    EXPECT_EQ(g.colWidth(0), 300);
    EXPECT_EQ(g.colWidth(1), 1500);
    for (int c = 2; c < 12; ++c)
        EXPECT_EQ(g.colWidth(c), 900) << "column " << c;
    for (int r = 0; r < 24; ++r) {
        EXPECT_EQ(g.rowHeight(r), 250);
        EXPECT_EQ(g.cell(r, 0), (Cell{QString(), kName, kText, AlignCentreCentre})) << r;
        EXPECT_EQ(g.cell(r, 1), (Cell{QString(), kName, kText, AlignLeftCentre})) << r;
        for (int c = 2; c < 12; ++c)
            EXPECT_EQ(g.cell(r, c), (Cell{QString(), kNormal, kText, AlignCentreCentre}))
                << r << "," << c;
    }
    EXPECT_EQ(g.rect.left, 300);
    EXPECT_EQ(g.rect.top, 1815);
    // The ten pick columns take 10 * 900 = 9000. The other 1890 is 300 + 1500 for the first two
    // columns plus 90.
    EXPECT_EQ(g.rect.width, 9000 + 1890);
    EXPECT_EQ(g.rect.height, 6210);
    EXPECT_EQ(board.playerCount(), 0);
}

// The 24 starting lines fill one page, so there is nothing to scroll and both bars have the range
// 0 to 0. One line is 24 units and a page is 24 * 24 = 576, which is why a small step on
// ScrollPage equals a large step on ScrollHgt.
TEST_F(LaidOutBoard, ScrollBarsCannotMoveAndTheCurrentCellsAreTheFirstName) {
    for (const ScrollBar* bar : {&board.ScrollHgt, &board.ScrollPage}) {
        EXPECT_EQ(bar->min, 0);
        EXPECT_EQ(bar->max, 0);
        EXPECT_EQ(bar->value, 0);
        EXPECT_EQ(bar->largeChange, 576);
    }
    EXPECT_EQ(board.ScrollHgt.smallChange, 24);
    EXPECT_EQ(board.ScrollPage.smallChange, 576);
    EXPECT_EQ(board.scrollGuard, (ScrollGuard{false, 0}));
    EXPECT_EQ(board.scrollOffset(), 0);

    EXPECT_TRUE(board.GridNum.redraw());
    EXPECT_TRUE(board.GridData.redraw());
    EXPECT_EQ(board.GridNum.row(), 0);
    EXPECT_EQ(board.GridNum.col(), 1);
    EXPECT_EQ(board.GridData.row(), 0);
    EXPECT_EQ(board.GridData.col(), 1);
    // The edit position has to agree with the player grid's current cell, here the first name.
    EXPECT_EQ(board.editRow, 0);
    EXPECT_EQ(board.editCol, 1);
}

TEST_F(LaidOutBoard, ScrollRangeGrowsBy24UnitsPerLine) {
    EXPECT_EQ(board.scrollMax(), 0);
    board.formatAddedLine();
    EXPECT_EQ(board.scrollMax(), 24);
    while (board.GridData.rows() < MaxRows)
        board.formatAddedLine();
    // The full grid has 264 lines, giving 6336 - 576 = 5760 units: the last scroll position still
    // shows a whole page.
    EXPECT_EQ(board.scrollMax(), 264 * 24 - 576);
}

TEST_F(LaidOutBoard, AddedLineIsFormattedLikeTheOthers) {
    // A name in the last existing line shows that adding a line below it leaves its text alone.
    board.GridData.setTextMatrix(23, 1, QStringLiteral(" Ann"));
    board.formatAddedLine();
    const Grid& g = board.GridData;
    ASSERT_EQ(g.rows(), 25);
    EXPECT_EQ(g.textMatrix(23, 1), QStringLiteral(" Ann"));
    EXPECT_EQ(g.rowHeight(24), 250);
    // Row 0 is still empty here, so comparing whole cells also proves that the new line has no
    // text.
    for (int c = 0; c < g.cols(); ++c)
        EXPECT_EQ(g.cell(24, c), g.cell(0, c)) << "column " << c;
}

// A window background alone puts a cell out of the game, whatever its text colour. Otherwise a
// cell is marked if its background is the highlight, or if background and text colours are equal.
// The order matters for window on window, which has equal colours but must not count as marked.
TEST_F(LaidOutBoard, ColourTestsLookAtOutOfGameFirst) {
    struct Case {
        const char* name;
        Colour back;
        Colour fore;
        bool outOfGame;
        bool marked;
    };
    const Colour window = board.colours.window;
    const std::vector<Case> cases = {
        {"available", kNormal, kText, false, false},
        {"highlighted", kHighlight, kText, false, true},
        {"erased in Delete mode", kNormal, kNormal, false, true},
        {"highlight on both", kHighlight, kHighlight, false, true},
        {"name cell coloured like its text", kName, kName, false, true},
        {"above the highest number", window, window, true, false},
        {"window background, text visible", window, kText, true, false},
        {"highlight only as fore colour", kNormal, kHighlight, false, false},
        {"complete line's name cell", kHighlight, kText, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Number 40 lies at row 2, column 4, since 18 * 2 + 4 = 40. The same colours go into a
        // player cell, so the number tests and the general grid tests must give the same answers.
        const NumberCell nc = Board::numberCell(40);
        paint(board.GridNum, nc.row, nc.col, c.back, c.fore);
        paint(board.GridData, 3, 4, c.back, c.fore);
        EXPECT_EQ(board.isNumberOutOfGame(40), c.outOfGame);
        EXPECT_EQ(board.isNumberSelected(40), c.marked);
        EXPECT_EQ(board.isOutOfGame(board.GridData, 3, 4), c.outOfGame);
        EXPECT_EQ(board.isMarked(board.GridData, 3, 4), c.marked);
        EXPECT_FALSE(board.isNumberSelected(39)) << "a neighbour is not affected";
    }
}

TEST(BoardNumbers, NumberCellMapsBothWays) {
    struct Case {
        int number, row, col;
    };
    // The cases sit on the row edges: 18 ends row 0 and 19 starts row 1, 36 ends row 1 and 37
    // starts row 2.
    const std::vector<Case> cases = {
        {1, 0, 1},  {2, 0, 2},  {17, 0, 17}, {18, 0, 18}, {19, 1, 1},
        {25, 1, 7}, {26, 1, 8}, {36, 1, 18}, {37, 2, 1},  {54, 2, 18},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Board::numberCell(c.number), (NumberCell{c.row, c.col})) << c.number;
        EXPECT_EQ(Board::numberAt(c.row, c.col), c.number) << c.number;
    }
    // Column 0 needs its own answer: 18 * r + c would give 18 for row 1, column 0, a number that
    // belongs to row 0, column 18.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Board::numberAt(r, 0), 0) << "column 0 holds no number";
}

TEST_F(LaidOutBoard, EveryNumberCellHoldsItsNumber) {
    for (int n = 1; n <= 54; ++n) {
        const NumberCell nc = Board::numberCell(n);
        EXPECT_EQ(board.GridNum.textMatrix(nc.row, nc.col), QString::number(n));
        EXPECT_EQ(Board::numberAt(nc.row, nc.col), n);
    }
}

TEST_F(LaidOutBoard, GameOrderWalkStartsAtTheRotatedFirstLine) {
    // Scrolled by five of 30 lines, the first game line sits in row 30 - 5 = 25. The walk runs
    // from row 25 to 29 and then from 0 to 24, and gamePosition is its inverse: row 0 is position
    // 5.
    ring(30, 5);
    EXPECT_EQ(board.ScrollHgt.value, 120);
    EXPECT_EQ(board.ScrollPage.value, 120);
    EXPECT_EQ(board.scrollOffset(), 5);

    std::vector<int> expected;
    for (int r = 25; r < 30; ++r)
        expected.push_back(r);
    for (int r = 0; r < 25; ++r)
        expected.push_back(r);
    EXPECT_EQ(board.gameOrderRows(), expected);
    EXPECT_EQ(board.gamePosition(25), 0);
    EXPECT_EQ(board.gamePosition(29), 4);
    EXPECT_EQ(board.gamePosition(0), 5);
    EXPECT_EQ(board.gamePosition(24), 29);
}

TEST_F(LaidOutBoard, GameOrderWalkWithoutScrollingIsTheGridOrder) {
    ring(30, 0);
    const std::vector<int> order = board.gameOrderRows();
    ASSERT_EQ(order.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
        EXPECT_EQ(board.gamePosition(i), i);
    }
}

TEST_F(LaidOutBoard, ScrollOffsetTruncatesAndWalkAgreesWithPositions) {
    ring(30, 0);
    // This is 143 units, one short of six lines, so the offset must round down to 5.
    board.setScrollValue(5 * 24 + 23);
    EXPECT_EQ(board.scrollOffset(), 5);
    for (int k : {0, 1, 5, 6}) {
        board.setScrollValue(k * 24);
        const std::vector<int> order = board.gameOrderRows();
        ASSERT_EQ(order.size(), 30u);
        // Without scrolling the first line is in row 0; 30 - k would name row 30, which does not
        // exist.
        EXPECT_EQ(order.front(), k == 0 ? 0 : 30 - k) << "line 0 sits in row Rows - k";
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(board.gamePosition(order[static_cast<size_t>(i)]), i) << "k " << k;
    }
}

// Names the first `rows` lines L0, L1 ... in game order and paints them.
void nameLines(Board& board, int rows) {
    // The names go into the game by position, so the game must hold at least `rows` lines. The
    // cells show them only after paintRows, with a space in front.
    for (int p = 0; p < rows; ++p)
        board.game().lines[static_cast<size_t>(p)].name = QStringLiteral("L%1").arg(p);
    board.paintRows();
}

TEST_F(LaidOutBoard, ScrollingTurnsTheGridRowsAndLeavesTheGameInItsOrder) {
    ring(30, 0);
    nameLines(board, 30);
    const std::vector<PlayerLine> before = board.game().lines;

    // The turns add up to 5, 8, 0 and 29 lines, so the rows also go back to the start and almost
    // all the way round.
    for (int lines : {5, 3, -8, 29}) {
        board.rotateRows(lines);
        board.ScrollHgt.value = board.ScrollPage.value = (board.topPosition()) * ScrollUnitsPerLine;
        EXPECT_EQ(board.game().lines, before) << "after " << lines;
        for (int r = 0; r < 30; ++r) {
            const int p = board.gamePosition(r);
            EXPECT_EQ(board.GridData.textMatrix(r, 1), QStringLiteral(" L%1").arg(p));
            // Comparing addresses shows that lineAt returns the game's own line and not a copy, so
            // writing through it changes the game.
            EXPECT_EQ(&board.lineAt(r), &board.game().lines[static_cast<size_t>(p)]);
            EXPECT_EQ(board.rowOf(p), r);
        }
    }
}

TEST_F(LaidOutBoard, SortingReadsTheGameNotThePaintedCells) {
    ring(24, 0);
    const QStringList names{QStringLiteral("bob"), QStringLiteral("Ann"), QString(),
                            QStringLiteral("cy")};
    for (int p = 0; p < names.size(); ++p)
        board.game().lines[static_cast<size_t>(p)].name = names[p];
    board.game().lines[3].picks[0] = Pick{7, true};
    board.game().lines[3].picks[1] = Pick{8, true};
    board.game().lines[0].picks[0] = Pick{9, true};
    // Cells that no longer say what the game holds.
    for (int r = 0; r < 24; ++r) {
        board.GridData.setTextMatrix(r, 0, QStringLiteral("9"));
        board.GridData.setTextMatrix(r, 1, QStringLiteral(" zz%1").arg(23 - r));
    }

    // The 21 unnamed lines sort first and fill positions 0 to 20, leaving Ann, bob and cy at 21 to
    // 23. The cell text zz20 was painted on cy's row 3 and has to arrive with it in row 23.
    board.sortRows(0, 23, 1, SortTextAscending);
    EXPECT_EQ(board.game().lines[0].name, QString());
    EXPECT_EQ(board.game().lines[21].name, QStringLiteral("Ann"));
    EXPECT_EQ(board.game().lines[22].name, QStringLiteral("bob"));
    EXPECT_EQ(board.game().lines[23].name, QStringLiteral("cy"));
    EXPECT_EQ(board.GridData.textMatrix(23, 1), QStringLiteral(" zz20")) << "cells move with lines";

    // The counts come from the matched picks in the game: cy has two, bob one and the others none.
    board.sortRows(0, 23, 0, SortNumericDescending);
    EXPECT_EQ(board.game().lines[0].name, QStringLiteral("cy"));
    EXPECT_EQ(board.game().lines[1].name, QStringLiteral("bob"));
}

TEST_F(LaidOutBoard, CountSortsKeepTiedLinesInTheOrderTheyStood) {
    const int matches[] = {1, 0, 2, 1, 0, 2};
    for (int r = 0; r < 6; ++r) {
        PlayerLine& line = board.lineAt(r);
        line.name = QStringLiteral("L%1").arg(r);
        for (int k = 0; k < matches[r]; ++k)
            line.picks[static_cast<size_t>(k)] = Pick{k + 1, true};
    }
    const auto names = [&] {
        QStringList out;
        // Seven rows are read although six are sorted. The seventh is unnamed, so the joined text
        // ends in a space as long as that row stays in place.
        for (int r = 0; r < 7; ++r)
            out << board.lineAt(r).name;
        return out.join(QLatin1Char(' '));
    };
    board.sortRows(0, 5, 0, SortNumericDescending);
    EXPECT_EQ(names(), QStringLiteral("L2 L5 L0 L3 L1 L4 ")) << "the rows after the range stay";
    // This sort starts from the descending result. Simply reversing that would give L4 L1 L3 L0 L5
    // L2; keeping ties in order gives L1 L4 L0 L3 L2 L5.
    board.sortRows(0, 5, 0, SortNumericAscending);
    EXPECT_EQ(names(), QStringLiteral("L1 L4 L0 L3 L2 L5 "));
}

TEST_F(LaidOutBoard, CompleteLineHasAsManyMatchesAsPlayerColumns) {
    struct Case {
        int columns;
        const char* count;
        bool complete;
    };
    const std::vector<Case> cases = {
        {10, "10", true}, {10, "9", false}, {10, "", false}, {5, "5", true},
        {5, "4", false},  {20, "20", true}, {6, "5", false}, {6, "6", true},
    };
    // The count text in column 0 is compared with the current number of pick columns, so "5"
    // completes a line of five picks but not one of six. An empty count is not complete.
    for (const Case& c : cases) {
        board.applyPlayerColumns(c.columns);
        board.GridData.setTextMatrix(2, 0, QString::fromUtf8(c.count));
        EXPECT_EQ(board.isCompleteLine(2), c.complete) << c.columns << " / " << c.count;
    }
}

TEST_F(LaidOutBoard, OnlyANamedLineIsAPlayer) {
    test::putCell(board, 0, 1, QStringLiteral(" Ann"));
    test::putCell(board, 1, 2, QStringLiteral("7")); // picks without a name
    // The gap before Bob shows that counting goes on past lines without a name.
    test::putCell(board, 5, 1, QStringLiteral(" Bob"));
    EXPECT_TRUE(board.isPlayer(0));
    EXPECT_FALSE(board.isPlayer(1));
    EXPECT_EQ(board.playerCount(), 2);
}

TEST_F(LaidOutBoard, PlayerColumnsSetWidthsAndClearMatches) {
    struct Case {
        int n, width;
    };
    // Each pair multiplies to 9000, so the pick columns always fill the same total width.
    const std::vector<Case> cases = {{5, 1800}, {6, 1500}, {10, 900}, {15, 600}, {20, 450}};
    // Starting from 5 and from 20 columns covers growing, shrinking and setting the same number
    // again.
    for (const int from : {5, 20}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << from << " -> " << c.n);
            board.applyPlayerColumns(from);
            Grid& g = board.GridData;
            // A complete line: named, counted, highlighted, with matched picks.
            PlayerLine& ann = board.lineAt(4);
            ann.name = QStringLiteral("Ann");
            for (int k = 0; k < from; ++k)
                ann.picks[static_cast<size_t>(k)] = Pick{k + 1, true};
            // The row is painted while Delete mode is set and one cell is then highlighted by
            // hand, so the column change has to clear colouring left by either mode.
            board.markingMode = MarkingMode::Delete;
            board.paintRow(4);
            board.markingMode = MarkingMode::Highlight;
            paint(g, 4, 2, kHighlight, kText);

            board.applyPlayerColumns(c.n);
            ASSERT_EQ(g.cols(), c.n + 2);
            EXPECT_EQ(board.playerColumns(), c.n);
            EXPECT_EQ(g.colWidth(0), 300);
            EXPECT_EQ(g.colWidth(1), 1500);
            for (int col = 2; col < g.cols(); ++col) {
                EXPECT_EQ(g.colWidth(col), c.width) << "column " << col;
                // All rows are checked, not just the marked one, because columns that were added
                // need the normal format in every line.
                for (int r = 0; r < g.rows(); ++r) {
                    const Cell& cell = g.cell(r, col);
                    EXPECT_EQ(cell.back, kNormal) << r << "," << col;
                    EXPECT_EQ(cell.fore, kText) << r << "," << col;
                    EXPECT_EQ(cell.alignment, AlignCentreCentre) << r << "," << col;
                }
            }
            EXPECT_EQ(g.textMatrix(4, 1), QStringLiteral(" Ann"));
            EXPECT_EQ(g.cell(4, 1).alignment, AlignLeftCentre);
        }
    }
}

TEST_F(LaidOutBoard, HighestNumberTakesNumbersOutOfTheGameByColour) {
    const Colour window = board.colours.window;
    // Numbers 1..25 are never touched, whatever they hold.
    paint(board.GridNum, 0, 3, kHighlight, kText); // 3, selected
    // Number 25 looks out of the game here, yet highestNumber must still return the applied limit
    // and applyHighestNumber must leave this cell as it is.
    paint(board.GridNum, 1, 7, window, window);    // 25, odd on purpose

    auto expectNumbers = [&](int h) {
        for (int n = 26; n <= 54; ++n) {
            const Cell& c = board.GridNum.cell(Board::numberCell(n).row, Board::numberCell(n).col);
            // With a limit of 40, numbers 26 to 40 get normal colours and 41 to 54 get the window
            // colour for both background and text, which hides the digits without erasing them.
            const bool out = n > h;
            EXPECT_EQ(c.back, out ? window : kNormal) << "H " << h << ", n " << n;
            EXPECT_EQ(c.fore, out ? window : kText) << "H " << h << ", n " << n;
            EXPECT_EQ(board.isNumberOutOfGame(n), out);
            EXPECT_FALSE(board.isNumberSelected(n));
            EXPECT_EQ(c.text, QString::number(n)) << "the text stays";
        }
        EXPECT_EQ(board.highestNumber(), h);
        EXPECT_EQ(board.GridNum.cell(0, 3).back, kHighlight);
        EXPECT_EQ(board.GridNum.cell(1, 7).back, window);
        EXPECT_EQ(board.GridNum.cell(1, 7).fore, window);
    };

    // The limits go up and then down again, so numbers must return to the game as well as leave
    // it: 26 to 40 come back at the second step, and 27 to 54 drop out at the last.
    board.applyHighestNumber(25);
    expectNumbers(25);
    board.applyHighestNumber(40);
    expectNumbers(40);
    board.applyHighestNumber(54);
    expectNumbers(54);
    board.applyHighestNumber(26);
    expectNumbers(26);
}

} // namespace
} // namespace tbx
