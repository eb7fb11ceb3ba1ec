#include "FileCommands.h"

#include "app/FrmTombolix.h"
#include "app/print/PrintToFile.h"
#include "app/print/SpreadsheetExport.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace tbx {

namespace {

const QChar LF(10);

QString twoLines() {
    return QString(2, LF);
}

} // namespace

FileDialogRequest FileCommands::gameFileRequest(const QString& title, const QString& folder) {
    FileDialogRequest request;
    request.title = title;
    request.folder = folder;
    request.filters = {QStringLiteral("Tombolix Game Files (*.tbx)")};
    request.defaultSuffix = QStringLiteral("tbx");
    return request;
}

bool FileCommands::sameFile(const FileSystem& fs, const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
        QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    const std::optional<QString> ca = fs.canonicalPath(a);
    const std::optional<QString> cb = fs.canonicalPath(b);
    return ca && cb && *ca == *cb;
}

void FileCommands::endCommand() {
    f.platform.files.setCurrentDir(f.platform.programFolder);
    f.editors.focusVisibleEditor();
}

bool FileCommands::askedToReplace() const {
    const Board& b = f.board;
    return b.gameDirty || (b.gameFilePath.isEmpty() && b.hasPlayers());
}

FileCommands::SaveAnswer FileCommands::askToSave() {
    Board& b = f.board;
    const Options& o = f.options;
    auto answerOf = [](MsgResult r) {
        return r == MsgResult::Yes ? SaveAnswer::Yes
                                   : (r == MsgResult::No ? SaveAnswer::No : SaveAnswer::Cancel);
    };
    auto askNewGame = [&] {
        if (!o.promptUnsavedGames())
            return SaveAnswer::No;
        return answerOf(f.message(QStringLiteral("Do you want to save this game?"),
                                  MsgIcon::Warning, MsgButtons::YesNoCancel));
    };

    if (!b.gameFilePath.isEmpty()) {
        if (!b.gameDirty)
            return SaveAnswer::No;
        if (o.promptUnsavedChanges())
            return answerOf(f.message(b.game().title + twoLines() +
                                          QStringLiteral("Save changes to this game?"),
                                      MsgIcon::Warning, MsgButtons::YesNoCancel));
        return o.autoSaveChanges() ? SaveAnswer::Yes : SaveAnswer::No;
    }
    if (b.hasPlayers())
        return askNewGame();
    if (!b.gameDirty)
        return SaveAnswer::No;
    if (b.game().anyDrawn() || b.highestNumber() != HighestNumberMax)
        return askNewGame();
    return SaveAnswer::No;
}

bool FileCommands::offerSave() {
    Board& b = f.board;
    if (!askedToReplace())
        return true;
    switch (askToSave()) {
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::No:
        b.gameDirty = false;
        return true;
    case SaveAnswer::Yes:
        break;
    }
    const bool dirtyBefore = b.gameDirty;
    b.gameDirty = false;
    const bool saved = b.gameFilePath.isEmpty() ? save() : saveOpenGame();
    // A save the user asked for that did not happen keeps the game on screen.
    if (!saved)
        b.gameDirty = dirtyBefore;
    return saved;
}

void FileCommands::setTitlesFromPath(const QString& path) {
    Board& b = f.board;
    // The title keeps the blanks the file's name has; the folders and outputs do not.
    const QString name = gamefiles::gameNameOf(path);
    b.game().name = name.trimmed();
    b.game().title = name.toUpper();
}

void FileCommands::rememberAsLastGame(const QString& path) {
    f.menus.MnuReCall[0].caption = gamefiles::gameNameOf(path);
    f.settings.setLastGame(path);
}

void FileCommands::newGame() {
    Board& b = f.board;
    if (b.gameDirty && !offerSave()) {
        endCommand();
        return;
    }
    f.CmdTool[ToolUndoChanges].enabled = false;
    if (b.game().anyDrawn()) {
        b.GridNum.setRedraw(false);
        f.hourglass = true;
        clearBoard(ClearMode::SelectedNumbers);
        for (int i : {ToolClearSelected, ToolMoveLeft, ToolMoveRight})
            f.CmdTool[static_cast<size_t>(i)].enabled = false;
        f.CmdTool[ToolQuickPicks].enabled = true;
        b.game().lastSelected = 0;
        b.GridNum.setRedraw(true);
    }
    if (b.game().anyPicks())
        f.pickTools.removeAllPicks();
    // A new game starts a new draw log.
    b.game().drawLog.clear();
    f.hourglass = false;
    b.gameDirty = false;
    f.CmdTool[ToolUndoChanges].enabled = false;
    b.game().startDate.reset();
    f.calendar.markStartDate(std::nullopt);
    f.infoBar.clearWeeks();
    if (!b.gameFilePath.isEmpty())
        rememberAsLastGame(b.gameFilePath);
    f.gameFile.closeDatabase();
    b.game().title = QStringLiteral("TOMBOLIX");
    b.game().name = QStringLiteral("TOMBOLIX");
    b.gameFilePath.clear();
    endCommand();
}

void FileCommands::open() {
    Board& b = f.board;
    Platform& p = f.platform;
    const std::optional<QString> chosen = p.dialogs.openFileDialog(
        gameFileRequest(QStringLiteral(" Tombolix  -  Open"), p.programFolder));
    if (!chosen) {
        endCommand();
        return;
    }
    const QString path = *chosen;
    if (askedToReplace() && !offerSave()) {
        endCommand();
        return;
    }
    f.CmdTool[ToolUndoChanges].enabled = false;
    if (sameFile(p.files, path, b.gameFilePath)) {
        b.gameDirty = false;
        endCommand();
        return;
    }
    if (!p.files.exists(path)) {
        const QString shown = path.endsWith(QLatin1String(".tbx"), Qt::CaseInsensitive)
                                  ? path.left(path.size() - 4)
                                  : path;
        f.message(shown + twoLines() + QStringLiteral(" File not found."), MsgIcon::Warning);
        endCommand();
        return;
    }
    openGame(path);
    endCommand();
}

void FileCommands::openGame(const QString& path) {
    Board& b = f.board;
    Platform& p = f.platform;
    f.gameFile.closeDatabase();
    if (!b.gameFilePath.isEmpty())
        rememberAsLastGame(b.gameFilePath);
    b.gameFilePath = path;
    p.files.clearAttributes(path);
    try {
        f.gameFile.openDatabase(path);
        f.gameFile.loadGame();
    } catch (const AppError& e) {
        f.hourglass = false;
        reportOpenFailure(path, e);
        return;
    }
    setTitlesFromPath(path);
    p.files.setCurrentDir(p.programFolder);
    noteUnwritableGameFolder();
}

void FileCommands::reportOpenFailure(const QString& path, const AppError& e) {
    Board& b = f.board;
    Platform& p = f.platform;
    p.files.setCurrentDir(p.programFolder);
    f.gameFile.closeDatabase();
    f.hourglass = true;
    const bool selected = b.game().anyDrawn();
    if (selected) {
        for (int i : {ToolClearSelected, ToolMoveLeft, ToolMoveRight})
            f.CmdTool[static_cast<size_t>(i)].enabled = false;
        f.CmdTool[ToolQuickPicks].enabled = true;
        b.game().lastSelected = 0;
    }
    b.GridNum.setRedraw(false);
    b.GridData.setRedraw(false);
    if (selected)
        clearBoard(ClearMode::SelectedNumbers);
    if (b.game().anyPicks())
        clearBoard(ClearMode::PicksAndCounts);
    if (b.hasPlayers())
        clearBoard(ClearMode::Players);
    // What is left is an empty game of no file: its log starts anew.
    b.game().drawLog.clear();
    f.infoBar.clearWeeks();
    f.hourglass = false;
    b.game().startDate.reset();
    f.calendar.markStartDate(std::nullopt);
    f.CmdTool[ToolUndoChanges].enabled = false;
    showNoFile();
    b.GridData.setCurrent(b.editRow, b.editCol);
    const bool nameEditor = f.FrmPlayer.visible || b.editCol == 1;
    f.editors.showCellEditor(nameEditor ? EditorKind::Name : EditorKind::Pick);
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);

    const QString shown = path.left(path.indexOf(QChar(0)));
    const DriveType drive = p.files.driveType(shown);
    QString text;
    if (drive == DriveType::Removable) {
        const bool gone = e.number == err::FileNotFound || e.number == err::BadFileName ||
                          e.number == err::PathFileAccess;
        text = shown + twoLines() +
               (gone ? QStringLiteral("The game file is not on the specified drive.  (")
                     : QStringLiteral("Error opening file.  (")) +
               QString::number(e.number) + QLatin1Char(')');
    } else if (drive == DriveType::CdRom) {
        text = shown + twoLines() + QStringLiteral("Game files cannot be opened from a CD.");
    } else if (e.number == err::FileInUse) {
        text = inUseText(shown);
    } else {
        text = shown + twoLines() + QStringLiteral("Error opening file.  ") +
               QString::number(e.number);
    }
    f.message(text, MsgIcon::Warning);

    b.saveCancelled = false;
    showNoFile();
    b.gameDirty = false;
    f.infoBar.clearWeeks();
    f.editors.focusVisibleEditor();
}

void FileCommands::showNoFile() {
    Board& b = f.board;
    b.game().title = QStringLiteral("TOMBOLIX");
    b.game().name = QStringLiteral("TOMBOLIX");
    b.gameFilePath.clear();
}

void FileCommands::print() {
    f.printDialog.openForPrint();
}

void FileCommands::comments() {
    Board& b = f.board;
    FileSystem& fs = f.platform.files;
    if (!b.gameFilePath.isEmpty()) {
        try {
            const QString path =
                requireGameFolder() + QLatin1Char('/') + gamefiles::commentsFileName(b.game().name);
            if (fs.exists(path))
                fs.clearAttributes(path);
            else if (!fs.writeFile(path, gamefiles::commentsTemplate().toUtf8()))
                throw AppError(err::PathFileAccess, QDir::toNativeSeparators(path) +
                                                        QStringLiteral(" could not be written."));
            f.platform.shell.openDocument(path);
        } catch (const AppError& e) {
            f.message(PrintToFile::failureText(e), MsgIcon::Warning);
        }
    }
    endCommand();
}

void FileCommands::spreadsheet() {
    if (!f.board.gameFilePath.isEmpty() && SpreadsheetExport(f).checkAvailability()) {
        f.printDialog.openForSpreadsheet();
        return;
    }
    endCommand();
}

void FileCommands::openTextReportFile() {
    PrintToFile(f).openOutputFile(OutputKind::TextReport);
}

void FileCommands::openSpreadsheetFile() {
    PrintToFile(f).openOutputFile(OutputKind::Spreadsheet);
}

ClearOutcome FileCommands::clearDrawnNumbers() {
    Board& b = f.board;
    const ClearOutcome out = b.game().clearDrawn(f.marking.stamp(DrawHow::Cleared));
    for (int n : out.numbers)
        b.paintNumber(n);
    return out;
}

void FileCommands::clearBoard(ClearMode mode) {
    Board& b = f.board;
    switch (mode) {
    case ClearMode::SelectedNumbers: {
        if (!b.game().anyDrawn())
            return;
        f.autoPicture = AutoPicture::Normal;
        b.LstNum.clear();
        // The lines keep their painted marks: every caller empties or replaces them next.
        clearDrawnNumbers();
        return;
    }
    case ClearMode::PicksAndCounts: {
        if (!b.game().anyPicks())
            return;
        f.autoPicture = AutoPicture::Normal;
        b.LstPlayer.clear();
        for (int line : b.game().removeAllPicks().changed)
            b.paintRow(b.rowOf(line));
        return;
    }
    case ClearMode::Players:
        if (!b.hasPlayers())
            return;
        for (int r = 0; r < b.GridData.rows(); ++r) {
            b.lineAt(r).name.clear();
            b.paintRow(r);
        }
        f.editors.setNameText(QString());
        f.editors.setPickText(QString());
        return;
    }
}

QString FileCommands::outputsFolder() const {
    const Platform& p = f.platform;
    return gamefiles::outputsFolder(p.files, p.programFolder, p.userDataFolder);
}

std::optional<QString> FileCommands::prepareGameFolder() {
    if (f.board.gameFilePath.isEmpty())
        return std::nullopt;
    try {
        return requireGameFolder();
    } catch (const AppError&) {
        return std::nullopt;
    }
}

QString FileCommands::requireGameFolder() {
    return gamefiles::preparedGameFolder(f.platform.files, outputsFolder(), f.board.game().name);
}

} // namespace tbx
