/*
 * Opens the popup menu of a grid line from the editors, the grid, the row labels and the keyboard,
 * and compares its items, its position and the effect of a chosen item. A test fills the grid with
 * setUpGame(), may queue an answer with choose(), and then calls open(), which triggers the menu.
 * The recorded menus are turned into plain text by shown() for comparison. A choice has to be
 * queued before the menu opens; without one the menu counts as dismissed.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace tbx::test {
namespace {

// Uses the fact that the function key codes are consecutive, so F9 lies eight after F1.
constexpr int F9 = key::F1 + 8;

// Where the line menu is asked for.
enum class From {
    NameEditor, // right button on the name editor
    PickEditor, // right button on the pick editor (column 3)
    NameF9,
    PickF9,
    NameMenuKey, // the context-menu key in the name editor
    GridName,    // right button on the grid's name column
    GridPick,    // right button on the grid's pick column 4
    RowLabel,
};

// The lines most cases use: four players, one line without a name between them.
const QStringList kPool = {"Ann | 8 . 3", "Bob |", "Chris | 4", "|", "JAMES | 1 2"};
// Written in the notation of shown(). The player captions start with a blank, and none of them
// carries the star of a default item.
const QString kPlayers = QStringLiteral("&Players [ Ann| Bob| Chris| JAMES]");
const QString kClose = QStringLiteral("&Close (default)");

class LinePopupTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        board().applyPlayerColumns(5);
    }

    // Growing comes first because the picture needs its rows. The dirty flag is cleared at the end
    // so that a set flag later points to the menu command.
    void setUpGame(int rows, const QStringList& picture) {
        growTo(rows);
        ASSERT_EQ(grid().rows(), rows);
        arrange(picture);
        document().dirty = false;
    }

    // The editor sources place the editor on the row first and then act on it, whereas the grid
    // and label sources pass the row in the event and leave it to the form to move there. Mouse
    // presses on the grid name column 1 for the name and column 4 for a pick.
    void open(From from, int row) {
        switch (from) {
        case From::NameEditor:
            editName(row);
            form().onEditorMouseDown(Name, MouseButton::Right);
            break;
        case From::PickEditor:
            editPick(row, 3);
            form().onEditorMouseDown(Pick, MouseButton::Right);
            break;
        case From::NameF9:
            editName(row);
            pressF9();
            break;
        case From::PickF9:
            editPick(row, 3);
            pressF9();
            break;
        case From::NameMenuKey:
            editName(row);
            // The key must be reported as handled, or it would go on to the text box.
            EXPECT_TRUE(keyDown(Name, key::Apps));
            break;
        case From::GridName:
            form().onGridDataMouseDown(MouseButton::Right, 0, row, 1);
            break;
        case From::GridPick:
            form().onGridDataMouseDown(MouseButton::Right, 0, row, 4);
            break;
        case From::RowLabel:
            form().onLblPcClick(row);
            break;
        }
    }

    void pressF9() {
        EXPECT_TRUE(form().onFormKeyDown(F9, 0));
        EXPECT_TRUE(form().onFormKeyUp(F9, 0));
    }

    // The menu as the user sees it: one entry per item, a submenu in brackets.
    static QStringList shown(const PopupMenu& menu) {
        QStringList out;
        for (const PopupItem& item : menu.items) {
            QString text = item.caption;
            if (!item.children.empty()) {
                QStringList children;
                for (const PopupItem& child : item.children)
                    children << child.caption + (child.isDefault ? QStringLiteral("*") : QString());
                text += QStringLiteral(" [") + children.join(QLatin1Char('|')) + QLatin1Char(']');
            }
            if (item.isDefault)
                text += QStringLiteral(" (default)");
            if (item.checked)
                text += QStringLiteral(" (checked)");
            out << text;
        }
        return out;
    }

    // The one menu shown so far.
    QStringList shownMenu() {
        const auto& menus = tp.dialogs.menus;
        EXPECT_EQ(menus.size(), 1u);
        // The size check above does not end the method, so an empty list has to be caught before
        // back() is called. The placeholder text then makes the caller's comparison fail too.
        if (menus.empty())
            return {QStringLiteral("<no menu>")};
        EXPECT_EQ(menus.back().menu.name, QStringLiteral("MnuPopupx"));
        return shown(menus.back().menu);
    }

    QStringList firstLines(int count) {
        QStringList out;
        for (int r = 0; r < count; ++r)
            out << line(r);
        return out;
    }

    // The menu name and index identify the item, and the index belongs to the item itself and not
    // to its position among the visible entries.
    void choose(const char* menu, int index) {
        tp.dialogs.menuChoices.push_back(PopupChoice{QString::fromUtf8(menu), index});
    }

    // Below the cell of `row`: grid top + cell top + cell height + 20.
    int below(int row) { return grid().rect.top + (row + 1) * 250 + 20; }
};

struct MenuCase {
    const char* name;
    int rows;
    QStringList picture;
    // The source matters for the content: opening from a pick cell leaves out the players submenu,
    // while the name column and the row label include it.
    From from;
    int row;
    QStringList menu;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

// The table shows the rules for the items. Names ending in s, small or capital, get no possessive
// ending, and a line without picks offers the quick pick alone. Add Row is missing at the maximum
// size. At the minimum size a nameless line offers Move Down if a player follows and no delete
// item otherwise. The players submenu needs at least two players, and its absence must not leave
// two separators in a row.
const std::vector<MenuCase>& menuCases() {
    const QString annPicks = QStringLiteral("Ann's Pic&ks [&Remove|&Quick Pick|&Ascending]");
    const QString chrisPicks = QStringLiteral("Chris Pic&ks [&Remove|&Quick Pick|&Ascending]");
    const QString jamesPicks = QStringLiteral("JAMES Pic&ks [&Remove|&Quick Pick|&Ascending]");
    const QString bobPicks = QStringLiteral("Bob's Pic&ks [&Quick Pick]");
    // clang-format off
    static const std::vector<MenuCase> cases = {
        {"NameEditor", 30, kPool, From::NameEditor, 0,
         {"&Add Row", "&Delete Ann", "-", annPicks, kPlayers, "-", kClose}},
        {"PickEditor_NoPlayers", 30, kPool, From::PickEditor, 0,
         {"&Add Row", "&Delete Ann", "-", annPicks, "-", kClose}},
        {"F9InTheNameEditor", 30, kPool, From::NameF9, 2,
         {"&Add Row", "&Delete Chris", "-", chrisPicks, kPlayers, "-", kClose}},
        {"F9InThePickEditor", 30, kPool, From::PickF9, 2,
         {"&Add Row", "&Delete Chris", "-", chrisPicks, "-", kClose}},
        {"MenuKeyInTheNameEditor", 30, kPool, From::NameMenuKey, 0,
         {"&Add Row", "&Delete Ann", "-", annPicks, kPlayers, "-", kClose}},
        {"GridNameColumn", 30, kPool, From::GridName, 2,
         {"&Add Row", "&Delete Chris", "-", chrisPicks, kPlayers, "-", kClose}},
        {"GridPickColumn_NoPlayers", 30, kPool, From::GridPick, 2,
         {"&Add Row", "&Delete Chris", "-", chrisPicks, "-", kClose}},
        {"LineWithoutPicks_NoRemoveNorSort", 30, kPool, From::GridPick, 1,
         {"&Add Row", "&Delete Bob", "-", bobPicks, "-", kClose}},
        {"LineWithoutPicks_FromTheNameEditor", 30, kPool, From::NameEditor, 1,
         {"&Add Row", "&Delete Bob", "-", bobPicks, kPlayers, "-", kClose}},
        {"RowLabel_NamedLine", 30, kPool, From::RowLabel, 0,
         {"&Add Row", "&Delete Ann", "-", annPicks, kPlayers, "-", kClose}},
        {"RowLabel_LineWithoutAName", 30, kPool, From::RowLabel, 3,
         {"&Add Row", "&Delete Row", "-", kPlayers, "-", kClose}},
        {"NameEndingInCapitalS", 30, kPool, From::NameEditor, 4,
         {"&Add Row", "&Delete JAMES", "-", jamesPicks, kPlayers, "-", kClose}},
        {"MaximumRows_NoAddRow", MaxRows, kPool, From::NameEditor, 0,
         {"&Delete Ann", "-", annPicks, kPlayers, "-", kClose}},
        {"MinimumRows_NamelessLineAboveAPlayer_MoveDown", MinRows, kPool, From::NameEditor, 3,
         {"&Add Row", "&Move Down", "-", kPlayers, "-", kClose}},
        {"MinimumRows_NamelessLineBelowEveryPlayer_NoDelete", MinRows, kPool, From::RowLabel, 7,
         {"&Add Row", "-", kPlayers, "-", kClose}},
        {"MinimumRows_NamedLineAboveOthers", MinRows, kPool, From::GridPick, 0,
         {"&Add Row", "&Delete Ann", "-", annPicks, "-", kClose}},
        {"MinimumRows_LastPlayer", MinRows, kPool, From::NameEditor, 4,
         {"&Add Row", "&Delete JAMES", "-", jamesPicks, kPlayers, "-", kClose}},
        {"OnePlayer_NoPlayersSubmenu", 30, {"Ann | 3", "|"}, From::NameEditor, 0,
         {"&Add Row", "&Delete Ann", "-", annPicks, "-", kClose}},
        {"OnePlayer_NamelessLine_NoSecondSeparator", 30, {"Ann | 3", "|"}, From::NameEditor, 1,
         {"&Add Row", "&Delete Row", "-", kClose}},
        {"NoPlayers", 30, {"|"}, From::RowLabel, 0,
         {"&Add Row", "&Delete Row", "-", kClose}},
        {"NoPlayers_MinimumRows", MinRows, {"|"}, From::RowLabel, 0,
         {"&Add Row", "-", kClose}},
    };
    // clang-format on
    return cases;
}

class LinePopupItemsTest : public LinePopupTest, public testing::WithParamInterface<MenuCase> {};

// Nothing is queued as a choice, so opening the menu must leave the row count and the dirty flag
// as they were.
TEST_P(LinePopupItemsTest, TheMenuShowsTheItemsOfTheLine) {
    const MenuCase& c = GetParam();
    setUpGame(c.rows, c.picture);

    open(c.from, c.row);

    EXPECT_EQ(shownMenu(), c.menu);
    EXPECT_EQ(grid().rows(), c.rows) << "nothing was chosen";
    EXPECT_FALSE(document().dirty);
}

INSTANTIATE_TEST_SUITE_P(Lines, LinePopupItemsTest, testing::ValuesIn(menuCases()),
                         [](const testing::TestParamInfo<MenuCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LinePopupTest, TheMenuOpensBelowTheCurrentCell) {
    setUpGame(30, kPool);
    // The expected x values are offsets from the left edge of the grid. Pick column 3 starts at
    // 1800 + 1800 = 3600 and column 4 at 5400, while the row label uses a fixed offset of 40.
    const int left = grid().rect.left;
    struct Case {
        const char* name;
        From from;
        int row;
        int x;
    };
    // Name column at 300, pick columns of 1800 from 1800.
    const std::vector<Case> cases = {
        {"name editor", From::NameEditor, 4, left + 300},
        {"pick editor", From::PickEditor, 6, left + 3600},
        {"grid pick column", From::GridPick, 10, left + 5400},
        {"grid name column", From::GridName, 23, left + 300},
        {"row label", From::RowLabel, 7, left + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the check for exactly one menu refers to the current
        // source.
        tp.dialogs.menus.clear();

        open(c.from, c.row);

        ASSERT_EQ(tp.dialogs.menus.size(), 1u);
        const MenuCall& call = tp.dialogs.menus.back();
        EXPECT_EQ(call.x, c.x);
        EXPECT_EQ(call.y, below(c.row));
        // For the other sources the editor frame sits over the clicked cell, so the menu must also
        // line up with that frame, 20 to the right of its edge.
        if (c.from != From::RowLabel) {
            const Frame& frame = visibleEditor() == Pick ? form().FrmTxtNum : form().FrmPlayer;
            EXPECT_EQ(call.x, frame.rect.left + 20);
        }
    }
}

// First a click on column 0, which has no menu, and then both editor frames hidden. The popup is
// also requested directly, without a click that could bring an editor back. F9 still counts as
// handled, as pressF9() expects.
TEST_F(LinePopupTest, NoMenuFromTheGridWhileNoEditorIsVisible) {
    setUpGame(30, kPool);
    editName(2);

    form().onGridDataMouseDown(MouseButton::Right, 0, 2, 0);
    EXPECT_TRUE(tp.dialogs.menus.empty()) << "the count column opens no menu";

    form().FrmPlayer.visible = false;
    form().FrmTxtNum.visible = false;
    form().keyboard.showLinePopup(LinePopupSource::GridNameColumn);
    form().keyboard.showLinePopup(LinePopupSource::GridPickColumn);
    pressF9();
    EXPECT_TRUE(tp.dialogs.menus.empty());
}

struct ChoiceCase {
    const char* name;
    From from;
    int row;
    const char* menu;
    // For the players submenu this is the place in the list of players, not the grid row: JAMES
    // stands in row 4 but has index 3 because the nameless line is skipped.
    int index;
    QStringList lines; // the first six grid rows afterwards
    int rows;
    bool changed;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// Add Row and Move Player insert above the current line, so the lines below it shift down by one.
// Close keeps index 6 although the menu of the pick editor shows six entries, because the hidden
// players submenu keeps its number.
const std::vector<ChoiceCase>& choiceCases() {
    // clang-format off
    static const std::vector<ChoiceCase> cases = {
        // A game never saved is not marked changed by Add Row.
        {"AddRow", From::NameEditor, 2, "MnuData", 0,
         {"Ann | 8 . 3", "Bob |", "|", "Chris | 4", "|", "JAMES | 1 2"}, 31, false},
        {"Delete", From::GridPick, 1, "MnuData", 1,
         {"Ann | 8 . 3", "Chris | 4", "|", "JAMES | 1 2", "|", "|"}, 29, true},
        {"RemovePicks", From::PickEditor, 0, "MnuNumx", 0,
         {"Ann |", "Bob |", "Chris | 4", "|", "JAMES | 1 2", "|"}, 30, true},
        {"QuickPick", From::RowLabel, 1, "MnuNumx", 1,
         {"Ann | 8 . 3", "Bob | 5 6 7 10 11", "Chris | 4", "|", "JAMES | 1 2", "|"}, 30, true},
        {"Sort", From::NameEditor, 0, "MnuNumx", 2,
         {"Ann | 3 8", "Bob |", "Chris | 4", "|", "JAMES | 1 2", "|"}, 30, true},
        {"MovePlayerHere", From::NameEditor, 1, "MnuMovex", 3,
         {"Ann | 8 . 3", "JAMES | 1 2", "Bob |", "Chris | 4", "|", "|"}, 30, true},
        {"Close", From::PickEditor, 2, "MnuData", 6,
         {"Ann | 8 . 3", "Bob |", "Chris | 4", "|", "JAMES | 1 2", "|"}, 30, false},
    };
    // clang-format on
    return cases;
}

class LinePopupChoiceTest : public LinePopupTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(LinePopupChoiceTest, TheChosenItemRunsItsCommand) {
    const ChoiceCase& c = GetParam();
    setUpGame(30, kPool);
    // Multiplied by 55 and truncated, these give the picks: 0.1 becomes 5.5 and so 5, and 0.19
    // becomes 10.45 and so 10. They are needed by the quick pick case and do no harm in the
    // others.
    tp.random.values = {0.1, 0.12, 0.14, 0.19, 0.21}; // 5, 6, 7, 10, 11 of 54
    choose(c.menu, c.index);

    open(c.from, c.row);

    EXPECT_EQ(tp.dialogs.menus.size(), 1u);
    EXPECT_EQ(firstLines(6), c.lines);
    EXPECT_EQ(grid().rows(), c.rows);
    EXPECT_EQ(document().dirty, c.changed);
    EXPECT_EQ(board().LstPlayer.size(), linesHoldingPicks());
    EXPECT_TRUE(messages().empty());
    const std::optional<EditorKind> editor = visibleEditor();
    // Ends the test if no editor is showing, since the next line derives the expected focus from
    // its kind.
    ASSERT_TRUE(editor);
    EXPECT_EQ(form().focus.target, editor == Pick ? FocusTarget::TxtNumf : FocusTarget::TxtPlayerf);
}

INSTANTIATE_TEST_SUITE_P(Items, LinePopupChoiceTest, testing::ValuesIn(choiceCases()),
                         [](const testing::TestParamInfo<ChoiceCase>& info) {
                             return std::string(info.param.name);
                         });

// The caption is read from the menu as it was shown, before the chosen sort ran. So the first menu
// says Ascending and leaves 3 8, the second says Descending and leaves 8 3, and the third is back
// at Ascending.
TEST_F(LinePopupTest, TheSortItemNamesTheNextDirectionOfTheLine) {
    setUpGame(30, kPool);
    const auto sortItem = [&] {
        const PopupMenu& menu = tp.dialogs.menus.back().menu;
        for (const PopupItem& item : menu.items) {
            // The picks item has three children only if the line holds picks; without this check
            // the index 2 below could lie outside the list.
            if (item.menu == QLatin1String("MnuData") && item.index == 3 &&
                item.children.size() == 3)
                return item.children[2].caption;
        }
        return QStringLiteral("<no sort item>");
    };

    choose("MnuNumx", 2);
    open(From::NameEditor, 0);
    EXPECT_EQ(sortItem(), QStringLiteral("&Ascending"));
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 8"));

    choose("MnuNumx", 2);
    open(From::NameEditor, 0);
    EXPECT_EQ(sortItem(), QStringLiteral("&Descending"));
    EXPECT_EQ(line(0), QStringLiteral("Ann | 8 3"));

    open(From::NameEditor, 0);
    EXPECT_EQ(sortItem(), QStringLiteral("&Ascending"));

    // Sorts Ann's line once more, which makes descending its next direction, so the Ascending
    // found on row 2 cannot be left over from her line.
    choose("MnuNumx", 2);
    open(From::PickEditor, 0);
    open(From::GridName, 2); // another line starts ascending again
    EXPECT_EQ(sortItem(), QStringLiteral("&Ascending"));
}

// Scrolling by 48 units moves the view two lines down. Bob is then in grid row 3 and Cid in row
// 23, while Ann follows behind them and takes index 2 in the submenu.
TEST_F(LinePopupTest, ThePlayersFollowTheGridRowsTopVisibleLineFirst) {
    setUpGame(30, {"Ann | 3"});
    arrange({"Bob |"}, 5);
    arrange({"Cid | 4"}, 25);
    document().dirty = false;
    const auto players = [&] {
        const QStringList items = shown(tp.dialogs.menus.back().menu);
        return items.filter(QStringLiteral("&Players"));
    };

    open(From::NameEditor, 0);
    EXPECT_EQ(players(), QStringList({"&Players [ Ann| Bob| Cid]"}));

    form().onScrollHgtChange(2 * 24);
    choose("MnuMovex", 2); // Ann, now below the visible lines
    open(From::NameEditor, 0);
    EXPECT_EQ(players(), QStringList({"&Players [ Bob| Cid| Ann]"}));

    // Ann was inserted at grid row 0, which pushed Bob from row 3 to row 4.
    EXPECT_EQ(names().mid(0, 5), QStringList({"Ann", "", "", "", "Bob"}));
    EXPECT_EQ(form().TxtPlayerx.text, QStringLiteral(" Ann"));
    EXPECT_TRUE(document().dirty);
}

// Row 3 has no name in the grid until the right click stores the typed one. The menu must already
// use it, both in the item captions and in the players list, where Dee appears between Chris and
// JAMES by row order.
TEST_F(LinePopupTest, ATypedNameIsCommittedBeforeTheMenuIsMade) {
    setUpGame(30, kPool);
    editName(3);
    type(Name, QStringLiteral("Dee"));

    form().onEditorMouseDown(Name, MouseButton::Right);

    EXPECT_EQ(line(3), QStringLiteral("Dee |"));
    EXPECT_EQ(shownMenu(),
              QStringList({"&Add Row", "&Delete Dee", "-", "Dee's Pic&ks [&Quick Pick]",
                           "&Players [ Ann| Bob| Chris| Dee| JAMES]", "-", kClose}));
}

// The refusal must stop the menu for the mouse and for F9 alike. The current cell is moved to row
// 8, column 5 beforehand, so finding it at row 2, column 3 proves that it was put back.
TEST_F(LinePopupTest, ARefusedPickOpensNoMenu) {
    setUpGame(30, kPool);
    for (From from : {From::PickEditor, From::PickF9}) {
        SCOPED_TRACE(from == From::PickEditor ? "right button" : "F9");
        editPick(2, 3);
        type(Pick, QStringLiteral("77"));
        // Set again in each pass, so that an answer is ready for the message about the refused
        // pick.
        tp.dialogs.answers = {MsgResult::Retry};
        grid().setCurrent(8, 5);

        if (from == From::PickEditor)
            form().onEditorMouseDown(Pick, MouseButton::Right);
        else
            pressF9();

        EXPECT_TRUE(tp.dialogs.menus.empty());
        EXPECT_TRUE(board().entryRejected);
        EXPECT_EQ(grid().row(), 2);
        EXPECT_EQ(grid().col(), 3);
        EXPECT_EQ(form().TxtNumx.text, QStringLiteral("77"));
        EXPECT_EQ(line(2), QStringLiteral("Chris | 4"));
    }
}

// The selection is first reduced to a caret inside the text, so the full selection afterwards has
// to come from the right click.
TEST_F(LinePopupTest, TheEditorKeepsTheFocusWithItsWholeTextSelected) {
    setUpGame(30, kPool);
    for (EditorKind kind : {Pick, Name}) {
        SCOPED_TRACE(kind == Pick ? "pick editor" : "name editor");
        if (kind == Pick)
            editPick(2, 2);
        else
            editName(2);
        TextBox& box = kind == Pick ? form().TxtNumf : form().TxtPlayerf;
        box.selStart = 1; // the user clicked into the text
        box.selLength = 0;

        form().onEditorMouseDown(kind, MouseButton::Right); // and the menu is dismissed

        EXPECT_EQ(form().focus.target,
                  kind == Pick ? FocusTarget::TxtNumf : FocusTarget::TxtPlayerf);
        EXPECT_EQ(box.selStart, 0);
        EXPECT_EQ(box.selLength, box.text.size());
        // Without this check an empty box would satisfy the selection test with a length of 0.
        EXPECT_FALSE(box.text.isEmpty());
    }
    EXPECT_EQ(tp.dialogs.menus.size(), 2u);
}

} // namespace
} // namespace tbx::test
