// The draw log's CSV file, made from a Game alone.
#include "output/DrawLogCsv.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tbx {
namespace {

TEST(DrawLogCsvTest, OneQuotedRowPerEntryOldestFirstWithLocalTimes) {
    Game game;
    // The moment is fixed in UTC while the file shows local time, so the expected rows are built
    // by conversion and the test passes in any time zone.
    const QDateTime when(QDate(2026, 12, 16), QTime(13, 20, 56), Qt::UTC);
    // The week column is the case to watch: no week gives an empty quoted field, but week 0 must
    // still print as "0". The last entry, 62 seconds on, also crosses a minute, from 13:20:56 to
    // 13:21:58.
    game.drawLog = {{when, 3, 7, true, DrawHow::Hand},
                    {when.addSecs(1), std::nullopt, 41, true, DrawHow::Auto},
                    {when.addSecs(62), 0, 7, false, DrawHow::Cleared}};
    // ISO 8601 in the machine's own time, without its offset, as spreadsheets read it.
    auto local = [](const QDateTime& t) { return t.toLocalTime().toString(Qt::ISODate); };
    const QString expected =
        QStringLiteral("\"When\",\"Week\",\"Number\",\"Action\",\"How\"\r\n") +
        QStringLiteral("\"%1\",\"3\",\"7\",\"Marked\",\"By hand\"\r\n").arg(local(when)) +
        QStringLiteral("\"%1\",\"\",\"41\",\"Marked\",\"Automatic draw\"\r\n")
            .arg(local(when.addSecs(1))) +
        QStringLiteral("\"%1\",\"0\",\"7\",\"Unmarked\",\"Cleared\"\r\n")
            .arg(local(when.addSecs(62)));
    EXPECT_EQ(QString::fromUtf8(drawLogCsv(game.drawLog)), expected);
    // Qt ends ISO text with Z only for a UTC time, so this proves that the expected text really
    // was converted to local time.
    EXPECT_FALSE(local(when).contains(QLatin1Char('Z')));
    EXPECT_EQ(drawLogCsv({}), QByteArray("\"When\",\"Week\",\"Number\",\"Action\",\"How\"\r\n"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LocalFileSystem files;
    const QString path = folder.filePath(QStringLiteral("Log.csv"));
    EXPECT_EQ(writeDrawLogCsv(files, game, path), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
    // The folder "none" was never made, so the write has to report an error and not create the
    // folder itself.
    const std::optional<AppError> missing =
        writeDrawLogCsv(files, game, folder.filePath(QStringLiteral("none/Log.csv")));
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->number, err::PathNotFound);
}

} // namespace
} // namespace tbx
