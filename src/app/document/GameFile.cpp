#include "GameFile.h"
#include "files/GameFileTables.h"

#include "app/FrmTombolix.h"
#include "game/GameFiles.h"
#include "game/TextValue.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QDate>

namespace tbx {

using namespace gamefile;

QString GameFile::gamePassword() const {
    return f.settings.gamePassword();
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
    Board& b = f.board;
    f.hourglass = false;
    b.GridData.setCurrent(b.editRow, b.editCol);
    if (f.visible)
        f.done(FocusAfter::VisibleEditor);
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);
}

void GameFile::createGameFile() {
    Board& b = f.board;
    creationFailed = false;
    if (f.document.path.isEmpty())
        return;
    try {
        m_db.reset();
        if (f.fileCommands.unwritableGameFolder())
            throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
        m_db = GameStore::create(f.document.path, gamePassword(), b.playerColumns());
    } catch (const AppError& e) {
        creationFailed = true;
        const QString failure = f.fileCommands.saveFailureText(e);
        b.game().title = QStringLiteral("TOMBOLIX");
        b.game().name = QStringLiteral("TOMBOLIX");
        m_db.reset();
        FileSystem& fs = f.platform.files;
        if (fs.exists(f.document.path) && e.number != dberr::DatabaseExists) {
            fs.clearAttributes(f.document.path);
            fs.removeFile(f.document.path);
        }
        f.document.path.clear();
        f.message(failure, MsgIcon::Warning);
    }
}

bool GameFile::saveGame() {
    Board& b = f.board;
    if (!m_db)
        throw AppError(91, QStringLiteral("No game file is open."));
    if (!f.platform.files.sameVolume(f.platform.programFolder, f.document.path)) {
        f.fileCommands.checkSaveDrive();
        if (b.saveCancelled) {
            b.saveCancelled = false;
            return false;
        }
    }
    b.GridNum.setRedraw(false);
    b.GridData.setRedraw(false);
    f.hourglass = true;
    const bool dirtyBefore = f.document.dirty;
    const bool undoBefore = f.CmdTool[ToolUndoChanges].enabled;
    f.document.dirty = false;
    f.CmdTool[ToolUndoChanges].enabled = false;
    try {
        // A file that has gone or become read-only since it was opened is not written
        // through the handle still held on it.
        f.fileCommands.checkGameFileStillThere();
        // The engine could not make its journal there; fail before touching the file.
        if (f.fileCommands.unwritableGameFolder())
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
        f.document.dirty = dirtyBefore;
        f.CmdTool[ToolUndoChanges].enabled = undoBefore;
        finish();
        throw;
    }
    finish();
    return true;
}

void GameFile::loadGame() {
    Board& b = f.board;
    Menus& m = f.menus;
    const ColourRoles& colours = b.colours;
    if (!m_db)
        throw AppError(91, QStringLiteral("No game file is open."));
    f.hourglass = true;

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
        f.FrmTxtNum.visible = false;
        (void)f.gameShape.setPlayerColumns(columnsIndex(game.columns()), true);
    }

    // Fewer lines in the file: drop lines from the end.
    while (game.lineCount() < b.GridData.rows())
        f.gameShape.removeLastLine();

    // A clean board.
    if (b.game().anyDrawn())
        f.fileCommands.clearBoard(ClearMode::SelectedNumbers);
    if (b.game().anyPicks())
        f.fileCommands.clearBoard(ClearMode::PicksAndCounts);
    f.infoBar.clearWeeks();
    f.document.dirty = false;
    f.CmdTool[ToolUndoChanges].enabled = false;
    b.LstNum.clear();
    b.LstPlayer.clear();
    Grid& g = b.GridData;
    f.editors.setNameText(QString());
    f.editors.setPickText(QString());
    f.TxtPlayerx.backColor = colours.nameBackground;
    f.TxtPlayerf.backColor = colours.nameBackground;
    f.TxtNumx.backColor = colours.normalBackground;
    f.TxtNumf.backColor = colours.normalBackground;
    f.editors.lockPickEditor(true);

    // More lines in the file: add lines.
    while (game.lineCount() > g.rows())
        b.formatAddedLine();

    const int highest = game.highest();
    for (MenuArray* a : {&m.MnuHigh, &m.MnuHighTool}) {
        for (MenuItem& item : *a)
            item.checked = false;
        (*a)[static_cast<size_t>(highIndex(highest))].checked = true;
    }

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
    f.gameShape.setScrollRange();
    b.setScrollValue(0);
    f.paging.relabel(0);
    f.numberGrid.updateToolbarState();
    f.CmdTool[ToolUndoChanges].enabled = false;

    // Web address, the calendar's day, weeks.
    if (web)
        b.webAddress = *web;
    f.calendar.markStartDate(b.game().startDate);
    f.infoBar.countWeeks();

    // Current cells, player count, the editor.
    b.GridNum.setCurrent(0, 1);
    if (b.editRow >= g.rows())
        b.editRow = 0;
    g.setCurrent(b.editRow, b.editCol);
    const bool nameEditor = f.FrmPlayer.visible || b.editCol == 1;
    f.editors.showCellEditor(nameEditor ? EditorKind::Name : EditorKind::Pick);
    f.identicalWatch.gameLoaded();
    finish();
}

} // namespace tbx
