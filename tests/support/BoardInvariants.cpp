/*
 * Recomputes what a loaded window should show from its grids and lists, and reports each
 * disagreement as a sentence instead of stopping at the first. boardFaults tests the ranges first,
 * then walks the player lines to count names, picks and matches, and holds those counts against
 * the texts and lists the board keeps. Last, it compares each painted cell with the look the board
 * gives for it. boardPicture judges nothing: it writes the same state out as text, so that two
 * windows can be compared line by line.
 */
#include "BoardInvariants.h"

#include "app/FrmTombolix.h"

#include <QDate>

#include <set>

namespace tbx::test {

namespace {

// The number a cell text stands for when it is written as the program writes
// numbers (no sign, no leading zero), else 0.
int numberText(const QString& text) {
    // Writing the number back and comparing rejects what toInt accepts too freely: "07" parses to
    // 7, but "7" differs from "07", so the result is 0. As only numbers above 0 pass, 0 is free to
    // mean "not a number".
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 && QString::number(n) == text ? n : 0;
}

QString at(int row, int col) {
    return QStringLiteral("(%1, %2)").arg(row).arg(col);
}

} // namespace

QStringList boardFaults(const FrmTombolix& f) {
    QStringList faults;
    auto fault = [&](const QString& text) { faults << text; };
    const Board& b = f.board;
    const Grid& g = b.GridData;
    const ColourRoles& colours = b.colours;

    // A wrong line count does not end the check, because the loops below run to g.rows() itself.
    if (g.rows() < MinRows || g.rows() > MaxRows)
        fault(QStringLiteral("%1 lines").arg(g.rows()));
    // The only early return: the menu check below turns this number into an item index, and later
    // checks use it as their upper bound, so with a bad value they would mean nothing.
    if (b.highestNumber() < HighestNumberMin || b.highestNumber() > HighestNumberMax) {
        fault(QStringLiteral("highest number %1").arg(b.highestNumber()));
        return faults;
    }
    for (const MenuArray* menu : {&f.menus.MnuHigh, &f.menus.MnuHighTool}) {
        for (size_t i = 0; i < menu->size(); ++i) {
            // Compares both ways, so a missing check mark and a surplus one are both faults, in
            // each of the two menus.
            if ((*menu)[i].checked != (static_cast<int>(i) == highIndex(b.highestNumber())))
                fault(QStringLiteral("highest-number item %1 checked wrongly").arg(i));
        }
    }
    const std::set<int> columnCounts = {5, 6, 10, 15, 20};
    if (!columnCounts.count(b.playerColumns()))
        fault(QStringLiteral("%1 player columns").arg(b.playerColumns()));
    // Column 0 holds the match count and column 1 the name, so 5 player columns need 7 grid
    // columns.
    if (g.cols() != b.playerColumns() + 2)
        fault(QStringLiteral("%1 grid columns for %2 player columns")
                  .arg(g.cols())
                  .arg(b.playerColumns()));

    int picked = 0;
    int players = 0;
    for (int r = 0; r < g.rows(); ++r) {
        const QString name = g.textMatrix(r, 1);
        if (!name.isEmpty()) {
            ++players;
            // The cell shows the stored name behind one space; a name that storedName would still
            // alter fails here.
            if (name != QLatin1Char(' ') + Game::storedName(name))
                fault(
                    QStringLiteral("name '%1' of line %2 not in its stored form").arg(name).arg(r));
        }
        bool any = false;
        int matched = 0;
        for (int c = 2; c < g.cols(); ++c) {
            const QString pick = g.textMatrix(r, c);
            if (pick.isEmpty())
                continue;
            // Set before the pick is judged, so a line whose only pick is malformed still counts
            // as a line with picks.
            any = true;
            const int n = numberText(pick);
            if (n < 1 || n > b.highestNumber())
                fault(QStringLiteral("pick '%1' at %2").arg(pick, at(r, c)));
            if (b.isMarked(g, r, c))
                ++matched;
        }
        picked += any ? 1 : 0;
        // No match is shown as an empty cell, not as "0".
        const QString count = matched > 0 ? QString::number(matched) : QString();
        if (g.textMatrix(r, 0) != count)
            fault(QStringLiteral("line %1 counts '%2' with %3 matched picks")
                      .arg(r)
                      .arg(g.textMatrix(r, 0))
                      .arg(matched));
        // With 5 player columns, 5 matched picks must light both the count and the name cell, and
        // 4 must light neither.
        const bool complete = matched == b.playerColumns();
        for (int c : {0, 1}) {
            if ((g.cell(r, c).back == colours.highlight) != complete)
                fault(QStringLiteral("cell %1 lit wrongly").arg(at(r, c)));
        }
    }
    // Lines count here by their picks alone: a named line without picks adds to players but not to
    // picked.
    if (b.LstPlayer.size() != picked)
        fault(QStringLiteral("%1 entries in LstPlayer for %2 lines with picks")
                  .arg(b.LstPlayer.size())
                  .arg(picked));
    const QString playerCount = players == 0 ? QString()
                                : players == 1
                                    ? QStringLiteral("1  Player")
                                    : QString::number(players) + QStringLiteral("  Players");
    if (b.playerCountText() != playerCount)
        fault(QStringLiteral("player count '%1' for %2 players")
                  .arg(b.playerCountText())
                  .arg(players));

    std::set<int> listed;
    for (const QString& n : b.LstNum) {
        const int number = numberText(n);
        // insert reports false for a number already listed, so duplicates are faults too. The
        // bound is HighestNumberMax, not the game's own highest number, and a value out of range
        // never enters the set.
        if (number < 1 || number > HighestNumberMax || !listed.insert(number).second)
            fault(QStringLiteral("'%1' in LstNum").arg(n));
    }
    for (int n = 1; n <= HighestNumberMax; ++n) {
        if (b.isNumberSelected(n) != (listed.count(n) > 0))
            fault(QStringLiteral("number %1 selected and listed disagree").arg(n));
    }
    const QString last = b.lastSelectedText();
    if (!last.isEmpty()) {
        const int n = numberText(last);
        // Stricter than the list check above: the last number must lie within the current highest
        // number.
        if (n < 1 || n > b.highestNumber())
            fault(QStringLiteral("last selected number '%1'").arg(last));
    }
    const QString start = b.startDateText();
    const QString startLong = f.calendar.startDateLong();
    if (start == QLatin1String("Start Date")) {
        if (!startLong.isEmpty())
            fault(QStringLiteral("no start date but '%1' in the calendar").arg(startLong));
    } else {
        const QDate date = Game::parseDate(start);
        // Formatting the date back demands the padded form: "1/5/26" may parse, but it is written
        // "01/05/26" and so differs. The calendar must hold the same day with a four-digit year.
        if (!date.isValid() || date.toString(QStringLiteral("MM/dd/yy")) != start ||
            date.toString(QStringLiteral("MM/dd/yyyy")) != startLong)
            fault(QStringLiteral("start date '%1' / '%2'").arg(start, startLong));
    }
    // Every cell shows what the game holds.
    for (int n = 1; n <= HighestNumberMax; ++n) {
        // Runs to HighestNumberMax, so the cells above the game's highest number are compared as
        // well.
        const NumberCell nc = Board::numberCell(n);
        const Cell& cell = b.GridNum.cell(nc.row, nc.col);
        const Board::Look look = b.numberLook(n);
        if (cell.text != look.text || cell.back != look.back || cell.fore != look.fore)
            fault(QStringLiteral("number %1 shown unlike the game").arg(n));
    }
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            const Cell& cell = g.cell(r, c);
            const Board::Look look = b.cellLook(r, c);
            if (cell.text != look.text || cell.back != look.back || cell.fore != look.fore)
                fault(QStringLiteral("cell %1 shown unlike the game").arg(at(r, c)));
        }
    }
    if (b.ScrollHgt.max != b.scrollMax())
        fault(QStringLiteral("scroll range %1 for %2 lines").arg(b.ScrollHgt.max).arg(g.rows()));
    return faults;
}

QStringList boardPicture(const FrmTombolix& f) {
    const Board& b = f.board;
    QStringList out;
    // The number grid comes first, then the player grid; the order is fixed so that equal boards
    // give equal lists.
    for (const Grid* grid : {&b.GridNum, &b.GridData}) {
        for (int r = 0; r < grid->rows(); ++r) {
            QString line;
            for (int c = 0; c < grid->cols(); ++c) {
                const Cell& cell = grid->cell(r, c);
                line += QStringLiteral("%1/%2/%3 ")
                            .arg(cell.text)
                            .arg(cell.back, 0, 16)
                            .arg(cell.fore, 0, 16);
            }
            out << line;
        }
    }
    out << QStringLiteral("H %1, %2 columns").arg(b.highestNumber()).arg(b.playerColumns())
        << QStringLiteral("last '%1', start '%2' '%3', weeks '%4', '%5'")
               .arg(b.lastSelectedText(), b.startDateText(), f.calendar.startDateLong(),
                    f.infoBar.weeksCaption(), b.playerCountText())
        << QStringLiteral("LstNum ") + b.LstNum.join(QLatin1Char(' '))
        << QStringLiteral("LstPlayer ") + b.LstPlayer.join(QLatin1Char(' '));
    return out;
}

} // namespace tbx::test
