/*
 * Carries out the two player batch commands and returns the exit code, 0 on success. Export loads
 * the game and hands it to the workbook or the CSV writer. Import checks both paths, reads the CSV
 * and only then opens the database, where one transaction spans the upgrade, the added players and
 * the save. Failures before the transaction return directly; later ones roll it back.
 */
#include "CsvBatch.h"

#include "BatchGame.h"
#include "app/Settings.h"
#include "files/GameStore.h"
#include "game/PlayersCsv.h"
#include "output/PlayersWorkbook.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"
#include "platform/ReplacingFile.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

#include <cstdio>

namespace tbx::desktop {

namespace {

QString failureText(const AppError& e) {
    return QString::number(e.number) + QLatin1Char(' ') + e.description;
}

// A refused row as compilers report a line: "FILE:LINE: reason".
void printRefusal(const QString& file, const CsvRefusal& refusal) {
    const QString where =
        refusal.line > 0 ? file + QLatin1Char(':') + QString::number(refusal.line) : file;
    std::fputs((where + QStringLiteral(": ") + refusal.reason + QLatin1Char('\n'))
                   .toLocal8Bit()
                   .constData(),
               stderr);
}

// Returns nothing when the import may go on, otherwise the exit code to end with.
std::optional<int> refuseImportFiles(const BatchRequest& request) {
    const QFileInfo input(request.input);
    if (!input.exists()) {
        complain(request.input + QStringLiteral(": no such file"));
        return ExitUsage;
    }
    const QFileInfo game(request.game);
    if (const std::optional<int> refused = refuseGameFile(game))
        return refused;
    if (isTheSameFile(input, game)) {
        complain(request.input + QStringLiteral(" is the game file"));
        return ExitUsage;
    }
    // Asked before the CSV is read or the database opened, so a game that cannot be written ends
    // the run early.
    if (const std::optional<QString> reason = unwritable(game)) {
        complain(request.game + QStringLiteral(": cannot be written (") +
                 QString::number(err::PathFileAccess) + QLatin1Char(' ') + *reason +
                 QStringLiteral("); it is unchanged"));
        return ExitFailed;
    }
    return std::nullopt;
}

} // namespace

int runPlayersCsv(const BatchRequest& request) {
    const QtSettingsStore settings;
    // The game is loaded completely before the output is touched, so a failed load leaves an
    // existing output file as it was.
    const std::optional<Game> game =
        readGameUnchanged(request.game, StoredSettings(settings).gamePassword());
    if (!game)
        return ExitFailed;
    // The name's extension chooses the format, as the type chosen in Export Players...
    // does.
    if (isWorkbookPath(request.output)) {
        if (const std::optional<AppError> e = writePlayersWorkbook(*game, request.output)) {
            complain(request.output + QStringLiteral(": cannot be written (") + failureText(*e) +
                     QLatin1Char(')'));
            return ExitFailed;
        }
    } else if (const Written written = ReplacingFile::write(request.output, writePlayersCsv(*game));
               !written) {
        complain(request.output + QStringLiteral(": cannot be written (") +
                 failureText(*written.failure) + QLatin1Char(')'));
        return ExitFailed;
    }
    return 0;
}

int runImportCsv(const BatchRequest& request) {
    if (const std::optional<int> refused = refuseImportFiles(request))
        return *refused;
    const LocalFileSystem files;
    // Read before the database is opened, so an unreadable CSV ends the run without the game ever
    // being held.
    const std::optional<QByteArray> bytes = files.readFileStart(request.input, PlayersCsvMaxBytes);
    if (!bytes) {
        complain(request.input + QStringLiteral(": cannot be read (not a readable file)"));
        return ExitFailed;
    }

    const QtSettingsStore settings;
    // Declared outside the try block because the transaction below, and its rollback, still need
    // it.
    std::unique_ptr<Database> db;
    try {
        // Held exclusively from here on: no other program writes the game meanwhile.
        db = Database::open(request.game, StoredSettings(settings).gamePassword(),
                            &GameStore::proveGameFile);
    } catch (const AppError& e) {
        complain(request.game + QStringLiteral(": cannot be read (") + failureText(e) +
                 QLatin1Char(')'));
        return ExitFailed;
    }
    // The upgrade of an older file, the players and the save land in the file together
    // or not at all.
    bool loaded = false;
    try {
        db->beginTransaction();
        const int columns = GameStore::checkLayout(*db);
        if (!GameStore::isUpToDate(*db))
            GameStore::upgradeGameFile(*db);
        Game game = GameStore::readGame(*db, columns);
        // Decides the message below: an error before this point is reported as a failed load, a
        // later one as a failed write.
        loaded = true;
        const PlayersImport import = readPlayersCsv(*bytes, game);
        if (!import.acceptable()) {
            // This also undoes an upgrade made above, so a refused import leaves an older file in
            // its old layout.
            db->rollback();
            for (const CsvRefusal& refusal : import.problems())
                printRefusal(request.input, refusal);
            complain(request.game + QStringLiteral(": unchanged, no player was imported"));
            return ExitFailed;
        }
        // The players join the game in memory first; the file takes them only with the write and
        // the commit.
        addPlayers(game, import);
        GameStore::writeGame(*db, game);
        db->commit();
    } catch (const AppError& e) {
        // The error may come from beginTransaction() or commit() itself, so the rollback can fail
        // too. Its error is dropped to keep the first one for the message.
        try {
            db->rollback();
        } catch (const AppError&) {
        }
        complain(request.game + (loaded ? QStringLiteral(": cannot be written (") + failureText(e) +
                                              QStringLiteral("); it is unchanged")
                                        : QStringLiteral(": the game could not be loaded")));
        return ExitFailed;
    }
    return 0;
}

} // namespace tbx::desktop
