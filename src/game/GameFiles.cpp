#include "GameFiles.h"

#include <QFileInfo>
#include <QStringList>

namespace tbx::gamefiles {

QString textReportFileName(const QString& gameName) {
    return gameName + QStringLiteral(" Report.txt");
}

QString spreadsheetFileName(const QString& gameName) {
    return gameName + QStringLiteral(".xlsx");
}

QString commentsFileName(const QString& gameName) {
    return gameName + QStringLiteral(".txt");
}

QString noticeLine() {
    return QStringLiteral(" Velmora Software  -  for amusement only");
}

QString noticeLineOpening() {
    return QStringLiteral("Velmora Software");
}

QString makerWebAddress() {
    return QStringLiteral("https://tombolix.velmora.example/");
}

QString commentsTemplate() {
    // Print zones are 14 columns wide: one zone step from column 1 reaches column 15.
    const QString zone(14, QLatin1Char(' '));
    const QStringList lines = {
        QString(),
        zone + zone + QStringLiteral("TOMBOLIX"),
        zone + QStringLiteral("  ") + noticeLine(),
        zone + QStringLiteral(" '----------------------------------------'"),
        QStringLiteral(" Add comments to your printout of saved games in this text file."),
        QStringLiteral(" Comments are printed line for line at the bottom of the last page."),
        QStringLiteral(" This information can be deleted."),
    };
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool isInstructionLine(const QString& line) {
    static const QStringList marks = {
        QStringLiteral("Tombolix"),
        noticeLineOpening(),
        QStringLiteral("'----------"),
        QStringLiteral("Add comments to your printout"),
        QStringLiteral("Comments are printed line for line"),
        QStringLiteral("This information can be deleted."),
    };
    for (const QString& mark : marks) {
        if (line.contains(mark, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString gameNameOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.left(name.size() - 4);
}

QString folderFor(const QString& programFolder, const QString& gameName) {
    return programFolder + QLatin1Char('/') + gameName;
}

QString versionText() {
    return QStringLiteral("Version ") + QStringLiteral(TOMBOLIX_VERSION);
}

} // namespace tbx::gamefiles
