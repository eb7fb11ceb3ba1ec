/*
 * Works out the names, folders and fixed texts of the files that go with a saved game. A path
 * gives the game's name, and the name gives the file names and a folder under the outputs folder.
 * Callers settle the outputs folder first, then have the game's folder made in it before writing
 * there. The new comments file and the test for instruction lines share their wording, so a change
 * to one needs the same change in the other.
 */
#include "GameFiles.h"

#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QDir>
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
    // The first line is empty and matches none of the marks in isInstructionLine; each of the
    // others holds at least one.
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
    // A mark counts anywhere in the line and in any case, so "TOMBOLIX" after its leading blanks
    // is found by "Tombolix".
    for (const QString& mark : marks) {
        if (line.contains(mark, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString gameNameOf(const QString& path) {
    // The last four characters are cut without looking at them: "Club.tbx" has 8, so the first 4
    // stay, "Club".
    const QString name = QFileInfo(path).fileName();
    return name.left(name.size() - 4);
}

QString outputsFolder(const FileSystem& fs, const QString& programFolder,
                      const QString& userDataFolder) {
    // The empty check comes first, so without a user data folder the file system is not asked.
    if (userDataFolder.isEmpty() || fs.canWriteIn(programFolder))
        return programFolder;
    return userDataFolder;
}

QString folderFor(const QString& outputsFolder, const QString& gameName) {
    return outputsFolder + QLatin1Char('/') + gameName;
}

QString preparedGameFolder(FileSystem& fs, const QString& outputsFolder, const QString& gameName) {
    const QString folder = folderFor(outputsFolder, gameName);
    // Asked before the folder is made, because afterwards the message could no longer tell a
    // folder that was there from one that could not be made.
    const bool there = fs.isDir(folder);
    if (const std::optional<QString> reason = fs.makeWritableFolder(folder)) {
        throw AppError(err::PathFileAccess, QStringLiteral("The folder ") +
                                                QDir::toNativeSeparators(folder) +
                                                (there ? QStringLiteral(" cannot be written to: ")
                                                       : QStringLiteral(" could not be made: ")) +
                                                *reason + QLatin1Char('.'));
    }
    return folder;
}

QString versionText() {
    // QStringLiteral joins its text at compile time, so the macro must expand to a string literal.
    return QStringLiteral("Version ") + QStringLiteral(TOMBOLIX_VERSION);
}

} // namespace tbx::gamefiles
