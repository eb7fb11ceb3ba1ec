/*
 * Runs the commands that start, open, save, copy and annotate a game file, and the questions and
 * messages around them. Before a game is replaced, askToSave() settles whether it should be saved
 * and offerSave() acts on the answer. Saving to the open file goes through saveOpenGame(), while a
 * new name goes through saveAs() to either saveAsNew() or saveAsCopy(). The board's gameFilePath
 * is the state they share: empty means a game without a file, and it has to be set before the game
 * file is created or loaded. Failures arrive as AppError and are turned into message texts here.
 */
#include "FileCommands.h"

#include "app/FrmTombolix.h"
#include "output/SpreadsheetExport.h"
#include "output/TextReport.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace tbx {

namespace {

const QChar LF(10);

// Two line feeds end the current line and leave one blank line before the text that follows.
QString twoLines() {
    return QString(2, LF);
}

// The file-name part of a game's path without its ".tbx".
QString gameNameOf(const QString& path) {
    // Cuts a fixed four characters, so "/games/Lotto.tbx" gives "Lotto".
    const QString name = QFileInfo(path).fileName();
    return name.left(name.size() - 4);
}

// The dialogs' shared request: the program folder, the game files' filter.
FileDialogRequest gameFileRequest(const QString& title, const QString& folder) {
    FileDialogRequest request;
    request.title = title;
    request.folder = folder;
    request.filters = {QStringLiteral("Tombolix Game Files (*.tbx)")};
    request.defaultSuffix = QStringLiteral("tbx");
    return request;
}

// The hidden name in the same folder that a file is built under before it replaces `path`.
QString buildingNameFor(const QString& path) {
    // "/games/Lotto.tbx" is built as "/games/.Lotto.tbx.saving". The name depends on the path
    // alone, so a file left behind by an earlier attempt is found under it and removed before the
    // next one starts.
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".saving");
}

} // namespace

// Compares the cleaned absolute paths first, which works for files that do not exist:
// "/games/old/../Lotto.tbx" equals "/games/Lotto.tbx". Only then are canonical paths compared, and
// both must be found. An empty path is the same as nothing, not even another empty one, so a game
// without a file matches no choice in a dialog.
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

// Restores what a command may have disturbed: the program folder becomes the current directory
// again and the visible cell editor gets the focus. Each early return of a command has to call it
// too.
void FileCommands::endCommand() {
    f.platform.files.setCurrentDir(f.platform.programFolder);
    f.editors.focusVisibleEditor();
}

// True when the game on screen would lose something: unsaved changes, or players entered in a game
// that has no file yet, even if nothing marks it as changed.
bool FileCommands::askedToReplace() const {
    const Board& b = f.board;
    return b.gameDirty || (b.gameFilePath.isEmpty() && b.playerCount() > 0);
}

// Decides by options and state whether to ask at all. No means go on without saving, and it is
// also the answer when there is nothing worth saving; Cancel comes only from the user.
FileCommands::SaveAnswer FileCommands::askToSave() {
    Board& b = f.board;
    const Options& o = f.options;
    // Whatever is neither Yes nor No counts as Cancel, so a box closed in another way keeps the
    // game.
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

    // A game with a file: unchanged needs no save, otherwise the user is asked if that option is
    // on. With the question switched off, the auto-save option alone decides between a silent save
    // and dropping the changes.
    if (!b.gameFilePath.isEmpty()) {
        if (!b.gameDirty)
            return SaveAnswer::No;
        if (o.promptUnsavedChanges())
            return answerOf(
                f.message(b.gameTitle + twoLines() + QStringLiteral("Save changes to this game?"),
                          MsgIcon::Warning, MsgButtons::YesNoCancel));
        return o.autoSaveChanges() ? SaveAnswer::Yes : SaveAnswer::No;
    }
    // From here the game has no file. Players are reason enough to ask, before the changed mark is
    // looked at.
    if (b.playerCount() > 0)
        return askNewGame();
    if (!b.gameDirty)
        return SaveAnswer::No;
    // Without players, a changed game is worth a question only if numbers are selected or the
    // highest number is no longer HighestNumberMax.
    if (!b.LstNum.isEmpty() || b.highestNumber != HighestNumberMax)
        return askNewGame();
    return SaveAnswer::No;
}

// Returns true when the caller may replace the game: nothing to lose, the user declined, or the
// save succeeded. False means the command must stop and leave the game on screen.
bool FileCommands::offerSave() {
    Board& b = f.board;
    if (!askedToReplace())
        return true;
    switch (askToSave()) {
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::No:
        // Declining gives the changes up, so the mark goes and later steps of the same command do
        // not ask again.
        b.gameDirty = false;
        return true;
    case SaveAnswer::Yes:
        break;
    }
    // The mark is cleared before saving and put back on failure. As save() writes nothing when an
    // open file's game is unmarked, a game with a file goes straight to saveOpenGame(); save() is
    // used only without a file, where it leads to saveAs().
    const bool dirtyBefore = b.gameDirty;
    b.gameDirty = false;
    const bool saved = b.gameFilePath.isEmpty() ? save() : saveOpenGame();
    // A save the user asked for that did not happen keeps the game on screen.
    if (!saved)
        b.gameDirty = dirtyBefore;
    return saved;
}

// Writes the board to the open file and turns an AppError into a message and false. A save that
// returns false still counts as done when checkSaveDrive() has meanwhile put the game into another
// file.
bool FileCommands::saveOpenGame() {
    // Reset on entry so that an earlier result cannot count for this save. A nested save through
    // saveAs() resets it as well, but checkSaveDrive() assigns it after saveAs() has returned, so
    // its value survives.
    m_savedElsewhere = false;
    try {
        return f.gameFile.saveGame() || m_savedElsewhere;
    } catch (const AppError& e) {
        f.hourglass = false;
        f.message(saveFailureText(e), MsgIcon::Warning);
        return false;
    }
}

void FileCommands::setTitlesFromPath(const QString& path) {
    Board& b = f.board;
    b.gameName = gameNameOf(path);
    b.gameTitle = b.gameName.toUpper();
}

// The menu shows the bare name while the settings keep the whole path, which is what a later
// recall needs to find the file.
void FileCommands::rememberAsLastGame(const QString& path) {
    f.menus.MnuReCall[0].caption = gameNameOf(path);
    f.settings.setLastGame(path);
}

// Empties the board and lets go of the file. The user's consent comes first, because nothing after
// that point can be undone.
void FileCommands::newGame() {
    Board& b = f.board;
    if (b.gameDirty && !offerSave()) {
        endCommand();
        return;
    }
    f.CmdTool[ToolUndoChanges].enabled = false;
    if (!b.LstNum.isEmpty()) {
        // Redrawing is held back while the cells are cleared one by one, and must be switched on
        // again at the end of this block.
        b.GridNum.setRedraw(false);
        f.hourglass = true;
        clearBoard(ClearMode::SelectedNumbers);
        for (int i : {ToolClearSelected, ToolMoveLeft, ToolMoveRight})
            f.CmdTool[static_cast<size_t>(i)].enabled = false;
        f.CmdTool[ToolQuickPicks].enabled = true;
        b.lastSelected.clear();
        b.GridNum.setRedraw(true);
    }
    if (!b.LstPlayer.isEmpty())
        f.pickTools.removeAllPicks();
    f.hourglass = false;
    b.gameDirty = false;
    f.CmdTool[ToolUndoChanges].enabled = false;
    b.startDate = QStringLiteral("Start Date");
    b.startDateLong.clear();
    b.weeksText.clear();
    // Has to come before the path is cleared further down; a game that never had a file leaves the
    // last game as it was.
    if (!b.gameFilePath.isEmpty())
        rememberAsLastGame(b.gameFilePath);
    f.gameFile.closeDatabase();
    b.gameTitle = QStringLiteral("TOMBOLIX");
    b.gameName = QStringLiteral("TOMBOLIX");
    b.gameFilePath.clear();
    endCommand();
}

// Asks for the file first and only then offers to save the current game, so backing out of the
// dialog costs nothing. The path is checked before openGame() runs, since that closes the current
// game.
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
    // Compared after offerSave(), which may have given the game a path: a game just saved into the
    // very file chosen here is already open, so there is nothing to load.
    if (sameFile(p.files, path, b.gameFilePath)) {
        b.gameDirty = false;
        endCommand();
        return;
    }
    if (!p.files.exists(path)) {
        // The message drops the extension in any letter case: "Lotto.TBX" is shown as "Lotto".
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

// Replaces the open game without asking, so callers must have offered to save it. The old file is
// closed and remembered while gameFilePath still names it; then the new path is set. On failure
// the user ends up with an empty board and no file, not with the previous game.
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
        // An exception skips whatever would have ended the hourglass on the normal path. Loading
        // may also have filled part of the board by then, which is why the failure handler empties
        // it.
        f.hourglass = false;
        reportOpenFailure(path, e);
        return;
    }
    setTitlesFromPath(path);
    p.files.setCurrentDir(p.programFolder);
    noteUnwritableGameFolder();
}

// Brings the board back to an empty game without a file, then explains the failure. The board is
// made presentable before the message appears, because the box waits for the user with the window
// behind it.
void FileCommands::reportOpenFailure(const QString& path, const AppError& e) {
    Board& b = f.board;
    Platform& p = f.platform;
    p.files.setCurrentDir(p.programFolder);
    f.gameFile.closeDatabase();
    f.hourglass = true;
    const bool selected = !b.LstNum.isEmpty();
    if (selected) {
        for (int i : {ToolClearSelected, ToolMoveLeft, ToolMoveRight})
            f.CmdTool[static_cast<size_t>(i)].enabled = false;
        f.CmdTool[ToolQuickPicks].enabled = true;
        b.lastSelected.clear();
    }
    // Both grids stay frozen through the clearing and the choice of editor; every path from here
    // reaches the two calls that switch redrawing on again.
    b.GridNum.setRedraw(false);
    b.GridData.setRedraw(false);
    if (selected)
        clearBoard(ClearMode::SelectedNumbers);
    if (!b.LstPlayer.isEmpty())
        clearBoard(ClearMode::PicksAndCounts);
    if (!b.playerCountText.isEmpty())
        clearBoard(ClearMode::Players);
    b.weeksText.clear();
    f.hourglass = false;
    b.startDate = QStringLiteral("Start Date");
    b.startDateLong.clear();
    f.CmdTool[ToolUndoChanges].enabled = false;
    showNoFile();
    b.GridData.setCurrent(b.editRow, b.editCol);
    // Column 1 holds the names, so the name editor belongs there or wherever the player form is
    // showing; other columns get the pick editor.
    const bool nameEditor = f.FrmPlayer.visible || b.editCol == 1;
    f.editors.showCellEditor(nameEditor ? EditorKind::Name : EditorKind::Pick);
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);

    // Shows the path up to its first null character. Without one, indexOf() gives -1, and left(-1)
    // returns the whole string.
    const QString shown = path.left(path.indexOf(QChar(0)));
    const DriveType drive = p.files.driveType(shown);
    QString text;
    // The kind of drive is looked at before the error number, so a file in use gets its own text
    // only on a drive that is neither removable nor a CD.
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
    b.weeksText.clear();
    f.editors.focusVisibleEditor();
}

void FileCommands::showNoFile() {
    Board& b = f.board;
    b.gameTitle = QStringLiteral("TOMBOLIX");
    b.gameName = QStringLiteral("TOMBOLIX");
    b.gameFilePath.clear();
}

// Without a file this becomes Save As. With one, an unchanged game returns true without touching
// the file.
bool FileCommands::save() {
    Board& b = f.board;
    if (b.gameFilePath.isEmpty())
        return saveAs();
    const bool saved = !b.gameDirty || saveOpenGame();
    endCommand();
    return saved;
}

// Chooses between three ways of saving once a name is known: a new file when the game has none, a
// plain save when the name is the game's own file, and a copy otherwise. Returns false if the
// dialog is cancelled, with path and flags unchanged.
bool FileCommands::saveAs() {
    Board& b = f.board;
    Platform& p = f.platform;
    FileDialogRequest request =
        gameFileRequest(QStringLiteral(" Tombolix  -  Save As"), p.programFolder);
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = p.dialogs.saveFileDialog(request);
    if (!chosen) {
        endCommand();
        return false;
    }
    QString path = *chosen;
    // A name typed without an extension gets one, "Lotto" becoming "Lotto.tbx"; a name that has
    // one is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".tbx");

    // The drive check gave up on the game's own file: the game goes into a new one.
    if (b.saveCancelled) {
        b.gameFilePath.clear();
        b.saveCancelled = false;
    }
    bool saved = false;
    if (b.gameFilePath.isEmpty())
        saved = saveAsNew(path);
    else if (sameFile(p.files, path, b.gameFilePath))
        saved = saveOpenGame();
    else
        saved = saveAsCopy(path);
    endCommand();
    return saved;
}

// The open file is copied under a hidden name beside `path` and only a complete copy
// replaces `path`, so a failed copy leaves both files as they were.
bool FileCommands::saveAsCopy(const QString& path) {
    // The open database is closed before its file is copied, so each way out has to reopen the old
    // file, open the new one or hand over to saveAsNew(). The copy holds the game as last saved;
    // the board's changes are written to it only by the save at the end.
    Board& b = f.board;
    FileSystem& fs = f.platform.files;
    const QString old = b.gameFilePath;
    f.gameFile.closeDatabase();

    // Only now that this window has let go of its own file can a hard link to it, chosen
    // as the new name, be told apart from a file another program holds.
    if (refuseHeldFile(path)) {
        f.gameFile.openGameDatabase(old);
        return false;
    }
    const QString building = buildingNameFor(path);
    // A leftover from an earlier attempt is removed first, with its attributes cleared so that
    // they do not stand in the way.
    if (fs.exists(building)) {
        fs.clearAttributes(building);
        fs.removeFile(building);
    }
    if (!fs.exists(old)) {
        // The open file has gone: the board is the whole game, so it goes into a new file.
        b.gameFilePath.clear();
        // With the path empty, the game counts as one without a file, and saveAsNew() makes its
        // own checks on `path`.
        return saveAsNew(path);
    }
    const bool copied = fs.copyFile(old, building);
    // The copy may have taken over attributes of the old file; they are cleared before it moves
    // into place.
    if (copied)
        fs.clearAttributes(building);
    // When copying fails, the replacement is not tried. Either way the partial file is removed and
    // the old database reopened before the message is shown.
    if (!copied || !fs.replaceFile(building, path)) {
        fs.removeFile(building);
        f.gameFile.openGameDatabase(old);
        f.message(replaceFailureText(path), MsgIcon::Warning);
        return false;
    }

    // The replacement has succeeded, so the old file becomes the last game and the path moves on.
    // The path is put back if the new file cannot be opened.
    rememberAsLastGame(old);
    b.gameFilePath = path;
    fs.clearAttributes(path);
    try {
        f.gameFile.openDatabase(path);
    } catch (const AppError& e) {
        // The new file holds a copy of the old one; the game stays with the old file.
        b.gameFilePath = old;
        f.gameFile.openGameDatabase(old);
        f.message(saveFailureText(e), MsgIcon::Warning);
        return false;
    }
    // From here the game belongs to the new file, even if the save below fails; in that case the
    // changed mark stays as it was.
    setTitlesFromPath(path);
    const bool saved = saveOpenGame();
    if (saved) {
        b.gameDirty = false;
        f.CmdTool[ToolUndoChanges].enabled = false;
    }
    return saved;
}

// A file already at `path` is replaced only once the new one has been written in full.
bool FileCommands::saveAsNew(const QString& path) {
    Board& b = f.board;
    FileSystem& fs = f.platform.files;
    const bool replacing = fs.exists(path);
    if (replacing && refuseHeldFile(path))
        return false;
    const QString target = replacing ? buildingNameFor(path) : path;
    if (fs.exists(target)) {
        fs.clearAttributes(target);
        fs.removeFile(target);
    }
    // Set before createGameFile(), which is given no path of its own.
    b.gameFilePath = target;
    f.gameFile.createGameFile();
    // Creation reports failure through this flag, not through an exception or a result.
    if (f.gameFile.creationFailed) {
        b.saveCancelled = false;
        showNoFile();
        b.weeksText.clear();
        return false;
    }
    bool saved = saveOpenGame();
    if (replacing) {
        // The database must be closed before its file is moved, and opened again under the final
        // name. A failed save skips the replacement, and since saveOpenGame() deals with its own
        // messages, only a failed replacement is reported here.
        f.gameFile.closeDatabase();
        if (!saved || !fs.replaceFile(target, path)) {
            fs.removeFile(target);
            if (saved)
                f.message(replaceFailureText(path), MsgIcon::Warning);
            showNoFile();
            return false;
        }
        b.gameFilePath = path;
        try {
            f.gameFile.openDatabase(path);
        } catch (const AppError& e) {
            // Saved, but not held open: the next save asks for a name again.
            showNoFile();
            f.message(saveFailureText(e), MsgIcon::Warning);
            // Returns false although `path` now holds the game, so offerSave() restores the
            // changed mark and its caller stops.
            return false;
        }
    }
    setTitlesFromPath(path);
    return saved;
}

void FileCommands::print() {
    f.printDialog.openForPrint();
}

// Opens the game's comments file, for a game named "Lotto" it is "Lotto/Lotto.txt" under the
// program folder. An existing file keeps its text and only has its attributes cleared; a missing
// one is written from the template, and is opened only if that worked. A game without a file has
// no comments.
void FileCommands::comments() {
    Board& b = f.board;
    FileSystem& fs = f.platform.files;
    if (!b.gameFilePath.isEmpty()) {
        if (const std::optional<QString> folder = prepareGameFolder()) {
            const QString path =
                *folder + QLatin1Char('/') + commentsFileName(b.gameName.trimmed());
            bool ready = true;
            if (fs.exists(path))
                fs.clearAttributes(path);
            else
                ready = fs.writeFile(path, commentsTemplate().toUtf8());
            if (ready)
                f.platform.shell.openDocument(path);
        }
    }
    endCommand();
}

void FileCommands::spreadsheet() {
    // When the dialog opens, the command returns without endCommand(), which would move the focus
    // back to the cell editor.
    if (!f.board.gameFilePath.isEmpty() && SpreadsheetExport(f).checkAvailability()) {
        f.printDialog.openForSpreadsheet();
        return;
    }
    endCommand();
}

void FileCommands::openTextReportFile() {
    TextReport(f).openOutputFile(OutputKind::TextReport);
}

void FileCommands::openSpreadsheetFile() {
    TextReport(f).openOutputFile(OutputKind::Spreadsheet);
}

// The suffix keeps the report apart from the comments file: "Lotto Report.txt" beside "Lotto.txt".
QString FileCommands::textReportFileName(const QString& gameName) {
    return gameName + QStringLiteral(" Report.txt");
}

QString FileCommands::spreadsheetFileName(const QString& gameName) {
    return gameName + QStringLiteral(".xlsx");
}

QString FileCommands::commentsFileName(const QString& gameName) {
    return gameName + QStringLiteral(".txt");
}

QString FileCommands::noticeLine() {
    return QStringLiteral(" Velmora Software  -  for amusement only");
}

QString FileCommands::noticeLineOpening() {
    return QStringLiteral("Velmora Software");
}

QString FileCommands::makerWebAddress() {
    return QStringLiteral("https://tombolix.velmora.example/");
}

// The wording is tied to isInstructionLine(), which recognises each non-empty line by a part of
// it. A line changed or added here needs a matching mark there, or it will count as the user's own
// comment.
QString FileCommands::commentsTemplate() {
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

// Tells the template's lines from the user's. A mark may stand anywhere in the line and in any
// letter case, so the leading blanks do not matter and the "Tombolix" mark finds the capitalised
// title.
bool FileCommands::isInstructionLine(const QString& line) {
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

// Makes sure the game's drive and file can be reached before a save, asking the user to retry or
// to save elsewhere. A file on the same volume as the program folder is not checked. On return,
// saveCancelled tells the waiting save whether to go on, and m_savedElsewhere whether the game
// found another file.
void FileCommands::checkSaveDrive() {
    Board& b = f.board;
    Platform& p = f.platform;
    const QString path = b.gameFilePath;
    if (path.isEmpty() || p.files.sameVolume(path, p.programFolder))
        return;
    f.hourglass = true;
    // Each Retry repeats both tests from the start, since a drive that has come back may still
    // hold the wrong disk. The hourglass is off while the question is open.
    for (;;) {
        QString text;
        if (!p.files.volumeReady(path)) {
            text = path + twoLines() +
                   QStringLiteral("The drive or network connection where this game file is "
                                  "saved is unavailable.") +
                   LF +
                   QStringLiteral("Make sure that the disk is properly inserted or the network "
                                  "resource is available.") +
                   LF + QStringLiteral("Click Cancel to save this game to a different drive.");
        } else if (!p.files.exists(path)) {
            text = path + twoLines() +
                   QStringLiteral("The disk where this game file is saved is unavailable.") + LF +
                   QStringLiteral("Insert the disk or reconnect to the network drive, with the "
                                  "file on it.") +
                   LF + QStringLiteral("Click Cancel to save this game to a different disk.");
        } else {
            f.hourglass = false;
            return;
        }
        f.hourglass = false;
        if (f.message(text, MsgIcon::Warning, MsgButtons::RetryCancel) == MsgResult::Retry) {
            f.hourglass = true;
            continue;
        }
        // Makes saveAs() forget the old path once a name is chosen, so it builds a new file and
        // does not try to copy the unreachable one. If its dialog is cancelled, the old path
        // stays.
        b.saveCancelled = true;
        m_savedElsewhere = saveAs();
        // The save that asked must not write the old file, whatever Save As did.
        b.saveCancelled = true;
        return;
    }
}

// Raises an error when the open game's file can no longer be saved to, and does nothing for a game
// without a file. The folder is tested before the file, so a vanished folder gets its own error
// and is not reported as a missing file.
void FileCommands::checkGameFileStillThere() const {
    const Board& b = f.board;
    const FileSystem& fs = f.platform.files;
    const QString& path = b.gameFilePath;
    if (path.isEmpty())
        return;
    if (!fs.isDir(QFileInfo(path).absolutePath()))
        throw AppError(err::PathNotFound, QStringLiteral("Path not found"));
    if (!fs.exists(path))
        throw AppError(err::FileNotFound, QStringLiteral("File not found"));
    if (fs.isReadOnly(path))
        throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
}

// Clears one part of the board per call, and returns at once if that part's list or count is
// already empty. Tool buttons, the changed mark and redrawing are left to the caller.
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
                // Cells are visited row by row from column 1, at most 3 x 18 = 54 of them. The
                // first one out of the game ends the whole scan, not just its row.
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
        // Only rows that hold a player have their picks cleared.
        for (int r = 0; r < g.rows(); ++r) {
            if (b.isPlayer(r))
                b.clearLinePicks(r);
        }
        return;
    }
    case ClearMode::Players:
        if (b.playerCountText.isEmpty())
            return;
        // Names are blanked in every row, and the editors' texts with them, so that no old name or
        // pick is left in an editor.
        for (int r = 0; r < b.GridData.rows(); ++r)
            b.GridData.setTextMatrix(r, 1, QString());
        f.editors.setNameText(QString());
        f.editors.setPickText(QString());
        b.playerCountText.clear();
        return;
    }
}

// Gives the game's own folder under the program folder, making it if it is missing. The name is
// returned whatever makeDir() did, so a caller learns of a failure when it writes there.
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

// Names the folder only if it exists and refuses writing. A missing folder gives nothing, which
// lets saveFailureText() report it as gone instead.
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
    const QString lf = LF;
    f.message(f.board.gameFilePath + lf + lf + QStringLiteral("The folder ") + *folder +
                  QStringLiteral(" cannot be written to.") + lf +
                  QStringLiteral("You can play this game, but changes to it can only be saved "
                                 "with Save As, in another folder."),
              MsgIcon::Information);
}

// Starts with the error number and adds the most useful cause it can find: a folder that refuses
// writing first, then a missing folder, a missing file or a read-only file. With no path or no
// open database only the number is given, as in "Unable to save this game.  3045".
QString FileCommands::saveFailureText(const AppError& e) const {
    const Board& b = f.board;
    const FileSystem& fs = f.platform.files;
    QString text = QStringLiteral("Unable to save this game.  ") + QString::number(e.number);
    if (const std::optional<QString> folder = unwritableGameFolder()) {
        text += twoLines() + QStringLiteral("The folder ") + *folder +
                QStringLiteral(" cannot be written to.") + LF +
                QStringLiteral("Use Save As to save this game in another folder.");
        return text;
    }
    // What happened to the open game's file since it was opened.
    if (b.gameFilePath.isEmpty() || !f.gameFile.isOpen())
        return text;
    QString what;
    // Tested from the outside in, because a missing folder also means a missing file, and only the
    // first cause found is named.
    if (!fs.isDir(QFileInfo(b.gameFilePath).absolutePath()))
        what = QStringLiteral("The folder of this game file is no longer there.");
    else if (!fs.exists(b.gameFilePath))
        what = QStringLiteral("This game file is no longer in its folder.");
    else if (fs.isReadOnly(b.gameFilePath))
        what = QStringLiteral("This game file is read-only.");
    if (!what.isEmpty())
        text += twoLines() + b.gameFilePath + LF + what + LF +
                QStringLiteral("Use Save As to save this game in another file.");
    return text;
}

QString FileCommands::inUseText(const QString& path) {
    return QStringLiteral("The file '") + path + QStringLiteral("' is in use by another program.");
}

// True means the file is held and the user has been told, so the caller only has to stop.
bool FileCommands::refuseHeldFile(const QString& path) {
    if (!f.gameFile.heldByAnotherProgram(path))
        return false;
    f.message(inUseText(path), MsgIcon::Warning);
    return true;
}

QString FileCommands::replaceFailureText(const QString& path) const {
    return QStringLiteral("Unable to save this game.  ") + QString::number(err::PathFileAccess) +
           twoLines() + path + LF +
           QStringLiteral("The file could not be written; it is left as it was.");
}

} // namespace tbx
