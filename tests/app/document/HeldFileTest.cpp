#include "FileCommandsFixture.h"
#include "support/FileHolder.h"
#include "support/SqlcipherTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <gtest/gtest.h>

#include <unistd.h>

// Game files that another running program holds open.
namespace tbx::test {
namespace {

TEST(FileHolderChildProcess, HoldsTheFileTheParentNames) {
    if (!holdFileForParent(kGamePassword))
        GTEST_SKIP() << "runs only as a child of the tests with a file held by another program";
}

TEST_F(FileCommandsTest, TheInUseMessageNamesAFileHeldByAnotherProgram) {
    const QString b = writeGame(QStringLiteral("Held.tbx"), QStringLiteral("Bob | 3 4"));
    open(writeGame(QStringLiteral("Pool.tbx"), QStringLiteral("Ann | 1 2")));

    FileHolder holder(b);
    ASSERT_TRUE(holder.holding()) << holder.output();

    tp.dialogs.fileChoices = {b};
    menu(FilesOpen);
    EXPECT_EQ(messageTexts(), QStringList{FileCommands::inUseText(b)});
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("The file '") + b +
                                          QStringLiteral("' is in use by another program.")});
    EXPECT_TRUE(document().path.isEmpty());
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("|"));
    EXPECT_TRUE(holder.release());
}

// Save As never replaces a file another program holds: that program would go on
// saving into a file no folder names any more. The file keeps every byte and the
// game stays on screen as it was, unsaved; once the file is let go, the same Save
// As replaces it.
TEST_F(FileCommandsTest, SaveAsDoesNotReplaceAFileAnotherProgramHolds) {
    enum class Name { Held, SymbolicLink, HardLink };
    struct Case {
        const char* name;
        bool withFile; // the game is in a file of its own, else in none
        Name chosen;
    };
    const std::vector<Case> cases = {
        {"a saved game onto the held file", true, Name::Held},
        {"a game in no file onto the held file", false, Name::Held},
        {"a saved game onto a symbolic link to the held file", true, Name::SymbolicLink},
        {"a game in no file onto a hard link of the held file", false, Name::HardLink},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString held =
            writeGame(QStringLiteral("Held%1.tbx").arg(n), QStringLiteral("Bob | 3 4"));
        QString chosen = held;
        if (c.chosen == Name::SymbolicLink) {
            chosen = gamePath(QStringLiteral("Link%1.tbx").arg(n));
            ASSERT_TRUE(QFile::link(held, chosen));
        } else if (c.chosen == Name::HardLink) {
            chosen = gamePath(QStringLiteral("Hard%1.tbx").arg(n));
            ASSERT_EQ(
                ::link(QFile::encodeName(held).constData(), QFile::encodeName(chosen).constData()),
                0);
        }
        QString own;
        if (c.withFile) {
            own = writeGame(QStringLiteral("Pool%1.tbx").arg(n), QStringLiteral("Ann | 1 2"));
            open(own);
            changeFirstName(QStringLiteral("Zoe"));
        } else {
            arrange({QStringLiteral("Zoe | 1 2")});
        }
        form().CmdTool[ToolUndoChanges].enabled = c.withFile;
        const QString titleBefore = board().game().title;
        const bool dirtyBefore = document().dirty;
        const QString lastBefore = stored("LST");
        const QByteArray heldBefore = bytesOf(held);
        const QByteArray ownBefore = c.withFile ? bytesOf(own) : QByteArray();

        FileHolder holder(held);
        ASSERT_TRUE(holder.holding()) << holder.output();
        tp.dialogs.messages.clear();
        tp.dialogs.fileChoices = {chosen};
        menu(FilesSaveAs);

        ASSERT_EQ(messageTexts(), QStringList{FileCommands::inUseText(chosen)});
        EXPECT_EQ(tp.dialogs.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(document().path, own);
        EXPECT_EQ(board().game().title, titleBefore);
        EXPECT_EQ(document().dirty, dirtyBefore);
        EXPECT_EQ(form().CmdTool[ToolUndoChanges].enabled, c.withFile);
        EXPECT_EQ(form().gameFile.isOpen(), c.withFile) << "the game keeps its own file";
        EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Zoe | 1 2"));
        EXPECT_EQ(stored("LST"), lastBefore) << "the game did not change its file";
        EXPECT_TRUE(QFileInfo(chosen).isSymLink() == (c.chosen == Name::SymbolicLink));
        EXPECT_EQ(QDir(tp.programFolder())
                      .entryList({QStringLiteral(".*saving*")}, QDir::Files | QDir::Hidden),
                  QStringList());
        ASSERT_TRUE(holder.release());
        EXPECT_TRUE(bytesOf(held) == heldBefore) << "the held file was written";
        if (c.withFile) {
            form().gameFile.closeDatabase();
            EXPECT_TRUE(bytesOf(own) == ownBefore) << "the game's own file was written";
            ASSERT_TRUE(form().gameFile.openGameDatabase(own));
        }

        // Let go, the file is replaced by the same command.
        tp.dialogs.messages.clear();
        tp.dialogs.fileChoices = {chosen};
        menu(FilesSaveAs);
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(document().path, chosen);
        EXPECT_FALSE(document().dirty);
        form().gameFile.closeDatabase();
        EXPECT_EQ(firstLineIn(chosen), QStringLiteral("Zoe | 1 2"));
        document().path.clear();
        document().dirty = false;
    }
}

// The window's own hold on its file is no other program's: a hard link of the open game,
// chosen as the new name, is replaced like any other file.
TEST_F(FileCommandsTest, SaveAsOntoAHardLinkOfTheOpenGameIsNoFileInUse) {
    const QString own = writeGame(QStringLiteral("Pool.tbx"), QStringLiteral("Ann | 1 2"));
    const QString hard = gamePath(QStringLiteral("Hard.tbx"));
    ASSERT_EQ(::link(QFile::encodeName(own).constData(), QFile::encodeName(hard).constData()), 0);
    open(own);
    changeFirstName(QStringLiteral("Zoe"));
    tp.dialogs.fileChoices = {hard};
    menu(FilesSaveAs);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(document().path, hard);
    EXPECT_FALSE(document().dirty);
    form().gameFile.closeDatabase();
    EXPECT_EQ(firstLineIn(hard), QStringLiteral("Zoe | 1 2"));
    EXPECT_EQ(firstLineIn(own), QStringLiteral("Ann | 1 2")) << "the old name keeps the old game";
}

// The window's hold on its game is its own: whatever else this process does with the
// file meanwhile — reading it, copying it, sniffing its kind as a file dialog listing
// the folder does — another program is still refused it, be it another Tombolix or
// the stock sqlcipher tool, and the window's saves go on landing in it. The hold goes
// with the game into the file a Save As makes, and once the window lets go another
// program gets the file.
TEST_F(FileCommandsTest, TheOpenGameStaysHeldWhateverElseThisProcessDoesWithIt) {
    enum class How { Opened, SavedAsCopy, SavedAsNewOverAFile };
    struct Case {
        const char* name;
        How how;
    };
    const std::vector<Case> cases = {
        {"a game opened", How::Opened},
        {"a game saved under a new name", How::SavedAsCopy},
        {"a game in no file saved over an existing one", How::SavedAsNewOverAFile},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString name = QStringLiteral("Pool%1.tbx").arg(n);
        const QString game = gamePath(name);
        if (c.how == How::Opened) {
            open(writeGame(name, QStringLiteral("Ann | 1 2")));
        } else if (c.how == How::SavedAsCopy) {
            open(writeGame(QStringLiteral("Old%1.tbx").arg(n), QStringLiteral("Ann | 1 2")));
            tp.dialogs.fileChoices = {game};
            menu(FilesSaveAs);
        } else {
            writeGame(name, QStringLiteral("Bob | 3 4"));
            arrange({QStringLiteral("Ann | 1 2")});
            tp.dialogs.fileChoices = {game};
            menu(FilesSaveAs);
        }
        ASSERT_EQ(messageTexts(), QStringList());
        ASSERT_EQ(document().path, game);

        {
            QFile other(game);
            ASSERT_TRUE(other.open(QIODevice::ReadOnly));
            EXPECT_FALSE(other.readAll().isEmpty());
        }
        ASSERT_TRUE(QFile::copy(game, gamePath(QStringLiteral("Copy%1.tbx").arg(n))));
        QMimeDatabase().mimeTypeForFile(game, QMimeDatabase::MatchContent);
        const QByteArray before = bytesOf(game);
        {
            FileHolder another(game);
            EXPECT_FALSE(another.holding()) << "another program got the open game";
            EXPECT_NE(another.output().find("The file is in use by another program."),
                      std::string::npos)
                << another.output();
        }
        const SqlcipherToolRun tool =
            runSqlcipherTool(game, kGamePassword,
                             QStringLiteral("SELECT count(*) FROM Playerx;\n"
                                            "UPDATE Playerx SET \"1\" = ' Mallory';"));
        EXPECT_TRUE(tool.refusedAsLocked()) << tool.output.toStdString();
        EXPECT_TRUE(bytesOf(game) == before) << "the refused program wrote to the game";

        changeFirstName(QStringLiteral("Zoe"));
        menu(FilesSave);
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_FALSE(document().dirty);
        EXPECT_TRUE(runSqlcipherTool(game, kGamePassword, QStringLiteral("SELECT 1 FROM Miscx;"))
                        .refusedAsLocked())
            << "the save let go of the game";
        form().gameFile.closeDatabase();
        FileHolder another(game);
        EXPECT_TRUE(another.holding()) << another.output();
        EXPECT_TRUE(another.release());
        EXPECT_EQ(firstLineIn(game), QStringLiteral("Zoe | 1 2"));
        const SqlcipherToolRun after = runSqlcipherTool(
            game, kGamePassword, QStringLiteral("SELECT trim(\"1\") FROM Playerx LIMIT 1;"));
        EXPECT_EQ(after.output.trimmed(), QStringLiteral("Zoe")) << "the game, let go";
        document().path.clear();
        document().dirty = false;
    }
}

} // namespace
} // namespace tbx::test
