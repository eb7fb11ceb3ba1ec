/*
 * Checks that a game reached through a symbolic link goes by the link's path, title and name, and
 * is remembered under it. One table drives the single test: a case opens the link by its own
 * route, and the same checks then run on whichever window took the game. The command line needs a
 * window of its own, while the other routes reuse the fixture's; both kinds work on the one test
 * platform, so its settings and messages carry over from case to case.
 */
#include "FileCommandsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// The name a game is opened under is the one the user gave, even when it is a link.
namespace tbx::test {
namespace {

TEST_F(FileCommandsTest, AGameOpenedThroughALinkKeepsTheLinksName) {
    enum class Way { CommandLine, Open, Drop, Recall };
    struct Case {
        const char* name;
        Way way;
        QString given; // relative to the program folder
    };
    const std::vector<Case> cases = {
        {"command line", Way::CommandLine, QStringLiteral("/Link.tbx")},
        {"command line, with . and ..", Way::CommandLine, QStringLiteral("/./sub/../Link.tbx")},
        {"Open", Way::Open, QStringLiteral("/Link.tbx")},
        {"drop", Way::Drop, QStringLiteral("/Link.tbx")},
        {"last game", Way::Recall, QStringLiteral("/Link.tbx")},
    };
    const QString target = writeGame(QStringLiteral("Pool Night.tbx"), QStringLiteral("Ann | 1 2"));
    const QString link = gamePath(QStringLiteral("Link.tbx"));
    ASSERT_TRUE(QFile::link(target, link));
    // The path with '..' leads through this folder, and the system resolves it only if the folder
    // exists.
    ASSERT_TRUE(QDir().mkpath(gamePath(QStringLiteral("sub"))));
    const QString other = writeGame(QStringLiteral("Other.tbx"), QStringLiteral("Bob | 3"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString given = tp.programFolder() + c.given;
        std::unique_ptr<FrmTombolix> started;
        FrmTombolix* f = &form();
        switch (c.way) {
        case Way::CommandLine: {
            // Set only while the window is constructed: the constructor has to take the path in,
            // and onLoad must manage without it.
            tp.commandLine = given;
            started = std::make_unique<FrmTombolix>(tp.platform());
            tp.commandLine.clear();
            started->onLoad();
            f = started.get();
            break;
        }
        case Way::Open:
            // Another game comes first, so the checks below can't pass on what the case before
            // left in the window.
            open(other);
            tp.dialogs.fileChoices = {given};
            menu(FilesOpen);
            break;
        case Way::Drop:
            open(other);
            form().onGridDataDrop({given});
            break;
        case Way::Recall:
            open(other);
            tp.settings.values[QStringLiteral("LST")] = given;
            form().onMenuClick(QStringLiteral("MnuReCall"), 0);
            break;
        }
        EXPECT_EQ(f->document.path, link);
        EXPECT_EQ(f->board.game().title, QStringLiteral("LINK"));
        EXPECT_EQ(f->board.game().name, QStringLiteral("Link"));
        EXPECT_EQ(describeLine(*f, 0), QStringLiteral("Ann | 1 2"));
        EXPECT_EQ(messageTexts(), QStringList());

        // The link is the game that is remembered, by every writer of the last game.
        f->onMenuClick(QStringLiteral("MnuFiles"), FilesNewGame);
        EXPECT_EQ(stored("LST"), link);
        EXPECT_EQ(f->menus.MnuReCall[0].caption, QStringLiteral("Link"));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        tp.dialogs.messages.clear();
    }
}

} // namespace
} // namespace tbx::test
