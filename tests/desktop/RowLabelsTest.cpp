/*
 * Checks the row numbers in the margin beside the game grid: where they stand against the rows,
 * and what colour they take while a click on one has its menu open. Both tests build a fresh
 * ShownWindow, so positions and colours are read after the window has been loaded, rendered and
 * shown.
 */
#include "ShownWindow.h"

#include "desktop/GridView.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

TEST(RowLabelsTest, EachLabelIsCentredOnTheRowBesideIt) {
    TestPlatform tp;
    ShownWindow w(tp);
    const Grid& g = w.form.board.GridData;
    const QWidget* grid = w.window.gridDataView();

    double rowTop = grid->y();
    for (int i = 0; i < VisibleLines; ++i) {
        SCOPED_TRACE(i);
        // Heights come in twips, 15 to a pixel; dividing by 15.0 keeps the fraction, which would
        // otherwise be lost and add up in rowTop.
        const double rowHeight = g.rowHeight(i) / 15.0;
        const QLabel* label = w.window.rowLabel(i);
        ASSERT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), QString::number(i + 1));
        // Within half a pixel: the label stands on whole pixels, the row may not.
        EXPECT_NEAR(label->y() + label->height() / 2.0, rowTop + rowHeight / 2, 0.5 + 1e-9);
        EXPECT_LT(label->geometry().right(), grid->x()) << "in the margin left of the grid";
        rowTop += rowHeight;
    }
}

TEST(RowLabelsTest, AClickedLabelIsLitWhileItsMenuIsOpenAndBlackAfterwards) {
    TestPlatform tp;
    ShownWindow w(tp);
    QLabel* label = w.window.rowLabel(3);
    QColor whileOpen;
    // The colour is read in mid-click, since the label is black again once the click returns.
    tp.dialogs.whileMenuOpen = [&](const PopupMenu&) {
        w.window.render(); // as the real dialogs do before a menu opens
        whileOpen = label->palette().color(QPalette::WindowText);
    };

    QTest::mouseClick(label, Qt::LeftButton);

    ASSERT_EQ(tp.dialogs.menus.size(), 1u);
    EXPECT_EQ(whileOpen, QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(w.window.rowLabel(4)->palette().color(QPalette::WindowText), QColor(0x40, 0, 0))
        << "the other labels keep the text colour";
}

} // namespace
} // namespace tbx::test
