/*
 * Carries out the file menu's work on the current game: starting anew, opening, reverting, and
 * reaching its comments and output files. Commands that would replace the game first go through
 * the save question, whose outcome decides whether they continue. The document's path and dirty
 * flag are the shared state that steers this: an empty path means no file, and changes to it go
 * along with closing the database and resetting the titles. A failed open does not restore the
 * previous game but leaves an empty board. Most commands finish through one common exit that
 * restores the current directory and the focus.
 */
#include "FileCommands.h"

#include "GameFile.h"
#include "app/print/PrintToFile.h"
#include "app/print/SpreadsheetExport.h"
#include "app/rules/PickTools.h"
#include "app/rules/SelectionTools.h"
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

// Compares cleaned absolute paths first, which needs no existing file. Only when these differ are
// canonical paths compared, and if either cannot be determined the files count as different. An
// empty path matches nothing, not even another empty one.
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

// The common exit of the commands. It returns the current directory to the program folder, since a
// dialog or an open may have moved it.
FocusAfter FileCommands::endCommand() {
    ws.platform.files.setCurrentDir(ws.platform.programFolder);
    ws.window.focusEditorNow();
    return FocusAfter::VisibleEditor;
}

// A game with players but no file counts as unsaved even when the dirty flag is off.
bool FileCommands::askedToReplace() const {
    const Board& b = ws.board;
    return ws.document.dirty || (ws.document.path.isEmpty() && b.hasPlayers());
}

// Chooses the answer from the options where no question is needed. No means go on without saving,
// which also covers having nothing worth saving; only Cancel stops the caller.
FileCommands::SaveAnswer FileCommands::askToSave() {
    Board& b = ws.board;
    const Options& o = ws.options;
    // Any result other than Yes or No counts as Cancel, so an unexpected one cannot discard the
    // game.
    auto answerOf = [](MsgResult r) {
        return r == MsgResult::Yes ? SaveAnswer::Yes
                                   : (r == MsgResult::No ? SaveAnswer::No : SaveAnswer::Cancel);
    };
    auto askNewGame = [&] {
        if (!o.promptUnsavedGames())
            return SaveAnswer::No;
        return answerOf(ws.message(QStringLiteral("Do you want to save this game?"),
                                   MsgIcon::Warning, MsgButtons::YesNoCancel));
    };

    if (!ws.document.path.isEmpty()) {
        if (!ws.document.dirty)
            return SaveAnswer::No;
        // Asking takes precedence over automatic saving. With the prompt off and autoSaveChanges
        // on, a dirty game that has a file gives Yes with no message; with both off it gives No
        // and the changes are dropped.
        if (o.promptUnsavedChanges())
            return answerOf(ws.message(b.game().title + twoLines() +
                                           QStringLiteral("Save changes to this game?"),
                                       MsgIcon::Warning, MsgButtons::YesNoCancel));
        return o.autoSaveChanges() ? SaveAnswer::Yes : SaveAnswer::No;
    }
    if (b.hasPlayers())
        return askNewGame();
    if (!ws.document.dirty)
        return SaveAnswer::No;
    // Without players, a game that has no file is worth asking about only if numbers were drawn or
    // the highest number was changed from its maximum.
    if (b.game().anyDrawn() || b.highestNumber() != HighestNumberMax)
        return askNewGame();
    return SaveAnswer::No;
}

// True means the caller may replace or close the game, whether it was saved, discarded or had
// nothing to save. A cancelled question or a save that did not happen gives false.
bool FileCommands::offerSave() {
    if (!askedToReplace())
        return true;
    switch (askToSave()) {
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::No:
        ws.document.dirty = false;
        return true;
    case SaveAnswer::Yes:
        break;
    }
    // The flag is cleared before the save runs, so the old value is kept here to be put back if
    // the save fails.
    const bool dirtyBefore = ws.document.dirty;
    ws.document.dirty = false;
    const bool saved = ws.document.path.isEmpty() ? saveNow() : saveOpenGame();
    // A save the user asked for that did not happen keeps the game on screen.
    if (!saved)
        ws.document.dirty = dirtyBefore;
    return saved;
}

void FileCommands::setTitlesFromPath(const QString& path) {
    Board& b = ws.board;
    // The title keeps the blanks the file's name has; the folders and outputs do not.
    const QString name = gamefiles::gameNameOf(path);
    b.game().name = name.trimmed();
    b.game().title = name.toUpper();
}

void FileCommands::rememberAsLastGame(const QString& path) {
    ws.window.setRecallItem(gamefiles::gameNameOf(path));
    ws.settings().setLastGame(path);
}

// The clearing steps run only when there is something to clear. The old path has to be remembered
// as the last game before it is emptied further down.
FocusAfter FileCommands::newGame() {
    Board& b = ws.board;
    WindowPort& w = ws.window;
    if (ws.document.dirty && !offerSave())
        return endCommand();
    w.withdrawUndo();
    if (b.game().anyDrawn()) {
        // Redrawing is off while the drawn numbers are cleared, so the grid is repainted once
        // rather than step by step.
        b.GridNum.setRedraw(false);
        w.busy(true);
        clearBoard(ClearMode::SelectedNumbers);
        w.enableSelectionTools(false);
        b.game().lastSelected = 0;
        b.GridNum.setRedraw(true);
    }
    // The focus goes to the editor when the command ends.
    if (b.game().anyPicks())
        (void)m_picks.removeAllPicks();
    // A new game starts a new draw log.
    b.game().drawLog.clear();
    ws.window.busy(false);
    ws.document.dirty = false;
    w.withdrawUndo();
    b.game().startDate.reset();
    w.markStartDate(std::nullopt);
    w.clearWeeks();
    if (!ws.document.path.isEmpty())
        rememberAsLastGame(ws.document.path);
    m_file.closeDatabase();
    b.game().title = QStringLiteral("TOMBOLIX");
    b.game().name = QStringLiteral("TOMBOLIX");
    ws.document.path.clear();
    return endCommand();
}

// The file is chosen before the save question, so cancelling the dialog costs nothing. From then
// on the pending undo is withdrawn even if the file turns out to be missing.
FocusAfter FileCommands::open() {
    const Platform& p = ws.platform;
    const std::optional<QString> chosen = p.dialogs.openFileDialog(
        gameFileRequest(QStringLiteral(" Tombolix  -  Open"), p.programFolder));
    if (!chosen)
        return endCommand();
    const QString path = *chosen;
    if (askedToReplace() && !offerSave())
        return endCommand();
    ws.window.withdrawUndo();
    // Compared after the save question, because saving may have given an unsaved game this very
    // path. A file that is already open is not loaded again.
    if (sameFile(p.files, path, ws.document.path)) {
        ws.document.dirty = false;
        return endCommand();
    }
    if (!p.files.exists(path)) {
        // Drops the four characters of the extension for display: C:\Games\Club.tbx is shown as
        // C:\Games\Club.
        const QString shown = path.endsWith(QLatin1String(".tbx"), Qt::CaseInsensitive)
                                  ? path.left(path.size() - 4)
                                  : path;
        ws.message(shown + twoLines() + QStringLiteral(" File not found."), MsgIcon::Warning);
        return endCommand();
    }
    openGame(path);
    return endCommand();
}

// The previous database is closed and its game remembered before the path is overwritten. The new
// path is set before loading, and reportOpenFailure() empties it again if an AppError comes from
// either step.
void FileCommands::openGame(const QString& path) {
    const Platform& p = ws.platform;
    m_file.closeDatabase();
    if (!ws.document.path.isEmpty())
        rememberAsLastGame(ws.document.path);
    ws.document.path = path;
    p.files.clearAttributes(path);
    try {
        m_file.openDatabase(path);
        m_file.loadGame();
    } catch (const AppError& e) {
        ws.window.busy(false);
        reportOpenFailure(path, e);
        return;
    }
    // Titles are taken from the path only after a successful load; a failure has already set the
    // default ones.
    setTitlesFromPath(path);
    p.files.setCurrentDir(p.programFolder);
    noteUnwritableGameFolder();
}

// The load may have failed part way, so whatever reached the board is cleared before the message
// appears. The text then depends on the drive type first and on the error number second.
void FileCommands::reportOpenFailure(const QString& path, const AppError& e) {
    Board& b = ws.board;
    const Platform& p = ws.platform;
    WindowPort& w = ws.window;
    p.files.setCurrentDir(p.programFolder);
    m_file.closeDatabase();
    w.busy(true);
    // Taken once before anything is cleared, because the drawn numbers are needed for two separate
    // steps.
    const bool selected = b.game().anyDrawn();
    if (selected) {
        w.enableSelectionTools(false);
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
    w.clearWeeks();
    w.busy(false);
    b.game().startDate.reset();
    w.markStartDate(std::nullopt);
    w.withdrawUndo();
    showNoFile();
    b.GridData.setCurrent(b.editRow, b.editCol);
    w.showEditorForCell();
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);

    // Cuts the path at an embedded null character. Without one, indexOf() gives -1, and left()
    // with a negative length returns the whole string.
    const QString shown = path.left(path.indexOf(QChar(0)));
    const DriveType drive = p.files.driveType(shown);
    QString text;
    if (drive == DriveType::Removable) {
        // On a removable drive these three errors are read as the disk having been taken out or
        // changed; other numbers get the general text.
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
    ws.message(text, MsgIcon::Warning);

    b.saveCancelled = false;
    showNoFile();
    ws.document.dirty = false;
    w.clearWeeks();
    w.focusEditorNow();
}

// Resets titles and path together, so the window never names a file that is no longer open.
// Closing the database is left to the caller.
void FileCommands::showNoFile() {
    Board& b = ws.board;
    b.game().title = QStringLiteral("TOMBOLIX");
    b.game().name = QStringLiteral("TOMBOLIX");
    ws.document.path.clear();
}

// Does nothing but end the command for a game without a file. An existing comments file is opened
// with its text untouched; the template is written only when there is none.
FocusAfter FileCommands::comments() {
    Board& b = ws.board;
    FileSystem& fs = ws.platform.files;
    if (!ws.document.path.isEmpty()) {
        try {
            const QString path = ws.requireGameFolder() + QLatin1Char('/') +
                                 gamefiles::commentsFileName(b.game().name);
            if (fs.exists(path))
                fs.clearAttributes(path);
            else if (!fs.writeFile(path, gamefiles::commentsTemplate().toUtf8()))
                throw AppError(err::PathFileAccess, QDir::toNativeSeparators(path) +
                                                        QStringLiteral(" could not be written."));
            ws.platform.shell.openDocument(path);
        } catch (const AppError& e) {
            ws.message(PrintToFile::failureText(e), MsgIcon::Warning);
        }
    }
    return endCommand();
}

// The path is tested first, so the writer is not checked for a game without a file. On false,
// endCommand() has already run.
bool FileCommands::spreadsheet() {
    if (!ws.document.path.isEmpty() && SpreadsheetExport(ws).checkAvailability())
        return true;
    (void)endCommand();
    return false;
}

FocusAfter FileCommands::openTextReportFile() {
    return PrintToFile(ws).openOutputFile(OutputKind::TextReport);
}

FocusAfter FileCommands::openSpreadsheetFile() {
    return PrintToFile(ws).openOutputFile(OutputKind::Spreadsheet);
}

// Reverts by loading the game again through the database, which must still be open because it is
// not reopened here. A game without a file has nothing to go back to and just loses its dirty
// flag.
FocusAfter FileCommands::undoChanges() {
    Document& d = ws.document;
    ws.window.withdrawUndo();
    if (d.path.isEmpty()) {
        d.dirty = false;
    } else if (d.dirty) {
        d.dirty = false;
        try {
            m_file.loadGame();
        } catch (const AppError& e) {
            ws.window.busy(false);
            ws.message(d.path + QStringLiteral("\n\nError opening file.  ") +
                           QString::number(e.number),
                       MsgIcon::Warning);
        }
    }
    return FocusAfter::VisibleEditor;
}

// Each mode clears one kind of content and returns at once if there is none. Clearing players
// removes names but not picks, which is why reportOpenFailure() clears the picks separately.
void FileCommands::clearBoard(ClearMode mode) {
    Board& b = ws.board;
    switch (mode) {
    case ClearMode::SelectedNumbers: {
        if (!b.game().anyDrawn())
            return;
        ws.window.setAutoPicture(AutoPicture::Normal);
        b.LstNum.clear();
        // The lines keep their painted marks: every caller empties or replaces them next.
        m_selection.clearDrawn();
        return;
    }
    case ClearMode::PicksAndCounts: {
        if (!b.game().anyPicks())
            return;
        ws.window.setAutoPicture(AutoPicture::Normal);
        b.LstPlayer.clear();
        // Only the lines that lost picks are repainted. They are line numbers, so rowOf() has to
        // turn them into grid rows first.
        for (int line : b.game().removeAllPicks().changed)
            b.paintRow(b.rowOf(line));
        return;
    }
    case ClearMode::Players:
        if (!b.hasPlayers())
            return;
        // Goes by grid row, with lineAt() finding the line shown there, so each name is cleared
        // and repainted in the same pass. The editor texts are emptied afterwards, or they would
        // still show the old player.
        for (int r = 0; r < b.GridData.rows(); ++r) {
            b.lineAt(r).name.clear();
            b.paintRow(r);
        }
        ws.window.setNameText(QString());
        ws.window.setPickText(QString());
        return;
    }
}

} // namespace tbx
