#include "ShownWindow.h"

#include "desktop/DrawLogWindow.h"
#include "support/BoardSetup.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

// The rows as the table shows them, top first: "Week|Number|Action|How".
QStringList rows(const QTableView* view) {
    const QAbstractItemModel* model = view->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Opened with the mouse from the information menu and with Ctrl+Shift+L, the window
// lists the log newest first, follows each mark while open and copies itself.
TEST(DrawLogWindowTest, OpensFromTheMenuAndTheKeyFollowsTheDrawAndCopies) {
    TestPlatform tp;
    ShownWindow w(tp);
    test::putStartDate(w.form.board,
                       QStringLiteral("12/01/26")); // the clock is on 12/15/26: week 3
    auto draw = [&](int number) {
        const NumberCell cell = Board::numberCell(number);
        w.form.onGridNumMouseDown(MouseButton::Left, 0, cell.row, cell.col, QPoint());
        w.window.render();
    };
    draw(7);
    draw(41);

    // The player count opens the information menu; its Draw Log item the window.
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuDraws"), DrawsLog}};
    QTest::mouseClick(w.window.playerCountLabel(), Qt::LeftButton);
    desktop::DrawLogWindow* log = w.window.drawLogWindow();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(rows(log->logView()), QStringList({"3|41|Marked|By hand", "3|7|Marked|By hand"}));
    EXPECT_EQ(log->logView()->model()->index(0, 0).data().toString(),
              QStringLiteral("2026-12-15  10:00:00"));
    log->close();

    // Ctrl+Shift+L opens it again from wherever the focus is in the main window.
    QTest::keyClick(w.window.pickEdit()->isVisible() ? static_cast<QWidget*>(w.window.pickEdit())
                                                     : static_cast<QWidget*>(w.window.nameEdit()),
                    Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(log->isVisible());

    draw(7);
    QTest::mouseClick(w.window.toolButton(ToolClearSelected), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(rows(log->logView()), QStringList({"3|41|Unmarked|Cleared", "3|7|Unmarked|By hand",
                                                 "3|41|Marked|By hand", "3|7|Marked|By hand"}))
        << "the window follows each change";

    QTest::mouseClick(log->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), log->text());
    EXPECT_TRUE(log->text().startsWith(QStringLiteral("\"When\",\"Week\",\"Number\"")));
    EXPECT_EQ(log->text().count(QStringLiteral("\r\n")), 5);
}

} // namespace
} // namespace tbx::test
