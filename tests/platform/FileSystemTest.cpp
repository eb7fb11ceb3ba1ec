/*
 * Runs the local file system class and the replacing file writer against real files, in a
 * temporary folder that each test makes for itself. The helpers read and write with plain QFile,
 * so files are set up and checked without the code under test. Some answers depend on the machine:
 * a test skips itself where the special file systems are not mounted, and another where root's
 * rights would make its result meaningless. The later tests cover writing by replacement, where
 * the old file must survive until the new one is complete.
 */
#include "platform/FileSystem.h"
#include "platform/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tbx {
namespace {

// QStorageInfo describes the volume that holds a path, whatever the path is. For a plain folder
// the root it reports lies higher up, so only a mount point equals its own root.
bool isMountPoint(const QString& path) {
    const QStorageInfo storage(path);
    return storage.isValid() && storage.rootPath() == path;
}

// A short write counts as failure. Writing no bytes succeeds and still creates the file, which the
// hidden-file test uses.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the drive checks make of the places a game file or the program can be.
TEST(FileSystemTest, DriveChecksDescribeEachKindOfPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QString missing = folder + QStringLiteral("/no/such/Game.tbx");
    // Without these mounts both paths would belong to another volume, and the root and same-volume
    // checks below would fail for no fault of the class.
    for (const char* special : {"/proc", "/sys"}) {
        if (!isMountPoint(QString::fromLatin1(special)))
            GTEST_SKIP() << special << " is not mounted here";
    }

    struct Case {
        QString path;
        DriveType type;
        bool root;
        bool ready;
    };
    // The entry inside /proc shows that being on a special volume is not enough to be a root; only
    // the mount point itself is.
    const Case cases[] = {
        {folder, DriveType::Fixed, false, true},
        // A file still to be created is judged by the folder that will hold it.
        {missing, DriveType::Fixed, false, true},
        {QStringLiteral("/"), DriveType::Fixed, true, true},
        {QStringLiteral("/proc"), DriveType::Fixed, true, true},
        {QStringLiteral("/proc/self/status"), DriveType::Fixed, false, true},
        {QStringLiteral("/sys"), DriveType::Fixed, true, true},
    };
    LocalFileSystem fs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(fs.driveType(c.path), c.type);
        EXPECT_EQ(fs.isFileSystemRoot(c.path), c.root);
        EXPECT_EQ(fs.volumeReady(c.path), c.ready);
    }
    // The second path does not exist, nor do its folders, so it has to be placed by the nearest
    // folder that does.
    EXPECT_TRUE(fs.sameVolume(folder, missing));
    EXPECT_FALSE(fs.sameVolume(folder, QStringLiteral("/proc/self")));
    // Both sit directly under the root folder but are separate mounts, so a shared parent must not
    // make them one volume.
    EXPECT_FALSE(fs.sameVolume(QStringLiteral("/proc"), QStringLiteral("/sys")));
}

TEST(FileSystemTest, FilesFoldersAndHiddenNamesAreSeenAsTheyAre) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString game = dir.filePath(QStringLiteral("Game.tbx"));
    const QString hidden = dir.filePath(QStringLiteral(".Hidden.tbx"));
    ASSERT_TRUE(writeFile(game, "12345"));
    ASSERT_TRUE(writeFile(hidden, ""));
    LocalFileSystem fs;

    EXPECT_TRUE(fs.exists(hidden));
    // The list includes names that begin with a dot, and the expected order puts the dot before
    // the letter G.
    EXPECT_EQ(fs.list(dir.path(), QStringLiteral("*.tbx")),
              QStringList({QStringLiteral(".Hidden.tbx"), QStringLiteral("Game.tbx")}));
    EXPECT_EQ(fs.fileSize(game), std::optional<std::int64_t>(5));
    EXPECT_EQ(fs.fileSize(dir.path()), std::nullopt) << "a folder has no file size";
    EXPECT_EQ(fs.fileSize(dir.filePath(QStringLiteral("none"))), std::nullopt);
    EXPECT_EQ(fs.canonicalPath(dir.filePath(QStringLiteral("none"))), std::nullopt);
    EXPECT_EQ(fs.canonicalPath(dir.path() + QStringLiteral("/./Game.tbx")),
              std::optional<QString>(QFileInfo(game).canonicalFilePath()));

    // The same copy is tried before and after its folder is made, so the first failure can only
    // come from the missing folder.
    const QString copy = dir.filePath(QStringLiteral("sub/Game"));
    EXPECT_FALSE(fs.copyFile(game, copy)) << "copying needs the folder";
    ASSERT_TRUE(fs.makeDir(dir.filePath(QStringLiteral("sub"))));
    EXPECT_TRUE(fs.isDir(dir.filePath(QStringLiteral("sub"))));
    EXPECT_TRUE(fs.copyFile(game, copy));
    EXPECT_TRUE(fs.removeFile(copy));
    EXPECT_FALSE(fs.exists(copy));
}

TEST(FileSystemTest, ClearingAttributesMakesAReadOnlyFileWritable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString game = dir.filePath(QStringLiteral("Game.tbx"));
    ASSERT_TRUE(writeFile(game, "x"));
    ASSERT_TRUE(QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    LocalFileSystem fs;

    EXPECT_TRUE(fs.isReadOnly(game));
    EXPECT_TRUE(fs.clearAttributes(game));
    EXPECT_FALSE(fs.isReadOnly(game));
    // A missing file is not called read-only, yet clearing its attributes still reports failure.
    EXPECT_FALSE(fs.isReadOnly(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(fs.clearAttributes(dir.filePath(QStringLiteral("none"))));
}

// A save makes its journal beside the game file, so it needs a folder that may be
// written to.
TEST(FileSystemTest, NewFilesCanBeMadeOnlyInAFolderThatMayBeWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LocalFileSystem fs;
    const QString file = dir.filePath(QStringLiteral("Game.tbx"));
    ASSERT_TRUE(writeFile(file, "x"));
    EXPECT_TRUE(fs.canWriteIn(dir.path()));
    // The file itself can be written, but nothing can be created inside it, so the answer is no.
    EXPECT_FALSE(fs.canWriteIn(file));
    EXPECT_FALSE(fs.canWriteIn(dir.filePath(QStringLiteral("missing"))));

    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // Read and execute rights let the owner list and enter the folder, but without the write right
    // no file can be made in it.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool writable = fs.canWriteIn(locked);
    // The answer is already taken, so the write right is given back before the skip or the check
    // can end the test with the folder still locked.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write in any folder; the model's tests deny writing through "
                        "the file-system double instead";
    EXPECT_FALSE(writable);
}

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison
// fails with a telling value.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Whatever stands at the name that is written — a file, a symbolic link to another
// file, a hard link of another file — the name ends up a file of its own with the
// new bytes, the other file keeps its bytes, and no temporary file is left behind.
TEST(FileSystemTest, AWrittenFileReplacesALinkAndNeverWritesThroughIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QString game = folder + QStringLiteral("/Pool.tbx");
    const QString out = folder + QStringLiteral("/Out file.txt");
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"no file yet", [] {}},
        {"a file", [&] { ASSERT_TRUE(writeFile(out, "old report")); }},
        {"a symbolic link to the game", [&] { ASSERT_TRUE(QFile::link(game, out)); }},
        {"a hard link of the game",
         [&] {
             ASSERT_EQ(
                 ::link(QFile::encodeName(game).constData(), QFile::encodeName(out).constData()),
                 0);
         }},
        {"a dangling symbolic link",
         [&] { ASSERT_TRUE(QFile::link(folder + QStringLiteral("/gone"), out)); }},
    };
    LocalFileSystem fs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a link takes away the link and not the file it points to. The name must be free
        // again before the next case is arranged, since creating a link fails on a name already in
        // use. In the first case there is nothing to remove, and the result is ignored.
        QFile::remove(out);
        ASSERT_TRUE(writeFile(game, "the game"));
        c.arrange();
        ASSERT_TRUE(fs.writeFile(out, "the report"));
        EXPECT_FALSE(QFileInfo(out).isSymLink());
        EXPECT_EQ(contentOf(out), QByteArray("the report"));
        EXPECT_EQ(contentOf(game), QByteArray("the game"));
        // Writing through the dangling link would have created its target, so the target must
        // still be missing.
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/gone")));
        // Two entries are right in every case, the game and the written file. A third would be a
        // leftover temporary file; hidden names are included so that one beginning with a dot is
        // counted too.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2)
            << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    }
}

// A write that cannot finish leaves the old file and no temporary file: a folder in
// the way, a file abandoned before it is committed. A replaced file keeps its mode.
TEST(FileSystemTest, AWriteThatDoesNotFinishLeavesTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QString out = folder + QStringLiteral("/out.pdf");

    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("in the way")));
    // The target name belongs to a folder, which a file cannot replace.
    EXPECT_FALSE(LocalFileSystem().writeFile(folder + QStringLiteral("/in the way"), "x"));
    EXPECT_FALSE(LocalFileSystem().writeFile(folder + QStringLiteral("/none/out.pdf"), "x"));

    ASSERT_TRUE(writeFile(out, "old"));
    // A new file usually gets 0644 under the common umask, so finding 0640 after the replacement
    // shows that the mode was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 0640), 0);
    {
        // The block ends without a commit, so the destructor has to drop the half-written
        // temporary file. The bytes go to the temporary path, which is why the old content can
        // still be read afterwards.
        ReplacingFile file(out);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(writeFile(file.temporaryPath(), "half"));
    }
    EXPECT_EQ(contentOf(out), QByteArray("old"));
    // Only files are counted, so the folder made earlier does not add to the 1.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);

    ASSERT_TRUE(ReplacingFile::write(out, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
    // The mask keeps the nine permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(contentOf(out), QByteArray("new"));
}

} // namespace
} // namespace tbx
