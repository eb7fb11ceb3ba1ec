/*
 * Brings the main window from launch to a usable state and later closes it down. Loading first
 * refuses unsuitable screens and locations, then lays out controls, applies stored settings and
 * reads a game named on the command line. Opening problems met on the way are only noted in
 * members, because the window is not usable yet; the last animation tick reports them. The window
 * stays disabled from activation until that tick. Closing commits a pending entry, offers to save,
 * then copies the game file, and either of the first two steps can stop it.
 */
#include "Startup.h"

#include "FrmTombolix.h"
#include "app/document/FileCommands.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/Screen.h"
#include "platform/Sound.h"

#include <QFileInfo>

namespace tbx {

namespace {
const QChar LF(10);
// Window positions are in twips; 15 to a pixel corresponds to 1440 per inch at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;
} // namespace

QString Startup::noticeText() {
    return gamefiles::noticeLine().trimmed();
}

QString Startup::screenText(QSize pixels) {
    return QStringLiteral("%1 x %2").arg(pixels.width()).arg(pixels.height());
}

// Leaves f.ended set when the program must not go on. Errors while preparing the window end the
// run, whereas an AppError while reading the named game only drops that game and lets the window
// open empty.
void Startup::load() {
    Platform& p = f.platform;
    if (screenText(p.screen.sizePixels()) == QLatin1String("640 x 480")) {
        f.message(
            QStringLiteral("Screen resolution must be 800 x 600 or higher to run this program."),
            MsgIcon::Information);
        f.ended = true;
        return;
    }
    if (p.files.isFileSystemRoot(p.programFolder)) {
        f.message(QStringLiteral("This program must be in a folder to run."), MsgIcon::Information);
        f.ended = true;
        return;
    }

    try {
        // A false result needs no handling here, since loadChecked() has already told the user and
        // set f.ended.
        if (!loadChecked())
            return;
    } catch (const AppError& e) {
        f.message(QString::number(e.number) + QLatin1Char(' ') + e.description + LF + LF +
                      QStringLiteral("An Unexpected Error has occured while loading."),
                  MsgIcon::Warning);
        f.settings.setLastGame(QString());
        f.ended = true;
        return;
    }

    Board& b = f.board;
    // The path is still set only if openCommandLineGame() managed to open the database, so
    // loadGame() has an open one to read.
    if (!f.document.path.isEmpty()) {
        try {
            f.gameFile.loadGame();
        } catch (const AppError&) {
            // loadGame() may have stopped half way, so the redraw flags, the hourglass and the
            // database are put back by hand. Clearing the path makes setTitle() below treat this
            // as a game without a file.
            m_openFailure = StartupOpenFailure::NotOpened;
            f.document.dirty = false;
            f.hourglass = false;
            b.GridNum.setRedraw(true);
            b.GridData.setRedraw(true);
            f.gameFile.closeDatabase();
            f.document.path.clear();
        }
        m_unwritableFolder = f.fileCommands.unwritableGameFolder().has_value();
    }
    setTitle();

    f.LblGame.rect.width = b.GridNum.rect.width - 50;
    f.LblGame.rect.left = b.GridNum.rect.left + 50;
    f.LblGame.rect.top = b.GridNum.rect.top + 20 - f.LblGame.rect.height;
    f.calendar.createDayLabels();
}

// Returns true when the program must not run from its folder, after telling the user why. The
// overrides are read straight from the store, so this works before loadSettings() has filled the
// options.
bool Startup::refuseLocation() {
    Platform& p = f.platform;
    const DriveType type = p.files.driveType(p.programFolder);
    if (f.settings.cdRomOverride() != QLatin1String("CDROff") && type == DriveType::CdRom) {
        f.message(QStringLiteral("Tombolix cannot run from a CD.") + LF +
                      QStringLiteral("Copy the program file to a folder on your hard drive. (e.g. "
                                     "C:\\Tombolix)"),
                  MsgIcon::Warning);
        return true;
    }
    if (f.settings.removableOverride() != QLatin1String("RDDOff")) {
        // A drive without a root directory is treated as a network drive, and this has to be
        // tested before the broader check for anything not fixed.
        if (type == DriveType::NoRootDir || type == DriveType::Remote) {
            f.message(QStringLiteral("Tombolix cannot run from a network drive.") + LF +
                          QStringLiteral("Copy the program file to a folder on this computers hard "
                                         "drive. (e.g. C:\\Tombolix)"),
                      MsgIcon::Warning);
            return true;
        }
        if (type != DriveType::Fixed) {
            f.message(QStringLiteral("Tombolix cannot run from a removeable disk.") + LF +
                          QStringLiteral("Copy the program file to a folder on your hard drive. "
                                         "(e.g. C:\\Tombolix)"),
                      MsgIcon::Warning);
            return true;
        }
    }
    return false;
}

// On success the path is set and the database is left open for load() to read. On failure the path
// is empty and m_openFailure holds the reason.
void Startup::openCommandLineGame() {
    Platform& p = f.platform;
    const QString trimmed = p.commandLine.trimmed();
    f.document.path = trimmed;
    // Takes no argument: it works on document.path, which is why the trimmed command line is
    // stored there first. If the resulting path does not exist, the text as typed is tried
    // instead.
    f.recall.getLongFilename();
    if (p.files.driveType(f.document.path) == DriveType::CdRom) {
        f.document.path.clear();
        m_openFailure = StartupOpenFailure::OnCdRom;
        return;
    }
    if (p.files.exists(f.document.path))
        p.files.clearAttributes(f.document.path);
    else
        f.document.path = trimmed;
    if (!f.gameFile.openGameDatabase(f.document.path)) {
        m_openFailure = StartupOpenFailure::NotOpened;
        f.document.path.clear();
    }
}

// The order matters: settings must be loaded before they are applied, and the grid must be laid
// out before labels and dividers are placed from its rectangle.
bool Startup::loadChecked() {
    Platform& p = f.platform;
    Board& b = f.board;
    if (refuseLocation()) {
        f.ended = true;
        return false;
    }

    // With a game named, the current directory is left alone until the open has been tried, so a
    // relative name is resolved against the directory the program was started in.
    if (p.commandLine.trimmed().isEmpty()) {
        p.files.setCurrentDir(p.programFolder);
        f.recall.checkFileAssociation();
    } else {
        openCommandLineGame();
    }

    p.files.setCurrentDir(p.programFolder);
    // Pixels are converted before centring: a screen 800 pixels wide is 12000 twips, so a window
    // of 9000 gets a left edge of 1500.
    const int screenWidth = p.screen.sizePixels().width() * kTwipsPerPixel;
    f.window.left = (screenWidth - f.window.width) / 2;
    f.window.top = 0;
    f.minimized = false;

    b.layoutAtStartup();
    f.menus.fillOptionMenus();
    placeControls();

    f.settings.loadSettings();
    // The spreadsheet check counts for one run only, so the result stored by an earlier run is
    // dropped here.
    f.settings.setSpreadsheetState(QStringLiteral("0"));
    f.settings.setSpreadsheetWriterName(QString());
    f.settings.applyGridOptions();

    f.settings.offerSoundOption();

    // Row labels, one beside each visible line.
    const Rect& grid = b.GridData.rect;
    f.LblPc.resize(VisibleLines);
    // Labels are chained: each top is the previous bottom plus 60. With a height of 190 they step
    // by 250, starting 80 below the grid's top.
    for (int i = 0; i < VisibleLines; ++i) {
        Label& l = f.LblPc[static_cast<size_t>(i)];
        l.rect = {0, 0, 285, 190};
        l.rect.top =
            i == 0 ? grid.top + 80 : f.LblPc[static_cast<size_t>(i - 1)].rect.bottom() + 60;
        l.caption = QString::number(i + 1);
        l.toolTip = QStringLiteral(" Player Grid Menu ");
        l.foreColor = b.colours.text;
    }

    // Divider lines under every second player line.
    f.FrmDivide.resize(11);
    // Divider i sits 60 above label 2 * i + 2, so divider 0 lies between the second and third
    // lines. Divider 10 uses label 22, which means VisibleLines must be at least 23.
    for (int i = 0; i <= 10; ++i) {
        Frame& d = f.FrmDivide[static_cast<size_t>(i)];
        d.rect = {grid.left + 55, f.LblPc[static_cast<size_t>(2 * i + 2)].rect.top - 60,
                  grid.width - 110, 15};
        d.backColor = b.colours.text;
    }
    f.settings.applyDividerLines();

    f.recall.fillRecallItem();

    b.GridNum.setCurrent(0, 1);
    b.GridData.setCurrent(0, 1);
    // The edit position has to match the current cell set on both grids just above.
    b.editRow = 0;
    b.editCol = 1;
    // Runs before load() reads a game, so a date that comes from the file is not wiped.
    b.game().startDate.reset();
    return true;
}

// Later rectangles are computed from earlier ones, so the order of assignments counts: ScrollHgt
// needs ScrollPage, and LblRow needs both ScrollHgt and LblCr.
void Startup::placeControls() {
    Board& b = f.board;
    const Rect& grid = b.GridData.rect;

    f.LblCr.caption = noticeText();
    f.LblCr.rect.width = 7000;
    f.LblCr.rect.height = 195;
    f.LblCr.rect.left = (f.window.width - f.LblCr.rect.width) / 2;
    f.LblCr.rect.top = grid.bottom();

    b.ScrollPage.rect = {grid.right(), grid.top + 10, 210, 450};
    b.ScrollHgt.rect = {grid.right(), b.ScrollPage.rect.bottom(), 210,
                        grid.height - b.ScrollPage.rect.height - 30};

    // Starts 300 left of the scroll bar and is 510 wide, so its right edge meets that of the 210
    // wide bar.
    f.LblRow.rect = {b.ScrollHgt.rect.left - 30 - 270, f.LblCr.rect.top, 270 + 30 + 210, 195};
    f.LblRow.toolTip =
        QStringLiteral(" Rows ") + QString::number(b.GridData.rows()) + QLatin1Char(' ');

    f.FrmDate.rect.left = grid.right() - 60 - f.FrmDate.rect.width;
    f.FrmDate.rect.top = grid.top + 50;
}

// Must run after the load attempt, because a failed load clears the path and then the default
// title and number range apply.
void Startup::setTitle() {
    Board& b = f.board;
    if (!f.document.path.isEmpty()) {
        f.fileCommands.setTitlesFromPath(f.document.path);
        return;
    }
    f.numberGrid.enableSelectionTools(false);
    b.game().title = QStringLiteral("TOMBOLIX");
    b.game().name = QStringLiteral("TOMBOLIX");
    for (MenuArray* a : {&f.menus.MnuHigh, &f.menus.MnuHighTool}) {
        for (MenuItem& item : *a)
            item.checked = false;
        // The last item stands for the highest range, matching setHighest() below; back() requires
        // that neither menu array is empty.
        a->back().checked = true;
    }
    b.game().setHighest(HighestNumberMax);
}

// Starts the opening animation once. CmdAuto becomes visible on the first tick and blocks later
// activations, while m_activating blocks a nested call that arrives during the short wait.
void Startup::activate() {
    if (f.CmdAuto.visible || m_activating)
        return;
    m_activating = true;
    f.editors.placeNameEditor();
    f.enabled = false;
    f.autoClip = EllipseBox{};
    f.platform.eventLoop.waitSeconds(0.1);
    f.Timer2.enabled = true;
    m_activating = false;
}

// Grows the ellipse by 5 on each side until either limit is reached. From x1 = -25 the next tick
// gives -30, which is no longer above -30, so the animation ends and the window is enabled.
void Startup::animationTick() {
    EllipseBox& e = f.autoClip;
    e.x1 -= 5;
    e.y1 -= 5;
    e.x2 += 5;
    e.y2 += 5;
    f.CmdAuto.visible = true;
    if (e.y2 < 138 && e.x1 > -30)
        return;

    f.Timer2.enabled = false;
    f.enabled = true;
    f.FrmPlayer.visible = true;
    f.setFocus(FocusTarget::TxtPlayerf);
    f.TxtPlayerf.selectAll();
    if (soundFilePresent(f.platform))
        f.platform.sound.play(soundPath(f.platform));
    Board& b = f.board;
    if (!b.GridNum.redraw())
        b.GridNum.setRedraw(true);
    if (!b.GridData.redraw())
        b.GridData.setRedraw(true);

    // The reason is copied and the member reset before the message is shown. document.path is
    // borrowed to build the displayed name, then emptied again because no file is open.
    if (m_openFailure != StartupOpenFailure::None) {
        const bool onCd = m_openFailure == StartupOpenFailure::OnCdRom;
        m_openFailure = StartupOpenFailure::None;
        f.document.path = f.platform.commandLine.trimmed();
        f.recall.getLongFilename();
        if (onCd)
            f.message(f.document.path + LF + LF +
                          QStringLiteral("Game files cannot be opened from a CD."),
                      MsgIcon::Warning);
        else
            f.message(QStringLiteral("The file ") + f.document.path +
                          QStringLiteral(" could not be opened."),
                      MsgIcon::Warning);
        f.document.path.clear();
    }
    if (m_unwritableFolder) {
        m_unwritableFolder = false;
        f.fileCommands.noteUnwritableGameFolder();
    }
}

// Minimising while Timer1 runs abandons the number being typed rather than letting the timer
// finish it out of sight.
void Startup::resized(bool minimized) {
    f.minimized = minimized;
    if (minimized && f.Timer1.enabled) {
        f.Timer1.enabled = false;
        f.board.typedNumber = 0;
        f.done(FocusAfter::VisibleEditor);
    }
}

bool Startup::shutdown() {
    Board& b = f.board;
    f.Timer1.enabled = false;

    const Grid& data = b.GridData;
    bool committed = false;
    // An editor still open may hold text the grid does not have yet. It is committed first so that
    // the save question below sees the change; a rejected entry cancels the close and returns to
    // its cell.
    if (f.FrmTxtNum.visible && f.TxtNumx.text != data.textMatrix(data.row(), data.col())) {
        f.editors.commitEntry();
        committed = true;
    } else if (f.FrmPlayer.visible && f.TxtPlayerx.text != data.textMatrix(b.editRow, 1)) {
        f.editors.commitEntry();
        committed = true;
    }
    if (committed && b.entryRejected) {
        b.GridData.setCurrent(b.editRow, b.editCol);
        return false;
    }

    if (!f.fileCommands.offerSave())
        return false;

    Platform& p = f.platform;
    if (!f.document.path.isEmpty())
        f.settings.setLastGame(f.document.path);
    // The database is closed before its file is copied below.
    f.gameFile.closeDatabase();

    if (!f.document.path.isEmpty()) {
        const std::optional<QString> folder = f.workspace.prepareGameFolder();
        if (folder) {
            const QString copy =
                *folder + QLatin1Char('/') + gamefiles::gameNameOf(f.document.path);
            if (p.files.exists(copy)) {
                p.files.clearAttributes(copy);
                p.files.removeFile(copy);
            }
            // Copies only if the old copy is really gone. A failed removal or copy is passed over
            // silently and does not stop the close.
            if (!p.files.exists(copy) && p.files.copyFile(f.document.path, copy))
                p.files.clearAttributes(copy);
        }
    }

    p.files.setCurrentDir(p.programFolder);
    f.ended = true;
    return true;
}

} // namespace tbx
