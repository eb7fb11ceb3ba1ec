/*
 * Starts the program over a temporary data folder and checks the two files that tie .tbx games to
 * it: a MIME package and a desktop entry. The fixture's first load writes them, and startAgain
 * builds a second window over the same folder to see whether they are left alone or written again.
 * The recorded list of database updates shows how many starts wrote something. The last tests
 * cover the quoting of the command line and the empty recall item of a first start.
 */
#include "app/FormFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tbx::test {

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so comparing the
// result with real content fails in both cases.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The .tbx association in the user's data folder, checked at every start without a
// game on the command line.
class FileAssociationTest : public FormTest {
protected:
    QString mimeFile() const { return tp.dataHome.path() + "/mime/packages/tombolix.xml"; }
    QString entryFile() const { return tp.dataHome.path() + "/applications/tombolix.desktop"; }

    // A second start of the program over the same data folder.
    void startAgain(const QString& programFolder) {
        TestPlatform& t = tp;
        // The platform is held in a local variable, so the two paths changed below belong to this
        // second start and the folder in tp stays as it was.
        Platform p = t.platform();
        p.programFolder = programFolder;
        p.executablePath = programFolder + QStringLiteral("/tombolix");
        FrmTombolix again(p);
        again.onLoad();
    }

    QString execLine() const {
        for (const QString& line : QString::fromUtf8(bytesOf(entryFile())).split('\n')) {
            if (line.startsWith(QStringLiteral("Exec=")))
                return line;
        }
        // Readable text instead of an empty string, so a failed comparison shows that the entry or
        // its command is missing.
        return QStringLiteral("<no Exec line>");
    }
};

TEST_F(FileAssociationTest, TheFirstStartWritesItAndLaterStartsLeaveItAlone) {
    load();
    EXPECT_EQ(bytesOf(mimeFile()), Recall::mimePackage());
    const QByteArray entry = bytesOf(entryFile());
    EXPECT_EQ(entry, Recall::desktopEntry(tp.programFolder() + QStringLiteral("/tombolix"),
                                          tp.programFolder() + QStringLiteral("/emblem.svg")));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-tombolix-game;\n"));
    EXPECT_TRUE(Recall::mimePackage().contains("<glob pattern=\"*.tbx\"/>"));
    EXPECT_TRUE(Recall::mimePackage().contains("type=\"application/x-tombolix-game\""));
    EXPECT_EQ(tp.shell.updatedDatabases, QStringList{tp.dataHome.path()});

    // Intact: nothing is written and the desktop's caches are not rebuilt.
    const QDateTime written = QFileInfo(entryFile()).lastModified();
    startAgain(tp.programFolder());
    EXPECT_EQ(tp.shell.updatedDatabases.size(), 1);
    EXPECT_EQ(QFileInfo(entryFile()).lastModified(), written);
}

TEST_F(FileAssociationTest, AMovedProgramOrADamagedFileIsWrittenAgain) {
    load();
    // The folder exists but holds no program: only the path differs from the one in the entry, and
    // that alone must cause the rewrite.
    QTemporaryDir moved;
    startAgain(moved.path());
    EXPECT_EQ(execLine(), QStringLiteral("Exec=") + moved.path() + QStringLiteral("/tombolix %f"));
    EXPECT_EQ(tp.shell.updatedDatabases.size(), 2);

    // The entry still names the moved program, so this start finds just one of the two files
    // missing. That is enough for a third update.
    QFile::remove(mimeFile());
    startAgain(moved.path());
    EXPECT_EQ(bytesOf(mimeFile()), Recall::mimePackage());
    EXPECT_EQ(tp.shell.updatedDatabases.size(), 3);
}

TEST_F(FileAssociationTest, AGameOnTheCommandLineSkipsTheCheck) {
    tp.commandLine = tp.programFolder() + QStringLiteral("/Missing.tbx");
    load();
    EXPECT_FALSE(QFileInfo::exists(entryFile()));
    EXPECT_EQ(tp.shell.updatedDatabases, QStringList());
}

TEST(FileAssociationEntry, TheCommandQuotesWhatTheDesktopWouldSplitOrExpand) {
    struct Case {
        const char* executable;
        const char* exec;
    };
    // A space brings quotes around the path, while a percent sign is doubled without them. In the
    // last case the dollar sign and the inner quotes first get a backslash for the quoted
    // argument, and that backslash is then doubled for the desktop file, so $pool ends up with two
    // backslashes before it.
    const Case cases[] = {
        {"/opt/tombolix/tombolix", "Exec=/opt/tombolix/tombolix %f"},
        {"/home/ann/Lottery Pool/tombolix", "Exec=\"/home/ann/Lottery Pool/tombolix\" %f"},
        {"/home/ann/100%/tombolix", "Exec=/home/ann/100%%/tombolix %f"},
        {"/home/ann/$pool \"x\"/tombolix",
         "Exec=\"/home/ann/\\\\$pool \\\\\"x\\\\\"/tombolix\" %f"},
    };
    for (const Case& c : cases) {
        const QString entry = QString::fromUtf8(
            Recall::desktopEntry(QString::fromUtf8(c.executable), QStringLiteral("/i.svg")));
        // The line breaks on both sides make this a match of the whole line; extra text before or
        // after the command would fail it.
        EXPECT_TRUE(
            entry.contains(QLatin1Char('\n') + QString::fromUtf8(c.exec) + QLatin1Char('\n')))
            << entry.toStdString();
    }
}

// A first start knows no last game: the marker is no path, so the item stays empty
// and the setting is emptied.
TEST_F(FileAssociationTest, AFirstStartHasNoLastGame) {
    load();
    EXPECT_TRUE(form().menus.MnuReCall[0].caption.isEmpty());
    EXPECT_EQ(stored("LST"), QString());
}

} // namespace
} // namespace tbx::test
