/*
 * Drives the window that ranks players' lines by how little they still lack, using a real main
 * window on a test platform. Each test types lines into the board cell by cell, marks drawn
 * numbers through the grid's mouse handler and renders, then opens the window and reads its two
 * lists as plain strings. The copy button is checked last, through the clipboard. The numbers of
 * both tests are chosen so that 9 is the most useful draw, which puts it in the first row.
 */
#include "ShownWindow.h"

#include "desktop/NearestWindow.h"
#include "support/BoardSetup.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

// Turns a list into one string a row, the cells joined by "|", so that a whole row compares at
// once. An empty last cell still leaves its bar, as in "9|0|2|".
QStringList rows(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << item->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Opened from the information menu, the window follows the draw and copies itself.
TEST(NearestWindowTest, OpensFromTheInformationMenuFollowsTheDrawAndCopies) {
    TestPlatform tp;
    ShownWindow w(tp);
    // Two players of five picks each.
    w.form.done(w.form.gameShape.setPlayerColumns(0));
    const std::pair<const char*, std::vector<int>> lines[] = {{"Ann", {1, 2, 3, 4, 9}},
                                                              {"Bob", {1, 2, 3, 9, 10}}};
    for (int row = 0; row < 2; ++row) {
        // Column 1 takes the name and columns 2 to 6 the five picks. The name goes in with a
        // leading space, which the window's lists do not show.
        putCell(w.form.board, row, 1, QLatin1Char(' ') + QString::fromUtf8(lines[row].first));
        for (int c = 0; c < 5; ++c)
            putCell(w.form.board, row, c + 2, QString::number(lines[row].second[size_t(c)]));
    }
    w.form.editors.refreshCellEditor();
    w.window.render();
    auto draw = [&](int number) {
        const NumberCell cell = Board::numberCell(number);
        w.form.onGridNumMouseDown(MouseButton::Left, 0, cell.row, cell.col, QPoint());
        w.window.render();
    };
    for (int n : {1, 2, 3})
        draw(n);

    // The choice has to be in place before the click, since the click pops up the menu that takes
    // it.
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuDraws"), DrawsNearest}};
    w.form.onLblPlayersClick(InfoPlayers);
    desktop::NearestWindow* nearest = w.window.nearestWindow();
    ASSERT_NE(nearest, nullptr);
    // The same pointer is used after the reopening, so the test relies on a close that hides the
    // window and does not destroy it.
    nearest->close();
    // Ctrl+Shift+N opens it again from wherever the focus is in the main window.
    QTest::keyClick(w.window.pickEdit()->isVisible() ? static_cast<QWidget*>(w.window.pickEdit())
                                                     : static_cast<QWidget*>(w.window.nameEdit()),
                    Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(nearest, nullptr);
    EXPECT_TRUE(nearest->isVisible());
    EXPECT_EQ(rows(nearest->linesView()), QStringList({"Ann|4 and 9", "Bob|9 and 10"}));
    // A row reads: number, lines it completes, lines it advances, names of those completed. Ann
    // lacks 4 and 9 and Bob lacks 9 and 10, so 9 advances both and completes neither.
    EXPECT_EQ(rows(nearest->numbersView()).first(), QStringLiteral("9|0|2|"));

    draw(4);
    EXPECT_EQ(rows(nearest->linesView()), QStringList({"Ann|9", "Bob|9 and 10"}))
        << "the window follows a mark";
    // With 4 drawn, 9 is all that Ann lacks but only one of Bob's two, hence one line completed
    // and one advanced.
    EXPECT_EQ(rows(nearest->numbersView()).first(), QStringLiteral("9|1|1|Ann"));

    QTest::mouseClick(nearest->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), nearest->text());
    EXPECT_TRUE(
        nearest->text().contains(QStringLiteral("9 \u2014 completes Ann \u2014 advances 1 line")))
        << nearest->text().toStdString();
}

// Two lines of one member: the window and Copy tell them apart by their numbers, and
// Copy carries the window's summary.
TEST(NearestWindowTest, AMemberWithTwoLinesIsNamedWithEachLinesNumber) {
    TestPlatform tp;
    ShownWindow w(tp);
    w.form.done(w.form.gameShape.setPlayerColumns(0));
    // "Bob" and "bob" count as one member despite the case, and each keeps its own spelling. With
    // 1 to 5 drawn, all three lines lack only 9.
    const std::pair<const char*, std::vector<int>> lines[] = {
        {"Bob", {1, 2, 3, 4, 9}}, {"Eve", {1, 2, 3, 4, 9}}, {"bob", {1, 2, 3, 5, 9}}};
    for (int row = 0; row < 3; ++row) {
        putCell(w.form.board, row, 1, QLatin1Char(' ') + QString::fromUtf8(lines[row].first));
        for (int c = 0; c < 5; ++c)
            putCell(w.form.board, row, c + 2, QString::number(lines[row].second[size_t(c)]));
    }
    w.form.editors.refreshCellEditor();
    for (int n : {1, 2, 3, 4, 5}) {
        const NumberCell cell = Board::numberCell(n);
        w.form.onGridNumMouseDown(MouseButton::Left, 0, cell.row, cell.col, QPoint());
    }
    w.window.render();
    QTest::keyClick(w.window.pickEdit()->isVisible() ? static_cast<QWidget*>(w.window.pickEdit())
                                                     : static_cast<QWidget*>(w.window.nameEdit()),
                    Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    desktop::NearestWindow* nearest = w.window.nearestWindow();
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(rows(nearest->linesView()),
              QStringList({"Bob (line 1)|9", "Eve|9", "bob (line 3)|9"}));
    EXPECT_EQ(rows(nearest->numbersView()).first(),
              QStringLiteral("9|3|0|Bob (line 1), Eve, bob (line 3)"));

    QTest::mouseClick(nearest->copyButton(), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral(
        "Nearest to complete\n0 of 3 full lines complete; 49 numbers still to draw.\n")))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains(
        QStringLiteral("9 \u2014 completes Bob (line 1), Eve and bob (line 3) \u2014")))
        << copied.toStdString();
}

} // namespace
} // namespace tbx::test
