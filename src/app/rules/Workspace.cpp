/*
 * Holds the steps the rule classes share: recording a change, ending a bulk command, showing a
 * message, stamping a draw, and finding the sound file and output folders. Most commands end in
 * markChanged, directly or through endBulk.
 */
#include "Workspace.h"

#include "IdenticalWatch.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Sound.h"

namespace tbx {

namespace {
constexpr int kMaxSoundBytes = 11000;
} // namespace

void Workspace::markChanged(Change change) {
    document.dirty = true;
    if (!document.path.isEmpty())
        window.offerUndo();
    // Skipped for changes that keep the lines' picks, since they cannot create a new identical
    // group.
    if (change == Change::Lines)
        identical.check();
}

// Counterpart to a command's busy(true) and setRedraw(false). Redraw comes back only after the
// cell and editor are set, so the grid shows the finished state.
FocusAfter Workspace::endBulk() {
    board.GridData.setCurrent(board.editRow, board.editCol);
    window.reloadEditor();
    window.busy(false);
    board.GridData.setRedraw(true);
    markChanged();
    return FocusAfter::VisibleEditor;
}

MsgResult Workspace::message(const QString& text, MsgIcon icon, MsgButtons buttons) {
    return platform.dialogs.messageBox(text, QStringLiteral("Tombolix"), icon, buttons);
}

DrawStamp Workspace::stamp(DrawHow how) const {
    const QDateTime now = platform.clock.now();
    const QDateTime utc = now.toUTC();
    // Cuts the time to whole seconds: 250 ms are taken off 12:30:15.250. The week number uses the
    // local date, not the UTC one.
    return DrawStamp{utc.addMSecs(-utc.time().msec()),
                     Game::weekNumber(board.game().startDate, now.date()), how};
}

void Workspace::playMatchSound() {
    if (options.sound() && soundFilePresent(platform))
        platform.sound.play(soundPath(platform));
}

QString Workspace::outputsFolder() const {
    return gamefiles::outputsFolder(platform.files, platform.programFolder,
                                    platform.userDataFolder);
}

std::optional<QString> Workspace::prepareGameFolder() {
    if (document.path.isEmpty())
        return std::nullopt;
    try {
        return requireGameFolder();
    } catch (const AppError&) {
        // The caller cannot tell a game without a file from a folder that failed;
        // requireGameFolder lets the error through instead.
        return std::nullopt;
    }
}

QString Workspace::requireGameFolder() {
    return gamefiles::preparedGameFolder(platform.files, outputsFolder(), board.game().name);
}

QString soundPath(const Platform& platform) {
    return platform.programFolder + QStringLiteral("/Tombolix.wav");
}

bool soundFilePresent(const Platform& platform) {
    const std::optional<std::int64_t> size = platform.files.fileSize(soundPath(platform));
    // A file without a known size counts as absent, and one of exactly the maximum size still
    // passes.
    return size && *size <= kMaxSoundBytes;
}

} // namespace tbx
