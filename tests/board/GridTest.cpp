/*
 * Exercises a Grid of text cells: moving, removing, rotating and sorting rows, resizing, index
 * errors, cell geometry and the change counter. Most tests build their grid with taggedGrid, which
 * marks each row in its text, colours and height, run one or more operations, then read the order
 * back through rowTags, which also checks that those marks travelled together. Cell properties and
 * sorting act on the current cell and the selected rows, so the tests set these before the call
 * under test. Table-driven tests build a new grid for each case, so no case inherits state from
 * the one before.
 */
#include "board/Grid.h"
#include "platform/AppError.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tbx {
namespace {

// These defaults differ from every tag colour (0x100 + i and 0x200 + i), so a cell that was reset
// can be told from one that was kept.
constexpr Colour kBack = 0x00B0B092;
constexpr Colour kFore = 0x00000040;

// A grid of `rows` rows and 3 columns. Each row is tagged so that it can be
// followed through moves and sorts: column 0 holds "r<i>", the back colour is
// 0x100 + i, the fore colour 0x200 + i and the height 100 + i.
Grid taggedGrid(int rows) {
    Grid g(kBack, kFore);
    g.setCols(3);
    g.setRows(rows);
    for (int r = 0; r < rows; ++r) {
        g.setTextMatrix(r, 0, QStringLiteral("r%1").arg(r));
        g.setRowHeight(r, 100 + r);
        for (int c = 0; c < 3; ++c) {
            // The colour setters take no cell and act on the current one, so it has to move first.
            // The finished grid therefore comes back with its last cell current, for example (5,
            // 2) for 6 rows, and tests that depend on the current cell set it again.
            g.setCurrent(r, c);
            g.setCellBackColor(0x100 + r);
            g.setCellForeColor(0x200 + r);
        }
    }
    return g;
}

// The tags of the rows in their current order, checking that every cell of a
// row kept the colours and height of its tag.
std::vector<int> rowTags(const Grid& g) {
    std::vector<int> tags;
    for (int r = 0; r < g.rows(); ++r) {
        // Drops the leading "r" and reads the rest, so "r4" gives 4. Text without a number reads
        // as 0, because toInt returns 0 on failure.
        const int tag = g.textMatrix(r, 0).mid(1).toInt();
        tags.push_back(tag);
        // The EXPECT checks do not stop the helper, so one damaged row still leaves a full list of
        // tags for the caller to compare.
        EXPECT_EQ(g.rowHeight(r), 100 + tag) << "height of row " << r;
        for (int c = 0; c < g.cols(); ++c) {
            EXPECT_EQ(g.cell(r, c).back, Colour(0x100 + tag)) << "back of " << r << "," << c;
            EXPECT_EQ(g.cell(r, c).fore, Colour(0x200 + tag)) << "fore of " << r << "," << c;
        }
    }
    return tags;
}

TEST(GridRowMoves, RowPositionMovesTheWholeRowAndShiftsTheRowsBetween) {
    struct Case {
        int row;
        int position;
        std::vector<int> order;
    };
    // The position is the row's index after the move. For {1, 4}, row 1 is lifted out, rows 2 to 4
    // move up by one and r1 lands at index 4, giving 0 2 3 4 1 5. For {4, 1}, rows 1 to 3 move
    // down instead. Both ends and a move onto itself are covered too.
    const std::vector<Case> cases = {
        {1, 4, {0, 2, 3, 4, 1, 5}}, {4, 1, {0, 4, 1, 2, 3, 5}}, {5, 0, {5, 0, 1, 2, 3, 4}},
        {0, 5, {1, 2, 3, 4, 5, 0}}, {3, 3, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " to " << c.position);
        Grid g = taggedGrid(6);
        g.setRowPosition(c.row, c.position);
        EXPECT_EQ(rowTags(g), c.order);
        EXPECT_EQ(g.rows(), 6);
    }
}

TEST(GridRowMoves, RemoveItemDeletesTheRowAndMovesTheRowsBelowUp) {
    Grid g = taggedGrid(5);
    // rowTags reads text from column 0 only, so this mark in column 2 shows that the other texts
    // move as well: row 3 becomes row 2 once row 1 is gone.
    g.setTextMatrix(3, 2, QStringLiteral("17"));
    g.removeItem(1);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(rowTags(g), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(g.textMatrix(2, 2), QStringLiteral("17"));

    // Four rows are left, so row 3 is the last one, and removing it takes away the row the current
    // cell is in.
    g.setCurrent(3, 1);
    g.removeItem(3);
    EXPECT_EQ(rowTags(g), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(g.row(), 2) << "the current row stays inside the grid";
    // The setter writes to the current cell, so it succeeds only if that position still exists.
    EXPECT_NO_THROW(g.setCellBackColor(0x123));
}

// Rows 1..4 are sorted by column 1; rows 0 and 5 lie outside the range and
// must not move. The expected orders list row tags.
TEST(GridRowMoves, EachLineKeepsItsIdThroughMovesAndNoNewRowReusesOne) {
    Grid g = taggedGrid(6);
    // Finds a row by its tag wherever it has moved to, and gives 0 if no row has it. Both returns
    // must have the same type for the lambda to compile, hence the explicit std::uint64_t.
    const auto idOfTag = [&](int tag) {
        for (int r = 0; r < g.rows(); ++r) {
            if (g.textMatrix(r, 0) == QStringLiteral("r%1").arg(tag))
                return g.lineId(r);
        }
        return std::uint64_t{0};
    };
    // The ids are stored by tag, since row r holds tag r before anything moves.
    std::vector<std::uint64_t> ids;
    for (int r = 0; r < 6; ++r)
        ids.push_back(g.lineId(r));

    g.setRowPosition(0, 4);
    g.rotateRows(-3);
    // Column 0 holds the tags, so sorting all six rows by it in descending order gives r5 down to
    // r0, whatever order the moves left.
    g.setCurrent(0, 0);
    g.setRowSel(5);
    g.sort(SortTextDescending);
    g.removeItem(g.rows() - 1); // r0, last after the sort
    for (int tag = 1; tag < 6; ++tag)
        EXPECT_EQ(idOfTag(tag), ids[static_cast<size_t>(tag)]) << tag;

    // Five rows remain, so rows 5 and 6 are new. The list still holds the id of the removed r0, so
    // the count below also catches an id taken over from a deleted row.
    g.setRows(7);
    for (int r = 5; r < 7; ++r) {
        EXPECT_EQ(std::count(ids.begin(), ids.end(), g.lineId(r)), 0) << r;
        // Adding each new id makes the next pass compare row 6 with row 5 as well.
        ids.push_back(g.lineId(r));
    }
    EXPECT_NE(g.lineId(5), g.lineId(6));
}

// Only rows 1 to 4 are selected, so r0 and r5 stay first and last whatever their keys. In the
// descending numeric case those rows hold 2, 10, 2, 9 and come out as r2, r4, r1, r3: the two 2s
// keep r1 before r3, which reversing an ascending result would not give.
TEST(GridSort, SortsTheSelectedRowsByTheCurrentColumnKeepingEqualKeysInOrder) {
    struct Case {
        const char* name;
        int mode;
        std::vector<QString> keys; // keys of rows 0..5
        std::vector<int> order;
    };
    const QString none;
    const std::vector<Case> cases = {
        {"numeric ascending",
         SortNumericAscending,
         {"1", "10", "2", "9", "2", "0"},
         {0, 2, 4, 3, 1, 5}},
        {"numeric descending",
         SortNumericDescending,
         {"1", "2", "10", "2", "9", "0"},
         {0, 2, 4, 1, 3, 5}},
        {"numeric: empty and text count as 0",
         SortNumericAscending,
         {"99", "abc", "3", "", "-1", "0"},
         {0, 4, 1, 3, 2, 5}},
        {"numeric descending: empty and text after positives",
         SortNumericDescending,
         {"99", "", "-2", "x", "7", "0"},
         {0, 4, 1, 3, 2, 5}},
        {"numeric: not text order",
         SortNumericAscending,
         {"", "20", "3", "100", "15", ""},
         {0, 2, 4, 1, 3, 5}},
        {"text ascending ignoring case",
         SortTextAscending,
         {"z", "b", "A", "a", "B", "a"},
         {0, 2, 3, 1, 4, 5}},
        {"text descending ignoring case",
         SortTextDescending,
         {"a", "b", "C", "B", "c", "z"},
         {0, 2, 4, 1, 3, 5}},
        {"text: digits compare as text",
         SortTextAscending,
         {"", "9", "10", "2", "", ""},
         {0, 4, 2, 3, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g = taggedGrid(6);
        for (int r = 0; r < 6; ++r)
            g.setTextMatrix(r, 1, c.keys[static_cast<size_t>(r)]);
        g.setCol(1);
        // The row goes before the other end of the selection, because setting the row drops any
        // earlier selection.
        g.setRow(1);
        g.setRowSel(4);
        g.sort(c.mode);
        EXPECT_EQ(rowTags(g), c.order);
    }
}

// Small ranges can hide an unstable sort; a full page of ties cannot.
TEST(GridSort, EqualKeysKeepTheirOrderInALongRange) {
    for (int mode :
         {SortNumericAscending, SortNumericDescending, SortTextAscending, SortTextDescending}) {
        SCOPED_TRACE(mode);
        Grid g = taggedGrid(60);
        const QStringList keys = {"3", "1", "2", "x", ""};
        // The five keys repeat down the grid, so each occurs 12 times, and the two that read as 0
        // form a numeric tie of 24 rows.
        for (int r = 0; r < 60; ++r)
            g.setTextMatrix(r, 1, keys[r % keys.size()]);
        g.setCol(1);
        g.setRow(0);
        g.setRowSel(59);
        g.sort(mode);
        // Numerically "x" and "" both read as 0, so they tie with each other.
        const bool numeric = mode == SortNumericAscending || mode == SortNumericDescending;
        // Maps "x" to a null string, which compares equal to the empty key, so both count as one
        // key in the numeric modes. In the text modes they stay apart.
        auto key = [&](int row) {
            const QString text = g.textMatrix(row, 1);
            return numeric && text == QLatin1String("x") ? QString() : text;
        };
        const std::vector<int> tags = rowTags(g);
        // Tags rise from top to bottom before the sort, so within a run of equal keys a stable
        // sort leaves them rising, in descending modes too.
        for (int r = 1; r < 60; ++r) {
            if (key(r - 1) == key(r)) {
                EXPECT_LT(tags[static_cast<size_t>(r - 1)], tags[static_cast<size_t>(r)])
                    << "rows " << r - 1 << " and " << r;
            }
        }
    }
}

TEST(GridSort, RangeMayBeSelectedFromEitherEnd) {
    Grid g = taggedGrid(6);
    const QStringList keys = {"6", "5", "4", "3", "2", "1"};
    for (int r = 0; r < 6; ++r)
        g.setTextMatrix(r, 2, keys[r]);
    g.setCol(2);
    // The selection runs upwards from row 4 to row 2. Its keys 4, 3, 2 sort to r4, r3, r2, while
    // rows 0, 1 and 5 stay although their keys are out of order.
    g.setRow(4);
    g.setRowSel(2);
    g.sort(SortNumericAscending);
    EXPECT_EQ(rowTags(g), (std::vector<int>{0, 1, 4, 3, 2, 5}));
}

TEST(GridSort, SettingRowSelectsJustThatRow) {
    Grid g = taggedGrid(4);
    const QStringList keys = {"4", "3", "2", "1"};
    for (int r = 0; r < 4; ++r)
        g.setTextMatrix(r, 1, keys[r]);
    g.setCol(1);
    g.setRow(0);
    g.setRowSel(3);
    g.setRow(1); // a new current row forgets the old selection
    // The range is now row 1 alone, so nothing moves. Had the old end at row 3 survived, the
    // result would be 0 3 2 1.
    g.sort(SortNumericAscending);
    EXPECT_EQ(rowTags(g), (std::vector<int>{0, 1, 2, 3}));
}

TEST(GridShape, GrowingAndShrinkingKeepsTheCellsThatRemain) {
    Grid g = taggedGrid(4);
    g.setColWidth(1, 777);
    g.setTextMatrix(1, 2, QStringLiteral("x"));

    // This cuts off rows 2 and 3 and then column 2, including the "x" in row 1. Growing again must
    // not bring any of it back.
    g.setRows(2);
    g.setCols(2);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    g.setRows(5);
    g.setCols(4);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.cols(), 4);

    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("r1"));
    EXPECT_EQ(g.cell(1, 1).back, Colour(0x101));
    EXPECT_EQ(g.rowHeight(1), 101);
    EXPECT_EQ(g.colWidth(1), 777);
    // Cells that were cut off come back empty, in the grid's default colours.
    EXPECT_EQ(g.textMatrix(1, 2), QString());
    EXPECT_EQ(g.cell(1, 2).back, kBack);
    for (int r = 2; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            // One comparison covers text, both colours and alignment.
            EXPECT_EQ(g.cell(r, c), (Cell{QString(), kBack, kFore, AlignLeftCentre}))
                << r << "," << c;
        }
    }
}

TEST(GridShape, ShrinkingKeepsTheCurrentCellInsideTheGrid) {
    Grid g = taggedGrid(6);
    // The current cell starts in the far corner, so each shrink cuts it off and must pull it to
    // the new last index: row 5 to 2, column 2 to 1.
    g.setCurrent(5, 2);
    g.setRows(3);
    g.setCols(2);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 1);
    EXPECT_NO_THROW(g.setCellForeColor(0x42));
}

TEST(GridErrors, IndexesOutsideTheGridRaiseError381) {
    Grid g = taggedGrid(3); // rows 0..2, cols 0..2
    // The indexes lie just outside the valid range: -1 below it and 3 above it. The lambdas hold
    // the grid by reference, so all calls work on the same one and the checks after the loop see
    // anything a refused call changed.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"textMatrix row -1", [&] { (void)g.textMatrix(-1, 0); }},
        {"textMatrix row = Rows", [&] { (void)g.textMatrix(3, 0); }},
        {"textMatrix col = Cols", [&] { (void)g.textMatrix(0, 3); }},
        {"setTextMatrix col -1", [&] { g.setTextMatrix(0, -1, QStringLiteral("1")); }},
        {"setRow", [&] { g.setRow(3); }},
        {"setCol", [&] { g.setCol(-1); }},
        {"setRowSel", [&] { g.setRowSel(3); }},
        {"colWidth", [&] { (void)g.colWidth(3); }},
        {"setColWidth", [&] { g.setColWidth(-1, 100); }},
        {"rowHeight", [&] { (void)g.rowHeight(3); }},
        {"setRowHeight", [&] { g.setRowHeight(-1, 100); }},
        {"setRowPosition to", [&] { g.setRowPosition(0, 3); }},
        {"setRowPosition from", [&] { g.setRowPosition(-1, 0); }},
        {"removeItem", [&] { g.removeItem(3); }},
        {"cell", [&] { (void)g.cell(2, 3); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        try {
            call();
            // Reached only if the call returned normally. It records the failure without ending
            // the test, so the remaining calls still run.
            ADD_FAILURE() << "no error raised";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, 381);
        }
    }
    EXPECT_EQ(g.rows(), 3) << "a refused call changes nothing";
    EXPECT_EQ(rowTags(g), (std::vector<int>{0, 1, 2}));
}

TEST(GridErrors, CellPropertiesOfAnEmptyGridRaiseError381) {
    // With no rows or columns set, the current position names no cell, so reading and writing its
    // properties must both be refused.
    Grid g;
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { (void)g.cellBackColor(); },
             [&] { g.setCellForeColor(1); },
             [&] { g.setCellAlignment(AlignCentreCentre); },
         }) {
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, 381);
        }
    }
}

TEST(GridGeometry, CellLeftAndTopAddUpTheColumnsAndRowsBefore) {
    Grid g;
    g.setCols(4);
    g.setRows(4);
    // A zero size adds nothing to the offsets of what follows. Cell (3, 3) starts at left 0 + 500
    // + 300 = 800 and top 250 + 370 + 0 = 620, and row 2, having no height, shares that top with
    // row 3.
    const int widths[] = {0, 500, 300, 1800};
    const int heights[] = {250, 370, 0, 240};
    for (int i = 0; i < 4; ++i) {
        g.setColWidth(i, widths[i]);
        g.setRowHeight(i, heights[i]);
    }
    struct Case {
        int row, col, left, top;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0}, {0, 1, 0, 0}, {1, 2, 500, 250}, {3, 3, 800, 620}, {2, 3, 800, 620},
    };
    for (const Case& c : cases) {
        g.setCurrent(c.row, c.col);
        EXPECT_EQ(g.cellLeft(), c.left) << c.row << "," << c.col;
        EXPECT_EQ(g.cellTop(), c.top) << c.row << "," << c.col;
        EXPECT_EQ(g.cellWidth(), widths[c.col]);
        EXPECT_EQ(g.cellHeight(), heights[c.row]);
    }
}

// A view repaints a grid only when its change counter moved: every visible
// change must move it, and writing a value a cell already holds must not.
TEST(GridChangeCounter, MovesOnChangesOnly) {
    struct Case {
        const char* name;
        std::function<void(Grid&)> action;
        bool moves;
    };
    // The "same" cases repeat what row 1 of a tagged grid already holds: text "r1", back colour
    // 0x101 and fore colour 0x201. They depend on the current cell being (1, 0) when the action
    // runs.
    const std::vector<Case> cases = {
        {"new text", [](Grid& g) { g.setTextMatrix(1, 1, QStringLiteral("7")); }, true},
        {"same text", [](Grid& g) { g.setTextMatrix(1, 0, QStringLiteral("r1")); }, false},
        {"new back colour", [](Grid& g) { g.setCellBackColor(0x999); }, true},
        {"same back colour", [](Grid& g) { g.setCellBackColor(0x101); }, false},
        {"new fore colour", [](Grid& g) { g.setCellForeColor(0x999); }, true},
        {"same fore colour", [](Grid& g) { g.setCellForeColor(0x201); }, false},
        {"new alignment", [](Grid& g) { g.setCellAlignment(AlignCentreCentre); }, true},
        {"same alignment", [](Grid& g) { g.setCellAlignment(AlignLeftCentre); }, false},
        {"column width", [](Grid& g) { g.setColWidth(2, 450); }, true},
        {"row height", [](Grid& g) { g.setRowHeight(2, 250); }, true},
        {"rows", [](Grid& g) { g.setRows(5); }, true},
        {"cols", [](Grid& g) { g.setCols(4); }, true},
        {"row position", [](Grid& g) { g.setRowPosition(0, 2); }, true},
        {"row onto itself", [](Grid& g) { g.setRowPosition(2, 2); }, false},
        {"remove item", [](Grid& g) { g.removeItem(0); }, true},
        {"sort", [](Grid& g) { g.sort(SortTextDescending); }, true},
        {"grid lines", [](Grid& g) { g.setGridLines(GridLinesInset); }, true},
        {"same grid lines", [](Grid& g) { g.setGridLines(GridLinesFlat); }, false},
        {"bold", [](Grid& g) { g.setFontBold(true); }, true},
        {"same bold", [](Grid& g) { g.setFontBold(false); }, false},
        {"redraw off", [](Grid& g) { g.setRedraw(false); }, true},
        {"redraw already on", [](Grid& g) { g.setRedraw(true); }, false},
        {"current cell", [](Grid& g) { g.setCurrent(2, 2); }, false},
        {"reading",
         [](Grid& g) {
             (void)g.textMatrix(2, 2);
             (void)g.cellBackColor();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g = taggedGrid(3);
        g.setCurrent(1, 0);
        // Read after the setup, because filling the grid moves the counter too.
        const auto before = g.changeCount();
        c.action(g);
        if (c.moves) {
            // Only an increase is required, not a step of one, so an operation may count several
            // changes.
            EXPECT_GT(g.changeCount(), before);
        } else {
            EXPECT_EQ(g.changeCount(), before);
        }
    }
}

} // namespace
} // namespace tbx
