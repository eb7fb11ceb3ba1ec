/*
 * Drives the real main window with mouse and keys, and the help viewer with its real pages. A test
 * queues answers and menu choices in the TestPlatform, clicks a widget, then reads the outcome
 * from the menus and messages recorded there, from the form and its board, and from the widgets.
 * The queues have to be filled before the click, as a prompt is answered while the click is still
 * running. Where a test changes the form directly instead of through a widget, it may need
 * render() to bring the widgets into line before they are checked.
 */
#include "game/GameFiles.h"
#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "desktop/AboutDialog.h"
#include "desktop/AboutWheel.h"
#include "desktop/BlankMenuBar.h"
#include "desktop/CalendarView.h"
#include "desktop/DesktopPlatform.h"
#include "desktop/GridView.h"
#include "desktop/HelpWindow.h"
#include "desktop/MainWindow.h"
#include "desktop/PrintDialog.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace tbx::test {
namespace {

// The real window, loaded, shown and past its opening, with Ann (picks 7 and 12) typed
// in and 7 clicked in the selection grid.
struct ToolbarWindow {
    // The opening is stepped through by hand, so no test waits for a real timer; the loop ends
    // when a tick switches Timer2 off.
    explicit ToolbarWindow(TestPlatform& tp) : tp(tp), form(tp.platform()), window(form) {
        // Set before onLoad(), so that month titles such as "MAY 2003" do not depend on the
        // language of the machine.
        form.calendar.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        form.onLoad();
        window.render();
        window.show();
        window.activateWindow();
        form.onActivate();
        while (form.Timer2.enabled)
            form.onTimer2Tick();
        window.render();
        QApplication::processEvents();
    }

    // Meant for a window fresh from the constructor: Return ends the name and then each pick, and
    // the last click leaves 7 as the one selected number in LstNum.
    void typeGame() {
        QTest::keyClicks(window.nameEdit(), QStringLiteral("Ann"));
        QTest::keyClick(window.nameEdit(), Qt::Key_Return);
        for (const char* pick : {"7", "12"}) {
            QTest::keyClicks(window.pickEdit(), QString::fromUtf8(pick));
            QTest::keyClick(window.pickEdit(), Qt::Key_Return);
        }
        clickNumber(7);
    }

    // Clicks the middle of the number's cell, worked out in twips and turned into pixels at 15 to
    // one. A cell at column 2, row 1 gives (500 + 250) / 15 = 50 across and (370 + 185) / 15 = 37
    // down.
    void clickNumber(int number) {
        const NumberCell nc = Board::numberCell(number);
        // Column 0 of the selection grid has no width; number columns are 500 x 370 twips.
        const QPoint at(((nc.col - 1) * 500 + 250) / 15, (nc.row * 370 + 185) / 15);
        QTest::mouseClick(window.gridNumView(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Events posted by the click are handled before it returns, so a check can follow at once.
    void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(w, button);
        QApplication::processEvents();
    }

    // Gives an empty string when no menu has opened since the list was last cleared, which matches
    // none of the menu names the tests expect.
    QString lastMenu() const {
        return tp.dialogs.menus.empty() ? QString() : tp.dialogs.menus.back().menu.name;
    }

    TestPlatform& tp;
    // The form stands before the window because the window is built on it; members are destroyed
    // in reverse, so the window also goes first.
    FrmTombolix form;
    desktop::MainWindow window;
};

// Goes through the whole toolbar in one window, one table row to a button. The rows share the
// game, so moving one can break those after it: Delete Row has to follow Add Row, and New Game is
// judged by the picks that Quick Picks filled in.
TEST(ToolbarWindowTest, EveryButtonHasItsToolTipAndDoesWhatItShould) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    w.typeGame();
    ASSERT_EQ(w.form.board.LstNum, QStringList{QStringLiteral("7")});
    // Switched on by hand, because the loop below requires a button to be enabled before it is
    // clicked.
    w.form.CmdTool[ToolUndoChanges].enabled = true;
    // Puts the start date on show ahead of the Calendar row; the other calendar tests also do this
    // before they open the calendar.
    w.form.onMenuClick(QStringLiteral("MnuInfos"), InfosStartDate);
    w.window.render();

    struct Case {
        int button;
        const char* tip;
        std::function<bool()> done; // what the click should have brought about
    };
    // The inner function outlives this call, so it copies the name pointer and refers to w, which
    // lasts as long as the test.
    auto menu = [&](const char* name) {
        return [&w, name] { return w.lastMenu() == QLatin1String(name); };
    };
    // Compares just the start of the latest message, so the rest of its wording can change freely.
    auto asked = [&](const char* start) {
        return [&w, start] {
            return !w.tp.dialogs.messages.empty() &&
                   w.tp.dialogs.messages.back().text.startsWith(QLatin1String(start));
        };
    };
    // Open and Save are judged by their silence; this works because both lists are emptied before
    // the click.
    auto nothingShown = [&] {
        return [&w] { return w.tp.dialogs.menus.empty() && w.tp.dialogs.messages.empty(); };
    };
    const Board& b = w.form.board;
    // Taken before any click: Add Row must reach rows + 1 and Delete Row must come back to rows.
    const int rows = b.GridData.rows();
    // Ordered so that each click leaves what the next one needs.
    const std::vector<Case> cases = {
        {ToolFileMenu, " File Menu ", menu("MnuFile")},
        {ToolOpen, " Open ", nothingShown()},
        {ToolSave, " Save ", nothingShown()},
        {ToolPrint, " Print ", [&] { return w.window.printDialog()->isVisible(); }},
        {ToolSpreadsheet, " Spreadsheet ", asked("Spreadsheets can only be made")},
        {ToolPlayerMenu, " Player Menu ", menu("MnuPlayBtn")},
        {ToolPositionPlayers, " Position Players ", menu("MnuPlayersPop")},
        {ToolAddRow, " Add Row ", [&] { return b.GridData.rows() == rows + 1; }},
        {ToolDeleteRow, " Delete Row ", [&] { return b.GridData.rows() == rows; }},
        {ToolOptionsMenu, " Options Menu ", menu("MnuOptions")},
        {ToolHighlight, " Highlight Selected ",
         [&] { return w.form.options.markingMode() == MarkingMode::Delete; }},
        {ToolHighestNumber, " Highest Number ", asked("Changing the highest number")},
        {ToolPlayerColumns, " Player Columns ", asked("Changing player columns")},
        {ToolGridOptions, " Grid Options ", menu("MnuGridPop")},
        {ToolToolsMenu, " Tools Menu ", menu("MnuTool")},
        {ToolUndoChanges, " Undo Changes ",
         [&] { return !w.window.toolButton(ToolUndoChanges)->isEnabled(); }},
        {ToolMoveLeft, " Move Selected Left ", [&] { return w.form.document.dirty; }},
        {ToolMoveRight, " Move Selected Right ", [&] { return w.form.document.dirty; }},
        {ToolClearSelected, " Clear Selected ", [&] { return b.LstNum.isEmpty(); }},
        {ToolQuickPicks, " Quick Picks ", [&] { return !b.GridData.textMatrix(0, 11).isEmpty(); }},
        // A new game keeps the players and takes their picks away.
        {ToolNewGame, " New Game ",
         [&] {
             // Column 1 holds the name and column 11 a pick that Quick Picks put there one row
             // earlier.
             return b.GridData.textMatrix(0, 11).isEmpty() &&
                    !b.GridData.textMatrix(0, 1).isEmpty();
         }},
        {ToolRemovePicks, " Remove Picks ", [&] { return b.LstPlayer.isEmpty(); }},
        {ToolHelp, " Help ", [&] { return w.tp.help.shown.size() == 1; }},
        {ToolAbout, " About ", [&] { return w.window.aboutDialog()->isVisible(); }},
        {ToolInfoMenu, " Information Menu ", menu("MnuInfo")},
        {ToolCalendar, " Calendar ", [&] { return w.window.calendarView()->isVisible(); }},
    };
    // A button added to the toolbar without a row in the table fails here.
    ASSERT_EQ(cases.size(), static_cast<size_t>(ToolCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        QToolButton* button = w.window.toolButton(c.button);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tip));
        tp.dialogs.menus.clear();
        tp.dialogs.messages.clear();
        // With No as the answer, the questions about the highest number and the player columns
        // leave the game for the rows that follow.
        tp.dialogs.answers = {MsgResult::No};
        // Both Move rows are judged by this flag alone, so it must be false before the click to
        // show that the click set it.
        w.form.document.dirty = false;
        w.click(button);
        EXPECT_TRUE(c.done());
        // The form stays disabled while the About box is open, so the box has to go before the
        // next button is tried.
        if (c.button == ToolAbout)
            QTest::keyClick(w.window.aboutDialog(), Qt::Key_Escape);
        if (c.button == ToolPrint)
            QTest::keyClick(w.window.printDialog(), Qt::Key_Escape);
    }
}

// The highest number and the player columns clear the game only once a new value is
// chosen from their list: Escape on the list, or the value the game has, leaves the game,
// its draw log and its unsaved state as they were.
TEST(ToolbarWindowTest, OnlyANewHighestNumberOrColumnCountClearsTheGame) {
    // Finds the menu position whose caption is the given count. A count that is not in the menu
    // gives -1, which the check on current below turns into a failure.
    auto columnIndex = [](const FrmTombolix& f, int columns) {
        const MenuArray& items = f.menus.MnuColxPop;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].caption == QString::number(columns))
                return static_cast<int>(i);
        return -1;
    };
    // Two buttons with three choices make six runs. Each has a platform and window of its own, so
    // a game cleared in one run cannot affect the next.
    for (const char* what : {"highest number", "player columns"}) {
        SCOPED_TRACE(what);
        const bool highest = QLatin1String(what) == QLatin1String("highest number");
        const int button = highest ? ToolHighestNumber : ToolPlayerColumns;
        const QString menu = QString::fromUtf8(highest ? "MnuHighTool" : "MnuColxPop");
        for (const char* choice : {"escape", "same", "new"}) {
            SCOPED_TRACE(choice);
            TestPlatform tp;
            ToolbarWindow w(tp);
            w.typeGame();
            Board& b = w.form.board;
            ASSERT_FALSE(b.LstNum.isEmpty());
            w.form.document.dirty = false;
            // A copy, not a reference, so it still holds the old game when the board's own has
            // changed.
            const Game before = b.game();
            // The highest-number menu starts at HighestNumberMin, so a number's position is its
            // distance from that minimum, and position 0 is the minimum itself.
            const int current = highest ? b.highestNumber() - HighestNumberMin
                                        : columnIndex(w.form, b.playerColumns());
            const int other = highest ? 0 : columnIndex(w.form, 5);
            ASSERT_GE(current, 0);
            // If the game already had the other value, the "new" run would choose what is there
            // and prove nothing.
            ASSERT_NE(current, other);
            // The question comes before the list. Answering Yes gets past it, so whatever keeps
            // the game in the "escape" and "same" runs happens at the list.
            tp.dialogs.answers = {MsgResult::Yes};
            // An empty choice stands for Escape, a menu closed with nothing chosen.
            if (QLatin1String(choice) == QLatin1String("escape"))
                tp.dialogs.menuChoices = {std::nullopt};
            else
                tp.dialogs.menuChoices = {PopupChoice{
                    menu, QLatin1String(choice) == QLatin1String("same") ? current : other}};
            // Starts false, so it can become true only if the menu did open and the game was still
            // equal at that moment.
            bool equalWhileOpen = false;
            tp.dialogs.whileMenuOpen = [&](const PopupMenu&) {
                equalWhileOpen = b.game() == before;
            };
            w.click(w.window.toolButton(button));
            ASSERT_EQ(tp.dialogs.messages.size(), 1u);
            ASSERT_EQ(tp.dialogs.menus.size(), 1u);
            EXPECT_TRUE(equalWhileOpen) << "the game was cleared before a value was chosen";
            if (QLatin1String(choice) == QLatin1String("new")) {
                EXPECT_TRUE(b.LstNum.isEmpty());
                // Clearing is itself logged: the last entry of the draw log must be the clearing,
                // not an earlier draw.
                EXPECT_EQ(b.game().drawLog.back().how, DrawHow::Cleared);
                EXPECT_TRUE(w.form.document.dirty);
                if (highest) {
                    EXPECT_EQ(b.highestNumber(), HighestNumberMin);
                    // Checked for the highest number alone; a change of player columns makes no
                    // claim here about the player list.
                    EXPECT_TRUE(b.LstPlayer.isEmpty());
                } else {
                    EXPECT_EQ(b.playerColumns(), 5);
                }
            } else {
                EXPECT_TRUE(b.game() == before);
                EXPECT_FALSE(w.form.document.dirty);
                EXPECT_EQ(b.LstNum, QStringList{QStringLiteral("7")});
            }
        }
    }
}

// The tips follow the state of the game. In the button table the same two buttons read " Delete
// Row " and " Highlight Selected "; here the mouse moves over them first, and the tips name the
// player and the marking that a click would bring.
TEST(ToolbarWindowTest, TheMouseOverAButtonSetsItsChangingToolTip) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    w.typeGame();
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Left);
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Left);
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Left);
    QTest::mouseMove(w.window.toolButton(ToolDeleteRow));
    EXPECT_EQ(w.window.toolButton(ToolDeleteRow)->toolTip(), QStringLiteral(" Delete Ann "));
    QTest::mouseMove(w.window.toolButton(ToolHighlight));
    EXPECT_EQ(w.window.toolButton(ToolHighlight)->toolTip(), QStringLiteral(" Delete Selected "));
}

// The left button on Save opens no menu, as the button table checks; the right one must open this
// menu without a message.
TEST(ToolbarWindowTest, TheRightButtonOnSaveOpensTheSavingPrompts) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    w.click(w.window.toolButton(ToolSave), Qt::RightButton);
    ASSERT_EQ(w.lastMenu(), QStringLiteral("MnuSave"));
    EXPECT_TRUE(tp.dialogs.messages.empty());
}

TEST(ToolbarWindowTest, TheCalendarPaintsItsMonthAndTakesADay) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    // The date is given to the game and to the calendar separately, since both are set directly
    // and not through a click.
    w.form.board.game().startDate = QDate(2003, 5, 5);
    w.form.calendar.markStartDate(QDate(2003, 5, 5));
    // Queued for the click on the player count, whose menu then swaps the count for the start date
    // box.
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuInfos"), InfosStartDate}};
    w.click(w.window.playerCountLabel());
    ASSERT_TRUE(w.window.startDateBox()->isVisible());
    EXPECT_EQ(w.window.startDateBox()->text(), QStringLiteral("05/05/03"));
    EXPECT_TRUE(w.window.startDateBox()->autoFillBackground()) << "it hides the player count";

    w.click(w.window.startDateBox());
    desktop::CalendarView* view = w.window.calendarView();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->title(), QStringLiteral("MAY 2003"));
    EXPECT_TRUE(view->focusHolder()->hasFocus());
    // May 2003 began on a Thursday, so with cells counted from 1 and weeks from Sunday, day 1 is
    // cell 5, day 5 is cell 9, and day 12, a week later, is cell 16.
    QLabel* five = view->dayCell(9);
    EXPECT_EQ(five->text(), QStringLiteral("5"));

    // Day 5 is painted in cyan on its dark disc; other days in black.
    const QImage shot = view->grab().toImage();
    // The cell's place is relative to its parent, so it fits the picture as long as the day cells
    // lie directly in the view and the picture has one pixel for each of the view's.
    const QRect cell = five->geometry();
    int cyan = 0;
    int dark = 0;
    // QRect's bottom() and right() are the last row and column inside the cell, hence <= in both
    // loops.
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // No pixel counts twice: one with green and blue above 200 has a lightness of at least
            // 100, well over the limit of 70 for dark. The loose limits allow for the softened
            // edges of text and disc.
            if (c.red() < 80 && c.green() > 200 && c.blue() > 200)
                ++cyan;
            if (c.lightness() < 70)
                ++dark;
        }
    }
    EXPECT_GT(cyan, 10);
    EXPECT_GT(dark, 40);

    QTest::mouseMove(view->dayCell(16));
    EXPECT_EQ(view->dayCell(16)->toolTip(), QStringLiteral(" Click to select (12) "));
    w.click(view->dayCell(16));
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(w.window.startDateBox()->text(), QStringLiteral("05/12/03"));
    // Taking a day hands the keyboard back to the name editor, so typing can go on without another
    // click.
    EXPECT_TRUE(w.window.nameEdit()->hasFocus());
}

TEST(ToolbarWindowTest, TheCalendarClosesFromItsButtonAndWhenTheNoticeIsClicked) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    w.form.onMenuClick(QStringLiteral("MnuInfos"), InfosStartDate);
    w.window.render();
    desktop::CalendarView* view = w.window.calendarView();

    w.click(w.window.toolButton(ToolCalendar));
    ASSERT_TRUE(view->isVisible());
    w.click(view->button(DateNext));
    // One step on from December 2026, so this also crosses a year. The title holds only while the
    // month the calendar opens at is fixed and not read from the real clock.
    EXPECT_EQ(view->title(), QStringLiteral("JANUARY 2027"));
    w.click(view->button(DateClose));
    EXPECT_FALSE(view->isVisible());

    w.click(w.window.toolButton(ToolCalendar));
    ASSERT_TRUE(view->isVisible());
    w.click(w.window.toolButton(ToolCalendar));
    EXPECT_FALSE(view->isVisible()) << "the button closes what it opened";

    w.click(w.window.toolButton(ToolCalendar));
    ASSERT_TRUE(view->isVisible());
    w.click(w.window.noticeLabel());
    EXPECT_FALSE(view->isVisible());
}

// Runs the same open and close cycle once for each way of closing, in one window, so a box that
// failed to give the window back would spoil the next round too.
TEST(ToolbarWindowTest, TheAboutBoxDisablesTheWindowUntilItCloses) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    desktop::AboutDialog* about = w.window.aboutDialog();

    // Esc, the OK button and the close box all close it.
    const std::vector<std::function<void()>> closers = {
        [&] { QTest::keyClick(about, Qt::Key_Escape); },
        [&] { QTest::keyClick(about, Qt::Key_Return); },
        [&] { about->close(); },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        w.click(w.window.toolButton(ToolAbout));
        ASSERT_TRUE(about->isVisible());
        EXPECT_FALSE(w.form.enabled);
        EXPECT_TRUE(about->wheel()->turning());
        EXPECT_TRUE(about->licences()->toPlainText().contains(QStringLiteral("SQLCipher")));
        EXPECT_TRUE(about->licences()->toPlainText().contains(QStringLiteral("libxlsxwriter")));
        EXPECT_TRUE(about->licences()->toPlainText().contains(QStringLiteral("Qt")));
        // The window takes no typing while the box is open.
        QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Zed"));
        // QTest hands the keys straight to the editor, whatever has the focus, so an empty text
        // shows that the editor itself refuses them while the form is disabled.
        EXPECT_TRUE(w.window.nameEdit()->text().isEmpty());

        closers[i]();
        QApplication::processEvents();
        EXPECT_FALSE(about->isVisible());
        EXPECT_TRUE(w.form.enabled);
        EXPECT_TRUE(w.window.nameEdit()->hasFocus());
    }

    w.click(w.window.toolButton(ToolAbout));
    // The signal is sent directly, which spares finding the link's place in the label; the
    // platform's shell records the address that was asked for.
    Q_EMIT about->webLink()->linkActivated(gamefiles::makerWebAddress());
    EXPECT_EQ(tp.shell.addresses, QStringList{gamefiles::makerWebAddress()});
    QTest::keyClick(about, Qt::Key_Escape);
}

TEST(ToolbarWindowTest, TheBlankMenuBarItemShowsTheDisclaimer) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    desktop::BlankMenuBar* bar = w.window.menuBar();
    ASSERT_TRUE(bar->isVisible());
    // The item has no caption to aim at, so its place is taken from the menu bar's own layout.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->blankItem()).center());
    QApplication::processEvents();
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_EQ(tp.dialogs.messages[0].title, QStringLiteral("Tombolix Disclaimer"));
}

// The Alt key alone does not take the keyboard to the caption-less menu bar.
TEST(ToolbarWindowTest, TypingAfterAltStillReachesTheEditor) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Alt);
    QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Zed"));
    EXPECT_EQ(w.window.nameEdit()->text(), QStringLiteral("Zed"));
}

TEST(ToolbarWindowTest, F1OpensTheHelpAtItsContents) {
    TestPlatform tp;
    ToolbarWindow w(tp);
    QTest::keyClick(w.window.nameEdit(), Qt::Key_F1);
    // The entry is the help folder beside the program followed by the topic; index is also the
    // page the Contents button leads to in the next test.
    EXPECT_EQ(tp.help.shown, QStringList{tp.programFolder() + QStringLiteral("/help/index")});
}

// Uses the real viewer, not the recording one. A topic is a page's file name without ".html", and
// the first page shown has nothing to go back to.
TEST(HelpWindowTest, OpensAtATopicAndGoesBackAndForward) {
    desktop::QtHelpViewer viewer;
    const QString folder = QStringLiteral(TOMBOLIX_HELP_DIR);
    viewer.showHelp(folder, QStringLiteral("printing"));
    desktop::HelpWindow* help = viewer.window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QTextBrowser* browser = help->browser();
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("printing.html"));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Printing"));
    EXPECT_FALSE(help->backButton()->isEnabled());

    QTest::mouseClick(help->contentsButton(), Qt::LeftButton);
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("index.html"));
    ASSERT_TRUE(help->backButton()->isEnabled());
    QTest::mouseClick(help->backButton(), Qt::LeftButton);
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("printing.html"));
    ASSERT_TRUE(help->forwardButton()->isEnabled());
    QTest::mouseClick(help->forwardButton(), Qt::LeftButton);
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("index.html"));

    // The browser was fetched before this call, so the check also needs the viewer to show the new
    // topic in the window it already has.
    viewer.showHelp(folder, QStringLiteral("spreadsheet"));
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("spreadsheet.html"));

    // A folder that does not exist must still give a readable page.
    viewer.showHelp(QStringLiteral("/nowhere"), QStringLiteral("index"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Help page not found")));
}

// Every page the contents lists exists, and every link between pages leads somewhere.
TEST(HelpWindowTest, EveryLinkBetweenThePagesLeadsToAPage) {
    const QDir folder(QStringLiteral(TOMBOLIX_HELP_DIR));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    // A wrong or empty folder would give the loop nothing to check and let the test pass.
    ASSERT_GE(pages.size(), 10);
    QTextBrowser browser;
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        browser.setSource(QUrl::fromLocalFile(folder.filePath(page)));
        EXPECT_FALSE(browser.documentTitle().isEmpty());
        QTextDocument* doc = browser.document();
        // Links are found in the loaded text, not in the HTML source: each block is walked piece
        // by piece, and a piece that is no link has an empty href.
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QString href = it.fragment().charFormat().anchorHref();
                if (href.isEmpty() || href.startsWith(QLatin1String("http")) ||
                    href.startsWith(QLatin1Char('#')))
                    continue;
                // Cuts off the place within the page, so "printing.html#margins" is looked up as
                // "printing.html"; an href without # stays whole. The list holds bare file names,
                // so a link written with a folder in front would fail.
                const QString file = href.section(QLatin1Char('#'), 0, 0);
                EXPECT_TRUE(pages.contains(file)) << href.toStdString();
            }
        }
    }
}

} // namespace
} // namespace tbx::test
