#include "platform/SettingsStore.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tbx {
namespace {

// The file's identity and contents: a rewrite (QSettings replaces the file) changes the inode.
struct FileState {
    ino_t inode = 0;
    off_t size = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, st.st_size};
}

TEST(QtSettingsStoreTest, AValueTheFileAlreadyHoldsIsNotWrittenAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Tombolix.ini"));
    {
        QtSettingsStore store(ini);
        EXPECT_EQ(store.value(QStringLiteral("SND")), std::nullopt);
        EXPECT_TRUE(store.setValue(QStringLiteral("SND"), QStringLiteral("1")));
        EXPECT_TRUE(store.setValue(QStringLiteral("LST"), QStringLiteral("/games/Pool.tbx")));
    }
    const FileState written = stateOf(ini);
    ASSERT_NE(written.inode, 0u);

    // A new run that sets what is stored leaves the file alone, then a change is written.
    QtSettingsStore store(ini);
    EXPECT_TRUE(store.setValue(QStringLiteral("SND"), QStringLiteral("1")));
    EXPECT_TRUE(store.setValue(QStringLiteral("LST"), QStringLiteral("/games/Pool.tbx")));
    EXPECT_EQ(stateOf(ini), written);
    EXPECT_TRUE(store.setValue(QStringLiteral("SND"), QStringLiteral("0")));
    EXPECT_NE(stateOf(ini), written);
    EXPECT_EQ(QtSettingsStore(ini).value(QStringLiteral("SND")), QStringLiteral("0"));
    EXPECT_EQ(QtSettingsStore(ini).value(QStringLiteral("LST")), QStringLiteral("/games/Pool.tbx"));
}

} // namespace
} // namespace tbx
