#include "ShownWindow.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"
#include "support/SqlcipherTool.h"

#include "app/FrmTombolix.h"
#include "desktop/MainWindow.h"
#include "desktop/QtDialogs.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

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

// A game file with Ann on its first line, written and let go by a window of its own.
void writeGame(TestPlatform& tp, const QString& path) {
    FrmTombolix writer(tp.platform());
    writer.onLoad();
    test::putCell(writer.board, 0, 1, QStringLiteral(" Ann"));
    writer.document.path = path;
    writer.gameFile.createGameFile();
    ASSERT_TRUE(writer.gameFile.saveGame());
    writer.gameFile.closeDatabase();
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
    ASSERT_NO_FATAL_FAILURE(writeGame(tp, game));
    const QString csv = folder + QStringLiteral("/players.csv");
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Bob,1,2\n");
    }

    tp.commandLine = game;
    ShownWindow w(tp);
    ASSERT_EQ(w.form.document.path, game);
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
    ASSERT_TRUE(w.form.document.path.isEmpty());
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

// The real file dialog, on the game's folder, learns the kind of each file it lists by
// reading its start, in the window's own process. The stock sqlcipher tool is still
// refused the game the window holds afterwards, so nothing it would write can be lost
// to the window's next save; the window's save lands, and once the window lets go of
// the game the tool reads it.
TEST(HeldGameCommandTest, TheStockToolIsRefusedTheGameAfterAFileDialogListedItsFolder) {
    TestPlatform tp;
    const QString folder = tp.programFolder();
    const QString game = folder + QStringLiteral("/Pool.tbx");
    ASSERT_NO_FATAL_FAILURE(writeGame(tp, game));
    const QString password = FrmTombolix(tp.platform()).gameFile.gamePassword();
    tp.commandLine = game;
    ShownWindow w(tp);
    ASSERT_EQ(w.form.document.path, game);

    // Open, cancelled once the dialog shows the game with its kind.
    desktop::QtDialogs dialogs;
    dialogs.owner = &w.window;
    FileDialogRequest request;
    request.title = QStringLiteral(" Tombolix  -  Open");
    request.folder = folder;
    request.filters = {QStringLiteral("Tombolix Game Files (*.tbx)")};
    QString kind;
    // The dialog learns kinds in a thread of its own, which a busy machine may keep waiting.
    const QDeadlineTimer patience(60000);
    QObject timers;
    std::function<void()> look = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* model = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
        const QModelIndex index = model ? model->index(game) : QModelIndex();
        if (index.isValid())
            kind = model->type(index);
        if (dialog && (!kind.isEmpty() || patience.hasExpired())) {
            dialog->reject();
            return;
        }
        QTimer::singleShot(20, &timers, look);
    };
    QTimer::singleShot(0, &timers, look);
    EXPECT_EQ(dialogs.openFileDialog(request), std::nullopt);
    ASSERT_FALSE(kind.isEmpty()) << "the dialog never showed the game's kind";

    const QByteArray before = bytesOf(game);
    const SqlcipherToolRun tool =
        runSqlcipherTool(game, password,
                         QStringLiteral("SELECT count(*) FROM Playerx;\n"
                                        "UPDATE Playerx SET \"1\" = ' Mallory';"));
    EXPECT_TRUE(tool.refusedAsLocked()) << tool.output.toStdString();
    EXPECT_TRUE(bytesOf(game) == before) << "the tool wrote to the game the window holds";

    QTest::keyClick(w.window.nameEdit(), Qt::Key_Down);
    QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Bob"));
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Return);
    QTest::mouseClick(w.window.toolButton(ToolSave), Qt::LeftButton);
    ASSERT_TRUE(tp.dialogs.messages.empty()) << tp.dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(
        runSqlcipherTool(game, password, QStringLiteral("SELECT 1 FROM Miscx;")).refusedAsLocked())
        << "the save let go of the game";

    QTest::mouseClick(w.window.toolButton(ToolNewGame), Qt::LeftButton);
    ASSERT_TRUE(w.form.document.path.isEmpty());
    const SqlcipherToolRun after =
        runSqlcipherTool(game, password,
                         QStringLiteral("SELECT group_concat(trim(\"1\"), ',') FROM Playerx "
                                        "WHERE trim(\"1\") <> '';"));
    EXPECT_EQ(after.output.trimmed(), QStringLiteral("Ann,Bob")) << after.output.toStdString();
}

} // namespace
} // namespace tbx::test
