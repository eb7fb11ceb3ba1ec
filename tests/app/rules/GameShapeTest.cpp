/*
 * Drives the menu commands that change the shape of a game: deleting and adding rows, removing the
 * players, and setting the highest number and the pick columns. Tests lay out the whole grid as
 * text pictures, run a menu item, and compare lines, colours, counts, scroll bars and the changed
 * flag. For the row commands an editor is placed first, because they act on the line being edited.
 * One group of tests works with five picks a line, the other starts from ten.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tbx::test {
namespace {

// Arranges every line of the grid: the picture from row 0, empty lines below it.
class ShapeFixture : public PlayerGridTest {
protected:
    // Pads the picture to the present number of rows, so a test that needs more rows must grow the
    // grid first. The padding also overwrites what an earlier case left below a shorter picture.
    void arrangeAll(QStringList picture) {
        while (picture.size() < grid().rows())
            picture << QStringLiteral("|");
        arrange(picture);
    }

    QStringList lines(int count) {
        QStringList out;
        for (int r = 0; r < count; ++r)
            out << line(r);
        return out;
    }

    // A line at rest has no highlight: the count and name columns keep the name background, the
    // pick columns the normal one. Used on emptied lines, where no colour may stay behind.
    void expectAtRest(int row) {
        const ColourRoles& k = board().colours;
        for (int c = 0; c < grid().cols(); ++c) {
            EXPECT_EQ(grid().cell(row, c).back, c <= 1 ? k.nameBackground : k.normalBackground)
                << row << "," << c;
            EXPECT_EQ(grid().cell(row, c).fore, k.text) << row << "," << c;
        }
    }

    const Cell& numberCell(int number) {
        const NumberCell nc = Board::numberCell(number);
        return board().GridNum.cell(nc.row, nc.col);
    }

    // As the document's path it makes the game count as saved. Adding a row and removing the
    // players mark a game changed only then.
    QString savedGamePath() const { return tp.programFolder() + QStringLiteral("/Pool.tbx"); }

    // Indexes of the checked items of a menu, e.g. "5".
    static QString checkedItems(const MenuArray& items) {
        QStringList out;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].checked)
                out << QString::number(i);
        }
        // A second checked item would show as "0 5", so comparing with a single index also proves
        // that no other item is checked.
        return out.join(QLatin1Char(' '));
    }
};

// Five picks a line.
class GameShapeTest : public ShapeFixture {
protected:
    void SetUp() override {
        ShapeFixture::SetUp();
        runMenu("MnuColx", 0);
        ASSERT_EQ(board().playerColumns(), 5);
        document().dirty = false;
    }
};

// --- Delete Row --------------------------------------------------------------------------

TEST_F(GameShapeTest, DeleteRowAt24RowsEmptiesTheLineAndMovesItToTheBottom) {
    // At 24 rows the grid does not shrink: the lines below move up and an empty one takes row 23.
    // Deleting Bob from Ann, Bob, Cid, Dan gives Ann, Cid, Dan and an empty line. Where neither
    // the line nor one below it has a name, there is nothing to move and the message appears
    // instead.
    struct Case {
        const char* what;
        QStringList picture;
        int row;
        QStringList after; // the first four lines
        const char* players;
        int unpicked; // lines leaving the picked-lines list
        bool minimum; // "24 rows is the minimum." is shown
    };
    const std::vector<Case> cases = {
        {"a named line in the middle",
         {"Ann | 1", "Bob | 2* 3", "Cid | 4", "Dan |"},
         1,
         {"Ann | 1", "Cid | 4", "Dan |", "|"},
         "3  Players",
         1,
         false},
        {"the last named line",
         {"Ann | 1", "Bob | 2"},
         1,
         {"Ann | 1", "|", "|", "|"},
         "1  Player",
         1,
         false},
        {"an empty line above a named one",
         {"Ann | 1", "|", "Bob | 2"},
         1,
         {"Ann | 1", "Bob | 2", "|", "|"},
         "2  Players",
         0,
         false},
        {"an empty line below every named one",
         {"Ann | 1", "Bob | 2"},
         3,
         {"Ann | 1", "Bob | 2", "|", "|"},
         "2  Players",
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrangeAll(c.picture);
        editPick(c.row, 2);
        tp.dialogs.messages.clear();
        const qsizetype picked = board().LstPlayer.size();

        runMenu("MnuPlayers", 3);

        EXPECT_EQ(grid().rows(), 24);
        EXPECT_EQ(lines(4), c.after);
        EXPECT_EQ(line(23), QStringLiteral("|"));
        expectAtRest(23);
        EXPECT_EQ(board().playerCountText(), QString::fromUtf8(c.players));
        EXPECT_EQ(board().LstPlayer.size(), picked - c.unpicked);
        // The editor stays on its row while the lines move beneath it, so in the first case row 1
        // then shows Cid's 4.
        EXPECT_EQ(board().editRow, c.row);
        EXPECT_EQ(grid().row(), c.row);
        EXPECT_EQ(form().TxtNumx.text, grid().textMatrix(c.row, 2));
        if (c.minimum) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, QStringLiteral("24 rows is the minimum."));
            EXPECT_EQ(messages()[0].title, QStringLiteral("Tombolix"));
            EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
            EXPECT_EQ(messages()[0].buttons, MsgButtons::Ok);
        } else {
            EXPECT_TRUE(messages().empty());
        }
    }
    // 2 was selected for Bob's match in the first case; deleting his line took the pick but not
    // the selection.
    EXPECT_TRUE(board().isNumberSelected(2)) << "the selected numbers stay";
}

// With 25 rows the line is really taken out. As the remaining 24 fit without scrolling, both bars
// must fall back to a range and position of 0, also when the grid was scrolled by one line before.
TEST_F(GameShapeTest, DeleteRowAbove24RowsRemovesTheLineAndScrollsBackWhenNeeded) {
    for (int scrolled : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "scrolled by " << scrolled);
        growTo(25);
        form().onScrollHgtChange(0);
        QStringList picture;
        for (int i = 1; i <= 25; ++i)
            picture << QStringLiteral("L%1").arg(i);
        // Indexes 4 and 5 are L5 and L6. Two lines hold picks, so one must stay listed when L5
        // goes.
        picture[4] += QStringLiteral(" | 7");
        picture[5] += QStringLiteral(" | 8");
        arrange(picture);
        form().onScrollHgtChange(scrolled * 24);
        const int row = 4 - scrolled; // where L5 stands
        ASSERT_EQ(grid().textMatrix(row, 1), QStringLiteral(" L5"));
        editPick(row, 2);
        // The menu is put into a checked, descending state, so the checks below show that the
        // command resets it.
        form().menus.MnuMovNum[2].checked = true;
        form().menus.MnuNumx[2].caption = QStringLiteral("&Descending");
        document().dirty = false;

        runMenu("MnuPlayers", 3);

        EXPECT_EQ(grid().rows(), 24);
        EXPECT_EQ(board().ScrollHgt.max, 0);
        EXPECT_EQ(board().ScrollPage.max, 0);
        EXPECT_EQ(board().ScrollHgt.value, 0);
        EXPECT_EQ(board().ScrollPage.value, 0);
        QStringList expected;
        for (int i = 1; i <= 25; ++i) {
            if (i != 5)
                expected << QStringLiteral("L%1").arg(i);
        }
        EXPECT_EQ(names(), expected);
        EXPECT_EQ(rowLabels(), numbers(1, 24));
        EXPECT_EQ(board().playerCountText(), QStringLiteral("24  Players"));
        EXPECT_EQ(board().LstPlayer.size(), 1);
        EXPECT_FALSE(form().menus.MnuMovNum[2].checked);
        EXPECT_EQ(form().menus.MnuNumx[2].caption, QStringLiteral("&Ascending"));
        EXPECT_TRUE(document().dirty);
        // The row index stays, not the line. Unscrolled, row 4 now holds L6 and the editor shows
        // 8; in the scrolled turn row 3 comes to hold L4, which has no pick.
        EXPECT_EQ(board().editRow, row);
        EXPECT_EQ(form().TxtNumx.text, grid().textMatrix(row, 2));
        EXPECT_TRUE(messages().empty());
    }
}

// At 24 rows the offer is visible when the current line or one below it has a name. With 25 rows
// it is visible even for an empty line at the end, as the grid can then shrink. An empty line
// above a named one at 24 rows sets moveDown, because deleting it sends it to the bottom.
TEST_F(GameShapeTest, TheMenusOfferDeleteRowByTheLinesAtAndBelowTheCurrentOne) {
    struct Case {
        const char* what;
        int rows;
        QStringList picture;
        int row;
        bool visible;
        bool moveDown;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"a named line above another", 24, {"Ann | 1", "Bob |"}, 0, true, false, "Ann"},
        {"the last named line", 24, {"Ann | 1", "Bob |"}, 1, true, false, "Bob"},
        {"an empty line above a named one", 24, {"Ann", "|", "Bob"}, 1, true, true, ""},
        {"an empty line below every named one", 24, {"Ann", "Bob"}, 2, false, false, ""},
        {"no player at all", 24, {}, 0, false, false, ""},
        {"above 24 rows, an empty line at the end", 25, {"Ann", "Bob"}, 2, true, false, ""},
        {"above 24 rows, a named line", 25, {"Ann", "Bob"}, 1, true, false, "Bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        growTo(c.rows);
        arrangeAll(c.picture);
        editPick(c.row, 2);

        const GameShape::DeleteOffer offer = form().gameShape.deleteOffer();

        EXPECT_EQ(offer.visible, c.visible);
        EXPECT_EQ(offer.moveDown, c.moveDown);
        EXPECT_EQ(offer.name, QString::fromUtf8(c.name));
    }
}

// --- Add Row -----------------------------------------------------------------------------

TEST_F(GameShapeTest, AddRowInsertsAnEmptyLockedLineAboveTheCurrentOne) {
    // The editor stays on row 1, where the new line now stands, while Bob moves to row 2. A line
    // without a player takes no pick, so both text boxes must be locked and empty.
    arrangeAll({"Ann | 1", "Bob | 2", "Cid | 3"});
    editPick(1, 3);
    const int top = form().FrmTxtNum.rect.top;

    runMenu("MnuPlayers", 2);

    EXPECT_EQ(grid().rows(), 25);
    EXPECT_EQ(lines(4), (QStringList{"Ann | 1", "|", "Bob | 2", "Cid | 3"}));
    expectAtRest(1);
    EXPECT_EQ(board().editRow, 1);
    EXPECT_EQ(board().editCol, 3);
    EXPECT_EQ(grid().row(), 1);
    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(form().FrmTxtNum.rect.top, top);
    EXPECT_TRUE(form().TxtNumx.locked);
    EXPECT_TRUE(form().TxtNumf.locked);
    EXPECT_EQ(form().TxtNumx.text, QString());
    EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
    // A line counts 24 units and 24 lines fit, so 25 rows give a range of 1 * 24, and a page is 24
    // * 24 = 576.
    for (const ScrollBar* bar : {&board().ScrollHgt, &board().ScrollPage}) {
        EXPECT_EQ(bar->max, 24);
        EXPECT_EQ(bar->largeChange, 576);
    }
    EXPECT_EQ(board().ScrollHgt.smallChange, 24);
    EXPECT_EQ(board().ScrollPage.smallChange, 576);
    EXPECT_FALSE(document().dirty) << "a game never saved is not marked changed";

    document().path = savedGamePath();
    // Disabled by hand, so the check below can pass only if the command enables it again.
    form().CmdTool[16].enabled = false;
    editName(0);

    runMenu("MnuPlayers", 2);

    EXPECT_EQ(grid().rows(), 26);
    EXPECT_EQ(lines(3), (QStringList{"|", "Ann | 1", "|"}));
    EXPECT_TRUE(document().dirty);
    EXPECT_TRUE(form().CmdTool[16].enabled);
    EXPECT_EQ(visibleEditor(), Name);
    EXPECT_TRUE(messages().empty());
}

TEST_F(GameShapeTest, AddRowStopsAt264Rows) {
    growTo(MaxRows);
    arrangeAll({"Ann | 1", "Bob | 2"});
    editPick(1, 2);
    const QStringList before = names();

    runMenu("MnuPlayers", 2);

    EXPECT_EQ(grid().rows(), MaxRows);
    EXPECT_EQ(names(), before);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("264 rows is the maximum."));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Tombolix"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::Ok);
    // An inserted line would have stood in row 1, empty and locked. Bob is still there, so the
    // editor stays open.
    EXPECT_FALSE(form().TxtNumx.locked);
}

// --- Remove Players ----------------------------------------------------------------------

TEST_F(GameShapeTest, RemovePlayersEmptiesEveryLineButKeepsTheSelectionAndTheRows) {
    growTo(30);
    // Ann's line is complete and Bob's holds one match, so there are highlights to clear as well
    // as text.
    arrangeAll({"Ann | 3* 8* 12* 20* 41*", "Bob | 3* 9", "|", "Cid |"});
    document().path = savedGamePath();
    editName(1);
    const QStringList selected = board().LstNum;

    runMenu("MnuPlayers", 5);

    for (int r = 0; r < grid().rows(); ++r)
        EXPECT_EQ(line(r), QStringLiteral("|")) << r;
    for (int r : {0, 1, 3})
        expectAtRest(r);
    EXPECT_EQ(grid().rows(), 30);
    EXPECT_EQ(board().LstNum, selected);
    for (int n : {3, 8, 12, 20, 41})
        EXPECT_TRUE(board().isNumberSelected(n)) << n;
    EXPECT_TRUE(board().LstPlayer.isEmpty());
    EXPECT_EQ(board().playerCountText(), QString());
    for (const TextBox* box :
         {&form().TxtPlayerx, &form().TxtPlayerf, &form().TxtNumx, &form().TxtNumf})
        EXPECT_EQ(box->text, QString());
    EXPECT_TRUE(document().dirty);
}

// Having a path is not enough: the flag is set only when a player was really removed.
TEST_F(GameShapeTest, RemovePlayersMarksOnlyASavedGameChanged) {
    struct Case {
        const char* what;
        QStringList picture;
        bool saved;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"never saved", {"Ann |", "Bob |"}, false, false},
        {"saved", {"Ann |", "Bob |"}, true, true},
        {"saved, no player", {"|"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrangeAll(c.picture);
        document().path = c.saved ? savedGamePath() : QString();
        document().dirty = false;

        runMenu("MnuPlayers", 5);

        EXPECT_EQ(names(), QStringList(grid().rows(), QString()));
        EXPECT_EQ(board().playerCountText(), QString());
        EXPECT_EQ(document().dirty, c.changed);
    }
}

// --- Highest number ----------------------------------------------------------------------

TEST_F(GameShapeTest, TheHighestNumberTakesTheNumbersAboveItOutOfTheGame) {
    // In both steps the menu item stands for its index plus 25: 5 gives 30 and 29 gives 54. Going
    // down first and then up shows that the numbers 31 to 54 come back. Each step uses a different
    // menu, yet both menus must show the same check mark.
    struct Step {
        const char* menu;
        int item;
        int highest;
    };
    const std::vector<Step> steps = {{"MnuHigh", 5, 30}, {"MnuHighTool", 29, 54}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.highest);
        document().dirty = false;

        runMenu(s.menu, s.item);

        EXPECT_EQ(board().highestNumber(), s.highest);
        EXPECT_EQ(checkedItems(form().menus.MnuHigh), QString::number(s.item));
        EXPECT_EQ(checkedItems(form().menus.MnuHighTool), QString::number(s.item));
        const ColourRoles& k = board().colours;
        // A number out of the game has the window colour for text and background alike, so it
        // cannot be seen although its cell remains.
        for (int n = 1; n <= 54; ++n) {
            const bool out = n > s.highest;
            EXPECT_EQ(numberCell(n).back, out ? k.window : k.normalBackground) << n;
            EXPECT_EQ(numberCell(n).fore, out ? k.window : k.text) << n;
        }
        EXPECT_TRUE(document().dirty);
    }

    document().dirty = false;
    const QStringList numbers = cellStates(board().GridNum);
    runMenu("MnuHigh", 29); // already 54
    EXPECT_FALSE(document().dirty);
    EXPECT_EQ(cellStates(board().GridNum), numbers);
}

// --- Player columns (the game starts with ten) -------------------------------------------

using PlayerColumnsTest = ShapeFixture;

// Going from ten columns to five drops the sixth to tenth picks of a line. The width doubles from
// 900 to 1800, so the pick columns together keep their 9000.
TEST_F(PlayerColumnsTest, FewerColumnsKeepTheFirstPicksAndWidenTheColumns) {
    arrangeAll({"Ann | 1 2 3 4 5 6 7 8 9 10", "Bob | . . . . . 11 12", "Cid | 13", "Dan |"});
    // Column 9 is the eighth pick and disappears, so the editor has to move to column 6, the last
    // one left.
    editPick(0, 9);
    document().dirty = false;

    runMenu("MnuColx", 0);

    EXPECT_EQ(board().playerColumns(), 5);
    EXPECT_EQ(grid().cols(), 7);
    for (int c = 2; c < 7; ++c)
        EXPECT_EQ(grid().colWidth(c), 1800) << c;
    // Bob's 11 and 12 were his sixth and seventh picks, so his line loses both and the picked
    // lines shrink to Ann and Cid.
    EXPECT_EQ(lines(4), (QStringList{"Ann | 1 2 3 4 5", "Bob |", "Cid | 13", "Dan |"}));
    EXPECT_EQ(board().LstPlayer.size(), 2);
    EXPECT_EQ(board().editCol, 6);
    EXPECT_EQ(grid().col(), 6);
    EXPECT_EQ(form().FrmTxtNum.rect.width, 1815);
    EXPECT_EQ(form().ShpNum.rect.width, 1785);
    EXPECT_EQ(form().TxtNumx.rect.width, 1720);
    EXPECT_EQ(form().TxtNumf.rect.width, 1720);
    // Left of column 6 lie 300 for the count, 1500 for the name and four pick columns; the frame
    // starts 20 before the cell.
    EXPECT_EQ(form().FrmTxtNum.rect.left, grid().rect.left + 300 + 1500 + 4 * 1800 - 20);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("5"));
    EXPECT_EQ(checkedItems(form().menus.MnuColx), QStringLiteral("0"));
    EXPECT_EQ(checkedItems(form().menus.MnuColxPop), QStringLiteral("0"));
    EXPECT_FALSE(document().dirty) << "changing the columns does not mark the game changed";
}

TEST_F(PlayerColumnsTest, MoreColumnsAndBackKeepEveryPick) {
    arrangeAll({"Ann | 1 2 3 4 5 6 7 8 9 10", "Bob | . . . 11", "Cid |"});
    editPick(1, 5);
    // The pick editor as the game starts: its text box is 80 twips narrower than a column.
    EXPECT_EQ(form().FrmTxtNum.rect.width, 915);
    EXPECT_EQ(form().ShpNum.rect.width, 885);
    EXPECT_EQ(form().TxtNumx.rect.width, 820);
    EXPECT_EQ(form().TxtNumf.rect.width, 820);
    struct Step {
        int item;
        int columns;
        int width;
    };
    // Twenty columns come first, then ten again. Columns 12 to 21 are still empty when they go, so
    // no pick is lost.
    for (const Step& s : std::vector<Step>{{3, 20, 450}, {1, 10, 900}}) {
        SCOPED_TRACE(s.columns);

        runMenu("MnuColx", s.item);

        EXPECT_EQ(board().playerColumns(), s.columns);
        EXPECT_EQ(grid().cols(), s.columns + 2);
        EXPECT_EQ(grid().colWidth(2), s.width);
        EXPECT_EQ(grid().colWidth(s.columns + 1), s.width);
        EXPECT_EQ(lines(3), (QStringList{"Ann | 1 2 3 4 5 6 7 8 9 10", "Bob | . . . 11", "Cid |"}));
        EXPECT_EQ(board().LstPlayer.size(), 2);
        EXPECT_EQ(board().editCol, 5);
        EXPECT_EQ(form().FrmTxtNum.rect.width, s.width + 15);
        EXPECT_EQ(form().ShpNum.rect.width, s.width - 15);
        EXPECT_EQ(form().TxtNumx.rect.width, s.width - 80);
        EXPECT_EQ(form().TxtNumf.rect.width, s.width - 80);
        EXPECT_EQ(form().FrmTxtNum.rect.left, grid().rect.left + 300 + 1500 + 3 * s.width - 20);
        EXPECT_EQ(form().TxtNumx.text, QStringLiteral("11"));
    }
}

TEST_F(PlayerColumnsTest, TheSeparatorAndTheCurrentValueDoNothing) {
    arrangeAll({"Ann | 1 2 3 4 5 6 7 8 9 10"});
    // Column 9 would vanish with five columns, so an editor still standing there shows that
    // nothing was changed.
    editPick(0, 9);
    const QStringList before = cellStates(grid());
    for (int item : {4, 1}) {
        SCOPED_TRACE(item);

        runMenu("MnuColx", item);

        EXPECT_EQ(board().playerColumns(), 10);
        EXPECT_EQ(cellStates(grid()), before);
        EXPECT_EQ(grid().colWidth(2), 900);
        EXPECT_EQ(checkedItems(form().menus.MnuColx), QStringLiteral("1"));
        EXPECT_EQ(checkedItems(form().menus.MnuColxPop), QStringLiteral("1"));
        EXPECT_EQ(board().editCol, 9);
    }
}

TEST_F(PlayerColumnsTest, ALineLosingAllItsPicksLeavesThePickedLines) {
    struct Case {
        int item;
        QStringList after;
    };
    // Item 5 gives six columns: Dan's 9 in sixth place survives it but not item 0, while Ann's 7
    // in seventh place is lost to both. Bob and Eve lose some picks but keep others, so they stay
    // listed.
    const std::vector<Case> cases = {
        {0, {"Ann |", "Bob | 1", "|", "Cid |", "Dan |", "Eve | 2 . . . 3"}},
        {5, {"Ann |", "Bob | 1", "|", "Cid |", "Dan | . . . . . 9", "Eve | 2 . . . 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        runMenu("MnuColx", 1); // back to ten
        // The picture reaches Eve's ninth pick, which the five or six columns of the cases could
        // not hold.
        arrangeAll({"Ann | . . . . . . 7", "Bob | 1 . . . . . 8", "|", "Cid |", "Dan | . . . . . 9",
                    "Eve | 2 . . . 3 . 4 5 6"});
        ASSERT_EQ(board().LstPlayer.size(), 4);

        runMenu("MnuColx", c.item);

        EXPECT_EQ(lines(6), c.after);
        // With five columns Bob and Eve are left in the list, with six Dan as well.
        EXPECT_EQ(board().LstPlayer.size(), linesHoldingPicks());
    }
}

} // namespace
} // namespace tbx::test
