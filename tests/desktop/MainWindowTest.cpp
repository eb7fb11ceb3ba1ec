#include "ShownWindow.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "desktop/BlankMenuBar.h"
#include "desktop/GridView.h"
#include "desktop/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

TEST(MainWindowTest, OpensWithBothGridsShowingTheirNumbers) {
    TestPlatform tp;
    FrmTombolix form(tp.platform());
    desktop::MainWindow window(form);
    form.onLoad();
    ASSERT_FALSE(form.ended);
    window.render();
    window.show();
    form.onActivate();
    while (form.Timer2.enabled)
        form.onTimer2Tick();
    window.render();

    EXPECT_EQ(window.clientArea()->size(), QSize(765, 549));
    EXPECT_EQ(window.size().height(), 549 + window.menuBar()->height()) << "the blank menu bar";
    EXPECT_EQ(window.gridNumView()->size(), QSize(600, 81));
    EXPECT_EQ(window.gridDataView()->size(), QSize(726, 414));
    EXPECT_EQ(form.board.GridNum.textMatrix(2, 18), QStringLiteral("54"));
    EXPECT_TRUE(window.toolButton(1)->isVisible());
    EXPECT_FALSE(window.toolButton(25)->isVisible());

    // The selection grid is painted in the normal background with text on it.
    const QImage shot = window.gridNumView()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0x92, 0xB0, 0xB0));
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y).lightness() < 60)
                ++dark;
        }
    }
    EXPECT_GT(dark, 200) << "the numbers should be drawn";
}

} // namespace
} // namespace tbx::test

namespace tbx::test {
namespace {

TEST(MainWindowTest, TypedNameAndPicksReachTheGrid) {
    TestPlatform tp;
    ShownWindow w(tp);
    const Grid& g = w.form.board.GridData;

    ASSERT_TRUE(w.window.nameEdit()->isVisible());
    ASSERT_TRUE(w.window.nameEdit()->hasFocus());
    QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Ann"));
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Return);
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral(" Ann"));
    EXPECT_EQ(w.form.board.playerCountText(), QStringLiteral("1  Player"));

    // Enter moved on to the first pick; a letter is not taken, digits are.
    ASSERT_TRUE(w.window.pickEdit()->isVisible());
    ASSERT_TRUE(w.window.pickEdit()->hasFocus());
    QTest::keyClicks(w.window.pickEdit(), QStringLiteral("x07"));
    EXPECT_EQ(w.window.pickEdit()->text(), QStringLiteral("07"));
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Return);
    QTest::keyClicks(w.window.pickEdit(), QStringLiteral("42"));
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Return);
    EXPECT_EQ(g.textMatrix(0, 2), QStringLiteral("7"));
    EXPECT_EQ(g.textMatrix(0, 3), QStringLiteral("42"));
    EXPECT_EQ(w.form.board.editCol, 4);
    EXPECT_TRUE(w.window.pickEdit()->hasFocus());

    // Left twice and Left again: back into the name editor.
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Left);
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Left);
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Left);
    EXPECT_TRUE(w.window.nameEdit()->isVisible());
    EXPECT_EQ(w.window.nameEdit()->text(), QStringLiteral(" Ann"));
    EXPECT_TRUE(w.window.nameEdit()->hasFocus());
    EXPECT_EQ(w.window.nameEdit()->selectedText(), QStringLiteral(" Ann"));
}

TEST(MainWindowTest, EnterMovesOnAfterAScrollBarClickReplacedARefusedPick) {
    TestPlatform tp;
    ShownWindow w(tp);
    FrmTombolix& f = w.form;
    while (f.board.GridData.rows() < 30)
        f.gameShape.addRow(AddRowMode::AtEnd);
    f.gameShape.setScrollRange();
    f.board.GridData.setCurrent(0, 1);
    f.board.GridData.setRedraw(true);
    w.window.render();
    QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Ann"));
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Return);

    // 99 is above the highest number: refused, and Retry keeps it in the editor.
    tp.dialogs.answers = {MsgResult::Retry, MsgResult::Retry};
    QTest::keyClicks(w.window.pickEdit(), QStringLiteral("99"));
    QTest::keyClick(w.window.pickEdit(), Qt::Key_Return);
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    ASSERT_EQ(w.window.pickEdit()->text(), QStringLiteral("99"));

    // The down arrow of the line scroll bar: its focus commits (refused again), then it
    // scrolls one line and the editor shows the cell now under it.
    QScrollBar* bar = w.window.lineScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    ASSERT_EQ(f.board.ScrollHgt.value, 24);
    ASSERT_EQ(w.window.pickEdit()->text(), QString());
    ASSERT_TRUE(w.window.pickEdit()->hasFocus());

    QTest::keyClick(w.window.pickEdit(), Qt::Key_Return);

    EXPECT_EQ(f.board.editCol, 3) << "Enter on the unchanged editor moves right";
    EXPECT_EQ(f.board.GridData.textMatrix(29, 1), QStringLiteral(" Ann")) << "scrolled out";
    EXPECT_EQ(f.board.GridData.textMatrix(29, 2), QString());
}

TEST(MainWindowTest, AClickOnAPickCellMovesThePickEditorThere) {
    TestPlatform tp;
    ShownWindow w(tp);
    desktop::GridView* grid = w.window.gridDataView();
    // Row 2, column 3: 300 + 1500 twips for the count and name columns, then one pick column.
    const QPoint cell((300 + 1500 + 900 + 450) / 15, (2 * 250 + 125) / 15);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_EQ(w.form.board.editRow, 2);
    EXPECT_EQ(w.form.board.editCol, 3);
    EXPECT_TRUE(w.window.pickEdit()->isVisible());
    EXPECT_TRUE(w.window.pickEdit()->isReadOnly()) << "a line without a player takes no picks";
}

} // namespace
} // namespace tbx::test

namespace tbx::test {
namespace {

TEST(MainWindowTest, AGameTypedInTheWindowComesBackFromItsFile) {
    TestPlatform tp;
    const QString path = tp.programFolder() + QStringLiteral("/Typed.tbx");
    {
        ShownWindow w(tp);
        QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Zoe"));
        QTest::keyClick(w.window.nameEdit(), Qt::Key_Return);
        QTest::keyClicks(w.window.pickEdit(), QStringLiteral("9"));
        QTest::keyClick(w.window.pickEdit(), Qt::Key_Return);
        w.form.document.path = path;
        w.form.gameFile.createGameFile();
        ASSERT_TRUE(w.form.gameFile.saveGame());
        w.form.gameFile.closeDatabase();
    }
    ShownWindow again(tp);
    again.form.gameFile.openDatabase(path);
    again.form.gameFile.loadGame();
    again.window.render();
    EXPECT_EQ(again.form.board.GridData.textMatrix(0, 1), QStringLiteral(" Zoe"));
    EXPECT_EQ(again.form.board.GridData.textMatrix(0, 2), QStringLiteral("9"));
    EXPECT_EQ(again.form.board.playerCountText(), QStringLiteral("1  Player"));
}

} // namespace
} // namespace tbx::test

namespace tbx::test {
namespace {

// Opened from a folder that cannot be written to, the game says so once the window
// is up; closing the real window with Yes to saving then fails, names the folder and
// leaves the window open with the change unsaved.
TEST(MainWindowTest, AGameInAFolderThatCannotBeWrittenToSaysSoAndStaysOpenWhenItsSaveFails) {
    TestPlatform tp;
    const QString folder = tp.programFolder() + QStringLiteral("/Locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Pool.tbx");
    {
        FrmTombolix writer(tp.platform());
        writer.onLoad();
        test::putCell(writer.board, 0, 1, QStringLiteral(" Ann"));
        writer.document.path = path;
        writer.gameFile.createGameFile();
        ASSERT_TRUE(writer.gameFile.saveGame());
    }
    tp.files.readOnlyFolders << folder;
    tp.commandLine = path;

    ShownWindow w(tp);
    ASSERT_EQ(w.form.document.path, path);
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_TRUE(tp.dialogs.messages[0].text.contains(QStringLiteral("The folder ") + folder +
                                                     QStringLiteral(" cannot be written to.")))
        << tp.dialogs.messages[0].text.toStdString();
    EXPECT_EQ(w.window.nameEdit()->text(), QStringLiteral(" Ann"));

    // The game can be played: a second player is typed in.
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Down);
    QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Bob"));
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Return);
    ASSERT_EQ(w.form.board.GridData.textMatrix(1, 1), QStringLiteral(" Bob"));
    ASSERT_TRUE(w.form.document.dirty);

    tp.dialogs.messages.clear();
    tp.dialogs.answers = {MsgResult::Yes};
    EXPECT_FALSE(w.window.close());
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_FALSE(w.form.ended);
    EXPECT_TRUE(w.form.document.dirty);
    ASSERT_EQ(tp.dialogs.messages.size(), 2u);
    EXPECT_EQ(tp.dialogs.messages[0].text, QStringLiteral("POOL\n\nSave changes to this game?"));
    EXPECT_EQ(tp.dialogs.messages[1].text,
              QStringLiteral("Unable to save this game.  75\n\nThe folder ") + folder +
                  QStringLiteral(" cannot be written to.\nUse Save As to save this game in "
                                 "another folder."));
    EXPECT_EQ(tp.dialogs.messages[1].icon, MsgIcon::Warning);
}

} // namespace
} // namespace tbx::test

namespace tbx::test {
namespace {

// Resting the pointer on a line's name or count tells what the line still needs.
TEST(MainWindowTest, ALinesNameAndCountTellWhatItStillNeeds) {
    TestPlatform tp;
    ShownWindow w(tp);
    QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Ann"));
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Return);
    for (const char* pick : {"41", "7", "12"}) {
        QTest::keyClicks(w.window.pickEdit(), QString::fromUtf8(pick));
        QTest::keyClick(w.window.pickEdit(), Qt::Key_Return);
    }
    const NumberCell seven = Board::numberCell(7);
    w.form.onGridNumMouseDown(MouseButton::Left, 0, seven.row, seven.col, QPoint());
    w.window.render();

    desktop::GridView* grid = w.window.gridDataView();
    auto tipAt = [&](QPoint p) {
        QHelpEvent help(QEvent::ToolTip, p, grid->mapToGlobal(p));
        QApplication::sendEvent(grid, &help);
        return grid->toolTip();
    };
    const QString expected =
        QStringLiteral("Ann \u2014 1 of 10 drawn \u2014 needs 12 and 41 \u2014 7 picks to choose");
    EXPECT_EQ(tipAt(QPoint(60, 8)), expected) << "the name";
    EXPECT_EQ(tipAt(QPoint(8, 8)), expected) << "the count";
    EXPECT_EQ(tipAt(QPoint(200, 8)), QString()) << "a pick has no tip";
    EXPECT_EQ(tipAt(QPoint(60, 30)), QString()) << "an empty line has none";

    // A name is shown as typed, never taken as markup.
    putCell(w.form.board, 1, 1, QStringLiteral(" <img src=x>"));
    const QString odd = tipAt(QPoint(60, 25));
    EXPECT_TRUE(odd.contains(QStringLiteral("&lt;img src=x&gt;"))) << odd.toStdString();
    EXPECT_FALSE(odd.contains(QStringLiteral("<img"))) << odd.toStdString();

    // The editors lie over the cell they edit and tell its tip in its place.
    auto editorTip = [&](QLineEdit* edit) {
        const QPoint p = edit->rect().center();
        QHelpEvent help(QEvent::ToolTip, p, edit->mapToGlobal(p));
        QApplication::sendEvent(edit, &help);
        return edit->toolTip();
    };
    const struct {
        int row;
        int col;
        QString tip;
    } editors[] = {{0, 1, expected}, {1, 1, odd}, {0, 3, QString()}, {2, 1, QString()}};
    for (const auto& e : editors) {
        w.form.onGridDataMouseDown(MouseButton::Left, 0, e.row, e.col);
        w.window.render();
        QLineEdit* edit = e.col == 1 ? w.window.nameEdit() : w.window.pickEdit();
        ASSERT_TRUE(edit->isVisible()) << e.row << ',' << e.col;
        EXPECT_EQ(editorTip(edit), e.tip) << e.row << ',' << e.col;
    }
}

} // namespace
} // namespace tbx::test

namespace tbx::test {
namespace {

// Keys sent where the window has put the keyboard focus, as a user's typing goes.
void typeWhereFocused(const QString& text) {
    for (const QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, c.toLatin1());
    }
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Return);
}

// Numbers typed into the selection grid keep going there when a line they complete is
// positioned at the top: the next number typed is marked, not taken as a name.
TEST(MainWindowTest, NumbersTypedAfterACompletedLineKeepMarking) {
    TestPlatform tp;
    ShownWindow w(tp);
    w.form.done(w.form.gameShape.setPlayerColumns(0)); // five picks a line
    w.window.render();
    ASSERT_TRUE(w.form.options.autoPosition());
    const QStringList names = {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")};
    for (int line = 0; line < names.size(); ++line) {
        ASSERT_TRUE(w.window.nameEdit()->hasFocus()) << "line " << line;
        typeWhereFocused(names[line]);
        for (int k = 0; k < 5; ++k)
            typeWhereFocused(QString::number(10 * (line + 1) + k));
        // The editor stays on the last pick: down a line and back to its name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        for (int k = 0; k < 5; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    }
    // One click gives the selection grid the focus (and marks 20); the rest is keys.
    const NumberCell nc = Board::numberCell(20);
    QTest::mouseClick(w.window.gridNumView(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(((nc.col - 1) * 500 + 250) / 15, (nc.row * 370 + 185) / 15));
    ASSERT_TRUE(w.window.gridNumView()->hasFocus());
    for (const char* number : {"21", "22", "23", "24"})
        typeWhereFocused(QString::fromUtf8(number));
    const Board& b = w.form.board;
    ASSERT_EQ(b.lineAt(0).name, QStringLiteral("Bob")) << "the complete line went to the top";
    EXPECT_TRUE(w.window.gridNumView()->hasFocus());

    typeWhereFocused(QStringLiteral("2"));
    EXPECT_EQ(b.game().state(2), NumberState::Drawn);
    EXPECT_EQ(b.LstNum.last(), QStringLiteral("2"));
    // Every line keeps its name and its picks.
    QStringList shown;
    for (int row = 0; row < 3; ++row) {
        const PlayerLine& line = b.lineAt(row);
        QString text = line.name;
        for (const Pick& pick : line.picks)
            text += QLatin1Char(' ') + QString::number(pick.number);
        shown << text;
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Ann 10 11 12 13 14"),
                                  QStringLiteral("Bob 20 21 22 23 24"),
                                  QStringLiteral("Cy 30 31 32 33 34")}));
    EXPECT_TRUE(w.window.gridNumView()->hasFocus());
}

} // namespace
} // namespace tbx::test
