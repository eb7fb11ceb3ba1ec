/*
 * Loads a copy of a stored sample game and compares what the board then gives back with known
 * values, from the grid's size to the start date.
 */
#include "app/FormFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

using SampleGame = FormTest;

// The committed sample game opens with the default password and shows its players.
TEST_F(SampleGame, OpensWithItsPlayersPicksAndDrawnNumbers) {
    FrmTombolix& f = startUp();
    const QString copy = tp.programFolder() + QStringLiteral("/Sample.tbx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOMBOLIX_FIXTURES_DIR "/Sample.tbx"), copy));
    // QFile::copy takes over the permissions of its source, so a read-only sample would give a
    // read-only copy; the owner's rights are set before the database is opened.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.gameFile.openDatabase(copy);
    f.gameFile.loadGame();

    const Board& b = f.board;
    EXPECT_EQ(b.highestNumber(), 49);
    EXPECT_EQ(b.playerColumns(), 10);
    EXPECT_EQ(b.playerCountText(), QStringLiteral("4  Players"));
    EXPECT_EQ(b.GridData.textMatrix(0, 1), QStringLiteral(" Ann"));
    EXPECT_EQ(b.GridData.textMatrix(0, 0), QStringLiteral("5"));
    EXPECT_EQ(b.GridData.textMatrix(3, 11), QStringLiteral("30"));
    EXPECT_EQ(b.LstNum, (QStringList{"3", "7", "12", "20", "33"}));
    EXPECT_EQ(b.LstPlayer.size(), 4);
    // With 49 as the highest number, 50 is the first one outside the game.
    EXPECT_TRUE(b.isNumberOutOfGame(50));
    EXPECT_FALSE(b.isNumberOutOfGame(49));
    EXPECT_EQ(b.lastSelectedText(), QStringLiteral("7"));
    EXPECT_EQ(b.startDateText(), QStringLiteral("11/01/26"));
}

} // namespace
} // namespace tbx::test
