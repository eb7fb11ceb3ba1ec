/*
 * Clicks the toolbar buttons of a started window and compares what changed with tables of expected
 * changes. prepare() builds the game, state() writes down what a click could alter as text entries
 * in a fixed order, and the entries that differ afterwards must equal those of the table row.
 * Answers to messages and choices in menus are queued before the click, and the messages and menus
 * it raised are read from the recorded calls. The later tests run several cases in one window, so
 * each case has to clear what the one before it left behind.
 */
#include "support/BoardSetup.h"
#include "support/PlayerGridFixture.h"

#include <functional>

namespace tbx::test {
namespace {

using ToolbarTest = PlayerGridTest;

// The player menu offers Delete Row for the current line by the same rule as the line menu.
TEST_F(ToolbarTest, PlayerMenuOffersDeleteMoveDownOrNothing) {
    // Item 3 of the menu has three outcomes. A named line puts the name in the caption, an empty
    // line with a name further down gets another caption, and an empty line with no name below it
    // has no such item at all. In that last case the caption is not compared.
    struct Case {
        const char* name;
        QStringList picture;
        int row;
        bool visible;
        QString caption;
    };
    const std::vector<Case> cases = {
        {"a named line", {"Ann | 3", "Bob"}, 0, true, QStringLiteral("&Delete Ann ")},
        {"an empty line above a named one", {"|", "Bob"}, 0, true, QStringLiteral("&Move Down")},
        {"an empty line below every named one", {"Ann", "|"}, 1, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result depends on the names in the whole column, not just on the current line. A
        // name left over from an earlier case would turn "below every named one" into a different
        // case.
        for (int r = 0; r < grid().rows(); ++r)
            grid().setTextMatrix(r, 1, QString());
        arrange(c.picture);
        editName(c.row);
        tp.dialogs.menus.clear();
        form().onCmdToolClick(6);
        ASSERT_EQ(tp.dialogs.menus.size(), 1u);
        const PopupMenu& menu = tp.dialogs.menus.front().menu;
        // The item is looked up by its index and not by its position, because items that do not
        // apply are left out and the others move up.
        const auto item = std::find_if(menu.items.begin(), menu.items.end(),
                                       [](const PopupItem& i) { return i.index == 3; });
        EXPECT_EQ(item != menu.items.end(), c.visible);
        if (c.visible && item != menu.items.end()) {
            EXPECT_EQ(item->caption, c.caption);
        }
    }
}

// Without players item 5 must be missing. With players, choosing it has to empty the count, its
// text and the player list together, so all three are checked.
TEST_F(ToolbarTest, PlayerMenuRemovePlayersRunsAndNeedsPlayers) {
    form().onCmdToolClick(6);
    const PopupMenu& empty = tp.dialogs.menus.back().menu;
    EXPECT_TRUE(std::none_of(empty.items.begin(), empty.items.end(),
                             [](const PopupItem& i) { return i.index == 5; }));

    arrange({"Ann | 3 8", "Bob | 4"});
    editName(0);
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuPlayers"), 5}};
    form().onCmdToolClick(6);
    EXPECT_EQ(board().playerCount(), 0);
    EXPECT_TRUE(board().playerCountText().isEmpty());
    EXPECT_TRUE(board().LstPlayer.isEmpty());
}

// What a toolbar game looks like before a click.
enum class Game {
    Bare,    // no players, nothing selected
    Players, // Ann and Bob with picks, nothing selected
    Busy,    // the same players, 3 drawn and matched on Ann's line
    Dirty,   // Bare, changed since the last save, so Undo Changes is on
};

// The toolbar over a started window with five player columns; the name editor is on
// the first line and the focus on the button about to be clicked, as a real click
// would leave it.
class ToolbarClickTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        board().applyPlayerColumns(5);
    }

    // The order matters: the players are arranged and the editor opened first, and the dirty flag
    // is set last, so that only Dirty starts as changed. Busy and Players differ only in the star
    // on 3, which marks it as drawn and is why Ann's line then reads "= 1".
    void prepare(Game game) {
        if (game == Game::Busy)
            arrange({"Ann | 8 3* 12", "Bob | 9 4"});
        if (game == Game::Players)
            arrange({"Ann | 8 3 12", "Bob | 9 4"});
        if (game == Game::Dirty) {
            document().dirty = true;
            form().CmdTool[ToolUndoChanges].enabled = true;
        }
        editName(0);
        document().dirty = game == Game::Dirty;
        // Fixed random values make the quick picks repeatable, five for Ann and then five for Bob.
        // The expected picks equal the whole part of each value times 55: 0.1 * 55 = 5.5 gives 5,
        // and 0.95 * 55 = 52.25 gives 52.
        tp.random.values = {0.1, 0.3, 0.5, 0.7, 0.9, 0.2, 0.4, 0.6, 0.8, 0.95};
    }

    // Where a menu opened, by the rule it followed.
    QString placeOf(const MenuCall& call) {
        // The menu position is turned back into the button it belongs to, so the tables need no
        // coordinates. A menu counts as below a button when it starts at the button's left edge
        // and one button height under the top of the tool frame. The first button that fits is
        // taken.
        const FrmTombolix& f = form();
        for (int i = 0; i < ToolCount; ++i) {
            const Rect& b = f.CmdTool[static_cast<size_t>(i)].rect;
            if (call.x == f.FrmTool.rect.left + b.left && call.y == f.FrmTool.rect.top + b.height)
                return QStringLiteral("below %1").arg(i);
            if (call.x == f.FrmTool.rect.left + b.right() && call.y == 650)
                return QStringLiteral("right of %1 at 650").arg(i);
        }
        // A position that follows neither rule is given as plain numbers, so that it matches no
        // table entry and the failure shows where the menu opened.
        return QStringLiteral("at %1,%2").arg(call.x).arg(call.y);
    }

    // Everything a toolbar click could change, to compare before and after.
    QStringList state() {
        // Each entry begins at a fixed place in the list, which lets two snapshots be compared by
        // index. Menus and messages are therefore joined into one entry each, however many there
        // are. Only the first three lines of the game are written down, enough for Ann, Bob and
        // the line below them.
        const FrmTombolix& f = form();
        const Board& b = board();
        QStringList out;
        for (int r = 0; r < 3; ++r)
            out << line(r);
        out << QStringLiteral("rows %1").arg(grid().rows())
            << QStringLiteral("selected ") + b.LstNum.join(QLatin1Char(','))
            << QStringLiteral("mode ") + markingModeName(f.options.markingMode())
            << QStringLiteral("undo %1").arg(f.CmdTool[ToolUndoChanges].enabled ? "on" : "off")
            << QStringLiteral("dirty %1").arg(document().dirty)
            << QStringLiteral("help ") + tp.help.shown.join(QLatin1Char(','))
            << QStringLiteral("about %1, window %2")
                   .arg(f.about.visible ? "open" : "closed", f.enabled ? "enabled" : "disabled")
            << QStringLiteral("calendar %1").arg(f.calendar.isOpen() ? "open" : "closed");
        // A menu is written as its name, its place and its default item, for example "MnuFile
        // below 0 default MnuFiles(15)". A menu without a default item ends after the place.
        QStringList menus;
        for (const MenuCall& call : tp.dialogs.menus) {
            QString text = call.menu.name + QLatin1Char(' ') + placeOf(call);
            for (const PopupItem& item : call.menu.items) {
                if (item.isDefault)
                    text += QStringLiteral(" default %1(%2)").arg(item.menu).arg(item.index);
            }
            menus << text;
        }
        out << QStringLiteral("menus ") + menus.join(QStringLiteral("; "));
        QStringList texts;
        for (const MessageCall& m : messages())
            texts << m.text;
        out << QStringLiteral("messages ") + texts.join(QStringLiteral("; "));
        return out;
    }

    // Entries are compared by index up to the longer list. value() gives an empty string past the
    // end of the shorter one, so an entry that exists on one side only is reported too.
    QStringList changedSince(const QStringList& before) {
        const QStringList now = state();
        QStringList out;
        for (qsizetype i = 0; i < std::max(now.size(), before.size()); ++i) {
            if (before.value(i) != now.value(i))
                out << before.value(i) + QStringLiteral(" -> ") + now.value(i);
        }
        return out;
    }

    // Targets that no table row expects share one name, so focus that strays to one of them fails
    // the comparison with a readable word.
    QString focusName() {
        const Focus& focus = form().focus;
        switch (focus.target) {
        case FocusTarget::TxtPlayerf:
            return QStringLiteral("editor");
        case FocusTarget::CmdTool:
            return QStringLiteral("button %1").arg(focus.index);
        case FocusTarget::CmdDate3:
            return QStringLiteral("calendar");
        default:
            return QStringLiteral("elsewhere");
        }
    }
};

// The name also becomes part of the test's name in GoogleTest, so it must be unique in the table
// and use only letters, digits and underscores. An empty list of changes is a real expectation:
// the click must alter nothing.
struct ClickCase {
    const char* name;
    int button;
    Game game;
    QStringList changes; // entries of state(), "was -> now"
    const char* focus;   // "editor", "button", "calendar"
};

// GoogleTest finds this overload by the argument's type and prints the name for a failed case
// instead of the raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

// MoveRight shows how to read a line: with five columns, 3 goes from the second to the last, 8 and
// 12 stay where they are, and the dots are the empty cells, giving "8 . 12 . 3*". AddRow has no
// "dirty" entry because these games have no file. DeleteRow has no "rows" entry because the grid
// is at its minimum, so Bob moves up and his old line is emptied.
const std::vector<ClickCase>& clickTable() {
    // The double space is needed. An empty entry is "menus " with a space at its end, and the
    // separator " -> " adds another. The expected text must match what changedSince() builds
    // letter for letter.
    const QString noMenus = QStringLiteral("menus  -> menus ");
    const QString noMessages = QStringLiteral("messages  -> messages ");
    // clang-format off
    static const std::vector<ClickCase> cases = {
        {"FileMenu", ToolFileMenu, Game::Bare,
         {noMenus + "MnuFile below 0 default MnuFiles(15)"}, "editor"},
        // The file commands are tested with the file commands; here only what the
        // buttons leave behind when no file dialog is answered.
        {"NewGame_KeepsThePlayers", ToolNewGame, Game::Busy,
         {"Ann | 8 3* 12 = 1 -> Ann |", "Bob | 9 4 -> Bob |", "selected 3 -> selected "},
         "editor"},
        {"Open_WithTheDialogCancelled", ToolOpen, Game::Busy, {}, "editor"},
        {"Save_WithTheNameDialogCancelled", ToolSave, Game::Busy, {}, "editor"},
        {"Print_OpensThePrintDialogOverTheDisabledWindow", ToolPrint, Game::Busy,
         {"about closed, window enabled -> about closed, window disabled"}, "editor"},
        {"Spreadsheet_WithoutAFile_OffersToSave", ToolSpreadsheet, Game::Bare,
         {noMessages + "Spreadsheets can only be made for saved games.\n\n"
                       "Do you want to save this game now?"}, "editor"},
        {"PlayerMenu", ToolPlayerMenu, Game::Busy,
         {noMenus + "MnuPlayBtn below 6 default MnuPlayers(7)"}, "editor"},
        {"PositionPlayers", ToolPositionPlayers, Game::Busy,
         {noMenus + "MnuPlayersPop below 7 default MnuPosPop(6)"}, "editor"},
        {"AddRow", ToolAddRow, Game::Busy,
         {"Ann | 8 3* 12 = 1 -> |", "Bob | 9 4 -> Ann | 8 3* 12 = 1", "| -> Bob | 9 4",
          "rows 24 -> rows 25"}, "editor"},
        {"DeleteRow_AtTheMinimumEmptiesTheLine", ToolDeleteRow, Game::Busy,
         {"Ann | 8 3* 12 = 1 -> Bob | 9 4", "Bob | 9 4 -> |", "dirty 0 -> dirty 1"}, "editor"},
        {"OptionsMenu", ToolOptionsMenu, Game::Bare,
         {noMenus + "MnuOptions below 10 default MnuOpt(8)"}, "editor"},
        {"HighlightSelected", ToolHighlight, Game::Busy,
         {"mode Highlight -> mode Delete"}, "editor"},
        {"HighestNumber_WithNothingToClear", ToolHighestNumber, Game::Bare,
         {noMenus + "MnuHighPop right of 12 at 650"}, "editor"},
        {"PlayerColumns_WithNothingToClear", ToolPlayerColumns, Game::Bare,
         {noMenus + "MnuColHigh below 13"}, "editor"},
        {"GridOptions", ToolGridOptions, Game::Bare,
         {noMenus + "MnuGridPop below 14 default MnuGridPops(6)"}, "editor"},
        {"ToolsMenu", ToolToolsMenu, Game::Busy,
         {noMenus + "MnuTool below 15 default MnuTools(9)"}, "editor"},
        {"UndoChanges_WithoutAFile", ToolUndoChanges, Game::Dirty,
         {"undo on -> undo off", "dirty 1 -> dirty 0"}, "editor"},
        {"ClearSelected", ToolClearSelected, Game::Busy,
         {"Ann | 8 3* 12 = 1 -> Ann | 8 3 12", "selected 3 -> selected ", "dirty 0 -> dirty 1"},
         "editor"},
        {"ClearSelected_NothingSelected", ToolClearSelected, Game::Bare, {}, "editor"},
        {"MoveLeft", ToolMoveLeft, Game::Busy,
         {"Ann | 8 3* 12 = 1 -> Ann | 3* 8 12 = 1", "dirty 0 -> dirty 1"}, "editor"},
        {"MoveLeft_NothingSelected", ToolMoveLeft, Game::Bare, {}, "editor"},
        {"MoveRight", ToolMoveRight, Game::Busy,
         {"Ann | 8 3* 12 = 1 -> Ann | 8 . 12 . 3* = 1", "dirty 0 -> dirty 1"}, "editor"},
        {"RemovePicks", ToolRemovePicks, Game::Busy,
         {"Ann | 8 3* 12 = 1 -> Ann |", "Bob | 9 4 -> Bob |", "dirty 0 -> dirty 1"}, "editor"},
        {"RemovePicks_NoPicks", ToolRemovePicks, Game::Bare, {}, "editor"},
        {"QuickPicks", ToolQuickPicks, Game::Players,
         {"Ann | 8 3 12 -> Ann | 5 16 27 38 49", "Bob | 9 4 -> Bob | 11 22 33 44 52",
          "dirty 0 -> dirty 1"}, "editor"},
        {"QuickPicks_NoPlayers", ToolQuickPicks, Game::Bare, {}, "editor"},
        {"Help", ToolHelp, Game::Bare, {"help  -> help " + QString()}, "editor"},
        {"About", ToolAbout, Game::Bare,
         {"about closed, window enabled -> about open, window disabled"}, "editor"},
        {"InfoMenu", ToolInfoMenu, Game::Bare,
         {noMenus + "MnuInfo below 24 default MnuInfos(4)"}, "editor"},
        {"Calendar_Opens", ToolCalendar, Game::Bare,
         {"calendar closed -> calendar open"}, "calendar"},
    };
    // clang-format on
    return cases;
}

class ToolbarClickTableTest : public ToolbarClickTest,
                              public testing::WithParamInterface<ClickCase> {};

TEST_P(ToolbarClickTableTest, TheClickDoesWhatTheButtonTableSays) {
    const ClickCase& c = GetParam();
    prepare(c.game);
    // The focus goes to the button before the snapshot is taken. Whatever leaving the editor does
    // is then part of the starting state and is not counted as an effect of the click.
    form().setFocus(FocusTarget::CmdTool, c.button);
    const QStringList before = state();

    form().onCmdToolClick(c.button);

    // The path of the help page is known only while the test runs, so the table holds the entry
    // without it and it is completed here. This works on a copy, as the table is shared by all the
    // cases.
    QStringList expected = c.changes;
    for (QString& e : expected) {
        if (e == QLatin1String("help  -> help "))
            e += tp.programFolder() + QStringLiteral("/help/index");
    }
    EXPECT_EQ(changedSince(before), expected);
    const QString focus = QString::fromUtf8(c.focus);
    EXPECT_EQ(focusName(),
              focus == QLatin1String("button") ? QStringLiteral("button %1").arg(c.button) : focus);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarClickTableTest, testing::ValuesIn(clickTable()),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                             return std::string(info.param.name);
                         });

// A pending entry that is refused stops every click before its command.
TEST_F(ToolbarClickTest, ARefusedEntryCancelsTheClick) {
    // Bob holds 9 and 4 in columns 2 and 3, so column 4 is his first free cell and a second 9 is
    // refused there. Add Row is a good command to try, since running it anyway would show in the
    // row count.
    prepare(Game::Busy);
    editPick(1, 4);
    type(Pick, QStringLiteral("9")); // Bob already holds 9
    tp.dialogs.answers = {MsgResult::Retry};
    const int rows = grid().rows();

    form().onCmdToolClick(ToolAddRow);

    EXPECT_EQ(grid().rows(), rows);
    EXPECT_EQ(grid().row(), 1);
    EXPECT_EQ(grid().col(), 4);
    EXPECT_EQ(messages().size(), 1u) << "only the refusal";
}

// --- Right button ------------------------------------------------------------------------

struct RightCase {
    // The extra step runs after prepare() and before the snapshot, so what it sets appears as the
    // "was" side of an entry. It may be null when the prepared game is enough.
    const char* name;
    int button;
    Game game;
    std::function<void(FrmTombolix&)> arrange;
    QStringList changes;
};

void PrintTo(const RightCase& c, std::ostream* os) {
    *os << c.name;
}

// The About rows change one condition at a time. Both credit days work on an empty game without a
// file, while another day, a game with players or a game with a file must do nothing. In the
// MoveRight row Bob is missing because 9 4 is already in descending order.
const std::vector<RightCase>& rightTable() {
    // Builds the extra step for a row that needs only a start date. It keeps the pointer and not
    // the text, so pass a string literal, which lives as long as the table does.
    auto startDate = [](const char* text) {
        return [text](FrmTombolix& f) { putStartDate(f.board, QString::fromUtf8(text)); };
    };
    // clang-format off
    static const std::vector<RightCase> cases = {
        {"Save_OpensTheSavingPromptsAndStopsTheDraw", ToolSave, Game::Bare,
         [](FrmTombolix& f) { f.Timer1.enabled = true; },
         {"menus  -> menus MnuSave below 3 default MnuPrompt(4)", "draw on -> draw off"}},
        {"MoveLeft_SortsEveryLineAscending", ToolMoveLeft, Game::Busy, nullptr,
         {"Ann | 8 3* 12 = 1 -> Ann | 3* 8 12 = 1", "Bob | 9 4 -> Bob | 4 9",
          "dirty 0 -> dirty 1"}},
        {"MoveRight_SortsEveryLineDescending", ToolMoveRight, Game::Busy, nullptr,
         {"Ann | 8 3* 12 = 1 -> Ann | 12 8 3* = 1", "dirty 0 -> dirty 1"}},
        {"About_OnACreditDay_ShowsTheCredits", ToolAbout, Game::Bare, startDate("07/07/26"),
         {"| -> Tombolix |", "| -> made by |", "| -> Velmora |",
          "selected  -> selected 4,6,21,22,23,24,25,40,41,42,12,14,29,30,31,32,33,48,49,50",
          "dirty 0 -> dirty 1", "players  -> players 8  Players",
          "names ,,,,,,, -> names Tombolix,made by,Velmora,Software,for everyone,"
          "who ever ran a,pool at work,Good luck!"}},
        {"About_OnTheOtherCreditDay", ToolAbout, Game::Bare, startDate("12/12/25"),
         {"| -> Tombolix |", "| -> made by |", "| -> Velmora |",
          "selected  -> selected 4,6,21,22,23,24,25,40,41,42,12,14,29,30,31,32,33,48,49,50",
          "dirty 0 -> dirty 1", "players  -> players 8  Players",
          "names ,,,,,,, -> names Tombolix,made by,Velmora,Software,for everyone,"
          "who ever ran a,pool at work,Good luck!"}},
        {"About_OnAnotherDay", ToolAbout, Game::Bare, startDate("07/08/26"), {}},
        {"About_WithPlayers", ToolAbout, Game::Busy, startDate("07/07/26"), {}},
        {"About_WithAFile", ToolAbout, Game::Bare,
         [](FrmTombolix& f) {
             // This date alone would bring up the credits. The path added after it makes the game
             // one with a file, and that has to prevent them.
             putStartDate(f.board, QStringLiteral("07/07/26"));
             f.document.path = QStringLiteral("/nowhere/Pool.tbx");
         }, {}},
        {"FileMenu_Nothing", ToolFileMenu, Game::Busy, nullptr, {}},
        {"Highlight_Nothing", ToolHighlight, Game::Busy, nullptr, {}},
        {"Help_Nothing", ToolHelp, Game::Busy, nullptr, {}},
    };
    // clang-format on
    return cases;
}

class ToolbarRightTableTest : public ToolbarClickTest,
                              public testing::WithParamInterface<RightCase> {
protected:
    // Adds what only the right button's commands touch in these tables. The credits fill eight
    // lines, more than the three in state(), so the first eight names are listed here. The new
    // entries go at the end and leave the places of the others as they are.
    QStringList rightState() {
        QStringList out = state();
        out << QStringLiteral("players ") + board().playerCountText()
            << QStringLiteral("names ") + names().mid(0, 8).join(QLatin1Char(','))
            << QStringLiteral("draw %1").arg(form().Timer1.enabled ? "on" : "off");
        return out;
    }
};

TEST_P(ToolbarRightTableTest, TheRightButtonDoesWhatTheButtonTableSays) {
    const RightCase& c = GetParam();
    prepare(c.game);
    // Calling an empty std::function throws, so rows with nullptr have to skip this step.
    if (c.arrange)
        c.arrange(form());
    const QStringList before = rightState();

    form().onCmdToolMouseDown(c.button, MouseButton::Right, 0);

    QStringList changed;
    const QStringList now = rightState();
    // The loop repeats the comparison of changedSince(), which cannot be used here because it
    // takes its second snapshot from state() and would miss the three added entries.
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (before.value(i) != now[i])
            changed << before.value(i) + QStringLiteral(" -> ") + now[i];
    }
    EXPECT_EQ(changed, c.changes);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarRightTableTest, testing::ValuesIn(rightTable()),
                         [](const testing::TestParamInfo<RightCase>& info) {
                             return std::string(info.param.name);
                         });

// The left button acts on the click, not on the press. If the press did something as well, a real
// click would run the command twice, so all the buttons are pressed here, including those that
// answer to the right button.
TEST_F(ToolbarClickTest, TheLeftButtonGoingDownDoesNothingBeforeTheClick) {
    prepare(Game::Busy);
    const QStringList before = state();
    for (int i = 0; i < ToolCount; ++i)
        form().onCmdToolMouseDown(i, MouseButton::Left, 0);
    EXPECT_EQ(state(), before);
}

// A pick typed but not yet entered is kept when the right button sorts every line.
TEST_F(ToolbarClickTest, SortingFromTheRightButtonEntersATypedPickFirst) {
    // Bob's 9 and 4 fill columns 2 and 3, and the 7 is waiting in the editor at column 4. If the
    // lines were sorted before it was entered, the result would be 4 9 and the 7 would be missing
    // from the line.
    prepare(Game::Busy);
    editPick(1, 4);
    type(Pick, QStringLiteral("7"));

    form().onCmdToolMouseDown(ToolMoveLeft, MouseButton::Right, 0);

    EXPECT_EQ(line(1), QStringLiteral("Bob | 4 7 9"));
}

// --- Confirmations of Highest Number and Player Columns ---------------------------------

// Yes clears once a new highest number is chosen from the list (closing the list or
// choosing the game's own number is shown in the window's tests).
TEST_F(ToolbarClickTest, HighestNumberAsksBeforeClearingAndClearsOnYes) {
    // The question depends on what there is to lose: the selection, the picks, or both. With
    // neither there is nothing to confirm, so the list opens at once and the No answer needs no
    // case of its own.
    struct Case {
        bool selected;
        bool picks;
        MsgResult answer;
        const char* question; // nullptr: none asked
        bool menuOpens;
    };
    const char* both = "Changing the highest number will clear the winning selections and "
                       "player picks.\n\nDo you want to continue?";
    const char* selections =
        "Changing the highest number will clear the winning selections.\n\nDo you want to "
        "continue?";
    const char* picks =
        "Changing the highest number will clear the player picks.\n\nDo you want to continue?";
    const std::vector<Case> cases = {
        {true, true, MsgResult::Yes, both, true},
        {true, true, MsgResult::No, both, false},
        {true, false, MsgResult::Yes, selections, true},
        {true, false, MsgResult::No, selections, false},
        {false, true, MsgResult::Yes, picks, true},
        {false, true, MsgResult::No, picks, false},
        {false, false, MsgResult::Yes, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", picks " << c.picks
                                        << ", " << (c.answer == MsgResult::Yes ? "Yes" : "No"));
        // All the cases share one window. The selection, the recorded calls and the names are
        // cleared first, or the counts and texts checked below would include those of earlier
        // cases.
        form().done(form().selectionTools.clearSelected());
        tp.dialogs.messages.clear();
        tp.dialogs.menus.clear();
        tp.eventLoop.waits.clear();
        for (int r = 0; r < 3; ++r)
            grid().setTextMatrix(r, 1, QString());
        arrange({c.picks ? "Ann | 8 12" : "Ann", "|"});
        if (c.selected)
            select(30);
        editName(0);
        tp.dialogs.answers = {c.answer};
        // 53 or 54, whichever the game does not have: 30 stays in the game.
        const int otherNumber = board().highestNumber() == 54 ? 53 : 54;
        // The choice is given as a place in the list, counted from the lowest number offered. As
        // the list runs from 25 to 54, choosing 54 means item 29 and choosing 53 means item 28.
        tp.dialogs.menuChoices = {
            PopupChoice{QStringLiteral("MnuHighTool"), otherNumber - HighestNumberMin}};

        form().onCmdToolClick(ToolHighestNumber);

        if (c.question) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, QString::fromUtf8(c.question));
            EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
            EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(messages()[0].title, QStringLiteral("Tombolix"));
        } else {
            EXPECT_TRUE(messages().empty());
        }
        // This is also true for the last case, where nothing was asked. That does no harm, because
        // the selection and the picks are empty there whether or not they were cleared.
        const bool cleared = c.answer == MsgResult::Yes;
        EXPECT_EQ(board().LstNum.isEmpty(), !c.selected || cleared);
        // Clearing takes the picks only, so Ann's name must still be on the line after Yes.
        EXPECT_EQ(line(0), c.picks && !cleared ? QStringLiteral("Ann | 8 12") : "Ann |");
        // The short wait of 0.1 belongs to the clearing. It must appear once after Yes to a
        // question, and not when the answer was No or nothing was asked.
        EXPECT_EQ(tp.eventLoop.waits,
                  c.question && cleared ? std::vector<double>{0.1} : std::vector<double>{});
        // After No the list must not open at all. The choice queued for it is then left unused,
        // and the next case replaces it.
        ASSERT_EQ(tp.dialogs.menus.size(), c.menuOpens ? 1u : 0u);
        if (c.menuOpens) {
            const MenuCall& menu = tp.dialogs.menus.front();
            EXPECT_EQ(menu.menu.name, QStringLiteral("MnuHighPop"));
            EXPECT_EQ(menu.menu.items.size(), 30u) << "25 to 54";
        }
    }
}

TEST_F(ToolbarClickTest, PlayerColumnsCannotChangeInASavedGameAndAskBeforeClearing) {
    // A saved game is checked before the selection: the first two cases have both, yet only the
    // question about saved games may appear. Yes to it starts a new game and ends the click there,
    // so the column menu does not open in that case.
    struct Case {
        const char* name;
        bool saved;
        bool selected;
        MsgResult answer;
        const char* question;
        bool cleared;
        bool menuOpens;
    };
    const char* saved = "Player columns cannot be changed for saved games.\nYou can start a "
                        "new game with the same players, then set the player columns.\n\nDo "
                        "you want to start a new game now?";
    const char* clear = "Changing player columns will clear the winning selections.\n\nDo you "
                        "want to continue?";
    const std::vector<Case> cases = {
        // Yes starts a new game, which clears the selection.
        {"saved, Yes", true, true, MsgResult::Yes, saved, true, false},
        {"saved, No", true, true, MsgResult::No, saved, false, false},
        {"selected, Yes", false, true, MsgResult::Yes, clear, true, true},
        {"selected, No", false, true, MsgResult::No, clear, false, false},
        {"nothing selected", false, false, MsgResult::Yes, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tp.dialogs.messages.clear();
        tp.dialogs.menus.clear();
        document().path = c.saved ? tp.programFolder() + "/Pool.tbx" : QString();
        // Sets the selection to exactly 30 or to nothing, which replaces whatever the previous
        // case left selected.
        drawOnly(c.selected ? QStringList{"30"} : QStringList{});
        tp.dialogs.answers = {c.answer};
        // 10 or 20 (items 1 and 3 of the list), whichever the game does not have.
        tp.dialogs.menuChoices = {
            PopupChoice{QStringLiteral("MnuColxPop"), board().playerColumns() == 10 ? 3 : 1}};

        form().onCmdToolClick(ToolPlayerColumns);

        if (c.question) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, QString::fromUtf8(c.question));
            EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
            EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(messages().empty());
        }
        // The selection is gone if there was none or if the case clears it. After No it must still
        // be there, which shows that the question comes before the clearing.
        EXPECT_EQ(board().LstNum.isEmpty(), !c.selected || c.cleared);
        ASSERT_EQ(tp.dialogs.menus.size(), c.menuOpens ? 1u : 0u);
        // The menu is expected without a default item, unlike most of the toolbar's other menus.
        if (c.menuOpens) {
            EXPECT_EQ(tp.dialogs.menus[0].menu.name, QStringLiteral("MnuColHigh"));
            EXPECT_TRUE(std::none_of(tp.dialogs.menus[0].menu.items.begin(),
                                     tp.dialogs.menus[0].menu.items.end(),
                                     [](const PopupItem& i) { return i.isDefault; }));
        }
    }
}

TEST_F(ToolbarClickTest, SpreadsheetNeedsAWriterAndASavedGame) {
    // The writer is checked before the file: the first case has a saved game and still gets the
    // warning. In the last case the writer is accepted, so the missing file is what stops the
    // click.
    struct Case {
        const char* name;
        const char* writer; // setting MSE
        bool saved;
        QString message;
        MsgIcon icon;
    };
    const std::vector<Case> cases = {
        {"no usable writer", "1", true,
         "Excel Version 8.0 (Exel 97) or higher is required to make a spreadsheet.",
         MsgIcon::Warning},
        {"a saved game", "0", true, QString(), MsgIcon::None},
        {"an unsaved game", "2", false,
         "Spreadsheets can only be made for saved games.\n\nDo you want to save this game now?",
         MsgIcon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tp.dialogs.messages.clear();
        store("MSE", c.writer);
        document().path = c.saved ? tp.programFolder() + "/Pool.tbx" : QString();
        // No declines the offer to save, so the click ends with the message and no save follows.
        tp.dialogs.answers = {MsgResult::No};

        form().onCmdToolClick(ToolSpreadsheet);

        // An empty text stands for a click without any message, so the icon given in such a row is
        // not used.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages().empty());
            continue;
        }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.message);
        EXPECT_EQ(messages()[0].icon, c.icon);
    }
}

// --- Tool tips, the disclaimer, Exit -----------------------------------------------------

TEST_F(ToolbarClickTest, ToolTipsFollowTheCurrentLineAndTheMarkingMode) {
    prepare(Game::Busy);
    // The extra step runs just before the mouse moves, because two of the buttons have texts that
    // depend on the current line or on the marking mode at that moment.
    struct Case {
        int button;
        std::function<void()> arrange;
        const char* tip;
    };
    const std::vector<Case> cases = {
        {ToolDeleteRow, [&] { editName(0); }, " Delete Ann "},
        {ToolDeleteRow, [&] { editName(2); }, " Delete Row "},
        {ToolHighlight, [&] { setMarkingMode(MarkingMode::Highlight); }, " Delete Selected "},
        {ToolHighlight, [&] { setMarkingMode(MarkingMode::Delete); }, " Highlight Selected "},
        {ToolCalendar, [] {}, " Calendar "},
        {ToolSave, [] {}, " Save "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        c.arrange();
        // The text is filled in as the mouse passes over the button, so it has to be read after
        // this call.
        form().onCmdToolMouseMove(c.button);
        EXPECT_EQ(form().CmdTool[static_cast<size_t>(c.button)].toolTip, QString::fromUtf8(c.tip));
    }
}

TEST_F(ToolbarClickTest, TheBlankMenuBarItemShowsTheDisclaimer) {
    // The whole text is compared, including the two spaces before the first line break.
    form().onMnuBlankClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("Tombolix was written for amusement only!  \nAny other use of this "
                             "program may be prohibited by law.\n\nVelmora Software accepts no "
                             "responsibility for the way in which this program is used."));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Tombolix Disclaimer"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::Ok);
}

TEST_F(ToolbarClickTest, ExitInTheFileMenuClosesTheProgram) {
    // The choice is queued first because the menu opens and is answered within the click. The
    // window only sets its ended flag, which lets the test go on and check it.
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuFiles"), FilesExit}};
    form().onCmdToolClick(ToolFileMenu);
    EXPECT_TRUE(form().ended);
}

} // namespace
} // namespace tbx::test
