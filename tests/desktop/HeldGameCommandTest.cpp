#include "ShownWindow.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "desktop/MainWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// The program itself, run from the command line in `folder`, with settings of its own.
ProgramRun runProgram(const QString& folder, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/runtime"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(TOMBOLIX_EXECUTABLE), arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "the program did not finish";
    }
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// The game a window has open stays its own while the window's process opens and closes
// the file in other ways (a file dialog listing its folder does): the command-line
// outputs are refused it and the import leaves every byte as it was. Once the window
// has let go of the game, they work on it again.
TEST(HeldGameCommandTest, TheCommandLineIsRefusedTheGameAWindowHasOpen) {
    TestPlatform tp;
    const QString folder = tp.programFolder();
    for (const char* sub : {"config", "runtime"})
        ASSERT_TRUE(QDir(folder).mkpath(QString::fromLatin1(sub)));
    QFile::setPermissions(folder + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString game = folder + QStringLiteral("/Pool.tbx");
    {
        FrmTombolix writer(tp.platform());
        writer.onLoad();
        test::putCell(writer.board, 0, 1, QStringLiteral(" Ann"));
        writer.board.gameFilePath = game;
        writer.gameFile.createGameFile();
        ASSERT_TRUE(writer.gameFile.saveGame());
        writer.gameFile.closeDatabase();
    }
    const QString csv = folder + QStringLiteral("/players.csv");
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Bob,1,2\n");
    }

    tp.commandLine = game;
    ShownWindow w(tp);
    ASSERT_EQ(w.form.board.gameFilePath, game);
    // This process reads the file, copies it and asks what kind of file it is, each
    // through a descriptor of its own that it then closes.
    const QByteArray before = bytesOf(game);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(QFile::copy(game, folder + QStringLiteral("/Copy.tbx")));
    QMimeDatabase().mimeTypeForFile(game, QMimeDatabase::MatchContent);

    const QString inUse = QStringLiteral("(3045 The file is in use by another program.)");
    const QString report = folder + QStringLiteral("/report.txt");
    struct Case {
        const char* what;
        QStringList arguments;
        QString output;
    };
    const std::vector<Case> cases = {
        {"the text report", {QStringLiteral("--text-report"), game, report}, report},
        {"the players export",
         {QStringLiteral("--csv"), game, folder + QStringLiteral("/out.csv")},
         folder + QStringLiteral("/out.csv")},
        {"the players import", {QStringLiteral("--import-csv"), csv, game}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun r = runProgram(folder, c.arguments);
        EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(inUse)) << r.errors.toStdString();
        if (!c.output.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.output)) << "an output was written";
        }
        EXPECT_TRUE(bytesOf(game) == before) << "the game file changed";
    }

    // New Game lets go of the file.
    QTest::mouseClick(w.window.toolButton(ToolNewGame), Qt::LeftButton);
    ASSERT_TRUE(w.form.board.gameFilePath.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun r = runProgram(folder, c.arguments);
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        if (!c.output.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(c.output));
        }
    }
    EXPECT_FALSE(bytesOf(game) == before) << "the import found no way into the game";
}

} // namespace
} // namespace tbx::test
