#include "GameFile.h"
#include "files/GameFileTables.h"

#include "FileCommands.h"
#include "app/rules/GameShape.h"
#include "app/rules/IdenticalWatch.h"
#include "game/GameFiles.h"
#include "game/TextValue.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QDate>

namespace tbx {

using namespace gamefile;

QString GameFile::gamePassword() const {
    return ws.settings().gamePassword();
}

bool GameFile::openGameDatabase(const QString& path) {
    try {
        openDatabase(path);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

void GameFile::openDatabase(const QString& path) {
    m_db.reset();
    m_db = Database::open(path, gamePassword(), &GameStore::proveGameFile);
}

void GameFile::closeDatabase() {
    m_db.reset();
}

bool GameFile::heldByAnotherProgram(const QString& path) const {
    try {
        Database::open(path, gamePassword());
    } catch (const AppError& e) {
        return e.number == dberr::FileInUse;
    }
    return false;
}

void GameFile::finish() {
    Board& b = ws.board;
    ws.window.busy(false);
    b.GridData.setCurrent(b.editRow, b.editCol);
    if (ws.window.shown())
        ws.window.focusEditorNow();
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);
}

void GameFile::createGameFile() {
    Board& b = ws.board;
    Document& d = ws.document;
    creationFailed = false;
    if (d.path.isEmpty())
        return;
    try {
        m_db.reset();
        if (m_commands.unwritableGameFolder())
            throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
        m_db = GameStore::create(d.path, gamePassword(), b.playerColumns());
    } catch (const AppError& e) {
        creationFailed = true;
        const QString failure = m_commands.saveFailureText(e);
        b.game().title = QStringLiteral("TOMBOLIX");
        b.game().name = QStringLiteral("TOMBOLIX");
        m_db.reset();
        FileSystem& fs = ws.platform.files;
        if (fs.exists(d.path) && e.number != dberr::DatabaseExists) {
            fs.clearAttributes(d.path);
            fs.removeFile(d.path);
        }
        d.path.clear();
        ws.message(failure, MsgIcon::Warning);
    }
}

bool GameFile::saveGame() {
    Board& b = ws.board;
    Document& d = ws.document;
    if (!m_db)
        throw AppError(91, QStringLiteral("No game file is open."));
    if (!ws.platform.files.sameVolume(ws.platform.programFolder, d.path)) {
        m_commands.checkSaveDrive();
        if (b.saveCancelled) {
            b.saveCancelled = false;
            return false;
        }
    }
    b.GridNum.setRedraw(false);
    b.GridData.setRedraw(false);
    ws.window.busy(true);
    const bool dirtyBefore = d.dirty;
    const bool undoBefore = ws.window.undoOffered();
    d.dirty = false;
    ws.window.withdrawUndo();
    try {
        // A file that has gone or become read-only since it was opened is not written
        // through the handle still held on it.
        m_commands.checkGameFileStillThere();
        // The engine could not make its journal there; fail before touching the file.
        if (m_commands.unwritableGameFolder())
            throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
        m_db->beginTransaction();
        GameStore::writeGame(*m_db, b.game());
        m_db->commit();
    } catch (...) {
        // The file keeps what it held before; the board keeps its unsaved state.
        try {
            m_db->rollback();
        } catch (const AppError&) {
        }
        d.dirty = dirtyBefore;
        if (undoBefore)
            ws.window.offerUndo();
        finish();
        throw;
    }
    finish();
    return true;
}

void GameFile::loadGame() {
    Board& b = ws.board;
    WindowPort& w = ws.window;
    if (!m_db)
        throw AppError(91, QStringLiteral("No game file is open."));
    w.busy(true);

    // Nothing is written, not even the upgrade, to a file the rest cannot be read from;
    // an older file is brought up to date before anything is read.
    std::optional<QString> web;
    Game game = [&] {
        const int columns = GameStore::checkLayout(*m_db);
        if (!GameStore::isUpToDate(*m_db))
            upgradeGameFile();
        return GameStore::readGame(*m_db, columns, &web);
    }();

    // Player columns. Weeks holds them, but Playerx's fields are what the file can
    // hold and what a save writes, so they decide when the two disagree.
    if (game.columns() != b.playerColumns()) {
        w.hidePickEditor();
        (void)m_shape.setPlayerColumns(columnsIndex(game.columns()), true);
    }

    // Fewer lines in the file: drop lines from the end.
    while (game.lineCount() < b.GridData.rows())
        m_shape.removeLastLine();

    // A clean board.
    if (b.game().anyDrawn())
        m_commands.clearBoard(ClearMode::SelectedNumbers);
    if (b.game().anyPicks())
        m_commands.clearBoard(ClearMode::PicksAndCounts);
    w.clearWeeks();
    ws.document.dirty = false;
    w.withdrawUndo();
    b.LstNum.clear();
    b.LstPlayer.clear();
    Grid& g = b.GridData;
    w.clearEditors();

    // More lines in the file: add lines.
    while (game.lineCount() > g.rows())
        b.formatAddedLine();

    w.checkListItem(ShapeList::Highest, game.highest() - HighestNumberMin);

    // The game, into grid rows 0, 1, 2 ... The file holds no title or name: the open
    // game keeps its own until the caller names it.
    for (int n = 1; n <= HighestNumberMax; ++n) {
        if (game.state(n) == NumberState::Drawn)
            b.LstNum.append(numberText(n));
    }
    for (const PlayerLine& line : game.lines) {
        for (const Pick& pick : line.picks) {
            if (pick.number != 0) {
                b.LstPlayer.append(numberText(pick.number));
                break;
            }
        }
    }
    for (int r = 0; r < g.rows(); ++r)
        b.formatPlayerRow(r);
    game.title = b.game().title;
    game.name = b.game().name;
    b.showGame(std::move(game));

    // First page, tools.
    m_shape.setScrollRange();
    b.setScrollValue(0);
    w.relabelRows();
    w.enableSelectionTools(b.game().anyDrawn());
    w.withdrawUndo();

    // Web address, the calendar's day, weeks.
    if (web)
        b.webAddress = *web;
    w.markStartDate(b.game().startDate);
    w.refreshWeeks();

    // Current cells, player count, the editor.
    b.GridNum.setCurrent(0, 1);
    if (b.editRow >= g.rows())
        b.editRow = 0;
    g.setCurrent(b.editRow, b.editCol);
    w.showEditorForCell();
    ws.identical.gameLoaded();
    finish();
}

} // namespace tbx
