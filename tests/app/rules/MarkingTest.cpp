/*
 * Checks what selecting a number does to the game: clicks and typed keys go through the form's own
 * handlers, and the tests read back the number's cell, the matching picks, the order of the lines,
 * the toolbar, the menus and the sound. Selecting is a toggle, so a second click on a number
 * undoes the first and the order of steps within a test matters. Lines are written and compared as
 * pictures: a star marks a matched pick, "= 3" is the match count, and "complete" is added at
 * five.
 */
#include "support/PlayerGridFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace tbx::test {
namespace {

constexpr int Ctrl = shiftstate::Ctrl;
constexpr int Shift = shiftstate::Shift;

class MarkingTest : public PlayerGridTest {
protected:
    // The flags are cleared last because the setup calls before them may already have changed the
    // game; what a test then finds in dirty or played comes from its own steps.
    void SetUp() override {
        PlayerGridTest::SetUp();
        board().applyPlayerColumns(5);
        form().options.setAutoPosition(true);
        document().dirty = false;
        tp.sound.played.clear();
    }

    // Goes through the mouse handler rather than the board, so committing a pending pick,
    // positioning, sound and toolbar updates all take part.
    void click(int number, int shift = 0) {
        const NumberCell nc = Board::numberCell(number);
        form().onGridNumMouseDown(MouseButton::Left, shift, nc.row, nc.col, QPoint());
    }
    void rightClick(int number, QPoint pointer) {
        const NumberCell nc = Board::numberCell(number);
        form().onGridNumMouseDown(MouseButton::Right, 0, nc.row, nc.col, pointer);
    }

    // How a cell shows: "lit" (highlight colour), "blank" (text in its own
    // background, as Delete mode leaves it), "plain", or its raw colours.
    QString look(const Cell& c) {
        const ColourRoles& k = board().colours;
        if (c.back == k.highlight && c.fore == k.text)
            return QStringLiteral("lit");
        if (c.back == k.normalBackground && c.fore == k.normalBackground)
            return QStringLiteral("blank");
        if (c.back == k.normalBackground && c.fore == k.text)
            return QStringLiteral("plain");
        // A pair that fits none of the three shows up in the failure text in base 16, so 255 reads
        // ff.
        return QStringLiteral("back %1 fore %2").arg(c.back, 0, 16).arg(c.fore, 0, 16);
    }
    QString numberLook(int number) {
        const NumberCell nc = Board::numberCell(number);
        return look(board().GridNum.cell(nc.row, nc.col));
    }
    QString pickLook(int row, int col) { return look(grid().cell(row, col)); }

    // Removing first makes std::nullopt mean no file at all and stops a file from the case before
    // from staying behind. A number writes a file of that many bytes.
    void setSoundFile(std::optional<qint64> bytes) {
        QFile::remove(soundPath(form().platform));
        if (bytes)
            tp.writeSound(*bytes);
    }

    // The indexes of the items a recorded pop-up menu showed, e.g. "0 2 4 9".
    static QString shown(const std::vector<PopupItem>& items) {
        QStringList out;
        for (const PopupItem& i : items)
            out << QString::number(i.index);
        return out.join(QLatin1Char(' '));
    }
    // Lists the items flagged as default, as menu(index) caption. Comparing it with a one-item
    // list also proves that no second default exists.
    static QStringList defaults(const PopupMenu& menu) {
        QStringList out;
        for (const PopupItem& i : menu.items) {
            if (i.isDefault)
                out << QStringLiteral("%1(%2) %3").arg(i.menu).arg(i.index).arg(i.caption);
        }
        return out;
    }
};

TEST_F(MarkingTest, TheFifthMatchCompletesTheLineAndPutsTheBestLinesOnTop) {
    arrange({"Bob | 1 2 3", "Cid | 8 9", "Ann | 3 8 12 20 41", "Dan | 12 20 30"});
    // Puts the current cell at row 1, column 1. The completing click reorders the lines, yet the
    // cell is expected at the same coordinates afterwards, now on Dan's line rather than Cid's.
    editName(1);
    const QStringList before = {"Bob", "Cid", "Ann", "Dan"};

    struct Step {
        int number;
        const char* ann;
    };
    const std::vector<Step> steps = {
        {3, "Ann | 3* 8 12 20 41 = 1"},
        {8, "Ann | 3* 8* 12 20 41 = 2"},
        {12, "Ann | 3* 8* 12* 20 41 = 3"},
        {20, "Ann | 3* 8* 12* 20* 41 = 4"},
    };
    // Four matches are not enough to move anything, so the order is compared after every click,
    // not just at the end.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.number);
        click(s.number);
        EXPECT_EQ(line(2), QString::fromUtf8(s.ann));
        EXPECT_EQ(names().mid(0, 4), before);
    }
    EXPECT_EQ(line(3), QStringLiteral("Dan | 12* 20* 30 = 2"));

    form().Timer1.enabled = true; // the automatic draw is running
    // Ann reaches 5, Dan has 2 (12 and 20), Bob 1 (3) and Cid 1 (8). The tie at 1 is what shows
    // that equal lines are not swapped.
    click(41);

    // Moved to the top, then every line by Most Selected; Bob and Cid keep their order.
    EXPECT_EQ(names().mid(0, 4), (QStringList{"Ann", "Dan", "Bob", "Cid"}));
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3* 8* 12* 20* 41* = 5 complete"));
    EXPECT_EQ(line(1), QStringLiteral("Dan | 12* 20* 30 = 2"));
    // Column 0 holds the count and column 1 the name; a complete line has both on the highlight
    // colour.
    EXPECT_EQ(grid().cell(0, 0).back, board().colours.highlight);
    EXPECT_EQ(grid().cell(0, 1).back, board().colours.highlight);
    EXPECT_FALSE(form().Timer1.enabled);
    EXPECT_EQ(form().autoPicture, AutoPicture::Winner);
    EXPECT_TRUE(document().dirty);
    EXPECT_EQ(grid().row(), 1);
    EXPECT_EQ(grid().col(), 1);

    click(41);

    // Dropping to 4 takes back the winner's colours and picture but not the move: the lines stay
    // in the order the win gave them.
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3* 8* 12* 20* 41 = 4"));
    EXPECT_EQ(grid().cell(0, 0).back, board().colours.nameBackground);
    EXPECT_EQ(grid().cell(0, 1).back, board().colours.nameBackground);
    EXPECT_EQ(names().mid(0, 4), (QStringList{"Ann", "Dan", "Bob", "Cid"}));
    EXPECT_EQ(form().autoPicture, AutoPicture::Normal);
}

TEST_F(MarkingTest, CtrlCompletesALineWhereItStands) {
    struct Case {
        const char* name;
        int shift;
        bool autoPosition;
        QStringList order;
    };
    const QStringList positioned = {"Ann", "Cid", "Bob"};
    const QStringList inPlace = {"Bob", "Cid", "Ann"};
    // Ctrl alone holds the line in place; with Shift added it no longer does, so the whole shift
    // state counts, not just the Ctrl bit. The positioned order is by matches: Ann 5, Cid 2, Bob
    // 0.
    const std::vector<Case> cases = {
        {"plain click", 0, true, positioned},
        {"Shift", Shift, true, positioned},
        {"Ctrl", Ctrl, true, inPlace},
        {"Ctrl+Shift", Ctrl | Shift, true, positioned},
        {"Auto Position off", 0, false, inPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form().options.setAutoPosition(c.autoPosition);
        // The starred picks are selected as part of the layout, which leaves 41 as Ann's one
        // missing number in each case.
        arrange({"Bob | 1", "Cid | 3* 8*", "Ann | 3* 8* 12* 20* 41"});

        click(41, c.shift);

        EXPECT_EQ(names().mid(0, 3), c.order);
        EXPECT_EQ(line(static_cast<int>(names().indexOf(QStringLiteral("Ann")))),
                  QStringLiteral("Ann | 3* 8* 12* 20* 41* = 5 complete"));
        EXPECT_EQ(form().autoPicture, AutoPicture::Winner);
        click(41); // deselect for the next case
    }
}

TEST_F(MarkingTest, TwoLinesCompletingInOneClickBothEndOnTop) {
    // 41 is the missing pick of both Ann and Dan, and Dan holds it first in the line, so
    // completion cannot depend on the pick's position. Below them Eve's 2 matches outrank Bob's 0.
    arrange({"Bob | 1", "Ann | 3* 8* 12* 20* 41", "Eve | 9* 10*", "Dan | 41 2* 5* 6* 7*"});

    click(41);

    // Each complete line is moved to the top in turn, so Dan (found last) leads.
    EXPECT_EQ(names().mid(0, 4), (QStringList{"Dan", "Ann", "Eve", "Bob"}));
    EXPECT_EQ(line(0), QStringLiteral("Dan | 41* 2* 5* 6* 7* = 5 complete"));
    EXPECT_EQ(line(1), QStringLiteral("Ann | 3* 8* 12* 20* 41* = 5 complete"));
    EXPECT_EQ(line(2), QStringLiteral("Eve | 9* 10* = 2"));
    EXPECT_EQ(line(3), QStringLiteral("Bob | 1"));
}

TEST_F(MarkingTest, DeleteModeBlanksTheNumberAndItsPicksUntilHighlightRepaintsThem) {
    // Item 1 is Delete mode and item 0 Highlight. The choice is stored as text and also shown by
    // the colour of tool button 11.
    form().runMenuItem({QStringLiteral("MnuOptNum"), 1});
    EXPECT_EQ(stored("HLTDEL"), QStringLiteral("False"));
    EXPECT_EQ(form().CmdTool[11].backColor, board().colours.normalBackground);
    arrange({"Ann | 3 12", "Bob | 12 5 7"});
    editPick(0, 3);

    click(12);

    EXPECT_EQ(numberLook(12), QStringLiteral("blank"));
    EXPECT_EQ(pickLook(0, 3), QStringLiteral("blank"));
    EXPECT_EQ(pickLook(1, 2), QStringLiteral("blank"));
    EXPECT_EQ(pickLook(0, 2), QStringLiteral("plain"));
    // The mode changes painting only: the pick still counts as matched while blank.
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 12* = 1"));
    // The editor shows a matched pick on the highlight colour whatever the mode.
    EXPECT_EQ(form().TxtNumf.text, QStringLiteral("12"));
    EXPECT_EQ(form().TxtNumf.backColor, board().colours.highlight);

    struct Switch {
        const char* how;
        std::function<void()> run;
        bool highlight;
    };
    // Order matters: the menu item sets a mode, but the button flips whatever is set. From Delete
    // the run goes to Highlight, Delete and Highlight again.
    const std::vector<Switch> switches = {
        {"Highlight item",
         [&] {
             form().runMenuItem({QStringLiteral("MnuOptNum"), 0});
         },
         true},
        {"toolbar button", [&] { form().onCmdToolClick(11); }, false},
        {"toolbar button again", [&] { form().onCmdToolClick(11); }, true},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.how);
        s.run();
        const QString marked = s.highlight ? QStringLiteral("lit") : QStringLiteral("blank");
        EXPECT_EQ(numberLook(12), marked);
        EXPECT_EQ(pickLook(0, 3), marked);
        EXPECT_EQ(pickLook(1, 2), marked);
        EXPECT_EQ(numberLook(3), QStringLiteral("plain"));
        EXPECT_EQ(pickLook(0, 2), QStringLiteral("plain"));
        EXPECT_EQ(pickLook(1, 3), QStringLiteral("plain"));
        EXPECT_EQ(form().menus.MnuOptNum[0].checked, s.highlight);
        EXPECT_EQ(form().menus.MnuOptNum[1].checked, !s.highlight);
        EXPECT_EQ(form().CmdTool[11].backColor,
                  s.highlight ? board().colours.highlight : board().colours.normalBackground);
        EXPECT_EQ(stored("HLTDEL"), s.highlight ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(form().TxtNumf.backColor, board().colours.highlight);
        EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
    }
}

TEST_F(MarkingTest, ALineWithoutANameIsNeverMatched) {
    // The first line holds all five numbers and would complete if it had a name; Ann's line shows
    // that the same clicks do match elsewhere.
    arrange({"| 3 8 12 20 41", "Ann | 41"});

    for (int n : {3, 8, 12, 20, 41})
        click(n);

    EXPECT_EQ(line(0), QStringLiteral("| 3 8 12 20 41"));
    EXPECT_EQ(line(1), QStringLiteral("Ann | 41* = 1"));
}

TEST_F(MarkingTest, DeselectingTheLastMatchLeavesTheCountEmpty) {
    arrange({"Ann | 3* 8"});

    click(3);

    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 8"));
    // The count cell goes back to an empty string, not to 0.
    EXPECT_EQ(grid().textMatrix(0, 0), QString());
    EXPECT_EQ(numberLook(3), QStringLiteral("plain"));
}

TEST_F(MarkingTest, NumbersOutOfTheGameIgnoreTheClick) {
    board().applyHighestNumber(25);
    // The pick 30 stays in the line though the highest number is 25; it just can't be matched.
    arrange({"Ann | 30 3 25"});
    click(3);
    // Clears what click(3) set, so a change seen in the loop can come only from the ignored
    // clicks. The path makes the game a saved one, which Undo Changes needs before the last click
    // can enable it.
    document().dirty = false;
    document().path = tp.programFolder() + QStringLiteral("/g.tbx");
    form().CmdTool[16].enabled = false; // Undo Changes
    form().autoPicture = AutoPicture::Winner;

    // 26 is the first number past the limit, 30 is one that Ann's line holds, and 54 lies far
    // beyond.
    for (int n : {26, 30, 54}) {
        SCOPED_TRACE(n);
        click(n);
        EXPECT_TRUE(board().isNumberOutOfGame(n));
        EXPECT_EQ(board().LstNum, QStringList{"3"});
        EXPECT_EQ(board().lastSelectedText(), QStringLiteral("3"));
        EXPECT_FALSE(document().dirty);
        EXPECT_FALSE(form().CmdTool[16].enabled);
        EXPECT_EQ(form().autoPicture, AutoPicture::Winner);
        EXPECT_EQ(line(0), QStringLiteral("Ann | 30 3* 25 = 1"));
    }

    click(25); // the highest number itself is in the game
    EXPECT_EQ(line(0), QStringLiteral("Ann | 30 3* 25* = 2"));
    EXPECT_TRUE(document().dirty);
    EXPECT_TRUE(form().CmdTool[16].enabled);
}

TEST_F(MarkingTest, TheSelectedListToolbarAndLastNumberFollowEachClick) {
    struct Step {
        int number;
        QStringList selected;
        const char* last;
    };
    // Numbers are listed in the order clicked. Deselecting the last one empties the caption
    // instead of falling back: after the second 12 the list still holds 5, yet the caption is
    // blank until a new number is selected.
    const std::vector<Step> steps = {
        {5, {"5"}, "5"},
        {40, {"5", "40"}, "40"},
        {12, {"5", "40", "12"}, "12"},
        {40, {"5", "12"}, "12"}, // not the last selected: the caption stays
        {12, {"5"}, ""},
        {5, {}, ""},
        {7, {"7"}, "7"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.number);
        click(s.number);
        EXPECT_EQ(board().LstNum, s.selected);
        EXPECT_EQ(board().lastSelectedText(), QString::fromUtf8(s.last));
        const bool any = !s.selected.isEmpty();
        // Buttons 17 to 19 are enabled while at least one number is selected, button 21 only while
        // none is.
        EXPECT_EQ(form().CmdTool[17].enabled, any);
        EXPECT_EQ(form().CmdTool[18].enabled, any);
        EXPECT_EQ(form().CmdTool[19].enabled, any);
        EXPECT_EQ(form().CmdTool[21].enabled, !any);
        EXPECT_TRUE(document().dirty);
    }
}

TEST_F(MarkingTest, TheRightButtonPopsTheOptionsMenuUntilANumberIsSelected) {
    arrange({"Ann | 3 8"});
    form().FrmDate.visible = true; // the calendar is open

    rightClick(7, QPoint(2400, 300));

    EXPECT_FALSE(form().FrmDate.visible);

    ASSERT_EQ(tp.dialogs.menus.size(), 1u);
    EXPECT_EQ(tp.dialogs.menus[0].menu.name, QStringLiteral("MnuOptions"));
    EXPECT_EQ(tp.dialogs.menus[0].x, 2400);
    EXPECT_EQ(tp.dialogs.menus[0].y, 300);
    EXPECT_EQ(defaults(tp.dialogs.menus[0].menu), QStringList{"MnuOpt(8) &Close"});
    EXPECT_TRUE(board().LstNum.isEmpty());
    EXPECT_EQ(numberLook(7), QStringLiteral("plain"));
    EXPECT_FALSE(document().dirty);

    click(3);
    // Queues the answer for the next pop-up. Item 9 is Close, so this right click must leave the
    // selection alone.
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuTools"), 9}};
    rightClick(7, QPoint(3000, 500));

    ASSERT_EQ(tp.dialogs.menus.size(), 2u);
    EXPECT_EQ(tp.dialogs.menus[1].menu.name, QStringLiteral("MnuTool"));
    EXPECT_EQ(tp.dialogs.menus[1].x, 3000);
    EXPECT_EQ(tp.dialogs.menus[1].y, 500);
    EXPECT_EQ(defaults(tp.dialogs.menus[1].menu), QStringList{"MnuTools(9) &Close"});
    EXPECT_EQ(board().LstNum, QStringList{"3"});
    EXPECT_EQ(numberLook(7), QStringLiteral("plain"));
}

TEST_F(MarkingTest, AnItemChosenFromTheRightButtonMenuRuns) {
    arrange({"Ann | 3* 8"});
    click(3); // nothing selected again
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuOptNum"), 1}};
    // With nothing selected the right button opens the options menu, which is where the queued
    // Delete mode item lives.
    rightClick(8, QPoint(100, 100));
    click(8);

    EXPECT_TRUE(form().menus.MnuOptNum[1].checked);
    EXPECT_EQ(numberLook(8), QStringLiteral("blank"));
    EXPECT_EQ(pickLook(0, 3), QStringLiteral("blank"));
}

TEST_F(MarkingTest, TheOptionsMenuShowsOnlyWhatCanBeChangedNow) {
    struct Case {
        const char* name;
        std::optional<qint64> soundBytes;
        bool selected;
        bool picks;
        bool saved;
        const char* shown; // indexes of MnuOpt
    };
    // Item 5 needs a sound file of at most 11000 bytes. Item 1 goes once a number is selected or a
    // line has picks, item 2 once a number is selected or the game is saved.
    const std::vector<Case> cases = {
        {"new game with a sound file", 11000, false, false, false, "0 1 2 3 4 5 6 7 8"},
        {"no sound file", std::nullopt, false, false, false, "0 1 2 3 4 6 7 8"},
        {"sound file too long", 11001, false, false, false, "0 1 2 3 4 6 7 8"},
        {"a number selected", 100, true, false, false, "0 3 4 5 6 7 8"},
        {"picks, nothing selected", 100, false, true, false, "0 2 3 4 5 6 7 8"},
        {"saved game", 100, false, false, true, "0 1 3 4 5 6 7 8"},
        {"saved game with picks", 100, false, true, true, "0 3 4 5 6 7 8"},
        {"everything", 100, true, true, true, "0 3 4 5 6 7 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSoundFile(c.soundBytes);
        // Sound is asked for in every case, so the check mark on item 5 tells whether the file
        // allowed it.
        form().options.setSound(true);
        drawOnly(c.selected ? QStringList{"7"} : QStringList{});
        // An empty string wipes the pick an earlier case left. recount() follows because the cell
        // is written directly, not through the pick editor.
        putCell(board(), 0, FirstPickCol, c.picks ? QStringLiteral("9") : QString());
        recount();
        document().path = c.saved ? tp.programFolder() + QStringLiteral("/g.tbx") : QString();
        tp.dialogs.menus.clear();

        form().onCmdToolClick(10);

        ASSERT_EQ(tp.dialogs.menus.size(), 1u);
        const PopupMenu& menu = tp.dialogs.menus[0].menu;
        EXPECT_EQ(shown(menu.items), QString::fromUtf8(c.shown));
        EXPECT_EQ(defaults(menu), QStringList{"MnuOpt(8) &Close"});
        const bool soundUsable = c.soundBytes && *c.soundBytes <= 11000;
        EXPECT_EQ(form().menus.MnuOpt[5].checked, soundUsable);
    }

    // The marking-mode items show the option.
    form().options.setHighlightSelected(false);
    form().onCmdToolClick(10);
    EXPECT_FALSE(form().menus.MnuOptNum[0].checked);
    EXPECT_TRUE(form().menus.MnuOptNum[1].checked);
}

TEST_F(MarkingTest, TheToolsMenuShowsItsItemsAndSeparatorsByTheGameState) {
    struct Case {
        bool saved;
        bool dirty;
        bool selected;
        bool picks;
        const char* shown; // indexes of MnuTools
    };
    // Items 0 and 1 need a saved game with changes, 2 and 4 a selected number, 5 and 7 a pick, and
    // 3 both a selection and a pick. Item 6 shows only with nothing selected, and 8 is missing
    // just when a number is selected and no line has picks.
    const std::vector<Case> cases = {
        // Undo Changes only for a saved game with changes.
        {false, 0, false, false, "6 8 9"},
        {true, 0, false, false, "6 8 9"},
        {false, 1, false, false, "6 8 9"},
        {false, 0, false, true, "5 6 7 8 9"},
        {false, 0, true, false, "2 4 9"},
        {false, 0, true, true, "2 3 4 5 7 8 9"},
        // With Undo Changes and Quick Picks both shown, the middle separator goes.
        {true, 1, false, false, "0 1 6 8 9"},
        {true, 1, false, true, "0 1 5 6 7 8 9"},
        {true, 1, true, false, "0 1 2 4 9"},
        {true, 1, true, true, "0 1 2 3 4 5 7 8 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << c.saved << " dirty " << c.dirty
                                        << " selected " << c.selected << " picks " << c.picks);
        document().path = c.saved ? tp.programFolder() + QStringLiteral("/g.tbx") : QString();
        document().dirty = c.dirty;
        drawOnly(c.selected ? QStringList{"7"} : QStringList{});
        putCell(board(), 0, FirstPickCol, c.picks ? QStringLiteral("9") : QString());
        recount();
        // Forced visible beforehand, so a submenu that lists only 0 and 1 shows that opening the
        // menu leaves this item out, not that it happened to be hidden already.
        form().menus.MnuMovNum[2].visible = true;
        tp.dialogs.menus.clear();

        form().onCmdToolClick(15);

        ASSERT_EQ(tp.dialogs.menus.size(), 1u);
        const PopupMenu& menu = tp.dialogs.menus[0].menu;
        EXPECT_EQ(shown(menu.items), QString::fromUtf8(c.shown));
        EXPECT_EQ(defaults(menu), QStringList{"MnuTools(9) &Close"});
        // Move Selected offers Left and Right; Sort Picks never offers its third item.
        for (const PopupItem& item : menu.items) {
            if (item.index == 3 || item.index == 7) {
                EXPECT_EQ(shown(item.children), QStringLiteral("0 1"));
            }
        }
    }
}

TEST_F(MarkingTest, ARefusedPendingPickCancelsTheClickBeforeAnythingChanges) {
    arrange({"Ann | 12 5"});
    editPick(0, 3);
    type(Pick, QStringLiteral("77"));
    form().autoPicture = AutoPicture::Winner;
    // Each click first tries to commit the pending 77, so two refusals need two answers. Retry
    // keeps the text and the focus and drops the click whole: no selection, no menu, no change to
    // the winner picture.
    tp.dialogs.answers = {MsgResult::Retry, MsgResult::Retry};

    click(12);
    rightClick(12, QPoint(100, 100));

    EXPECT_EQ(messages().size(), 2u);
    EXPECT_TRUE(tp.dialogs.menus.empty());
    EXPECT_TRUE(board().LstNum.isEmpty());
    EXPECT_EQ(numberLook(12), QStringLiteral("plain"));
    EXPECT_EQ(line(0), QStringLiteral("Ann | 12 5"));
    EXPECT_FALSE(document().dirty);
    EXPECT_EQ(form().autoPicture, AutoPicture::Winner);
    EXPECT_EQ(form().TxtNumf.text, QStringLiteral("77"));
    EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
    EXPECT_EQ(grid().row(), 0);
    EXPECT_EQ(grid().col(), 3);

    // Cancel gives the old pick back and lets the click go on.
    tp.dialogs.answers = {MsgResult::Cancel};
    click(12);
    EXPECT_EQ(line(0), QStringLiteral("Ann | 12* 5 = 1"));
    EXPECT_EQ(form().TxtNumf.text, QStringLiteral("5"));
}

// The sound, one case per click.
struct SoundCase {
    // Becomes the end of the test's name, so GoogleTest wants letters, digits or underscores only
    // and no two cases alike.
    const char* name;
    std::optional<qint64> soundBytes;
    bool option;
    const char* picture; // the lines; a starred pick is selected already
    int number;          // the number clicked
    int plays;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SoundCase; without it a failing case prints as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkingSoundTest : public MarkingTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(MarkingSoundTest, PlaysAtMostOncePerClickThatSelectsAHeldNumber) {
    const SoundCase& c = GetParam();
    arrange(QString::fromUtf8(c.picture).split(QLatin1Char(',')));
    setSoundFile(c.soundBytes);
    form().options.setSound(c.option);
    // Laying out starred picks selects numbers, which may already play the sound; clearing here
    // leaves only the click to count.
    tp.sound.played.clear();

    click(c.number);

    EXPECT_EQ(tp.sound.played.size(), c.plays);
    for (const QString& path : tp.sound.played)
        EXPECT_EQ(path, soundPath(form().platform));
}

// 8 is in all three lines but may sound only once, 3 is in one line, and 30 in none.
const char* const kThreeHolders = "Ann | 3 8,Bob | 8 9,Cid | 8";

// 11000 bytes is the longest file that plays; 11001 is silent. The nameless line holds 30 but is
// never matched, so it gives no sound either.
INSTANTIATE_TEST_SUITE_P(
    Sound, MarkingSoundTest,
    testing::Values(SoundCase{"OnceForThreeLines", 11000, true, kThreeHolders, 8, 1},
                    SoundCase{"ShortFile", 10, true, kThreeHolders, 3, 1},
                    SoundCase{"FileTooLong", 11001, true, kThreeHolders, 8, 0},
                    SoundCase{"NoFile", std::nullopt, true, kThreeHolders, 8, 0},
                    SoundCase{"OptionOff", 11000, false, kThreeHolders, 8, 0},
                    SoundCase{"Deselecting", 11000, true, "Ann | 3 8*,Bob | 8* 9", 8, 0},
                    SoundCase{"NobodyHoldsIt", 11000, true, kThreeHolders, 30, 0},
                    SoundCase{"OnlyANamelessLineHoldsIt", 11000, true, "| 30,Ann | 3", 30, 0}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// Typing into the selection grid, one case per sequence of keys.
struct TypingCase {
    const char* name;
    int highest;
    // Right adds 1 and Down adds 18: RRD runs 1, 2, 3, 21, and D with eleven R runs from 19 to 30.
    // A letter other than L, R or U is taken as Down.
    const char* arrows; // L R U D, moving the current cell first (it starts on 1)
    int current;        // the number of the current cell after the arrows
    const char* keys;   // "\r" is Enter
    QStringList selected;
    // The digits still waiting for Enter, as a number; 0 means none.
    int typedAfter;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkingTypingTest : public MarkingTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(MarkingTypingTest, DigitsAndEnterToggleTheTypedNumber) {
    const TypingCase& tc = GetParam();
    board().applyHighestNumber(tc.highest);
    arrange({"Ann | 3 42 21"});
    board().GridNum.setCurrent(0, 1);
    for (const char* a = tc.arrows; *a; ++a) {
        const int code = *a == 'L'   ? key::Left
                         : *a == 'R' ? key::Right
                         : *a == 'U' ? key::Up
                                     : key::Down;
        EXPECT_TRUE(form().onGridNumKeyDown(code, 0));
    }
    // Stops the case if the arrows ended elsewhere, since Enter without digits acts on the current
    // cell.
    ASSERT_EQ(Board::numberAt(board().GridNum.row(), board().GridNum.col()), tc.current);

    for (const char* k = tc.keys; *k; ++k)
        form().onGridNumKeyPress(*k == '\r' ? key::Return : *k);

    EXPECT_EQ(board().LstNum, tc.selected);
    EXPECT_EQ(board().typedNumber, tc.typedAfter);
    // The typed number is toggled as a click would: its picks follow.
    for (int col = 2; col <= 4; ++col)
        EXPECT_EQ(board().isMarked(grid(), 0, col), tc.selected.contains(grid().textMatrix(0, col)))
            << "pick " << grid().textMatrix(0, col).toStdString();
}

// A number takes two digits at most: in 123 the 3 starts over after 12. With 49 as the limit, 5
// waits but 50 resets to 0. The letter in 4a2 drops the 4, leaving 2.
INSTANTIATE_TEST_SUITE_P(
    Typing, MarkingTypingTest,
    testing::Values(TypingCase{"OneDigit", 54, "", 1, "7\r", {"7"}, 0},
                    TypingCase{"TwoDigits", 54, "", 1, "42\r", {"42"}, 0},
                    TypingCase{"AThirdDigitStartsANewNumber", 54, "", 1, "123\r", {"3"}, 0},
                    TypingCase{"DigitsAloneToggleNothing", 54, "", 1, "42", {}, 42},
                    TypingCase{"TheHighestNumberItself", 49, "", 1, "49\r", {"49"}, 0},
                    TypingCase{"AboveTheHighestNumberOnlyResets", 49, "", 1, "50", {}, 0},
                    TypingCase{"AnyOtherKeyResets", 54, "", 1, "4a2\r", {"2"}, 0},
                    TypingCase{"TypedTwiceDeselects", 54, "", 1, "7\r7\r", {}, 0},
                    TypingCase{"ArrowsAloneToggleNothing", 54, "RRD", 21, "", {}, 0},
                    TypingCase{"EnterAloneTogglesTheCurrentCell", 54, "RRD", 21, "\r", {"21"}, 0},
                    TypingCase{"EnterOnACellOutOfTheGame", 25, "DRRRRRRRRRRR", 30, "\r", {}, 0}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tbx::test
