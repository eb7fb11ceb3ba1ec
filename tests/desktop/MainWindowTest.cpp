#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "desktop/GridView.h"
#include "desktop/MainWindow.h"

#include <QImage>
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

    EXPECT_EQ(window.size(), QSize(765, 549));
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
