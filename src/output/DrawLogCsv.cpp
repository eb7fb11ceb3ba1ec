/*
 * Turns a game's draw log into CSV bytes and writes them through the given file system. Small text
 * functions render the column values, and each row is assembled from fields quoted one by one. The
 * whole document is built in memory before the target folder is checked, so the file is written in
 * a single call.
 */
#include "DrawLogCsv.h"

#include "platform/FileSystem.h"

#include <QFileInfo>
#include <csv.h>

namespace tbx {

QString drawActionText(bool marked) {
    return marked ? QStringLiteral("Marked") : QStringLiteral("Unmarked");
}

QString drawHowText(DrawHow how) {
    switch (how) {
    case DrawHow::Auto:
        return QStringLiteral("Automatic draw");
    case DrawHow::Cleared:
        return QStringLiteral("Cleared");
    case DrawHow::Hand:
        break;
    }
    return QStringLiteral("By hand");
}

QString drawWhenText(const QDateTime& when) {
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString drawWeekText(const std::optional<int>& week) {
    return week ? QString::number(*week) : QString();
}

namespace {

// One field through libcsv's writer: quoted, quotes inside doubled.
void appendField(QByteArray& out, const QString& value, bool first) {
    if (!first)
        out += ',';
    const QByteArray text = value.toUtf8();
    // The worst case is a value made only of quotes: each byte doubles and two enclosing quotes
    // are added, so 3 quotes need 3 * 2 + 2 = 8 bytes. The buffer is uninitialised, so only the n
    // bytes that csv_write reports are used.
    QByteArray quoted(text.size() * 2 + 2, Qt::Uninitialized);
    const size_t n = csv_write(quoted.data(), static_cast<size_t>(quoted.size()), text.constData(),
                               static_cast<size_t>(text.size()));
    out.append(quoted.constData(), static_cast<qsizetype>(n));
}

void appendRow(QByteArray& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i)
        appendField(out, fields[i], i == 0);
    out += "\r\n";
}

} // namespace

QByteArray drawLogCsv(const std::vector<DrawLogEntry>& log) {
    QByteArray out;
    // 64 bytes a row is only a starting capacity; longer rows make the array grow.
    out.reserve(static_cast<qsizetype>(log.size() + 1) * 64);
    appendRow(out, {QStringLiteral("When"), QStringLiteral("Week"), QStringLiteral("Number"),
                    QStringLiteral("Action"), QStringLiteral("How")});
    for (const DrawLogEntry& e : log)
        appendRow(out, {drawWhenText(e.when), drawWeekText(e.week), QString::number(e.number),
                        drawActionText(e.marked), drawHowText(e.how)});
    return out;
}

std::optional<AppError> writeDrawLogCsv(FileSystem& files, const Game& game, const QString& path) {
    const QByteArray csv = drawLogCsv(game.drawLog);
    // Checked first so that a missing folder gets its own error.
    if (!files.isDir(QFileInfo(path).absolutePath()))
        return AppError(err::PathNotFound, QStringLiteral("Path not found"));
    return files.writeFile(path, csv).failure;
}

} // namespace tbx
