// The random-play driver as a soak test: a long game on the largest board (its
// highest number and pick columns kept, its rows grown back now and then), the
// invariants checked after every command. The suite runs 1 000 commands; set
// TOMBOLIX_SOAK_COMMANDS=10000 for the full soak (bench/play_bench.cpp times it).
#include "support/BoardInvariants.h"
#include "support/RandomPlay.h"

#include "app/FrmTombolix.h"

#include <gtest/gtest.h>

namespace tbx::test {

TEST(PlaySoak, TheLargestGameKeepsItsInvariantsThroughoutALongPlay) {
    const int commands = qEnvironmentVariableIsSet("TOMBOLIX_SOAK_COMMANDS")
                             ? qEnvironmentVariableIntValue("TOMBOLIX_SOAK_COMMANDS")
                             : 1000;
    const std::uint64_t seed = 20260;
    RandomPlay game(seed, {20, HighestNumberMax, MaxRows}, false);
    game.start();
    game.keepShape();
    ASSERT_EQ(game.form().board.GridData.rows(), MaxRows);
    ASSERT_EQ(boardFaults(game.form()), QStringList());
    for (int i = 0; i < commands; ++i) {
        game.step();
        const QStringList faults = boardFaults(game.form());
        ASSERT_TRUE(faults.isEmpty())
            << "seed " << seed << ", command " << game.commands() << ": "
            << faults.join(QStringLiteral("; ")).toStdString() << "\nlast commands:\n"
            << game.log().join(QLatin1Char('\n')).toStdString();
        game.trimLog(300);
        // Deleted rows come back now and then, so that the game stays the largest.
        if (game.commands() % 100 == 0)
            game.regrowLines();
    }
}

} // namespace tbx::test
