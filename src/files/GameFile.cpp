#include "GameFile.h"
#include "GameFileTables.h"

#include "app/FrmTombolix.h"
#include "board/TextValue.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QDate>

namespace tbx {

using namespace gamefile;

QString GameFile::versionString() {
    const QStringList parts = QStringLiteral(TOMBOLIX_VERSION).split(QLatin1Char('.'));
    return parts.value(0) + parts.value(1);
}

QString GameFile::gamePassword() const {
    return f.settings.gamePassword();
}

QDate GameFile::parseDate(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool okM = false;
    bool okD = false;
    bool okY = false;
    const int month = parts[0].toInt(&okM);
    const int day = parts[1].toInt(&okD);
    int year = parts[2].toInt(&okY);
    if (!okM || !okD || !okY || parts[2].size() > 4)
        return {};
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    return QDate(year, month, day);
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
    m_db = Database::open(path, gamePassword(), &GameFile::proveGameFile);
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
        f.editors.focusVisibleEditor();
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);
}

void GameFile::writePlayers() {
    Board& b = f.board;
    Grid& g = b.GridData;
    std::unique_ptr<RecordSet> rs = m_db->openRecordSet(kPlayers);
    if (rs->recordCount() > 0)
        rs->moveFirst();
    for (int row : b.gameOrderRows()) {
        if (rs->eof())
            rs->addNew();
        else
            rs->edit();
        const bool named = b.isPlayer(row);
        for (int c = 0; c < g.cols(); ++c) {
            QString value = g.cell(row, c).text;
            if (named && c >= 2 && b.isMarked(g, row, c))
                value += kSelected;
            rs->setValue(c, value);
        }
        rs->update();
        if (!rs->eof())
            rs->moveNext();
    }
}

void GameFile::writeNumbers() {
    Board& b = f.board;
    const Grid& num = b.GridNum;
    std::unique_ptr<RecordSet> rs = m_db->openRecordSet(kNumbers);
    if (rs->recordCount() > 0)
        rs->moveFirst();
    for (int r = 0; r < 3; ++r) {
        if (rs->eof())
            rs->addNew();
        else
            rs->edit();
        for (int c = 1; c <= 18; ++c) {
            QString value = num.cell(r, c).text;
            if (b.isOutOfGame(num, r, c))
                value += kOutOfGame;
            else if (b.isMarked(num, r, c))
                value += kSelected;
            rs->setValue(c - 1, value);
        }
        rs->update();
        if (!rs->eof())
            rs->moveNext();
    }
}

void GameFile::writeMisc() {
    Board& b = f.board;
    std::unique_ptr<RecordSet> rs = m_db->openRecordSet(kMisc);
    if (rs->recordCount() > 0) {
        rs->moveFirst();
        rs->edit();
    } else {
        rs->addNew();
    }
    rs->setValue(QStringLiteral("Version"), versionString());
    rs->setValue(QStringLiteral("HighNum"), b.highestNumber);
    rs->setValue(QStringLiteral("Weeks"), QString::number(b.playerColumns));
    rs->setValue(QStringLiteral("Rows"), b.GridData.rows());
    rs->setValue(QStringLiteral("LSelect"), b.lastSelected);
    rs->setValue(QStringLiteral("Web"), FileCommands::makerWebAddress());
    if (!b.startDate.isEmpty())
        rs->setValue(QStringLiteral("SDate"), b.startDate);
    rs->update();
}

bool GameFile::saveGame() {
    Board& b = f.board;
    if (!m_db)
        throw AppError(91, QStringLiteral("No game file is open."));
    if (!f.platform.files.sameVolume(f.platform.programFolder, b.gameFilePath)) {
        f.fileCommands.checkSaveDrive();
        if (b.saveCancelled) {
            b.saveCancelled = false;
            return false;
        }
    }
    b.GridNum.setRedraw(false);
    b.GridData.setRedraw(false);
    f.hourglass = true;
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
        writePlayers();
        writeNumbers();
        writeMisc();
        m_db->commit();
    } catch (...) {
        // The file keeps what it held before; the board keeps its unsaved state.
        try {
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

void GameFile::loadGame() {
    Board& b = f.board;
    Menus& m = f.menus;
    const ColourRoles& colours = b.colours;
    if (!m_db)
        throw AppError(91, QStringLiteral("No game file is open."));
    f.hourglass = true;

    // Nothing is written, not even the upgrade, to a file the rest cannot be read from.
    const int columns = checkLayout(*m_db);

    // 1. Version first: an older file is brought up to date before anything is read.
    std::unique_ptr<RecordSet> misc = m_db->openRecordSet(kMisc);
    misc->moveFirst();
    if (textOf(misc->value(QStringLiteral("Version"))) != versionString()) {
        misc.reset();
        upgradeGameFile();
        misc = m_db->openRecordSet(kMisc);
        misc->moveFirst();
    }

    // 2. Player columns. Weeks holds them, but Playerx's fields are what the file can
    // hold and what a save writes, so they decide when the two disagree.
    if (columns != b.playerColumns) {
        f.FrmTxtNum.visible = false;
        f.gameShape.setPlayerColumns(columnsIndex(columns), true);
    }

    // 3. Fewer lines in the file: drop lines from the end, down to 24.
    const QVariant storedRows = misc->value(QStringLiteral("Rows"));
    const int rows = storedRows.isValid() && !storedRows.isNull() ? storedRows.toInt() : MinRows;
    while (rows < b.GridData.rows() && b.GridData.rows() > MinRows)
        f.gameShape.removeLastLine();

    // 4 and 5. A clean board.
    if (!b.LstNum.isEmpty())
        f.fileCommands.clearBoard(ClearMode::SelectedNumbers);
    if (!b.LstPlayer.isEmpty())
        f.fileCommands.clearBoard(ClearMode::PicksAndCounts);
    b.weeksText.clear();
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

    // 6. More lines in the file: add lines, at most 264.
    while (rows > g.rows() && g.rows() <= MaxRows - 1)
        b.formatAddedLine();

    // 7. Highest number: anything outside 25..54 reads as 54.
    const QVariant high = misc->value(QStringLiteral("HighNum"));
    int highest = high.isValid() && !high.isNull() ? high.toInt() : HighestNumberMax;
    if (highest < HighestNumberMin || highest > HighestNumberMax)
        highest = HighestNumberMax;
    for (MenuArray* a : {&m.MnuHigh, &m.MnuHighTool}) {
        for (MenuItem& item : *a)
            item.checked = false;
        (*a)[static_cast<size_t>(highIndex(highest))].checked = true;
    }
    b.highestNumber = highest;
    misc.reset();

    // 8. The selection grid's marks. A row the file has no record for takes the
    // colours of the highest number.
    const bool deleteMode = f.options.markingMode() == MarkingMode::Delete;
    Grid& num = b.GridNum;
    {
        std::unique_ptr<RecordSet> rs = m_db->openRecordSet(kNumbers);
        rs->moveFirst();
        for (int r = 0; r < 3; ++r) {
            for (int c = 1; c <= 18; ++c) {
                const QString value =
                    rs->eof() ? (Board::numberAt(r, c) > highest ? kOutOfGame : QString())
                              : textOf(rs->value(c - 1));
                num.setCurrent(r, c);
                if (value.endsWith(QLatin1Char('x'))) {
                    num.setCellBackColor(colours.window);
                    num.setCellForeColor(colours.window);
                } else if (value.endsWith(QLatin1Char('w'))) {
                    b.LstNum.append(num.cell(r, c).text);
                    num.setCellBackColor(deleteMode ? colours.normalBackground : colours.highlight);
                    num.setCellForeColor(deleteMode ? colours.normalBackground : colours.text);
                } else {
                    num.setCellBackColor(colours.normalBackground);
                    num.setCellForeColor(colours.text);
                }
            }
            if (!rs->eof())
                rs->moveNext();
        }
    }

    // 9. The player lines, into grid rows 0, 1, 2 ... Every value is brought to the
    // form the program itself stores, so that what loads can always be saved again
    // and then loads the same: names as one space and the trimmed name, picks as the
    // number's text, marks on named lines only, and the match count counted from the
    // matched picks. A line the file has no record for is empty.
    int players = 0;
    {
        std::unique_ptr<RecordSet> rs = m_db->openRecordSet(kPlayers);
        rs->moveFirst();
        for (int r = 0; r < g.rows(); ++r) {
            const bool stored = !rs->eof();
            for (int c = 0; c < g.cols(); ++c) {
                b.formatPlayerCell(r, c);
                g.setTextMatrix(r, c, QString());
            }
            if (!stored)
                continue;
            const QString name = Entries::nameForStorage(textOf(rs->value(1)));
            if (!name.isEmpty()) {
                g.setTextMatrix(r, 1, QLatin1Char(' ') + name);
                ++players;
            }
            bool linePicked = false;
            int matched = 0;
            for (int c = FirstPickCol; c < g.cols(); ++c) {
                const QString value = textOf(rs->value(c));
                // Only numbers of this game are picks.
                const int pick = numberIn(value.left(2).trimmed(), 1, highest);
                if (pick == 0)
                    continue;
                g.setTextMatrix(r, c, QString::number(pick));
                if (!linePicked) {
                    linePicked = true;
                    b.LstPlayer.append(QString::number(pick));
                }
                // A save keeps the marks of named lines only, so only they are read.
                if (!name.isEmpty() && value.endsWith(QLatin1Char('w'))) {
                    ++matched;
                    g.setCurrent(r, c);
                    if (deleteMode)
                        g.setCellForeColor(g.cellBackColor());
                    else
                        g.setCellBackColor(colours.highlight);
                }
            }
            if (matched > 0)
                g.setTextMatrix(r, 0, QString::number(matched));
            if (matched == b.playerColumns) {
                for (int c : {0, 1}) {
                    g.setCurrent(r, c);
                    g.setCellBackColor(colours.highlight);
                }
            }
            rs->moveNext();
        }
    }

    // 10 and 11. First page, tools.
    b.scrollGuard = ScrollGuardBusy;
    f.gameShape.setScrollRange();
    b.ScrollHgt.value = 0;
    b.ScrollPage.value = 0;
    b.scrollGuard = 0;
    f.paging.relabel(0);
    f.marking.updateToolbarState();
    f.CmdTool[ToolUndoChanges].enabled = false;

    // 12 and 13. Last selected number, web address, start date, weeks.
    misc = m_db->openRecordSet(kMisc);
    misc->moveFirst();
    const int last = numberIn(textOf(misc->value(QStringLiteral("LSelect"))).trimmed(), 1, highest);
    b.lastSelected = last > 0 ? QString::number(last) : QString();
    const QVariant web = misc->value(QStringLiteral("Web"));
    if (web.isValid() && !web.isNull())
        b.webAddress = web.toString();
    // A start date is kept in the calendar's form, mm/dd/yy; a date that form cannot
    // give back (a year outside 1930 to 2029) is none.
    const QDate startDate = parseDate(textOf(misc->value(QStringLiteral("SDate"))));
    const QString startText = startDate.toString(QStringLiteral("MM/dd/yy"));
    if (startDate.isValid() && parseDate(startText) == startDate) {
        b.startDate = startText;
        b.startDateLong = startDate.toString(QStringLiteral("MM/dd/yyyy"));
    } else {
        b.startDate = QStringLiteral("Start Date");
        b.startDateLong.clear();
    }
    misc.reset();
    b.weeksText = f.calendar.countWeeks();

    // 14 to 16. Current cells, player count, the editor.
    b.GridNum.setCurrent(0, 1);
    if (b.editRow >= g.rows())
        b.editRow = 0;
    g.setCurrent(b.editRow, b.editCol);
    b.playerCountText = players == 0   ? QString()
                        : players == 1 ? QStringLiteral("1  Player")
                                       : QString::number(players) + QStringLiteral("  Players");
    const bool nameEditor = f.FrmPlayer.visible || b.editCol == 1;
    f.editors.showCellEditor(nameEditor ? EditorKind::Name : EditorKind::Pick);
    finish();
}

} // namespace tbx
