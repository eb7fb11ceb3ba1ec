/*
 * Moves a game between its database file, the plain Game value and the form's board. Loading runs
 * from checkLayout, through an upgrade when the stored version differs, to readGame, which builds
 * a Game that loadGame then paints on the grids, lists and menus. Saving goes the other way:
 * shownGame gives a Game and writeGame stores it inside one transaction. Both work through the
 * handle in m_db, so openDatabase has to come first. readGame, writeGame and loadGameFile take a
 * Database and leave the board alone.
 */
#include "GameFile.h"
#include "GameFileTables.h"

#include "app/FrmTombolix.h"
#include "board/TextValue.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QDate>

namespace tbx {

using namespace gamefile;

// Joins the first two parts of the version without the dot, so 3.2.1 would give 32. A part that is
// absent counts as empty text. writeGame stores this text and the loaders compare it for equality
// to decide on an upgrade.
QString GameFile::versionString() {
    const QStringList parts = QStringLiteral(TOMBOLIX_VERSION).split(QLatin1Char('.'));
    return parts.value(0) + parts.value(1);
}

QString GameFile::gamePassword() const {
    return f.settings.gamePassword();
}

QDate GameFile::parseDate(const QString& text) {
    return Game::parseDate(text);
}

// Turns an AppError from openDatabase into false; other exceptions still reach the caller. After
// false no game file is open, because openDatabase drops the old handle before it tries the new
// path.
bool GameFile::openGameDatabase(const QString& path) {
    try {
        openDatabase(path);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

void GameFile::openDatabase(const QString& path) {
    // The old handle goes first, so a reopen of the same file does not meet our own hold on it. If
    // the open throws, m_db stays empty.
    m_db.reset();
    m_db = Database::open(path, gamePassword(), &GameFile::proveGameFile);
}

void GameFile::closeDatabase() {
    m_db.reset();
}

// Tries a second open and keeps no handle from it; m_db is not touched. Only the FileInUse error
// counts as held: a failure for another reason gives false, as does an open that works.
bool GameFile::heldByAnotherProgram(const QString& path) const {
    try {
        Database::open(path, gamePassword());
    } catch (const AppError& e) {
        return e.number == dberr::FileInUse;
    }
    return false;
}

// Ends a save, failed or not, and a load. The current cell goes back to the edit cell before
// redraw is turned on, so editRow and editCol must be valid for the grid by now.
void GameFile::finish() {
    Board& b = f.board;
    f.hourglass = false;
    b.GridData.setCurrent(b.editRow, b.editCol);
    if (f.visible)
        f.editors.focusVisibleEditor();
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);
}

// Overwrites existing records in order and adds new ones once a table runs out. Records beyond the
// game's lines are not deleted; the Rows value written at the end tells readGame how many lines
// count. It opens no transaction itself, so the caller must, or a failure halfway leaves a mixed
// file.
void GameFile::writeGame(Database& db, const Game& game) {
    {
        std::unique_ptr<RecordSet> rs = db.openRecordSet(kPlayers);
        if (rs->recordCount() > 0)
            rs->moveFirst();
        for (const PlayerLine& line : game.lines) {
            if (rs->eof())
                rs->addNew();
            else
                rs->edit();
            const int matches = line.matches();
            // No matches is stored as empty text, not as 0. readGame does not read this field; the
            // count is worked out again from the picks.
            rs->setValue(0, matches > 0 ? QString::number(matches) : QString());
            rs->setValue(1, line.isPlayer() ? QLatin1Char(' ') + line.name : QString());
            for (size_t c = 0; c < line.picks.size(); ++c) {
                const Pick& pick = line.picks[c];
                QString value;
                if (pick.number != 0) {
                    value = QString::number(pick.number);
                    // A matched 12 on a named line is stored with the selected mark after it, on
                    // an unnamed line as plain 12. An empty pick is stored as empty text.
                    if (line.isPlayer() && pick.matched)
                        value += kSelected;
                }
                rs->setValue(static_cast<int>(c) + FirstPickCol, value);
            }
            rs->update();
            if (!rs->eof())
                rs->moveNext();
        }
    }
    {
        std::unique_ptr<RecordSet> rs = db.openRecordSet(kNumbers);
        if (rs->recordCount() > 0)
            rs->moveFirst();
        for (int r = 0; r < 3; ++r) {
            if (rs->eof())
                rs->addNew();
            else
                rs->edit();
            // Three rows of 18 cover the numbers up to 54. Grid column 0 holds no number, hence
            // the shift from column c to field c - 1.
            for (int c = 1; c <= 18; ++c) {
                const int number = Board::numberAt(r, c);
                const NumberState state = game.state(number);
                rs->setValue(c - 1, QString::number(number) +
                                        (state == NumberState::OutOfGame ? kOutOfGame
                                         : state == NumberState::Drawn   ? kSelected
                                                                         : QString()));
            }
            rs->update();
            if (!rs->eof())
                rs->moveNext();
        }
    }
    std::unique_ptr<RecordSet> rs = db.openRecordSet(kMisc);
    // The table is used as a single record: the first is rewritten if there is one, otherwise it
    // is created.
    if (rs->recordCount() > 0) {
        rs->moveFirst();
        rs->edit();
    } else {
        rs->addNew();
    }
    rs->setValue(QStringLiteral("Version"), versionString());
    rs->setValue(QStringLiteral("HighNum"), game.highest());
    rs->setValue(QStringLiteral("Weeks"), QString::number(game.columns()));
    rs->setValue(QStringLiteral("Rows"), game.lineCount());
    rs->setValue(QStringLiteral("LSelect"),
                 game.lastSelected > 0 ? QString::number(game.lastSelected) : QString());
    rs->setValue(QStringLiteral("Web"), gamefiles::makerWebAddress());
    rs->setValue(QStringLiteral("SDate"), game.startDate
                                              ? game.startDate->toString(QStringLiteral("MM/dd/yy"))
                                              : QStringLiteral("Start Date"));
    rs->update();
}

// Builds a Game from the file without writing to it. The caller supplies columns from checkLayout,
// since the pick loop below reads that many fields from each player record. webAddress may be
// null; it is left unset when the file has no address.
Game GameFile::readGame(Database& db, int columns, std::optional<QString>* webAddress) {
    std::unique_ptr<RecordSet> misc = db.openRecordSet(kMisc);
    misc->moveFirst();
    // Fewer than 24 lines or more than 264 in the file: the game has 24 or 264.
    const QVariant storedRows = misc->value(QStringLiteral("Rows"));
    // A missing or null Rows gives the minimum. Other values go to the nearest limit, so 300
    // becomes 264.
    const int rows = std::clamp(
        storedRows.isValid() && !storedRows.isNull() ? storedRows.toInt() : MinRows, MinRows,
        MaxRows);
    // Anything outside 25..54 reads as 54.
    const QVariant high = misc->value(QStringLiteral("HighNum"));
    int highest = high.isValid() && !high.isNull() ? high.toInt() : HighestNumberMax;
    // Not a clamp like Rows: a stored 10 becomes 54, not 25. Text that is no number converts to 0
    // and also ends as 54.
    if (highest < HighestNumberMin || highest > HighestNumberMax)
        highest = HighestNumberMax;
    Game game(columns, rows, highest);

    const int last = numberIn(textOf(misc->value(QStringLiteral("LSelect"))).trimmed(), 1, highest);
    game.lastSelected = last;
    const QVariant web = misc->value(QStringLiteral("Web"));
    if (webAddress && web.isValid() && !web.isNull())
        *webAddress = web.toString();
    // A start date is kept in the calendar's form, mm/dd/yy; a date that form cannot
    // give back (a year outside 1930 to 2029) is none.
    const QDate startDate = parseDate(textOf(misc->value(QStringLiteral("SDate"))));
    // The year is kept in two digits, so the date is formatted and parsed again as a test. 2031
    // would be written as 31, come back as 1931, differ, and be dropped.
    if (startDate.isValid() && parseDate(startDate.toString(QStringLiteral("MM/dd/yy"))) == startDate)
        game.startDate = startDate;
    misc.reset();

    // The selection grid's marks. A row the file has no record for takes the states
    // of the highest number.
    {
        std::unique_ptr<RecordSet> rs = db.openRecordSet(kNumbers);
        rs->moveFirst();
        for (int r = 0; r < 3; ++r) {
            for (int c = 1; c <= 18; ++c) {
                const int number = Board::numberAt(r, c);
                // Where a record exists, its suffix alone sets the state and highest is not
                // consulted. Without one, and with highest at 40, number 41 gets the out-of-game
                // mark and 40 stays open.
                const QString value = rs->eof() ? (number > highest ? kOutOfGame : QString())
                                                : textOf(rs->value(c - 1));
                game.setState(number, value.endsWith(QLatin1Char('x'))   ? NumberState::OutOfGame
                                      : value.endsWith(QLatin1Char('w')) ? NumberState::Drawn
                                                                         : NumberState::Open);
            }
            if (!rs->eof())
                rs->moveNext();
        }
    }

    // The player lines. A line the file has no record for is empty.
    std::unique_ptr<RecordSet> rs = db.openRecordSet(kPlayers);
    rs->moveFirst();
    for (PlayerLine& line : game.lines) {
        // The remaining lines keep the empty state the Game was constructed with.
        if (rs->eof())
            break;
        line.name = Game::storedName(textOf(rs->value(1)));
        for (int c = 0; c < columns; ++c) {
            const QString value = textOf(rs->value(c + FirstPickCol));
            // Only numbers of this game are picks.
            const int number = numberIn(value.left(2).trimmed(), 1, highest);
            if (number == 0)
                continue;
            Pick& pick = line.picks[static_cast<size_t>(c)];
            pick.number = number;
            // A save keeps the marks of named lines only, so only they are read.
            pick.matched = line.isPlayer() && value.endsWith(QLatin1Char('w'));
        }
        rs->moveNext();
    }
    return game;
}

// Reads a game from a given database without showing it. The layout is checked before the upgrade,
// so a file that fails the check is not written to.
Game GameFile::loadGameFile(Database& db) {
    const int columns = checkLayout(db);
    std::unique_ptr<RecordSet> misc = db.openRecordSet(kMisc);
    misc->moveFirst();
    const bool current = textOf(misc->value(QStringLiteral("Version"))) == versionString();
    misc.reset();
    // Any stored version text other than versionString(), empty text included, leads to the
    // upgrade. The record set is released first.
    if (!current)
        upgradeGameFile(db);
    return readGame(db, columns);
}

// Returns false only when the user cancels at the drive check; other failures are thrown after the
// board's state has been put back. Needs an open game file.
bool GameFile::saveGame() {
    Board& b = f.board;
    if (!m_db)
        throw AppError(91, QStringLiteral("No game file is open."));
    if (!f.platform.files.sameVolume(f.platform.programFolder, b.gameFilePath)) {
        f.fileCommands.checkSaveDrive();
        if (b.saveCancelled) {
            // The flag serves one save only. If it stayed set, the next save to another drive
            // would be taken as cancelled too. Nothing needs restoring here, as redraw and the
            // flags are still untouched.
            b.saveCancelled = false;
            return false;
        }
    }
    b.GridNum.setRedraw(false);
    b.GridData.setRedraw(false);
    f.hourglass = true;
    // Kept for the catch block, because both flags are cleared before the write has succeeded.
    const bool dirtyBefore = b.gameDirty;
    const bool undoBefore = f.CmdTool[ToolUndoChanges].enabled;
    b.gameDirty = false;
    f.CmdTool[ToolUndoChanges].enabled = false;
    try {
        // A file that has gone or become read-only since it was opened is not written
        // through the handle still held on it.
        f.fileCommands.checkGameFileStillThere();
        // The engine could not make its journal there; fail before touching the file.
        if (f.fileCommands.unwritableGameFolder())
            throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
        m_db->beginTransaction();
        writeGame(*m_db, b.shownGame());
        m_db->commit();
    } catch (...) {
        // The file keeps what it held before; the board keeps its unsaved state.
        try {
            // This also runs when a check failed before the transaction began. An AppError from
            // the rollback is swallowed so that the caller gets the original error from the throw
            // below.
            m_db->rollback();
        } catch (const AppError&) {
        }
        b.gameDirty = dirtyBefore;
        f.CmdTool[ToolUndoChanges].enabled = undoBefore;
        finish();
        throw;
    }
    finish();
    return true;
}

// Shows the open file's game on the board. The whole Game is read before the grids and lists are
// changed, so a file that cannot be read does not leave half a game on show.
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
    const Game game = [&] {
        const int columns = checkLayout(*m_db);
        std::unique_ptr<RecordSet> misc = m_db->openRecordSet(kMisc);
        misc->moveFirst();
        const bool current = textOf(misc->value(QStringLiteral("Version"))) == versionString();
        misc.reset();
        if (!current)
            upgradeGameFile();
        return readGame(*m_db, columns, &web);
    }();

    // Player columns. Weeks holds them, but Playerx's fields are what the file can
    // hold and what a save writes, so they decide when the two disagree.
    if (game.columns() != b.playerColumns) {
        f.FrmTxtNum.visible = false;
        f.gameShape.setPlayerColumns(columnsIndex(game.columns()), true);
    }

    // Fewer lines in the file: drop lines from the end.
    while (game.lineCount() < b.GridData.rows())
        f.gameShape.removeLastLine();

    // A clean board.
    if (!b.LstNum.isEmpty())
        f.fileCommands.clearBoard(ClearMode::SelectedNumbers);
    if (!b.LstPlayer.isEmpty())
        f.fileCommands.clearBoard(ClearMode::PicksAndCounts);
    b.weeksText.clear();
    // Reset after the clearing calls, so that emptying the old board does not count as a change to
    // the new game.
    b.gameDirty = false;
    f.CmdTool[ToolUndoChanges].enabled = false;
    b.LstNum.clear();
    b.LstPlayer.clear();
    Grid& g = b.GridData;
    for (int r = 0; r < g.rows(); ++r)
        g.setTextMatrix(r, 1, QString());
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
    // The two menus mirror each other and each ends with one checked item. highIndex relies on
    // readGame having kept the value within 25 to 54.
    for (MenuArray* a : {&m.MnuHigh, &m.MnuHighTool}) {
        for (MenuItem& item : *a)
            item.checked = false;
        (*a)[static_cast<size_t>(highIndex(highest))].checked = true;
    }
    b.highestNumber = highest;

    // The selection grid's marks.
    const bool deleteMode = f.options.markingMode() == MarkingMode::Delete;
    Grid& num = b.GridNum;
    for (int r = 0; r < 3; ++r) {
        for (int c = 1; c <= 18; ++c) {
            num.setCurrent(r, c);
            switch (game.state(Board::numberAt(r, c))) {
            case NumberState::OutOfGame:
                num.setCellBackColor(colours.window);
                num.setCellForeColor(colours.window);
                break;
            case NumberState::Drawn:
                // Numbers are appended in grid order, row by row. The file does not keep the order
                // of drawing, only the last selected number.
                b.LstNum.append(num.cell(r, c).text);
                // Delete mode hides a drawn number by giving text and background the same colour;
                // otherwise it is highlighted. The cell's text stays in both cases.
                num.setCellBackColor(deleteMode ? colours.normalBackground : colours.highlight);
                num.setCellForeColor(deleteMode ? colours.normalBackground : colours.text);
                break;
            case NumberState::Open:
                num.setCellBackColor(colours.normalBackground);
                num.setCellForeColor(colours.text);
                break;
            }
        }
    }

    // The player lines, into grid rows 0, 1, 2 ...
    for (int r = 0; r < g.rows(); ++r) {
        const PlayerLine& line = game.lines[static_cast<size_t>(r)];
        for (int c = 0; c < g.cols(); ++c) {
            b.formatPlayerCell(r, c);
            g.setTextMatrix(r, c, QString());
        }
        if (line.isPlayer())
            g.setTextMatrix(r, 1, QLatin1Char(' ') + line.name);
        bool linePicked = false;
        for (int c = FirstPickCol; c < g.cols(); ++c) {
            const Pick& pick = line.picks[static_cast<size_t>(c - FirstPickCol)];
            if (pick.number == 0)
                continue;
            g.setTextMatrix(r, c, QString::number(pick.number));
            // LstPlayer gets one entry for each line that has picks, its first: picks 5, 12 and 30
            // add only 5. An empty list therefore means no picks, which is what the clearing test
            // above goes by.
            if (!linePicked) {
                linePicked = true;
                b.LstPlayer.append(QString::number(pick.number));
            }
            if (pick.matched) {
                // The colour calls act on the current cell, so it has to be set first.
                g.setCurrent(r, c);
                if (deleteMode)
                    g.setCellForeColor(g.cellBackColor());
                else
                    g.setCellBackColor(colours.highlight);
            }
        }
        const int matched = line.matches();
        if (matched > 0)
            g.setTextMatrix(r, 0, QString::number(matched));
        // A full line lights its count and name cells: with 6 columns, 6 matches do it and 5 do
        // not.
        if (matched == b.playerColumns) {
            for (int c : {0, 1}) {
                g.setCurrent(r, c);
                g.setCellBackColor(colours.highlight);
            }
        }
    }

    // First page, tools.
    b.scrollGuard = ScrollGuardBusy;
    f.gameShape.setScrollRange();
    b.ScrollHgt.value = 0;
    b.ScrollPage.value = 0;
    b.scrollGuard = 0;
    f.paging.relabel(0);
    f.marking.updateToolbarState();
    // Cleared a second time, since lines have been added and the toolbar updated since the first.
    f.CmdTool[ToolUndoChanges].enabled = false;

    // Last selected number, web address, start date, weeks.
    b.lastSelected = game.lastSelected > 0 ? QString::number(game.lastSelected) : QString();
    // A file without an address leaves the board's present one in place.
    if (web)
        b.webAddress = *web;
    if (game.startDate) {
        b.startDate = game.startDate->toString(QStringLiteral("MM/dd/yy"));
        b.startDateLong = game.startDate->toString(QStringLiteral("MM/dd/yyyy"));
    } else {
        b.startDate = QStringLiteral("Start Date");
        b.startDateLong.clear();
    }
    b.weeksText = f.calendar.countWeeks();

    // Current cells, player count, the editor.
    b.GridNum.setCurrent(0, 1);
    // The previous game may have had more lines: an edit row of 100 does not exist in a game of
    // 24, so editing restarts at the top. finish uses this row again.
    if (b.editRow >= g.rows())
        b.editRow = 0;
    g.setCurrent(b.editRow, b.editCol);
    b.playerCountText = Game::playerCountText(game.playerCount());
    const bool nameEditor = f.FrmPlayer.visible || b.editCol == 1;
    f.editors.showCellEditor(nameEditor ? EditorKind::Name : EditorKind::Pick);
    finish();
}

} // namespace tbx
