#include "FileCommands.h"

#include "GameFile.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

// Save, Save As and what they share: the drive check, the reasons a save fails.
namespace tbx {

namespace {

const QChar LF(10);

QString twoLines() {
    return QString(2, LF);
}

// The hidden name in the same folder that a file is built under before it replaces `path`.
QString buildingNameFor(const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".saving");
}

} // namespace

bool FileCommands::saveOpenGame() {
    m_savedElsewhere = false;
    try {
        return m_file.saveGame() || m_savedElsewhere;
    } catch (const AppError& e) {
        ws.window.busy(false);
        ws.message(saveFailureText(e), MsgIcon::Warning);
        return false;
    }
}

FocusAfter FileCommands::save() {
    (void)saveNow();
    return FocusAfter::VisibleEditor;
}

FocusAfter FileCommands::saveAs() {
    (void)saveAsChosen();
    return FocusAfter::VisibleEditor;
}

bool FileCommands::saveNow() {
    if (ws.document.path.isEmpty())
        return saveAsChosen();
    const bool saved = !ws.document.dirty || saveOpenGame();
    (void)endCommand();
    return saved;
}

bool FileCommands::saveAsChosen() {
    Board& b = ws.board;
    const Platform& p = ws.platform;
    FileDialogRequest request =
        gameFileRequest(QStringLiteral(" Tombolix  -  Save As"), p.programFolder);
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = p.dialogs.saveFileDialog(request);
    if (!chosen) {
        (void)endCommand();
        return false;
    }
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".tbx");

    // The drive check gave up on the game's own file: the game goes into a new one.
    if (b.saveCancelled) {
        ws.document.path.clear();
        b.saveCancelled = false;
    }
    bool saved = false;
    if (ws.document.path.isEmpty())
        saved = saveAsNew(path);
    else if (sameFile(p.files, path, ws.document.path))
        saved = saveOpenGame();
    else
        saved = saveAsCopy(path);
    (void)endCommand();
    return saved;
}

// The open file is copied under a hidden name beside `path` and only a complete copy
// replaces `path`, so a failed copy leaves both files as they were.
bool FileCommands::saveAsCopy(const QString& path) {
    FileSystem& fs = ws.platform.files;
    const QString old = ws.document.path;
    m_file.closeDatabase();

    // Only now that this window has let go of its own file can a hard link to it, chosen
    // as the new name, be told apart from a file another program holds.
    if (refuseHeldFile(path)) {
        m_file.openGameDatabase(old);
        return false;
    }
    const QString building = buildingNameFor(path);
    if (fs.exists(building)) {
        fs.clearAttributes(building);
        fs.removeFile(building);
    }
    if (!fs.exists(old)) {
        // The open file has gone: the board is the whole game, so it goes into a new file.
        ws.document.path.clear();
        return saveAsNew(path);
    }
    Written moved = fs.copyFile(old, building);
    if (moved) {
        fs.clearAttributes(building);
        moved = fs.replaceFile(building, path);
    }
    if (!moved) {
        fs.removeFile(building);
        m_file.openGameDatabase(old);
        ws.message(replaceFailureText(path, *moved.failure), MsgIcon::Warning);
        return false;
    }

    rememberAsLastGame(old);
    ws.document.path = path;
    fs.clearAttributes(path);
    try {
        m_file.openDatabase(path);
    } catch (const AppError& e) {
        // The new file holds a copy of the old one; the game stays with the old file.
        ws.document.path = old;
        m_file.openGameDatabase(old);
        ws.message(saveFailureText(e), MsgIcon::Warning);
        return false;
    }
    setTitlesFromPath(path);
    const bool saved = saveOpenGame();
    if (saved) {
        ws.document.dirty = false;
        ws.window.withdrawUndo();
    }
    return saved;
}

// A file already at `path` is replaced only once the new one has been written in full.
bool FileCommands::saveAsNew(const QString& path) {
    Board& b = ws.board;
    FileSystem& fs = ws.platform.files;
    const bool replacing = fs.exists(path);
    if (replacing && refuseHeldFile(path))
        return false;
    const QString target = replacing ? buildingNameFor(path) : path;
    if (fs.exists(target)) {
        fs.clearAttributes(target);
        fs.removeFile(target);
    }
    ws.document.path = target;
    m_file.createGameFile();
    if (m_file.creationFailed) {
        b.saveCancelled = false;
        showNoFile();
        ws.window.clearWeeks();
        return false;
    }
    bool saved = saveOpenGame();
    if (replacing) {
        m_file.closeDatabase();
        const Written moved = saved ? fs.replaceFile(target, path) : Written{};
        if (!saved || !moved) {
            fs.removeFile(target);
            if (saved)
                ws.message(replaceFailureText(path, *moved.failure), MsgIcon::Warning);
            showNoFile();
            return false;
        }
        ws.document.path = path;
        try {
            m_file.openDatabase(path);
        } catch (const AppError& e) {
            // Saved, but not held open: the next save asks for a name again.
            showNoFile();
            ws.message(saveFailureText(e), MsgIcon::Warning);
            return false;
        }
    }
    setTitlesFromPath(path);
    return saved;
}

void FileCommands::checkSaveDrive() {
    Board& b = ws.board;
    const Platform& p = ws.platform;
    const QString path = ws.document.path;
    if (path.isEmpty() || p.files.sameVolume(path, p.programFolder))
        return;
    ws.window.busy(true);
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
            ws.window.busy(false);
            return;
        }
        ws.window.busy(false);
        if (ws.message(text, MsgIcon::Warning, MsgButtons::RetryCancel) == MsgResult::Retry) {
            ws.window.busy(true);
            continue;
        }
        b.saveCancelled = true;
        m_savedElsewhere = saveAsChosen();
        // The save that asked must not write the old file, whatever Save As did.
        b.saveCancelled = true;
        return;
    }
}

void FileCommands::checkGameFileStillThere() const {
    const FileSystem& fs = ws.platform.files;
    const QString& path = ws.document.path;
    if (path.isEmpty())
        return;
    if (!fs.isDir(QFileInfo(path).absolutePath()))
        throw AppError(err::PathNotFound, QStringLiteral("Path not found"));
    if (!fs.exists(path))
        throw AppError(err::FileNotFound, QStringLiteral("File not found"));
    if (fs.isReadOnly(path))
        throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
}

std::optional<QString> FileCommands::unwritableGameFolder() const {
    if (ws.document.path.isEmpty())
        return std::nullopt;
    const QString folder = QFileInfo(ws.document.path).absolutePath();
    const FileSystem& fs = ws.platform.files;
    if (!fs.isDir(folder) || fs.canWriteIn(folder))
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

void FileCommands::noteUnwritableGameFolder() {
    const std::optional<QString> folder = unwritableGameFolder();
    if (!folder)
        return;
    const QString lf = LF;
    ws.message(ws.document.path + lf + lf + QStringLiteral("The folder ") + *folder +
                   QStringLiteral(" cannot be written to.") + lf +
                   QStringLiteral("You can play this game, but changes to it can only be saved "
                                  "with Save As, in another folder."),
               MsgIcon::Information);
}

QString FileCommands::saveFailureText(const AppError& e) const {
    const FileSystem& fs = ws.platform.files;
    QString text = QStringLiteral("Unable to save this game.  ") + QString::number(e.number);
    if (const std::optional<QString> folder = unwritableGameFolder()) {
        text += twoLines() + QStringLiteral("The folder ") + *folder +
                QStringLiteral(" cannot be written to.") + LF +
                QStringLiteral("Use Save As to save this game in another folder.");
        return text;
    }
    // What happened to the open game's file since it was opened.
    if (ws.document.path.isEmpty() || !m_file.isOpen())
        return text;
    QString what;
    if (!fs.isDir(QFileInfo(ws.document.path).absolutePath()))
        what = QStringLiteral("The folder of this game file is no longer there.");
    else if (!fs.exists(ws.document.path))
        what = QStringLiteral("This game file is no longer in its folder.");
    else if (fs.isReadOnly(ws.document.path))
        what = QStringLiteral("This game file is read-only.");
    if (!what.isEmpty())
        text += twoLines() + ws.document.path + LF + what + LF +
                QStringLiteral("Use Save As to save this game in another file.");
    return text;
}

QString FileCommands::inUseText(const QString& path) {
    return QStringLiteral("The file '") + path + QStringLiteral("' is in use by another program.");
}

bool FileCommands::refuseHeldFile(const QString& path) {
    if (!m_file.heldByAnotherProgram(path))
        return false;
    ws.message(inUseText(path), MsgIcon::Warning);
    return true;
}

QString FileCommands::replaceFailureText(const QString& path, const AppError& e) const {
    return QStringLiteral("Unable to save this game.  ") + QString::number(e.number) + twoLines() +
           path + LF + QStringLiteral("The file could not be written; it is left as it was.");
}

} // namespace tbx
