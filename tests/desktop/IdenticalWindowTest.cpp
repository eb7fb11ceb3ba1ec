#include "ShownWindow.h"

#include "desktop/GridView.h"
#include "desktop/IdenticalWindow.h"
#include "desktop/NoticeBar.h"
#include "support/BoardSetup.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

// The last pick typed into the real editor is told over the grid; the notice
// opens the list, and choosing a line there takes the editor to it.
TEST(IdenticalWindowTest, ATypedTwinIsToldAndTheListTakesTheEditorToALine) {
    TestPlatform tp;
    ShownWindow w(tp);
    w.form.done(w.form.gameShape.setPlayerColumns(0)); // five picks a line
    while (w.form.board.GridData.rows() < 40)
        w.form.gameShape.addRow(AddRowMode::AtEnd);
    w.form.gameShape.setScrollRange();
    const std::pair<int, const char*> names[] = {{1, "Bob"}, {2, "Ann"}, {30, "Cleo"}};
    for (const auto& [row, name] : names)
        putCell(w.form.board, row, 1, QLatin1Char(' ') + QString::fromUtf8(name));
    for (int c = 0; c < 5; ++c) {
        putCell(w.form.board, 2, c + 2, QString::number(c + 1));
        putCell(w.form.board, 30, c + 2, QString::number(5 - c));
        if (c < 4)
            putCell(w.form.board, 1, c + 2, QString::number(c + 2));
    }
    w.form.onGridDataMouseDown(MouseButton::Left, 0, 1, 6);
    w.window.render();
    desktop::NoticeBar* notice = w.window.identicalNotice();
    EXPECT_FALSE(notice->isVisible());

    QLineEdit* pick = w.window.pickEdit();
    ASSERT_TRUE(pick->isVisible());
    QTest::keyClicks(pick, QStringLiteral("1"));
    QTest::keyClick(pick, Qt::Key_Return);
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->label()->text(), QStringLiteral("Bob (line 2), Ann (line 3) and Cleo "
                                                      "(line 31) hold the same picks."));
    EXPECT_TRUE(w.window.gridDataView()->geometry().contains(notice->geometry()))
        << "laid over the player grid";
    // Over the foot of the grid, or over its head while the editor is down there.
    const auto below = [&] {
        return notice->y() > w.window.gridDataView()->geometry().center().y();
    };
    EXPECT_TRUE(below());
    w.form.onGridDataMouseDown(MouseButton::Left, 0, 23, 3);
    w.window.render();
    EXPECT_FALSE(below());
    for (const QLineEdit* edit : {pick, w.window.nameEdit()}) {
        if (edit->isVisible()) {
            EXPECT_FALSE(notice->geometry().intersects(
                QRect(edit->mapTo(w.window.clientArea(), QPoint()), edit->size())));
        }
    }
    w.form.onGridDataMouseDown(MouseButton::Left, 0, 1, 6);
    w.window.render();
    EXPECT_TRUE(below());
    EXPECT_EQ(w.form.board.lineAt(1).picks[4].number, 1) << "nothing is refused";

    QTest::mouseClick(notice->actionButton(), Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());
    desktop::IdenticalWindow* list = w.window.identicalWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    QTreeWidget* groups = list->groupsView();
    ASSERT_EQ(groups->topLevelItemCount(), 1);
    QTreeWidgetItem* group = groups->topLevelItem(0);
    EXPECT_EQ(group->text(0), QStringLiteral("3 lines: 1, 2, 3, 4 and 5"));
    ASSERT_EQ(group->childCount(), 3);
    EXPECT_EQ(group->child(2)->text(0) + QLatin1Char('|') + group->child(2)->text(1),
              QStringLiteral("Line 31|Cleo"));
    EXPECT_FALSE(list->goButton()->isEnabled()) << "a group is not a line";

    groups->setCurrentItem(group->child(2));
    EXPECT_TRUE(list->goButton()->isEnabled());
    QTest::keyClick(groups, Qt::Key_Return);
    EXPECT_TRUE(list->isVisible()) << "the list stays open for the next line";
    EXPECT_EQ(w.form.board.rowOf(30), w.form.board.editRow);
    EXPECT_TRUE(w.window.nameEdit()->isVisible());
    EXPECT_EQ(w.window.nameEdit()->text().trimmed(), QStringLiteral("Cleo"));

    // The list follows the game: Cleo's new pick takes her out of the group.
    w.form.onGridDataMouseDown(MouseButton::Left, 0, w.form.board.editRow, 2);
    w.window.render();
    pick->selectAll();
    QTest::keyClicks(pick, QStringLiteral("9"));
    QTest::keyClick(pick, Qt::Key_Return);
    ASSERT_EQ(groups->topLevelItemCount(), 1);
    EXPECT_EQ(groups->topLevelItem(0)->childCount(), 2);
    QTest::mouseClick(list->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), list->text());

    // Ctrl+Shift+I opens it again from the main window.
    list->close();
    QTest::keyClick(pick, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(list->isVisible());
}

// Position By, a line moved with Ctrl+Down and a pick changed in the editor: the notice
// names the lines where they are and drops the one that left.
TEST(IdenticalWindowTest, TheNoticeFollowsTheLinesThroughASortAMoveAndAChangedPick) {
    TestPlatform tp;
    ShownWindow w(tp);
    w.form.done(w.form.gameShape.setPlayerColumns(0)); // five picks a line
    const std::pair<const char*, std::vector<int>> lines[] = {{"Dan", {1, 2, 3, 4}},
                                                              {"Cleo", {6, 7, 8, 9, 10}},
                                                              {"Bob", {5, 4, 3, 2, 1}},
                                                              {"Ann", {1, 2, 3, 4, 5}}};
    for (int row = 0; row < 4; ++row) {
        const auto& [name, picks] = lines[row];
        putCell(w.form.board, row, 1, QLatin1Char(' ') + QString::fromUtf8(name));
        for (size_t c = 0; c < picks.size(); ++c)
            putCell(w.form.board, row, int(c) + 2, QString::number(picks[c]));
    }
    // The editor on the first line shows Dan, so moving it keeps him.
    w.form.editors.refreshCellEditor();
    w.window.render();
    w.form.onGridDataMouseDown(MouseButton::Left, 0, 0, 6);
    w.window.render();
    QLineEdit* pick = w.window.pickEdit();
    ASSERT_TRUE(pick->isVisible());
    QTest::keyClicks(pick, QStringLiteral("5"));
    QTest::keyClick(pick, Qt::Key_Return);
    const QLabel* notice = w.window.identicalNotice()->label();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("Dan (line 1), Bob (line 3) and Ann (line 4) hold "
                                             "the same picks."));

    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuPosPop"), PosAtoZ}};
    QTest::mouseClick(w.window.toolButton(ToolPositionPlayers), Qt::LeftButton);
    EXPECT_EQ(notice->text(), QStringLiteral("Ann (line 1), Bob (line 2) and Dan (line 4) hold "
                                             "the same picks."));

    // Ctrl+Down carries Ann's line below Bob's.
    w.form.onGridDataMouseDown(MouseButton::Left, 0, 0, 3);
    w.window.render();
    ASSERT_TRUE(pick->isVisible());
    QTest::keyClick(pick, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(w.form.board.lineAt(1).name, QStringLiteral("Ann"));
    EXPECT_EQ(notice->text(), QStringLiteral("Bob (line 1), Ann (line 2) and Dan (line 4) hold "
                                             "the same picks."));

    // Bob's new pick takes him out of the group, and out of the notice.
    w.form.onGridDataMouseDown(MouseButton::Left, 0, 0, 2);
    w.window.render();
    pick->selectAll();
    QTest::keyClicks(pick, QStringLiteral("20"));
    QTest::keyClick(pick, Qt::Key_Return);
    EXPECT_EQ(notice->text(), QStringLiteral("Ann (line 2) and Dan (line 4) hold the same picks."));
    EXPECT_TRUE(notice->isVisible());
}

} // namespace
} // namespace tbx::test
