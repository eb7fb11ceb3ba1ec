#include "ProgramRun.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"
#include "support/SmallDisk.h"

#include "app/FrmTombolix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The program in a folder of its own (its per-game folders are made beside it), with
// settings of its own and a saved game "Pool.tbx" of two players.
class RefusedOutputCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOMBOLIX_EXECUTABLE), path("tombolix")));
        for (const char* sub : {"config", "runtime"})
            ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromLatin1(sub)));
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        TestPlatform tp;
        FrmTombolix writer(tp.platform());
        writer.onLoad();
        test::putCell(writer.board, 0, 1, QStringLiteral(" Ann"));
        test::putCell(writer.board, 1, 1, QStringLiteral(" Bob"));
        writer.document.path = game();
        writer.gameFile.createGameFile();
        ASSERT_TRUE(writer.gameFile.saveGame());
        writer.gameFile.closeDatabase();
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QString game() const { return path("Pool.tbx"); }

    using Run = ProgramRun;
    Run run(const QStringList& arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        return runProgram(path("tombolix"), arguments, env, folder.path());
    }

    QTemporaryDir folder;
};

// Each output on a disk that has run full says so, as the import does, and the file
// of the same name from an earlier run stays as it was; nothing is left beside it.
TEST_F(RefusedOutputCommandTest, EachOutputOnAFullDiskSaysSoAndKeepsTheEarlierFile) {
    SmallDisk disk(128);
    if (!disk.mounted())
        GTEST_SKIP() << "no full disk to try: " << disk.reason().toStdString();
    struct Case {
        const char* option;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"--text-report", "Pool Report.txt"},
        {"--draw-log", "Draws.csv"},
        {"--csv", "Players.csv"},
        {"--print-pdf", "Pool.pdf"},
        {"--spreadsheet", "Pool.xlsx"},
    };
    QStringList earlier;
    for (const Case& c : cases) {
        ASSERT_TRUE(writeBytes(disk.filePath(QString::fromLatin1(c.name)), "from an earlier run"));
        earlier << QString::fromLatin1(c.name);
    }
    earlier.sort();
    ASSERT_TRUE(disk.fill());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const QString out = disk.filePath(QString::fromLatin1(c.name));
        const Run r = run({QString::fromLatin1(c.option), game(), out});
        EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(QStringLiteral("tombolix: ") + out +
                                      QStringLiteral(": cannot be written (61 Disk full")))
            << r.errors.toStdString();
        EXPECT_EQ(bytesOf(out), QByteArray("from an earlier run"));
        EXPECT_EQ(disk.names(), earlier) << "left behind on the disk";
    }
}

// The import into a game on a full disk is refused with its cause, and the game is
// left byte for byte as it was, without a journal beside it.
TEST_F(RefusedOutputCommandTest, TheImportIntoAGameOnAFullDiskLeavesNoJournal) {
    SmallDisk disk(128);
    if (!disk.mounted())
        GTEST_SKIP() << "no full disk to try: " << disk.reason().toStdString();
    const QString held = disk.filePath(QStringLiteral("Pool.tbx"));
    ASSERT_TRUE(QFile::copy(game(), held));
    const QString csv = path("players.csv");
    QByteArray rows;
    for (int i = 1; i <= 40; ++i)
        rows += "Player " + QByteArray::number(i) + ",1,2,3,4,5,6,7,8,9,10\n";
    ASSERT_TRUE(writeBytes(csv, rows));
    const QByteArray before = bytesOf(held);
    ASSERT_TRUE(disk.fill());

    const Run r = run({QStringLiteral("--import-csv"), csv, held});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains(QStringLiteral(": cannot be written (61 Disk full); it is "
                                                 "unchanged")))
        << r.errors.toStdString();
    EXPECT_TRUE(bytesOf(held) == before) << "the game changed";
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("Pool.tbx")}) << "left beside the game";
}

// A workbook that cannot be written is not blamed on another program: the message
// gives the cause, and the workbook of an earlier run stays as it was. A link in its
// place is replaced, and the file it leads to keeps its content and its mode.
TEST_F(RefusedOutputCommandTest, AWorkbookThatCannotBeWrittenSaysWhyAndKeepsTheOldOne) {
    SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "no read-only disk to try: " << disk.reason().toStdString();
    const QString old = disk.filePath(QStringLiteral("Old.xlsx"));
    ASSERT_TRUE(writeBytes(old, "an earlier workbook"));
    const QString folderInPlace = disk.filePath(QStringLiteral("Folder.xlsx"));
    ASSERT_TRUE(QDir().mkpath(folderInPlace + QStringLiteral("/inside")));
    const QString elsewhere = path("Elsewhere.xlsx");
    ASSERT_TRUE(writeBytes(elsewhere, "another file"));
    ASSERT_TRUE(QFile::setPermissions(elsewhere, QFileDevice::ReadOwner));
    const QFileDevice::Permissions mode = QFileInfo(elsewhere).permissions();
    const QString link = disk.filePath(QStringLiteral("Link.xlsx"));
    ASSERT_TRUE(QFile::link(elsewhere, link));

    // Through the link first, while the disk takes files.
    Run r = run({QStringLiteral("--spreadsheet"), game(), link});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link is replaced by the workbook";
    EXPECT_EQ(bytesOf(link).left(2), QByteArray("PK"));
    EXPECT_EQ(bytesOf(elsewhere), QByteArray("another file"));
    EXPECT_EQ(QFileInfo(elsewhere).permissions(), mode)
        << "the file the link led to changed its mode";

    r = run({QStringLiteral("--spreadsheet"), game(), folderInPlace});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains(QStringLiteral(": cannot be written (75 Path/File access "
                                                 "error: Is a directory Error creating "
                                                 "Spreadsheet.)")))
        << r.errors.toStdString();
    EXPECT_TRUE(QFileInfo(folderInPlace + QStringLiteral("/inside")).isDir());

    ASSERT_TRUE(disk.makeReadOnly());
    r = run({QStringLiteral("--spreadsheet"), game(), old});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains(QStringLiteral(": cannot be written (75 Path/File access "
                                                 "error: Read-only file system Error creating "
                                                 "Spreadsheet.)")))
        << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains(QStringLiteral("in use"))) << r.errors.toStdString();
    EXPECT_EQ(bytesOf(old), QByteArray("an earlier workbook"));
}

} // namespace
} // namespace tbx::test
