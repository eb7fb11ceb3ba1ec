// The file commands run on a workspace alone: a board, a document, the options, the test
// platform (with real files in its folder) and a window that records what it is asked.
// No window's model is built.
#include "app/document/FileCommands.h"
#include "app/document/GameFile.h"
#include "app/document/PlayersFile.h"
#include "app/document/Recall.h"
#include "app/rules/GameShape.h"
#include "app/rules/IdenticalWatch.h"
#include "app/rules/Marking.h"
#include "app/rules/PickTools.h"
#include "app/rules/Positioning.h"
#include "app/rules/SelectionTools.h"
#include "support/WorkspaceFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

class DocumentCommands : public WorkspaceFixture {
protected:
    QString gamePath(const QString& name) const {
        return tp.programFolder() + QLatin1Char('/') + name;
    }

    PickTools picks{w};
    Positioning positioning{w};
    Marking marking{w, positioning};
    GameShape shape{w, picks};
    SelectionTools selection{w};
    GameFile file{w, shape, commands};
    FileCommands commands{w, file, picks, selection};
    Recall recall{w, file, commands};
    PlayersFile players{w, shape};
};

TEST_F(DocumentCommands, AGameSavedAsANewFileComesBackWithRecallAfterANewGame) {
    fullLine(0, QStringLiteral("Ann"));
    const QDate start(2026, 12, 1);
    board.game().startDate = start;
    (void)marking.toggleNumber(3, 0, DrawHow::Hand, FocusAfter::VisibleEditor);
    ASSERT_TRUE(document.dirty);

    const QString path = gamePath(QStringLiteral("Pool.tbx"));
    tp.dialogs.fileChoices = {path};
    EXPECT_EQ(commands.saveAs(), FocusAfter::VisibleEditor);
    EXPECT_EQ(document.path, path);
    EXPECT_FALSE(document.dirty);
    EXPECT_FALSE(window.undo);
    EXPECT_EQ(board.game().title, QStringLiteral("POOL"));

    // New Game keeps the players and forgets the file, the draw, the picks and the day;
    // the file becomes the recall item.
    window.asked.clear();
    EXPECT_EQ(commands.newGame(), FocusAfter::VisibleEditor);
    EXPECT_TRUE(document.path.isEmpty());
    EXPECT_EQ(board.lineAt(0).name, QStringLiteral("Ann"));
    EXPECT_FALSE(board.game().anyDrawn());
    EXPECT_FALSE(board.game().anyPicks());
    EXPECT_FALSE(window.startDay.has_value());
    EXPECT_TRUE(window.asked.contains(QStringLiteral("no weeks")));
    EXPECT_EQ(window.recallItem, QStringLiteral("Pool"));
    EXPECT_EQ(w.settings().lastGame(), path);

    // The recall item reads the file back once the players on screen need not be saved;
    // the window repaints what a load asks.
    putCell(board, 0, 1, QStringLiteral("Bob"));
    window.asked.clear();
    tp.dialogs.answers = {MsgResult::No};
    EXPECT_EQ(recall.recallGame(), FocusAfter::VisibleEditor);
    EXPECT_EQ(document.path, path);
    EXPECT_FALSE(document.dirty);
    EXPECT_EQ(board.lineAt(0).name, QStringLiteral("Ann"));
    EXPECT_EQ(board.game().state(3), NumberState::Drawn);
    EXPECT_EQ(window.startDay, std::optional<QDate>(start));
    for (const char* asked : {"clear editors", "relabel", "editor", "idle", "focus"})
        EXPECT_TRUE(window.asked.contains(QString::fromLatin1(asked))) << asked;
    EXPECT_TRUE(window.selectionTools);
}

// The committed sample game opens with the default password and shows its players.
TEST_F(DocumentCommands, TheSampleGameOpensWithItsPlayersPicksAndDrawnNumbers) {
    const QString copy = gamePath(QStringLiteral("Sample.tbx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOMBOLIX_FIXTURES_DIR "/Sample.tbx"), copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // As at start-up, before the window is shown: the load leaves the focus alone.
    window.onScreen = false;
    file.openDatabase(copy);
    file.loadGame();
    EXPECT_FALSE(window.asked.contains(QStringLiteral("focus")));

    const Board& b = board;
    EXPECT_EQ(b.highestNumber(), 49);
    EXPECT_EQ(b.playerColumns(), 10);
    EXPECT_EQ(b.playerCountText(), QStringLiteral("4  Players"));
    EXPECT_EQ(b.GridData.textMatrix(0, 1), QStringLiteral(" Ann"));
    EXPECT_EQ(b.GridData.textMatrix(0, 0), QStringLiteral("5"));
    EXPECT_EQ(b.GridData.textMatrix(3, 11), QStringLiteral("30"));
    EXPECT_EQ(b.LstNum, (QStringList{"3", "7", "12", "20", "33"}));
    EXPECT_EQ(b.LstPlayer.size(), 4);
    EXPECT_TRUE(b.isNumberOutOfGame(50));
    EXPECT_FALSE(b.isNumberOutOfGame(49));
    EXPECT_EQ(b.lastSelectedText(), QStringLiteral("7"));
    EXPECT_EQ(b.startDateText(), QStringLiteral("11/01/26"));
}

TEST_F(DocumentCommands, TheSaveQuestionSaysWhetherToGoOnAndWhereTheFocusGoes) {
    fullLine(0, QStringLiteral("Ann"));
    const QString path = gamePath(QStringLiteral("Pool.tbx"));
    tp.dialogs.fileChoices = {path};
    (void)commands.saveAs();
    struct Case {
        MsgResult answer;
        bool proceed;
        bool focused; // the editor took the focus before the caller goes on
        bool saved;
    };
    for (const Case& c :
         {Case{MsgResult::Cancel, false, false, false}, Case{MsgResult::No, true, false, false},
          Case{MsgResult::Yes, true, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        putCell(board, 0, 1, QStringLiteral("Bob"));
        w.markChanged();
        tp.dialogs.answers = {c.answer};
        window.asked.clear();
        EXPECT_EQ(commands.offerSave(), c.proceed);
        EXPECT_EQ(window.asked.contains(QStringLiteral("focus")), c.focused);
        EXPECT_EQ(document.dirty, c.answer == MsgResult::Cancel);
        if (c.saved) {
            EXPECT_FALSE(window.undo);
            EXPECT_FALSE(document.dirty);
        }
    }
}

TEST_F(DocumentCommands, AFileThatIsNoGameLeavesAnEmptyBoardWithNoFile) {
    fullLine(0, QStringLiteral("Ann"));
    const QString path = gamePath(QStringLiteral("Broken.tbx"));
    ASSERT_TRUE(tp.files.writeFile(path, QByteArrayLiteral("not a game")));
    commands.openGame(path);
    EXPECT_TRUE(document.path.isEmpty());
    EXPECT_FALSE(document.dirty);
    EXPECT_FALSE(board.hasPlayers());
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(board.game().title, QStringLiteral("TOMBOLIX"));
    ASSERT_FALSE(tp.dialogs.messages.empty());
    EXPECT_TRUE(tp.dialogs.messages.back().text.contains(QStringLiteral("Error opening file.")));
    EXPECT_TRUE(window.asked.contains(QStringLiteral("editor")));
    EXPECT_TRUE(window.asked.contains(QStringLiteral("focus")));
}

TEST_F(DocumentCommands, ImportedPlayersComeInAfterTheLastWithTheNameEditorOverTheFirst) {
    fullLine(0, QStringLiteral("Ann"));
    const PlayersImport import = readPlayersCsv("Bob,1,2,3,4,5\nCleo,6,7,8,9,10\n", board.game());
    ASSERT_TRUE(import.acceptable());
    EXPECT_EQ(players.applyImport(import), FocusAfter::VisibleEditor);
    EXPECT_EQ(board.lineAt(board.rowOf(1)).name, QStringLiteral("Bob"));
    EXPECT_EQ(board.lineAt(board.rowOf(2)).name, QStringLiteral("Cleo"));
    EXPECT_EQ(board.rowOf(1), board.editRow);
    EXPECT_EQ(board.editCol, 1);
    EXPECT_TRUE(window.asked.contains(QStringLiteral("name editor")));
    EXPECT_TRUE(document.dirty);

    // Nothing comes in from an import with refused rows.
    window.asked.clear();
    const PlayersImport refused = readPlayersCsv("Dan,1,2,3,4,99\n", board.game());
    EXPECT_EQ(players.applyImport(refused), FocusAfter::Unchanged);
    EXPECT_TRUE(window.asked.isEmpty());
}

} // namespace
} // namespace tbx::test
