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
    f.done(FocusAfter::VisibleEditor);
}

bool FileCommands::askedToReplace() const {
    const Board& b = f.board;
    return f.document.dirty || (f.document.path.isEmpty() && b.hasPlayers());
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

    if (!f.document.path.isEmpty()) {
        if (!f.document.dirty)
            return SaveAnswer::No;
        if (o.promptUnsavedChanges())
            return answerOf(f.message(b.game().title + twoLines() +
                                          QStringLiteral("Save changes to this game?"),
                                      MsgIcon::Warning, MsgButtons::YesNoCancel));
        return o.autoSaveChanges() ? SaveAnswer::Yes : SaveAnswer::No;
    }
    if (b.hasPlayers())
        return askNewGame();
    if (!f.document.dirty)
        return SaveAnswer::No;
    if (b.game().anyDrawn() || b.highestNumber() != HighestNumberMax)
        return askNewGame();
    return SaveAnswer::No;
}

bool FileCommands::offerSave() {
    if (!askedToReplace())
        return true;
    switch (askToSave()) {
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::No:
        f.document.dirty = false;
        return true;
    case SaveAnswer::Yes:
        break;
    }
    const bool dirtyBefore = f.document.dirty;
    f.document.dirty = false;
    const bool saved = f.document.path.isEmpty() ? save() : saveOpenGame();
    // A save the user asked for that did not happen keeps the game on screen.
    if (!saved)
        f.document.dirty = dirtyBefore;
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
    if (f.document.dirty && !offerSave()) {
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
        f.done(f.pickTools.removeAllPicks());
    // A new game starts a new draw log.
    b.game().drawLog.clear();
    f.hourglass = false;
    f.document.dirty = false;
    f.CmdTool[ToolUndoChanges].enabled = false;
    b.game().startDate.reset();
    f.calendar.markStartDate(std::nullopt);
    f.infoBar.clearWeeks();
    if (!f.document.path.isEmpty())
        rememberAsLastGame(f.document.path);
    f.gameFile.closeDatabase();
    b.game().title = QStringLiteral("TOMBOLIX");
    b.game().name = QStringLiteral("TOMBOLIX");
    f.document.path.clear();
    endCommand();
}

void FileCommands::open() {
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
    if (sameFile(p.files, path, f.document.path)) {
        f.document.dirty = false;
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
    Platform& p = f.platform;
    f.gameFile.closeDatabase();
    if (!f.document.path.isEmpty())
        rememberAsLastGame(f.document.path);
    f.document.path = path;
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
    f.document.dirty = false;
    f.infoBar.clearWeeks();
    f.done(FocusAfter::VisibleEditor);
}

void FileCommands::showNoFile() {
    Board& b = f.board;
    b.game().title = QStringLiteral("TOMBOLIX");
    b.game().name = QStringLiteral("TOMBOLIX");
    f.document.path.clear();
}

void FileCommands::print() {
    f.printDialog.openForPrint();
}

void FileCommands::comments() {
    Board& b = f.board;
    FileSystem& fs = f.platform.files;
    if (!f.document.path.isEmpty()) {
        try {
            const QString path = f.workspace.requireGameFolder() + QLatin1Char('/') +
                                 gamefiles::commentsFileName(b.game().name);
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
    if (!f.document.path.isEmpty() && SpreadsheetExport(f.workspace).checkAvailability()) {
        f.printDialog.openForSpreadsheet();
        return;
    }
    endCommand();
}

void FileCommands::openTextReportFile() {
    f.done(PrintToFile(f.workspace).openOutputFile(OutputKind::TextReport));
}

void FileCommands::openSpreadsheetFile() {
    f.done(PrintToFile(f.workspace).openOutputFile(OutputKind::Spreadsheet));
}

FocusAfter FileCommands::undoChanges() {
    Document& d = f.document;
    f.CmdTool[ToolUndoChanges].enabled = false;
    if (d.path.isEmpty()) {
        d.dirty = false;
    } else if (d.dirty) {
        d.dirty = false;
        try {
            f.gameFile.loadGame();
        } catch (const AppError& e) {
            f.hourglass = false;
            f.message(d.path + QStringLiteral("\n\nError opening file.  ") +
                          QString::number(e.number),
                      MsgIcon::Warning);
        }
    }
    return FocusAfter::VisibleEditor;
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
        f.selectionTools.clearDrawn();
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

} // namespace tbx
