/*
 * Moves players between the open game and files picked in a dialog. An import runs in stages: the
 * file's bytes are parsed against the game, the result becomes a preview, and the board changes
 * only after the user's yes, in applyImport. That last step works on the shared workspace, where
 * the game, the grid rows and the list of lines holding picks have to stay in step. An export
 * takes the game as it stands and lets the chosen name decide between workbook and CSV. Failures
 * are told in a message, and the command then ends like a cancelled one.
 */
#include "PlayersFile.h"

#include "FileCommands.h"
#include "app/rules/GameShape.h"
#include "output/PlayersWorkbook.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

namespace tbx {

namespace {

const QChar LF(10);

QString sentence(const QString& text) {
    if (text.isEmpty())
        return text;
    return text.at(0).toUpper() + text.mid(1) + QLatin1Char('.');
}

QString players(int n) {
    return n == 1 ? QStringLiteral("1 player") : QStringLiteral("%1 players").arg(n);
}

// The dialogs open where the game's file is, else in the program folder.
QString startFolder(const Workspace& ws) {
    const QString& game = ws.document.path;
    return game.isEmpty() ? ws.platform.programFolder : QFileInfo(game).absolutePath();
}

// Shared by both dialogs. The order of the filters matters: exportPlayers inserts its workbook
// filter at index 1, between these two.
FileDialogRequest csvRequest(const Workspace& ws, const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.folder = startFolder(ws);
    request.filters = {QStringLiteral("CSV Files (*.csv)"), QStringLiteral("All Files (*)")};
    request.defaultSuffix = QStringLiteral("csv");
    return request;
}

QString importFailure(const QString& path, const QString& why) {
    return QStringLiteral("Unable to import players.") + LF + LF + path + LF + why;
}

} // namespace

// Works from its arguments alone and touches no board, so it can run before the user has agreed to
// anything.
ImportPreview PlayersFile::preview(const PlayersImport& import, const QString& path,
                                   int gameLines) {
    ImportPreview p;
    p.title = QStringLiteral("Import Players - Tombolix");
    p.file = path;
    p.refused = import.refused;
    p.canImport = import.acceptable();
    const QString file = QFileInfo(path).fileName();
    int gameLine = import.firstPosition + 1;
    for (const CsvPlayer& player : import.players) {
        QStringList picks;
        for (int n : player.picks)
            picks << QString::number(n);
        p.incoming.push_back(
            IncomingLine{player.line, gameLine++, player.name, picks.join(QLatin1Char(' '))});
    }
    const int count = static_cast<int>(import.players.size());
    // The rows read are the accepted players plus the refused ones; the header row is not counted.
    const int rows = count + static_cast<int>(import.refused.size());
    QStringList summary;
    if (p.canImport) {
        summary << QStringLiteral("%1 from %2 go into lines %3 to %4")
                       .arg(players(count), file)
                       .arg(import.firstPosition + 1)
                       .arg(import.firstPosition + count);
        // firstPosition + count is also the number of lines the game needs: 4 + 3 = 7 makes a game
        // of 5 lines grow to 7, while one of 10 stays as it is.
        if (import.firstPosition + count > gameLines)
            summary.back() += QStringLiteral("; the game grows from %1 to %2 lines")
                                  .arg(gameLines)
                                  .arg(import.firstPosition + count);
    } else if (!import.overflow.isEmpty()) {
        // An overflow is told ahead of refused rows when an import has both; the refused rows
        // still reach the preview through p.refused.
        summary << import.overflow + QStringLiteral(", so nothing is imported");
    } else if (!import.refused.empty()) {
        summary << QStringLiteral("%1 of the %2 rows of %3 cannot be imported, so nothing is")
                       .arg(import.refused.size())
                       .arg(rows)
                       .arg(file);
    } else {
        summary << file + QStringLiteral(" holds no players");
    }
    if (import.headerLine > 0)
        summary
            << QStringLiteral("line %1 is the header row and is left out").arg(import.headerLine);
    // The parts get their capital and full stop only here, because the growth clause may have been
    // appended to the first one.
    for (QString& s : summary)
        s = sentence(s);
    p.summary = summary.join(QLatin1Char(' '));
    if (!import.refused.empty())
        p.advice = QStringLiteral("Correct these rows in the file and import again.");
    return p;
}

FocusAfter PlayersFile::importPlayers(const Confirm& confirm) {
    const Platform& p = ws.platform;
    const std::optional<QString> chosen =
        p.dialogs.openFileDialog(csvRequest(ws, QStringLiteral(" Tombolix  -  Import Players")));
    if (!chosen)
        return FocusAfter::VisibleEditor;
    // The open game's file is never read as a players file: it holds no text, and a
    // mistaken choice is told plainly rather than as an unreadable file.
    if (FileCommands::sameFile(p.files, *chosen, ws.document.path)) {
        ws.message(importFailure(*chosen, QStringLiteral("This is the game's own file.")),
                   MsgIcon::Warning);
        return FocusAfter::VisibleEditor;
    }
    const std::optional<QByteArray> bytes = p.files.readFileStart(*chosen, PlayersCsvMaxBytes);
    if (!bytes) {
        ws.message(importFailure(*chosen, QStringLiteral("The file cannot be read.")),
                   MsgIcon::Warning);
        return FocusAfter::VisibleEditor;
    }
    const PlayersImport import = readPlayersCsv(*bytes, ws.board.game());
    if (import.failure) {
        // A line of 0 or less means the failure belongs to no particular line, so the "Line n: "
        // prefix is left out.
        const CsvRefusal& failure = *import.failure;
        ws.message(
            importFailure(*chosen, (failure.line > 0 ? QStringLiteral("Line %1: ").arg(failure.line)
                                                     : QString()) +
                                       sentence(failure.reason)),
            MsgIcon::Warning);
        return FocusAfter::VisibleEditor;
    }
    // An empty std::function throws when called, so confirm is tested first; without one the
    // import counts as declined.
    const bool confirmed = confirm && confirm(preview(import, *chosen, ws.board.GridData.rows()));
    // A yes is not enough by itself: an import that is not acceptable stays out whatever confirm
    // returned.
    if (confirmed && import.acceptable())
        return applyImport(import);
    return FocusAfter::VisibleEditor;
}

FocusAfter PlayersFile::applyImport(const PlayersImport& import) {
    Board& b = ws.board;
    Grid& g = b.GridData;
    if (!import.acceptable())
        return FocusAfter::Unchanged;
    ws.window.busy(true);
    // On the first page the grid rows are the lines in game order, and the lines
    // Add Row appends come last in both.
    ws.window.scrollTo(0);
    g.setRedraw(false);
    // One past the last position to fill, and so the least number of rows: with firstPosition 4
    // and 3 players it is 7, and a grid of 5 rows gets two more.
    const int needed = import.firstPosition + static_cast<int>(import.players.size());
    while (g.rows() < needed)
        m_shape.addRow(AddRowMode::AtEnd);
    m_shape.setScrollRange();

    // Must be gathered before addPlayers changes the lines, as the state before is needed to tell
    // which lines gained or lost their picks. Entry i is later matched with positions[i], so both
    // have to run in the same order from firstPosition.
    std::vector<bool> hadPicks;
    for (int position = import.firstPosition; position < needed; ++position)
        hadPicks.push_back(b.lineAt(b.rowOf(position)).hasPicks());
    const std::vector<int> positions = addPlayers(b.game(), import);
    // The lines holding picks, one line at a time as typing keeps them.
    for (size_t i = 0; i < positions.size(); ++i) {
        // Positions are places in the game; lineAt and paintRow take grid rows, hence the
        // conversion.
        const int row = b.rowOf(positions[i]);
        // Only a change alters LstPlayer, by one entry per line. The count is what is kept here:
        // the entry added is a fixed "1", and the one removed is simply the first, not one tied to
        // this line.
        const bool picks = b.lineAt(row).hasPicks();
        if (picks && !hadPicks[i])
            b.LstPlayer.append(QStringLiteral("1"));
        else if (!picks && hadPicks[i] && !b.LstPlayer.isEmpty())
            b.LstPlayer.removeFirst();
        b.paintRow(row);
    }

    // The first line that came in, on screen with the name editor over it.
    const int first = import.firstPosition;
    // The upper bound keeps the last page full: with 30 rows and, say, 10 visible lines, a first
    // position of 25 scrolls to 20. std::clamp requires that bound not to fall below 0, so the
    // grid must have at least VisibleLines rows.
    ws.window.scrollTo(std::clamp(first, 0, g.rows() - VisibleLines) * ScrollUnitsPerLine);
    // Looked up after the scroll, since rows are only known to follow game order on the first
    // page.
    b.editRow = b.rowOf(first);
    b.editCol = 1;
    g.setCurrent(b.editRow, b.editCol);
    ws.window.showNameEditor();
    return ws.endBulk();
}

FocusAfter PlayersFile::exportPlayers() {
    Board& b = ws.board;
    const Platform& p = ws.platform;
    FileDialogRequest request = csvRequest(ws, QStringLiteral(" Tombolix  -  Export Players"));
    // A CSV file carries no types, so a spreadsheet program takes names such as
    // "0042" or "3/4" for numbers or dates; a workbook keeps them as text. The type
    // chosen in the dialog gives the name its extension, and the extension decides.
    request.filters.insert(1, QStringLiteral("Workbooks (*.xlsx)"));
    request.fileName = b.game().name + QStringLiteral(" Players.csv");
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = p.dialogs.saveFileDialog(request);
    if (!chosen)
        return FocusAfter::VisibleEditor;
    const QString failed = QStringLiteral("Unable to export the players.  ");
    // Checked before anything is written, because the export would otherwise replace the open
    // game's file with a list of players. The two writers report in opposite ways: a value from
    // writePlayersWorkbook means failure, while writeFile returns false for it.
    if (FileCommands::sameFile(p.files, *chosen, ws.document.path)) {
        ws.message(failed + QString::number(err::PathFileAccess) + LF + LF + *chosen + LF +
                       QStringLiteral("This is the game's own file; choose another name."),
                   MsgIcon::Warning);
    } else if (isWorkbookPath(*chosen) ? writePlayersWorkbook(b.game(), *chosen).has_value()
                                       : !p.files.writeFile(*chosen, writePlayersCsv(b.game()))) {
        ws.message(failed + QString::number(err::PathFileAccess) + LF + LF + *chosen + LF +
                       QStringLiteral("The file could not be written; it is left as it was."),
                   MsgIcon::Warning);
    }
    return FocusAfter::VisibleEditor;
}

} // namespace tbx
