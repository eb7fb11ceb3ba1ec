// The draw log as the window keeps it: every way a number is marked or unmarked, and
// what Save, Undo Changes, reopening and New Game do to it.
#include "GameFileFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tbx {
// Entries as they read in a failure message.
void PrintTo(const DrawLogEntry& e, std::ostream* os) {
    *os << e.when.toString(Qt::ISODateWithMs).toStdString() << " zone " << e.when.timeSpec()
        << " week " << (e.week ? std::to_string(*e.week) : std::string("none")) << " " << e.number
        << (e.marked ? " marked " : " unmarked ") << static_cast<int>(e.how);
}
} // namespace tbx

namespace tbx::test {
namespace {

class DrawLogFileTest : public GameFileTest {
protected:
    void click(int number) {
        const NumberCell nc = Board::numberCell(number);
        form().onGridNumMouseDown(MouseButton::Left, 0, nc.row, nc.col, QPoint());
    }
    const std::vector<DrawLogEntry>& log() { return board().game().drawLog; }
    // The clock's time as the log keeps it: UTC, to the second.
    QDateTime now() const {
        const QDateTime utc = tp.clock.current.toUTC();
        return utc.addMSecs(-utc.time().msec());
    }
};

TEST_F(DrawLogFileTest, EveryWayANumberIsMarkedOrUnmarkedIsLoggedWithItsWeek) {
    arrange({"Ann | 3 8 12", "Bob | 12 40"});
    // Started on Monday, November 2nd; the clock stands on Tuesday, December 15th.
    putStartDate(board(), QStringLiteral("11/02/26"));
    const QDateTime start = now();
    click(3);
    click(3);
    click(12);
    // The keyboard: a number typed on the selection grid and Return.
    form().onGridNumKeyPress('8');
    form().onGridNumKeyPress(key::Return);
    tp.clock.current = tp.clock.current.addSecs(90);
    form().Timer1.enabled = true;
    tp.random.values = {39.5 / 55};
    form().onTimer1Tick();
    ASSERT_TRUE(board().game().isDrawn(39));
    tp.clock.current = tp.clock.current.addDays(7);
    runMenu("MnuTools", ToolsClearSelected);
    putStartDate(board(), QStringLiteral("Start Date"));
    click(40);

    const QDateTime later = start.addSecs(90);
    const QDateTime week8 = later.addDays(7);
    const std::vector<DrawLogEntry> expected{
        {start, 7, 3, true, DrawHow::Hand},
        {start, 7, 3, false, DrawHow::Hand},
        {start, 7, 12, true, DrawHow::Hand},
        {start, 7, 8, true, DrawHow::Hand},
        {later, 7, 39, true, DrawHow::Auto},
        {week8, 8, 8, false, DrawHow::Cleared},
        {week8, 8, 12, false, DrawHow::Cleared},
        {week8, 8, 39, false, DrawHow::Cleared},
        {week8, std::nullopt, 40, true, DrawHow::Hand},
    };
    EXPECT_EQ(log(), expected);
}

// Saving and reading the game again give back the log; Undo Changes takes the saved
// log back; New Game starts an empty one, which a save then writes.
TEST_F(DrawLogFileTest, TheLogIsSavedUndoneAndStartedAnewWithTheGame) {
    arrange({"Ann | 3 8 12"});
    click(3);
    click(8);
    const QString path = gamePath(QStringLiteral("Logged.tbx"));
    saveAsNew(path);
    document().dirty = false;
    const std::vector<DrawLogEntry> saved = log();
    ASSERT_EQ(saved.size(), 2u);

    click(12);
    click(3);
    ASSERT_EQ(log().size(), 4u);
    ASSERT_TRUE(document().dirty);
    runMenu("MnuTools", ToolsUndoChanges);
    EXPECT_EQ(log(), saved);

    // Saved again after more marks: the file holds the whole log.
    click(12);
    ASSERT_TRUE(form().gameFile.saveGame());
    EXPECT_EQ(log().size(), 3u);
    form().gameFile.closeDatabase();
    EXPECT_EQ(loadInNewWindow(path)->board.game().drawLog, log());

    runMenu("MnuFiles", FilesNewGame);
    EXPECT_TRUE(log().empty());
    click(8);
    const QString fresh = gamePath(QStringLiteral("Fresh.tbx"));
    saveAsNew(fresh);
    form().gameFile.closeDatabase();
    EXPECT_EQ(log().size(), 1u);
    EXPECT_EQ(loadInNewWindow(fresh)->board.game().drawLog, log());
}

} // namespace
} // namespace tbx::test
