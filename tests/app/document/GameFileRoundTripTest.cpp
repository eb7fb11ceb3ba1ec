/*
 * Saves a small game through one window's game file, closes it, loads it into a second window and
 * compares what that board shows with what went in. Another test opens a file that a window still
 * holds and expects a numbered error. Both set document.path before createGameFile, which makes
 * the file there.
 */
#include "app/FormFixture.h"
#include "platform/AppError.h"
#include "support/BoardSetup.h"

#include <gtest/gtest.h>

namespace tbx::test {
namespace {

using GameFileRoundTrip = FormTest;

TEST_F(GameFileRoundTrip, ABoardComesBackAsItWasSaved) {
    FrmTombolix& f = startUp();
    Board& b = f.board;
    test::putCell(b, 0, 1, QStringLiteral(" Ann"));
    test::putCell(b, 0, 2, QStringLiteral("7"));
    // The pick was put straight into the grid, so its entry in LstPlayer is added by hand.
    b.LstPlayer << QStringLiteral("7");
    f.editors.refreshCellEditor(); // the name editor shows the line it stands on
    const NumberCell seven = Board::numberCell(7);
    f.onGridNumMouseDown(MouseButton::Left, 0, seven.row, seven.col, QPoint());
    test::putStartDate(b, QStringLiteral("05/05/03"));

    f.document.path = tp.programFolder() + QStringLiteral("/Pool.tbx");
    f.gameFile.createGameFile();
    ASSERT_FALSE(f.gameFile.creationFailed);
    ASSERT_TRUE(f.gameFile.saveGame());
    // Released first, because a second open of a held file is refused, as the other test shows.
    f.gameFile.closeDatabase();

    FrmTombolix other(tp.platform());
    other.onLoad();
    other.gameFile.openDatabase(f.document.path);
    other.gameFile.loadGame();
    const Board& o = other.board;
    EXPECT_EQ(o.GridData.textMatrix(0, 1), QStringLiteral(" Ann"));
    EXPECT_EQ(o.GridData.textMatrix(0, 2), QStringLiteral("7"));
    EXPECT_EQ(o.GridData.textMatrix(0, 0), QStringLiteral("1"));
    EXPECT_TRUE(o.isMarked(o.GridData, 0, 2));
    EXPECT_TRUE(o.isNumberSelected(7));
    EXPECT_EQ(o.LstNum, QStringList{QStringLiteral("7")});
    EXPECT_EQ(o.LstPlayer.size(), 1);
    EXPECT_EQ(o.playerCountText(), QStringLiteral("1  Player"));
    EXPECT_EQ(o.lastSelectedText(), QStringLiteral("7"));
    EXPECT_EQ(o.startDateText(), QStringLiteral("05/05/03"));
    EXPECT_EQ(other.calendar.startDateLong(), QStringLiteral("05/05/2003"));
}

TEST_F(GameFileRoundTrip, ASecondHolderIsRefusedWithFileInUse) {
    FrmTombolix& f = startUp();
    f.document.path = tp.programFolder() + QStringLiteral("/Held.tbx");
    f.gameFile.createGameFile();
    ASSERT_TRUE(f.gameFile.isOpen());
    // FAIL leaves the test by returning, so the catch sees just what open throws.
    try {
        Database::open(f.document.path, QStringLiteral("741QRmoz86093"));
        FAIL() << "opened a held file";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 3045);
    }
}

} // namespace
} // namespace tbx::test
