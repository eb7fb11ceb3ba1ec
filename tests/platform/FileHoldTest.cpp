#include "platform/FileHold.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tbx {
namespace {

constexpr qint64 kByte = 0x40000300;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a hold makes of each kind of name it is given; none of them waits.
TEST(FileHoldTest, OnlyAPlainWritableFileIsHeld) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Pool.tbx"));
    ASSERT_TRUE(writeFile(file, "game"));
    const QString readOnly = dir.filePath(QStringLiteral("ReadOnly.tbx"));
    ASSERT_TRUE(writeFile(readOnly, "game"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    const QString link = dir.filePath(QStringLiteral("Link.tbx"));
    ASSERT_TRUE(QFile::link(file, link));
    const QString pipe = dir.filePath(QStringLiteral("Pipe.tbx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString empty = dir.filePath(QStringLiteral("Empty.tbx"));
    ASSERT_TRUE(writeFile(empty, QByteArray()));

    struct Case {
        const char* what;
        QString path;
        FileHold::State state;
    };
    const std::vector<Case> cases = {
        {"a file", file, FileHold::State::Held},
        {"an empty file (the lock lies past its end)", empty, FileHold::State::Held},
        {"a symbolic link to a file", link, FileHold::State::Held},
        {"a missing file", dir.filePath(QStringLiteral("None.tbx")), FileHold::State::NotAFile},
        {"a folder", dir.path(), FileHold::State::NotAFile},
        {"a named pipe", pipe, FileHold::State::NotAFile},
        {"an odd name", dir.filePath(QStringLiteral("a\nb \u00e9*?.tbx")),
         FileHold::State::NotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileHold hold(c.path, kByte);
        EXPECT_EQ(hold.state(), c.state);
        EXPECT_EQ(hold.holds(c.path), c.state == FileHold::State::Held);
    }
    if (::geteuid() != 0) {
        const FileHold hold(readOnly, kByte);
        EXPECT_EQ(hold.state(), FileHold::State::NotAFile) << "a read-only file";
    }
}

// The hold belongs to its own descriptor: whatever else in this process opens and
// closes the file — reading it, copying it, taking and dropping a record lock on it —
// a second hold, here or in another program, is refused until the first lets go.
TEST(FileHoldTest, TheHoldOutlastsEveryOtherDescriptorOfTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Pool.tbx"));
    ASSERT_TRUE(writeFile(file, QByteArray(4096, 'g')));
    const QString hard = dir.filePath(QStringLiteral("Hard.tbx"));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);

    auto first = std::make_unique<FileHold>(file, kByte);
    ASSERT_TRUE(first->held());
    {
        QFile other(file);
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        EXPECT_EQ(other.readAll().size(), 4096);
        other.close();
        ASSERT_TRUE(QFile::copy(file, dir.filePath(QStringLiteral("Copy.tbx"))));
        // A process-wide record lock of its own, on another byte, ended by its close.
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000000;
        lock.l_len = 1;
        EXPECT_EQ(::fcntl(fd, F_SETLK, &lock), 0) << "the hold meets no byte the engine locks";
        ::close(fd);
    }
    for (const QString& name : {file, hard}) {
        const FileHold second(name, kByte);
        EXPECT_EQ(second.state(), FileHold::State::HeldElsewhere) << name.toStdString();
    }
    EXPECT_TRUE(first->holds(file));
    EXPECT_TRUE(first->holds(hard));

    // A program this one starts does not take the hold with it.
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    first.reset();
    const FileHold again(file, kByte);
    EXPECT_TRUE(again.held()) << "the hold ends with its owner, not with a program it started";
    child.kill();
    child.waitForFinished();
}

// Readers share a file with one another and with no writer: a read hold is refused
// while the file is held for writing, and a write hold while anyone reads it. A read
// hold needs no write permission.
TEST(FileHoldTest, ReadersShareTheFileWithEachOtherOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Pool.tbx"));
    ASSERT_TRUE(writeFile(file, "game"));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    using Kind = FileHold::Kind;
    using State = FileHold::State;
    {
        const FileHold reader(file, kByte, Kind::Read);
        ASSERT_TRUE(reader.held());
        EXPECT_TRUE(reader.holds(file));
        EXPECT_EQ(FileHold(file, kByte, Kind::Read).state(), State::Held);
        EXPECT_EQ(FileHold(file, kByte, Kind::Write).state(),
                  ::geteuid() == 0 ? State::HeldElsewhere : State::NotAFile);
    }
    if (::geteuid() == 0) {
        const FileHold writer(file, kByte, Kind::Write);
        ASSERT_TRUE(writer.held());
        EXPECT_EQ(FileHold(file, kByte, Kind::Read).state(), State::HeldElsewhere);
    }
    EXPECT_EQ(FileHold(dir.path(), kByte, Kind::Read).state(), State::NotAFile) << "a folder";
}

// A file put in place of the held one, by renaming onto its name, is not the one held.
TEST(FileHoldTest, AFileRenamedOntoTheNameIsNotTheOneHeld) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Pool.tbx"));
    const QString other = dir.filePath(QStringLiteral("Other.tbx"));
    ASSERT_TRUE(writeFile(file, "one"));
    ASSERT_TRUE(writeFile(other, "two"));
    const FileHold hold(file, kByte);
    ASSERT_TRUE(hold.held());
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()),
              0);
    EXPECT_FALSE(hold.holds(file));
    EXPECT_TRUE(FileHold(file, kByte).held()) << "the new file is held by no one";
}

} // namespace
} // namespace tbx
