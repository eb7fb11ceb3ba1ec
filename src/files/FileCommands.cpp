#include "FileCommands.h"

#include "app/FrmTombolix.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace tbx {

void FileCommands::newGame() {}

void FileCommands::open() {}

bool FileCommands::save() {
    return false;
}

void FileCommands::saveAs() {}

void FileCommands::print() {
    f.printDialog.openForPrint();
}

void FileCommands::comments() {}

void FileCommands::spreadsheet() {}

void FileCommands::openTextReportFile() {}

void FileCommands::openSpreadsheetFile() {}

QString FileCommands::textReportFileName(const QString& gameName) {
    return gameName + QStringLiteral(" Report.txt");
}

QString FileCommands::spreadsheetFileName(const QString& gameName) {
    return gameName + QStringLiteral(".xlsx");
}

void FileCommands::checkSaveDrive() {}

void FileCommands::clearBoard(ClearMode mode) {
    Board& b = f.board;
    const ColourRoles& colours = b.colours;
    switch (mode) {
    case ClearMode::SelectedNumbers: {
        if (b.LstNum.isEmpty())
            return;
        f.autoPicture = AutoPicture::Normal;
        b.LstNum.clear();
        Grid& num = b.GridNum;
        for (int r = 0; r < 3; ++r) {
            for (int c = 1; c <= 18; ++c) {
                if (b.isOutOfGame(num, r, c))
                    return;
                if (b.isMarked(num, r, c)) {
                    num.setCurrent(r, c);
                    num.setCellBackColor(colours.normalBackground);
                    num.setCellForeColor(colours.text);
                }
            }
        }
        return;
    }
    case ClearMode::PicksAndCounts: {
        if (b.LstPlayer.isEmpty())
            return;
        f.autoPicture = AutoPicture::Normal;
        b.LstPlayer.clear();
        Grid& g = b.GridData;
        for (int r = 0; r < g.rows(); ++r) {
            if (b.isPlayer(r))
                b.clearLinePicks(r);
        }
        return;
    }
    case ClearMode::Players:
        if (b.playerCountText.isEmpty())
            return;
        for (int r = 0; r < b.GridData.rows(); ++r)
            b.GridData.setTextMatrix(r, 1, QString());
        f.editors.setNameText(QString());
        f.editors.setPickText(QString());
        b.playerCountText.clear();
        return;
    }
}

std::optional<QString> FileCommands::prepareGameFolder() {
    const Board& b = f.board;
    if (b.gameFilePath.isEmpty())
        return std::nullopt;
    FileSystem& fs = f.platform.files;
    const QString folder = f.platform.programFolder + QLatin1Char('/') + b.gameName.trimmed();
    if (!fs.isDir(folder) || fs.list(folder, QStringLiteral("*")).isEmpty())
        fs.makeDir(folder);
    return folder;
}

std::optional<QString> FileCommands::unwritableGameFolder() const {
    const Board& b = f.board;
    if (b.gameFilePath.isEmpty())
        return std::nullopt;
    const QString folder = QFileInfo(b.gameFilePath).absolutePath();
    const FileSystem& fs = f.platform.files;
    if (!fs.isDir(folder) || fs.canWriteIn(folder))
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

void FileCommands::noteUnwritableGameFolder() {
    const std::optional<QString> folder = unwritableGameFolder();
    if (!folder)
        return;
    const QString lf(QChar(10));
    f.message(f.board.gameFilePath + lf + lf + QStringLiteral("The folder ") + *folder +
                  QStringLiteral(" cannot be written to.") + lf +
                  QStringLiteral("You can play this game, but changes to it can only be saved "
                                 "with Save As, in another folder."),
              MsgIcon::Information);
}

QString FileCommands::saveFailureText(const AppError& e) const {
    QString text = QStringLiteral("Unable to save this game.  ") + QString::number(e.number);
    if (const std::optional<QString> folder = unwritableGameFolder()) {
        const QString lf(QChar(10));
        text += lf + lf + QStringLiteral("The folder ") + *folder +
                QStringLiteral(" cannot be written to.") + lf +
                QStringLiteral("Use Save As to save this game in another folder.");
    }
    return text;
}

} // namespace tbx
