/*
 * Checks the commands that reorder lines: by name, by the number of selected picks, and by moving
 * one chosen player to the line being edited. Tests compare the names from the top, or whole lines
 * where picks, marks and counts have to travel with the name. A line is 24 scroll units high and
 * grid row 0 is the first line shown, so a test that starts on a later page arranges its lines
 * first and scrolls afterwards.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tbx::test {
namespace {

// Positions in the MnuPos menu, which MnuPosPop shares. Index 2 is not used by these tests.
constexpr int AtoZ = 0;
constexpr int ZtoA = 1;
constexpr int MostSelected = 3;
constexpr int LeastSelected = 4;

class PositioningTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        // With five columns, five selected picks make a line complete, as Cid's is in the first
        // test.
        board().applyPlayerColumns(5);
    }

    // Arranges every line of the grid: the picture from the top, empty lines below.
    void arrangeAll(QStringList picture) {
        // The picture is a copy, so the padding leaves the caller's list as it was for the next
        // case. A picture longer than the grid needs growTo first, because nothing here adds rows.
        while (picture.size() < grid().rows())
            picture << QStringLiteral("|");
        arrange(picture);
        document().dirty = false;
    }

    void position(int index, const char* menu = "MnuPos") {
        form().runMenuItem({QString::fromUtf8(menu), index});
    }

    // The names from the top; every line below them must be without a name.
    QStringList namedOnTop(int count) {
        const QStringList all = names();
        // A name further down is reported without ending the helper, so the caller still gets to
        // compare the top lines.
        for (qsizetype r = count; r < all.size(); ++r)
            EXPECT_EQ(all[r], QString())
                << "a name below the first " << count << " lines, row " << r;
        return all.mid(0, count);
    }
};

TEST_F(PositioningTest, EachOrderPutsTheNamedLinesOnTopAndMovesWholeLines) {
    // Ann has 3 selected picks, bob none and Cid 5. The lower-case name comes between the other
    // two only if case is ignored.
    const QString ann = QStringLiteral("Ann | 1* 2* 3* 10 11 = 3");
    const QString bob = QStringLiteral("bob | 9");
    const QString cid = QStringLiteral("Cid | 1* 2* 3* 4* 5* = 5 complete");
    struct Case {
        const char* name;
        int index;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"A to Z", AtoZ, {ann, bob, cid}},
        {"Z to A", ZtoA, {cid, bob, ann}},
        {"Most Selected", MostSelected, {cid, ann, bob}},
        {"Least Selected", LeastSelected, {bob, ann, cid}},
    };
    for (const char* menu : {"MnuPos", "MnuPosPop"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << menu << " " << c.name);
            arrangeAll({"|", "Cid | 1* 2* 3* 4* 5*", "bob | 9", "|", "Ann | 1* 2* 3* 10 11"});

            position(c.index, menu);

            // Called only for its check that no name is left further down; the next line compares
            // the top three in full.
            namedOnTop(3);
            EXPECT_EQ((QStringList{line(0), line(1), line(2)}), c.lines);
            EXPECT_TRUE(document().dirty);
            // Labels number the places, not the players, so they run from 1 to 24 whatever has
            // moved.
            EXPECT_EQ(rowLabels(), numbers(1, 24));
        }
    }
}

TEST_F(PositioningTest, NothingHappensWithoutWhatTheOrderNeeds) {
    struct Case {
        const char* name;
        QStringList picture;
        int selectedNumber; // 0 for none
        int index;
        bool runs;
    };
    const QStringList noNames = {"|", "|"};
    const QStringList picks = {"Bob | 3 4", "|", "Ann | 1 2"};
    const QStringList noPicks = {"Bob", "|", "Ann"};
    // The orders by name need a named line; the orders by count need a selected number and a pick.
    // These two need not meet: in the last case 5 is selected, no line holds it, and the command
    // still runs.
    const std::vector<Case> cases = {
        {"A to Z without players", noNames, 5, AtoZ, false},
        {"Z to A without players", noNames, 5, ZtoA, false},
        {"Most Selected, nothing selected", picks, 0, MostSelected, false},
        {"Least Selected, nothing selected", picks, 0, LeastSelected, false},
        {"Most Selected without picks", noPicks, 5, MostSelected, false},
        {"Least Selected without picks", noPicks, 5, LeastSelected, false},
        {"A to Z, nothing selected", picks, 0, AtoZ, true},
        {"Z to A without picks", noPicks, 0, ZtoA, true},
        {"Most Selected with a number and a pick", picks, 5, MostSelected, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh 48-line game viewed from its second page.
        form().onScrollHgtChange(0);
        growTo(48);
        // Selected numbers outlast a case, and a click on one takes it back, so only those found
        // selected are clicked.
        for (int n = 1; n <= 54; ++n) {
            if (board().isNumberSelected(n)) {
                const NumberCell nc = Board::numberCell(n);
                form().onGridNumMouseDown(MouseButton::Left, 0, nc.row, nc.col, QPoint());
            }
        }
        if (c.selectedNumber != 0)
            select(c.selectedNumber);
        arrangeAll(c.picture);
        form().onScrollHgtChange(24 * 24);
        document().dirty = false;
        const QStringList before = names();

        position(c.index);

        if (c.runs) {
            EXPECT_EQ(board().ScrollHgt.value, 0);
            EXPECT_TRUE(document().dirty);
        } else {
            EXPECT_EQ(names(), before);
            EXPECT_EQ(board().ScrollHgt.value, 24 * 24);
            EXPECT_EQ(board().ScrollPage.value, 24 * 24);
            EXPECT_EQ(rowLabels(), numbers(25, 24));
            EXPECT_FALSE(document().dirty);
        }
    }
}

TEST_F(PositioningTest, PositioningFromTheThirdPageShowsTheFirstPageInTheNewOrder) {
    growTo(60);
    QStringList picture;
    QStringList sorted;
    // The names fall from P60 to P01, so A to Z has to turn the whole list round. Two digits
    // throughout make the order of the text that of the numbers; otherwise P10 would come before
    // P2.
    for (int i = 1; i <= 60; ++i) {
        picture << QStringLiteral("P%1").arg(61 - i, 2, 10, QLatin1Char('0'));
        sorted << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    arrangeAll(picture);
    form().onScrollHgtChange(36 * 24); // the last page: lines 37 to 60
    ASSERT_EQ(rowLabels(), numbers(37, 24));

    position(AtoZ);

    EXPECT_EQ(board().ScrollHgt.value, 0);
    EXPECT_EQ(board().ScrollPage.value, 0);
    EXPECT_EQ(board().scrollGuard, (ScrollGuard{false, 0}));
    EXPECT_EQ(rowLabels(), numbers(1, 24));
    EXPECT_EQ(names(), sorted);
    EXPECT_EQ(namesInGameOrder(), sorted);
    EXPECT_EQ(form().TxtPlayerf.text.trimmed(), QStringLiteral("P01"));
    EXPECT_TRUE(document().dirty);

    // Scrolling afterwards walks the new order.
    form().onScrollHgtChange(24);
    EXPECT_EQ(namesInGameOrder(), sorted);
    EXPECT_EQ(grid().textMatrix(0, 1), QStringLiteral(" P02"));
    EXPECT_EQ(rowLabels(), numbers(2, 24));
}

TEST_F(PositioningTest, LinesWithoutANameEndBelowEveryNamedLine) {
    // Twenty empty lines above the players.
    QStringList picture(20, QStringLiteral("|"));
    // Ann has 1 selected pick, Cid 2, Bob and Dan none. An empty name would sort first from A to
    // Z, and its count of 0 would equal Bob's in Least Selected, so lines without a name have to
    // stay out of the comparison.
    picture << QStringLiteral("Ann | 1*") << QStringLiteral("Bob | 2")
            << QStringLiteral("Cid | 3* 4*") << QStringLiteral("Dan | 5");
    struct Case {
        const char* name;
        int index;
        QStringList names;
    };
    const std::vector<Case> cases = {
        {"A to Z", AtoZ, {"Ann", "Bob", "Cid", "Dan"}},
        {"Z to A", ZtoA, {"Dan", "Cid", "Bob", "Ann"}},
        {"Most Selected", MostSelected, {"Cid", "Ann", "Bob", "Dan"}},
        {"Least Selected", LeastSelected, {"Bob", "Dan", "Ann", "Cid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrangeAll(picture);

        position(c.index);

        EXPECT_EQ(namedOnTop(4), c.names);
    }
}

TEST_F(PositioningTest, EqualKeysKeepTheirOrder) {
    struct Case {
        const char* name;
        QStringList picture;
        int index;
        QStringList names;
    };
    const QStringList counts = {"Dan | 1*", "Ann | 2*", "Cid | 3* 4*", "Bob | 5*"};
    const QStringList sameName = {"ann | 7", "ANN | 8", "Bob | 9", "Ann | 6"};
    // A descending order is not the ascending one reversed. Reversing A to Z would give Bob, Ann,
    // ANN, ann, whereas equal names have to stay as ann, ANN, Ann. They differ only in case, which
    // makes their order visible.
    const std::vector<Case> cases = {
        {"Most Selected", counts, MostSelected, {"Cid", "Dan", "Ann", "Bob"}},
        {"Least Selected", counts, LeastSelected, {"Dan", "Ann", "Bob", "Cid"}},
        {"A to Z", sameName, AtoZ, {"ann", "ANN", "Ann", "Bob"}},
        {"Z to A", sameName, ZtoA, {"Bob", "ann", "ANN", "Ann"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrangeAll(c.picture);

        position(c.index);

        EXPECT_EQ(namedOnTop(4), c.names);
    }
}

TEST_F(PositioningTest, TheNameOrderIgnoresCase) {
    // By character code the capitals would come first: Bob, Dan, ann, cid.
    arrangeAll({"cid", "Bob", "ann", "Dan"});

    position(AtoZ);
    EXPECT_EQ(namedOnTop(4), (QStringList{"ann", "Bob", "cid", "Dan"}));

    position(ZtoA);
    EXPECT_EQ(namedOnTop(4), (QStringList{"Dan", "cid", "Bob", "ann"}));
}

class MovePlayerHereTest : public PositioningTest {
protected:
    // The Players submenu as the line menu builds it: one item per named line.
    void fillPlayersMenu() {
        MenuArray& items = form().menus.MnuMovex;
        items.clear();
        for (int r = 0; r < grid().rows(); ++r) {
            // Rows without a name get no item, so an item's number is not a row number: with Ann,
            // an empty line, Bob and Cid, item 2 is Cid in row 3.
            if (!grid().textMatrix(r, 1).isEmpty())
                items.push_back(MenuItem{grid().textMatrix(r, 1)});
        }
    }
};

TEST_F(MovePlayerHereTest, TheChosenLineTakesTheCurrentLinesPlace) {
    struct Case {
        const char* name;
        QStringList picture;
        int current; // the edited row
        int chosen;  // the menu item
        QStringList names;
    };
    const QStringList four = {"Ann | 1", "Bob | 2", "Cid | 3", "Dan | 4"};
    // The chosen line is taken out and put in at the current row, and the lines between shift by
    // one, empty ones included. From below Dan goes to row 1 while Bob and Cid move down; from
    // above Ann goes to row 3 and the others move up. Choosing the current player keeps the order
    // but still marks the document as changed.
    const std::vector<Case> cases = {
        {"from below", four, 1, 3, {"Ann", "Dan", "Bob", "Cid"}},
        {"from above", four, 3, 0, {"Bob", "Cid", "Dan", "Ann"}},
        {"the current player", four, 1, 1, {"Ann", "Bob", "Cid", "Dan"}},
        {"past an empty line", {"Ann", "|", "Bob", "Cid"}, 0, 2, {"Cid", "Ann", "", "Bob"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrangeAll(c.picture);
        fillPlayersMenu();
        editName(c.current);
        document().dirty = false;

        form().runMenuItem({QStringLiteral("MnuMovex"), c.chosen});

        EXPECT_EQ(names().mid(0, 4), c.names);
        EXPECT_TRUE(document().dirty);
        // The editor stays in its row and shows the player who stands there now.
        EXPECT_EQ(form().TxtPlayerf.text.trimmed(), c.names[c.current]);
    }
}

TEST_F(MovePlayerHereTest, OfTwoPlayersWithOneNameTheChosenOneMoves) {
    arrangeAll({"Ann | 1", "Bob | 2", "Ann | 3"});
    fillPlayersMenu();
    editName(1);

    // Item 2 is the Ann in row 2, while a search by name would stop at the one in row 0. Their
    // picks, 1 and 3, tell the two apart.
    form().runMenuItem({QStringLiteral("MnuMovex"), 2});

    EXPECT_EQ(line(0), QStringLiteral("Ann | 1"));
    EXPECT_EQ(line(1), QStringLiteral("Ann | 3"));
    EXPECT_EQ(line(2), QStringLiteral("Bob | 2"));
}

} // namespace
} // namespace tbx::test
