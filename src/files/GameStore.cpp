/*
 * Turns a game in memory into records of the open database and back. Writing goes over the
 * existing records by position and adds new ones when they run out; reading takes the game-wide
 * values first, because the size of the game and its highest number decide how the grid and the
 * player lines are read. The draw log comes last in both directions and is handled by its own
 * functions. Loading a file means checking its layout, upgrading it if its version differs, then
 * reading; readGame relies on the first two having been done.
 */
#include "GameStore.h"
#include "GameFileTables.h"

#include "game/GameFiles.h"
#include "game/SelectionGrid.h"
#include "game/TextValue.h"

#include <QDate>
#include <algorithm>

namespace tbx {

using namespace gamefile;

QString GameStore::versionString() {
    // A version of the form a.b.c gives "ab". value() returns an empty string for a missing part,
    // so a version without a dot does not fail.
    const QStringList parts = QStringLiteral(TOMBOLIX_VERSION).split(QLatin1Char('.'));
    return parts.value(0) + parts.value(1);
}

// Needs a file whose Playerx has the game's column count, as the picks are set by field position.
// Several tables change here, so the caller's transaction is what keeps a failure halfway from
// leaving a mixed game.
void GameStore::writeGame(Database& db, const Game& game) {
    {
        std::unique_ptr<RecordSet> rs = db.openRecordSet(kPlayers);
        if (rs->recordCount() > 0)
            rs->moveFirst();
        for (const PlayerLine& line : game.lines) {
            // Reuses the next record while there is one. Records beyond the last line stay in the
            // table; Rows, written below, tells a reader how many lines count.
            if (rs->eof())
                rs->addNew();
            else
                rs->edit();
            const int matches = line.matches();
            rs->setValue(0, matches > 0 ? numberText(matches) : QString());
            rs->setValue(1, line.isPlayer() ? QLatin1Char(' ') + line.name : QString());
            for (size_t c = 0; c < line.picks.size(); ++c) {
                const Pick& pick = line.picks[c];
                QString value;
                if (pick.number != 0) {
                    value = numberText(pick.number);
                    // The mark is dropped for an unnamed line although its number is kept;
                    // readGame applies the same rule, so a save and a load agree.
                    if (line.isPlayer() && pick.matched)
                        value += kSelected;
                }
                rs->setValue(static_cast<int>(c) + kFirstPickField, value);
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
        for (int r = 0; r < SelectionRows; ++r) {
            if (rs->eof())
                rs->addNew();
            else
                rs->edit();
            for (int c = 1; c <= SelectionColumns; ++c) {
                const int number = numberAt(r, c);
                const NumberState state = game.state(number);
                // The number is always written and the state only adds to it: 54 is stored as "54"
                // when open, "54  w" when drawn and "54  x" when out of the game.
                rs->setValue(c - 1,
                             numberText(number) + (state == NumberState::OutOfGame ? kOutOfGame
                                                   : state == NumberState::Drawn   ? kSelected
                                                                                   : QString()));
            }
            rs->update();
            if (!rs->eof())
                rs->moveNext();
        }
    }
    std::unique_ptr<RecordSet> rs = db.openRecordSet(kMisc);
    // Miscx holds a single record that is edited in place, so fields not set here, such as Serial
    // and EDate, keep what an existing file has in them.
    if (rs->recordCount() > 0) {
        rs->moveFirst();
        rs->edit();
    } else {
        rs->addNew();
    }
    rs->setValue(QStringLiteral("Version"), versionString());
    rs->setValue(QStringLiteral("HighNum"), game.highest());
    // Weeks receives the number of pick columns. readGame does not read it back: it gets the count
    // from its caller, which derives it from the fields of Playerx.
    rs->setValue(QStringLiteral("Weeks"), QString::number(game.columns()));
    rs->setValue(QStringLiteral("Rows"), game.lineCount());
    rs->setValue(QStringLiteral("LSelect"),
                 game.lastSelected > 0 ? QString::number(game.lastSelected) : QString());
    rs->setValue(QStringLiteral("Web"), gamefiles::makerWebAddress());
    // Without a date the field gets this placeholder text, which is no date when read, so the game
    // comes back without one.
    rs->setValue(QStringLiteral("SDate"), game.startDate
                                              ? game.startDate->toString(QStringLiteral("MM/dd/yy"))
                                              : QStringLiteral("Start Date"));
    rs->update();
    rs.reset();
    // Runs once the record sets above are released, and may create the table in a file that lacks
    // it.
    writeDrawLog(db, game.drawLog);
}

Game GameStore::readGame(Database& db, int columns, std::optional<QString>* webAddress) {
    std::unique_ptr<RecordSet> misc = db.openRecordSet(kMisc);
    misc->moveFirst();
    // Fewer than 24 lines or more than 264 in the file: the game has 24 or 264.
    const QVariant storedRows = misc->value(QStringLiteral("Rows"));
    // Text that is no number converts to 0 and so also ends at the lower limit; 300 ends at 264.
    const int rows =
        std::clamp(storedRows.isValid() && !storedRows.isNull() ? storedRows.toInt() : MinRows,
                   MinRows, MaxRows);
    // Anything outside 25..54 reads as 54.
    const QVariant high = misc->value(QStringLiteral("HighNum"));
    // Not clamped like the rows: a stored 20 becomes 54, not the nearer 25.
    int highest = high.isValid() && !high.isNull() ? high.toInt() : HighestNumberMax;
    if (highest < HighestNumberMin || highest > HighestNumberMax)
        highest = HighestNumberMax;
    Game game(columns, rows, highest);

    // Checked against the highest number settled above, so a last number outside this game reads
    // as 0, meaning none.
    const int last = numberIn(textOf(misc->value(QStringLiteral("LSelect"))).trimmed(), 1, highest);
    game.lastSelected = last;
    const QVariant web = misc->value(QStringLiteral("Web"));
    if (webAddress && web.isValid() && !web.isNull())
        *webAddress = web.toString();
    // A start date is kept in the calendar's form, mm/dd/yy; a date that form cannot
    // give back (a year outside 1930 to 2029) is none.
    const QDate startDate = Game::parseDate(textOf(misc->value(QStringLiteral("SDate"))));
    // For example, March 5, 2031 is written as 03/05/31, which reads back as 1931; the two differ,
    // so the date is not taken.
    if (startDate.isValid() &&
        Game::parseDate(startDate.toString(QStringLiteral("MM/dd/yy"))) == startDate)
        game.startDate = startDate;
    misc.reset();

    // The selection grid's marks. A row the file has no record for takes the states
    // of the highest number.
    {
        std::unique_ptr<RecordSet> rs = db.openRecordSet(kNumbers);
        rs->moveFirst();
        for (int r = 0; r < SelectionRows; ++r) {
            for (int c = 1; c <= SelectionColumns; ++c) {
                const int number = numberAt(r, c);
                const QString value = rs->eof() ? (number > highest ? kOutOfGame : QString())
                                                : textOf(rs->value(c - 1));
                // Only the last character counts. The number in the cell is not compared, as its
                // position in the grid already tells which number it is.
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
        if (rs->eof())
            break;
        // Set before the picks, because isPlayer() below depends on the name. The match count in
        // field 0 is not read; the save works it out again from the line.
        line.name = Game::storedName(textOf(rs->value(1)));
        for (int c = 0; c < columns; ++c) {
            const QString value = textOf(rs->value(c + kFirstPickField));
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
    rs.reset();
    game.drawLog = readDrawLog(db);
    return game;
}

bool GameStore::isUpToDate(Database& db) {
    std::unique_ptr<RecordSet> misc = db.openRecordSet(kMisc);
    misc->moveFirst();
    // Tests for equality, not for older or newer: a file stamped by any other version counts as
    // out of date. Miscx must have a record.
    return textOf(misc->value(QStringLiteral("Version"))) == versionString();
}

Game GameStore::loadGameFile(Database& db) {
    // First, because the version test and the upgrade both need the Miscx record this ensures. It
    // also keeps the upgrade from writing into a file that is no game.
    const int columns = checkLayout(db);
    if (!isUpToDate(db))
        upgradeGameFile(db);
    return readGame(db, columns);
}

} // namespace tbx
