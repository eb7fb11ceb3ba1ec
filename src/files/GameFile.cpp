#include "GameFile.h"

#include "app/FrmTombolix.h"
#include "board/TextValue.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QDate>

namespace tbx {

namespace {

const QString kPlayers = QStringLiteral("Playerx");
const QString kNumbers = QStringLiteral("Numberx");
const QString kMisc = QStringLiteral("Miscx");
const QString kSelected = QStringLiteral("  w");
const QString kOutOfGame = QStringLiteral("  x");

FieldDef textField(const QString& name, int size) {
    return FieldDef{name, FieldType::Text, size, true, QString()};
}

FieldDef integerField(const QString& name, int defaultValue) {
    return FieldDef{name, FieldType::Integer, 0, false, defaultValue};
}

QString textOf(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

bool isDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The index of a player-columns menu item for N, or -1.
int columnsIndex(int n) {
    switch (n) {
    case 5:
        return 0;
    case 10:
        return 1;
    case 15:
        return 2;
    case 20:
        return 3;
    case 6:
        return 5;
    default:
        return -1;
    }
}

} // namespace

QString GameFile::versionString() {
    const QStringList parts = QStringLiteral(TOMBOLIX_VERSION).split(QLatin1Char('.'));
    return parts.value(0) + parts.value(1);
}

QString GameFile::webAddressText() {
    return QStringLiteral("https://tombolix.velmora.example/");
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
    m_db = Database::open(path, gamePassword());
}

void GameFile::closeDatabase() {
    m_db.reset();
}

void GameFile::createGameFile() {
    Board& b = f.board;
    creationFailed = false;
    if (b.gameFilePath.isEmpty())
        return;
    try {
        m_db.reset();
        m_db = Database::create(b.gameFilePath, gamePassword(),
                                QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 2);
        TableDef players{kPlayers,
                         {textField(QStringLiteral("0"), 6), textField(QStringLiteral("1"), 20)}};
        for (int c = 2; c < b.GridData.cols(); ++c)
            players.fields.push_back(textField(QString::number(c), 6));
        m_db->createTable(players);
        TableDef numbers{kNumbers, {}};
        for (int c = 1; c <= 18; ++c)
            numbers.fields.push_back(textField(QString::number(c), 6));
        m_db->createTable(numbers);
        m_db->createTable(TableDef{
            kMisc,
            {integerField(QStringLiteral("Version"), 10),
             integerField(QStringLiteral("HighNum"), 54), integerField(QStringLiteral("Rows"), 24),
             textField(QStringLiteral("LSelect"), 6), textField(QStringLiteral("Serial"), 50),
             textField(QStringLiteral("Web"), 70), textField(QStringLiteral("SDate"), 10),
             textField(QStringLiteral("EDate"), 10), textField(QStringLiteral("Weeks"), 30)}});
    } catch (const AppError& e) {
        creationFailed = true;
        b.gameTitle = QStringLiteral("TOMBOLIX");
        b.gameName = QStringLiteral("TOMBOLIX");
        m_db.reset();
        FileSystem& fs = f.platform.files;
        if (fs.exists(b.gameFilePath) && e.number != dberr::DatabaseExists) {
            fs.clearAttributes(b.gameFilePath);
            fs.removeFile(b.gameFilePath);
        }
        b.gameFilePath.clear();
        f.message(QStringLiteral("Unable to save this game.  ") + QString::number(e.number),
                  MsgIcon::Warning);
    }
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
    rs->setValue(QStringLiteral("Web"), webAddressText());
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

void GameFile::upgradeGameFile() {
    std::optional<TableDef> misc = m_db->tableDef(kMisc);
    if (!misc)
        throw AppError(dberr::ItemNotFound, QStringLiteral("Item not found in this collection."));
    bool hasEndDate = false;
    for (const FieldDef& field : misc->fields) {
        if (field.name == QLatin1String("EDate"))
            hasEndDate = true;
    }
    if (!hasEndDate)
        m_db->appendField(kMisc, textField(QStringLiteral("EDate"), 10));
    std::unique_ptr<RecordSet> rs = m_db->openRecordSet(kMisc);
    if (rs->recordCount() == 0)
        throw AppError(dberr::NoCurrentRecord, QStringLiteral("No current record."));
    rs->moveFirst();
    rs->edit();
    rs->setValue(QStringLiteral("Version"), versionString());
    const QVariant endDate = rs->value(QStringLiteral("EDate"));
    if (!endDate.isValid() || endDate.isNull())
        rs->setValue(QStringLiteral("EDate"), QStringLiteral("End Date"));
    rs->update();
}

void GameFile::loadGame() {
    Board& b = f.board;
    Menus& m = f.menus;
    const ColourRoles& colours = b.colours;
    if (!m_db)
        throw AppError(91, QStringLiteral("No game file is open."));
    f.hourglass = true;

    // 1. Version first: an older file is brought up to date before anything is read.
    std::unique_ptr<RecordSet> misc = m_db->openRecordSet(kMisc);
    if (misc->recordCount() == 0)
        throw AppError(dberr::NoCurrentRecord, QStringLiteral("No current record."));
    misc->moveFirst();
    if (textOf(misc->value(QStringLiteral("Version"))) != versionString()) {
        misc.reset();
        upgradeGameFile();
        misc = m_db->openRecordSet(kMisc);
        misc->moveFirst();
    }

    // 2. Player columns, stored in Weeks.
    const QString weeks = textOf(misc->value(QStringLiteral("Weeks"))).trimmed();
    int columnsItem = -1;
    if (!isDigits(weeks)) {
        if (b.playerColumns != 10)
            columnsItem = 1;
    } else if (weeks.toInt() != b.playerColumns) {
        columnsItem = columnsIndex(weeks.toInt());
    }
    if (columnsItem >= 0) {
        f.FrmTxtNum.visible = false;
        f.gameShape.setPlayerColumns(columnsItem, true);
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

    // 8. The selection grid's marks.
    const bool deleteMode = f.options.markingMode() == MarkingMode::Delete;
    Grid& num = b.GridNum;
    {
        std::unique_ptr<RecordSet> rs = m_db->openRecordSet(kNumbers);
        rs->moveFirst();
        for (int r = 0; r < 3 && !rs->eof(); ++r) {
            for (int c = 1; c <= 18; ++c) {
                const QString value = textOf(rs->value(c - 1));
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
            rs->moveNext();
        }
    }

    // 9. The player lines, into grid rows 0, 1, 2 ...
    int players = 0;
    {
        std::unique_ptr<RecordSet> rs = m_db->openRecordSet(kPlayers);
        rs->moveFirst();
        const QString complete = QString::number(b.playerColumns);
        for (int r = 0; r < g.rows() && !rs->eof(); ++r) {
            bool linePicked = false;
            for (int c = 0; c < g.cols(); ++c) {
                const QString value = textOf(rs->value(c));
                if (c <= 1) {
                    QString text = value;
                    // A count is a number; anything else reads as none.
                    if (c == 0 && !isDigits(text))
                        text.clear();
                    // A name longer than a name can be is brought to the stored form,
                    // so the game can be saved again.
                    if (c == 1 && text.size() > 16)
                        text = QLatin1Char(' ') + Entries::nameForStorage(text);
                    g.setTextMatrix(r, c, text);
                    if (g.cell(r, 0).text == complete) {
                        g.setCurrent(r, c);
                        g.setCellBackColor(colours.highlight);
                    }
                    if (c == 1 && !text.isEmpty())
                        ++players;
                    continue;
                }
                QString pick = value.left(2).trimmed();
                if (pick == QLatin1String("w"))
                    pick.clear();
                // Only numbers of this game are picks.
                if (!isDigits(pick) || pick.toInt() < 1 || pick.toInt() > highest)
                    pick.clear();
                g.setTextMatrix(r, c, pick);
                if (!pick.isEmpty() && !linePicked) {
                    linePicked = true;
                    b.LstPlayer.append(pick);
                }
                if (!pick.isEmpty() && value.endsWith(QLatin1Char('w'))) {
                    g.setCurrent(r, c);
                    if (deleteMode)
                        g.setCellForeColor(g.cellBackColor());
                    else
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
    const QString last = textOf(misc->value(QStringLiteral("LSelect"))).trimmed();
    b.lastSelected = isDigits(last) && last.toInt() <= highest ? last : QString();
    const QVariant web = misc->value(QStringLiteral("Web"));
    if (web.isValid() && !web.isNull())
        b.webAddress = web.toString();
    const QString start = textOf(misc->value(QStringLiteral("SDate")));
    const QDate startDate = parseDate(start);
    if (startDate.isValid()) {
        b.startDate = start;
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
