/*
 * Checks where a list window is put beside a main window, and how a list gets out of the way of a
 * chosen line. The first two tests derive the grids from the main rectangle, ask placeBeside for a
 * corner and judge the rectangle kList makes there; the third works on placeClearOf alone. Where
 * the screen has room the expected places are fixed numbers, and where it has none they come from
 * a search over the whole screen.
 */
#include "desktop/WindowPlace.h"

#include <gtest/gtest.h>

namespace tbx::desktop {
namespace {

// A main window of 700 x 600 with its toolbar and grids, a list of 460 x 420.
const QSize kList(460, 420);

// The rectangles move with the main window and do not overlap: they take rows 30 to 69, 80 to 169
// and 180 to 579 from its top, so coveredOf counts no pixel twice.
QList<QRect> gridsOf(const QRect& main) {
    return {QRect(main.topLeft() + QPoint(10, 30), QSize(680, 40)),
            QRect(main.topLeft() + QPoint(10, 80), QSize(680, 90)),
            QRect(main.topLeft() + QPoint(10, 180), QSize(620, 400))};
}

long long coveredOf(const QRect& r, const QList<QRect>& parts) {
    long long sum = 0;
    for (const QRect& p : parts) {
        const QRect i = r.intersected(p);
        sum += i.isEmpty() ? 0 : static_cast<long long>(i.width()) * i.height();
    }
    return sum;
}

TEST(WindowPlaceTest, BesideTheMainWindowWhereverTheScreenHasRoom) {
    // The expected corners leave a gap of 8: right is 100 + 700 + 8 = 808, left is 1200 - 8 - 460
    // = 732, above is 560 - 8 - 420 = 132. Pulled up means 1000 - 420 = 580.
    const struct {
        const char* what;
        QRect screen;
        QRect main;
        QPoint expected;
        bool roomForTwo = true;
    } cases[] = {
        {"right of it", QRect(0, 0, 1920, 1080), QRect(100, 50, 700, 600), QPoint(808, 50)},
        {"left of it, at the screen's right", QRect(0, 0, 1920, 1080), QRect(1200, 50, 700, 600),
         QPoint(732, 50)},
        {"below it on a tall screen", QRect(0, 0, 900, 1200), QRect(100, 20, 700, 600),
         QPoint(100, 628), false},
        {"above it", QRect(0, 0, 900, 1200), QRect(100, 560, 700, 600), QPoint(100, 132), false},
        {"pulled up onto the screen", QRect(0, 0, 1920, 1000), QRect(100, 700, 700, 280),
         QPoint(808, 580)},
        {"on a second screen", QRect(1920, 0, 1920, 1080), QRect(2000, 50, 700, 600),
         QPoint(2708, 50)},
    };
    for (const auto& c : cases) {
        const QPoint at = placeBeside(kList, c.main, gridsOf(c.main), c.screen);
        // A second window goes clear of the first where there is room for both.
        const QPoint second =
            placeBeside(kList, c.main, gridsOf(c.main), c.screen, {QRect(at, kList)});
        EXPECT_EQ(QRect(second, kList).intersects(QRect(at, kList)), !c.roomForTwo) << c.what;
        EXPECT_FALSE(QRect(second, kList).intersects(c.main)) << c.what;
        EXPECT_EQ(at, c.expected) << c.what;
        EXPECT_TRUE(c.screen.contains(QRect(at, kList))) << c.what;
        EXPECT_FALSE(QRect(at, kList).intersects(c.main)) << c.what;
    }
}

TEST(WindowPlaceTest, OnAScreenWithNoRoomItCoversTheLeastOfTheGrids) {
    const QRect screens[] = {QRect(0, 0, 800, 600), QRect(0, 0, 1024, 640), QRect(0, 0, 960, 540)};
    for (const QRect& screen : screens) {
        const QRect main(40, 0, 700, 600);
        const QList<QRect> grids = gridsOf(main);
        const QPoint at = placeBeside(kList, main, grids, screen);
        EXPECT_TRUE(screen.contains(QRect(at, kList)));
        long long least = coveredOf(QRect(at, kList), grids);
        // QRect::right() and bottom() name the last pixel inside, hence the + 1. On the 800 x 600
        // screen x runs from 0 to 340 and y from 0 to 180.
        for (int x = screen.left(); x + kList.width() <= screen.right() + 1; ++x)
            for (int y = screen.top(); y + kList.height() <= screen.bottom() + 1; ++y)
                least = std::min(least, coveredOf(QRect(QPoint(x, y), kList), grids));
        EXPECT_EQ(coveredOf(QRect(at, kList), grids), least) << screen.width();
    }
}

TEST(WindowPlaceTest, AListOverTheChosenLineMovesOffItOrShrinks) {
    const QRect screen(0, 0, 1000, 800);
    const QRect line(20, 400, 600, 17);
    // The line fills y 400 to 416. The second window clears it by going 100 up or 117 down, the
    // third by 90 up or 27 down. The last is 700 wide with 380 free beside the line, so it is cut
    // to the 400 above, not the 383 below.
    const struct {
        const char* what;
        QRect window;
        QRect expected;
    } cases[] = {
        {"clear already", QRect(650, 100, 300, 300), QRect(650, 100, 300, 300)},
        {"above, the shorter way", QRect(100, 300, 300, 200), QRect(100, 200, 300, 200)},
        {"below, the shorter way", QRect(100, 390, 300, 100), QRect(100, 417, 300, 100)},
        {"beside, with no room above or below", QRect(100, 100, 300, 600),
         QRect(620, 100, 300, 600)},
        {"shortened into the larger room", QRect(300, 0, 700, 800), QRect(300, 0, 700, 400)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeClearOf(c.window, line, screen, 150), c.expected) << c.what;
        EXPECT_FALSE(placeClearOf(c.window, line, screen, 150).intersects(line)) << c.what;
    }
}

} // namespace
} // namespace tbx::desktop
