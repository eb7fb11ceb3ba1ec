/*
 * Follows the main window from the start-up checks to the close, over test doubles for the screen,
 * drives, dialogs, sound and settings. The order is that of the window system: onLoad, then
 * visible set and onActivate, then sixteen ticks of Timer2, and at the end onQueryUnload. Failures
 * that stop the program are reported during onLoad, while a game that could not be opened is
 * remembered in startup and reported on the last tick. The table tests make a new platform and
 * form for each case, because the message list, the settings and the ended flag would otherwise
 * carry over. The tests on fixtures share one form within a test.
 */
#include "FormFixture.h"
#include "platform/AppError.h"
#include "support/BoardSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace tbx::test {
namespace {

// These texts are compared with the shown message as a whole, so wording, spelling and line breaks
// must stay equal to the program's.
const QString kCdMessage =
    QStringLiteral("Tombolix cannot run from a CD.\n"
                   "Copy the program file to a folder on your hard drive. (e.g. C:\\Tombolix)");
const QString kNetworkMessage = QStringLiteral(
    "Tombolix cannot run from a network drive.\n"
    "Copy the program file to a folder on this computers hard drive. (e.g. C:\\Tombolix)");
const QString kRemovableMessage =
    QStringLiteral("Tombolix cannot run from a removeable disk.\n"
                   "Copy the program file to a folder on your hard drive. (e.g. C:\\Tombolix)");
const QString kScreenMessage =
    QStringLiteral("Screen resolution must be 800 x 600 or higher to run this program.");
const QString kFolderMessage = QStringLiteral("This program must be in a folder to run.");

// Gives an empty text when the file cannot be opened. The callers compare with text that is not
// empty, so a missing file fails their check.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// True only when the file opened and took all the bytes. An existing file is emptied first, and
// the file is closed when f goes out of scope, so the form can read it straight after the call.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A settings store whose reading of one key fails, as a broken store would.
class FailingSettings final : public SettingsStore {
public:
    // Throws for the chosen key before looking at the values. For other keys a missing value is
    // nullopt, which differs from a stored empty text.
    std::optional<QString> value(const QString& key) const override {
        if (key == failOn)
            throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
        const auto it = values.find(key);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    // Writing works even for the key whose reading fails. The program can therefore still clear
    // LST after an error in reading LST, and the test can see it.
    bool setValue(const QString& key, const QString& value) override {
        values[key] = value;
        return true;
    }
    // The key whose reading throws; set it before the form is loaded.
    QString failOn;
    // Open to the tests, which fill it before loading and read it afterwards.
    std::map<QString, QString> values;
};

using StartupTest = FormTest;

TEST(StartupChecks, RefusesUnsuitablePlacesAndRunsEverywhereElse) {
    struct Case {
        const char* name;
        QSize screen;
        // Whether the program folder is reported as the root of a drive.
        bool root;
        DriveType drive;
        // The value stored under CDR, and rdd the one under RDD. An empty text here means that the
        // key is not stored at all.
        const char* cdr;
        const char* rdd;
        QString message; // empty: the program runs
        MsgIcon icon;
    };
    const QSize vga(640, 480);
    const QSize svga(800, 600);
    const auto info = MsgIcon::Information;
    const auto warn = MsgIcon::Warning;
    // The cases fix the order of the checks. The screen comes first, so 640 x 480 in the root of a
    // CD gives the screen message. The root comes next and CDROff and RDDOff do not lift it. Then
    // CDROff lifts the CD refusal, but the CD still meets the second drive check and gets the
    // removable message until RDDOff lifts that too. The values must match exactly: "cdroff"
    // changes nothing.
    const std::vector<Case> cases = {
        {"640 x 480", vga, false, DriveType::Fixed, "", "", kScreenMessage, info},
        {"640 x 480 in a root", vga, true, DriveType::CdRom, "", "", kScreenMessage, info},
        {"720 x 480", QSize(720, 480), false, DriveType::Fixed, "", "", {}, info},
        {"800 x 600", svga, false, DriveType::Fixed, "", "", {}, info},
        {"480 x 640", QSize(480, 640), false, DriveType::Fixed, "", "", {}, info},
        {"root", svga, true, DriveType::Fixed, "", "", kFolderMessage, info},
        {"root, checks off", svga, true, DriveType::Fixed, "CDROff", "RDDOff", kFolderMessage,
         info},
        {"root of a CD, checks off", svga, true, DriveType::CdRom, "CDROff", "RDDOff",
         kFolderMessage, info},
        {"CD", svga, false, DriveType::CdRom, "", "", kCdMessage, warn},
        {"CD, RDD off", svga, false, DriveType::CdRom, "", "RDDOff", kCdMessage, warn},
        {"CD, CDR off", svga, false, DriveType::CdRom, "CDROff", "", kRemovableMessage, warn},
        {"CD, both off", svga, false, DriveType::CdRom, "CDROff", "RDDOff", {}, info},
        {"CD, other values", svga, false, DriveType::CdRom, "cdroff", "RDDOn", kCdMessage, warn},
        {"network", svga, false, DriveType::Remote, "", "", kNetworkMessage, warn},
        {"network, CDR off", svga, false, DriveType::Remote, "CDROff", "", kNetworkMessage, warn},
        {"no root directory", svga, false, DriveType::NoRootDir, "", "", kNetworkMessage, warn},
        {"removable", svga, false, DriveType::Removable, "", "", kRemovableMessage, warn},
        {"unknown drive", svga, false, DriveType::Unknown, "", "", kRemovableMessage, warn},
        {"network, RDD off", svga, false, DriveType::Remote, "", "RDDOff", {}, info},
        {"no root, RDD off", svga, false, DriveType::NoRootDir, "", "RDDOff", {}, info},
        {"removable, RDD off", svga, false, DriveType::Removable, "", "RDDOff", {}, info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform tp;
        tp.screen.size = c.screen;
        if (c.root)
            tp.files.roots << tp.programFolder();
        // The drive type is set for the program folder, the place the checks ask about.
        tp.files.driveTypes[tp.programFolder()] = c.drive;
        // Tests the first character, so an empty text leaves the key out of the store.
        if (*c.cdr)
            tp.settings.values[QStringLiteral("CDR")] = QString::fromUtf8(c.cdr);
        if (*c.rdd)
            tp.settings.values[QStringLiteral("RDD")] = QString::fromUtf8(c.rdd);
        FrmTombolix f(tp.platform());
        f.onLoad();

        if (c.message.isEmpty()) {
            EXPECT_FALSE(f.ended);
            EXPECT_TRUE(tp.dialogs.messages.empty());
            EXPECT_EQ(f.board.GridNum.rows(), 3) << "the board is laid out";
            // Loading resets MSE, so this value shows that it went on past the checks.
            EXPECT_EQ(tp.settings.values[QStringLiteral("MSE")], QStringLiteral("0"));
            // The rest of the loop body is for the refused cases.
            continue;
        }
        EXPECT_TRUE(f.ended);
        ASSERT_EQ(tp.dialogs.messages.size(), 1u);
        const MessageCall& m = tp.dialogs.messages.front();
        EXPECT_EQ(m.text, c.message);
        EXPECT_EQ(m.title, QStringLiteral("Tombolix"));
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        // Nothing else is done: no setting written, no layout, no menus filled.
        EXPECT_EQ(tp.settings.writes, 0);
        EXPECT_EQ(f.board.GridNum.rows(), 0);
        EXPECT_EQ(f.board.GridData.rows(), 0);
        EXPECT_TRUE(f.LblPc.empty());
        // A full load fills this menu with 30 items; here it still has the single one it was made
        // with.
        EXPECT_EQ(f.menus.MnuHigh.size(), 1u);
    }
}

TEST_F(StartupTest, CommandLineGameOnACdIsReportedAfterTheAnimation) {
    // The blanks at both ends are there on purpose: the message further down shows the path
    // without them.
    tp.commandLine = QStringLiteral("  /media/cdrom/Pool Game.tbx ");
    // The test makes no such file. The type of the drive decides the outcome, so the failure is
    // OnCdRom and not NotOpened.
    tp.files.driveTypes[QStringLiteral("/media/cdrom")] = DriveType::CdRom;
    FrmTombolix& f = load();
    EXPECT_TRUE(f.document.path.isEmpty());
    // The failure is only kept here; the message waits until the window is up.
    EXPECT_EQ(f.startup.openFailure(), StartupOpenFailure::OnCdRom);
    EXPECT_EQ(f.board.game().title, QStringLiteral("TOMBOLIX"));
    EXPECT_EQ(f.board.game().name, QStringLiteral("TOMBOLIX"));
    EXPECT_EQ(f.board.GridData.rows(), 24);
    EXPECT_EQ(f.board.playerCount(), 0);
    EXPECT_TRUE(tp.dialogs.messages.empty()) << "nothing is said while loading";

    f.visible = true;
    f.onActivate();
    // Fifteen of the sixteen ticks: the message may not come before the last one.
    for (int i = 0; i < 15; ++i)
        f.onTimer2Tick();
    EXPECT_TRUE(tp.dialogs.messages.empty());
    f.onTimer2Tick();
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    const MessageCall& m = tp.dialogs.messages.front();
    EXPECT_EQ(m.text, QStringLiteral("/media/cdrom/Pool Game.tbx\n\nGame files cannot be opened "
                                     "from a CD."));
    EXPECT_EQ(m.icon, MsgIcon::Warning);
    EXPECT_EQ(m.title, QStringLiteral("Tombolix"));
    // The failed game must leave a new, unchanged game behind, or closing would ask about saving
    // it.
    EXPECT_FALSE(f.document.dirty);
    EXPECT_TRUE(f.document.path.isEmpty());
    EXPECT_FALSE(f.ended);
}

TEST(StartupCommandLine, AGameThatCannotBeOpenedIsReportedOnce) {
    QTemporaryDir games;
    // The folder has to exist for a path that goes through sub and back up again to lead to the
    // file.
    ASSERT_TRUE(QDir(games.path()).mkpath(QStringLiteral("sub")));
    const QString existing = games.path() + QStringLiteral("/Pool.tbx");
    // The file can be found but its content is no game, so this case fails later than the missing
    // file does.
    ASSERT_TRUE(writeFile(existing, "not a game"));
    // Made read-only so that the last check of the test can see the attempt to open it clear the
    // flag.
    QFile::setPermissions(existing, QFileDevice::ReadOwner);

    struct Case {
        const char* name;
        QString commandLine;
        QString reported;
    };
    // The reported path is the trimmed and cleaned one: the blanks go, and "/sub/../Pool.tbx"
    // becomes "/Pool.tbx".
    const std::vector<Case> cases = {
        {"missing file", QStringLiteral(" /nowhere/at/all/Lost.tbx  "),
         QStringLiteral("/nowhere/at/all/Lost.tbx")},
        {"existing file, cleaned",
         QStringLiteral("  ") + games.path() + QStringLiteral("/sub/../Pool.tbx "), existing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform tp;
        tp.commandLine = c.commandLine;
        FrmTombolix f(tp.platform());
        f.onLoad();
        EXPECT_EQ(f.startup.openFailure(), StartupOpenFailure::NotOpened);
        EXPECT_TRUE(f.document.path.isEmpty());
        EXPECT_EQ(f.board.game().title, QStringLiteral("TOMBOLIX"));
        EXPECT_TRUE(tp.dialogs.messages.empty());

        f.visible = true;
        f.onActivate();
        for (int i = 0; i < 16; ++i)
            f.onTimer2Tick();
        // A second activation, as when the user switches back to the window, must not repeat the
        // report. The count of one below covers both.
        f.onActivate();
        ASSERT_EQ(tp.dialogs.messages.size(), 1u);
        const MessageCall& m = tp.dialogs.messages.front();
        EXPECT_EQ(m.text, QStringLiteral("The file ") + c.reported +
                              QStringLiteral(" could not be opened."));
        EXPECT_EQ(m.icon, MsgIcon::Warning);
        EXPECT_FALSE(f.document.dirty);
        EXPECT_TRUE(f.document.path.isEmpty());
        EXPECT_FALSE(f.ended);
        // A game that failed to open must not become the one remembered for the next run.
        EXPECT_NE(tp.settings.values[QStringLiteral("LST")], c.reported);
    }
    // Stands after the loop because the second case is the one that opens this file.
    EXPECT_TRUE(QFileInfo(existing).isWritable()) << "the file's read-only flag is cleared";
}

TEST(StartupFailure, AnUnexpectedErrorIsReportedAndTheLastGameForgotten) {
    // Keys read while loading: CDR (drive checks), RDD, LST (recall item).
    for (const char* failing : {"CDR", "RDD", "LST"}) {
        SCOPED_TRACE(failing);
        TestPlatform tp;
        FailingSettings settings;
        settings.failOn = QString::fromUtf8(failing);
        // An earlier game is put in the store so that its removal can be seen.
        settings.values[QStringLiteral("LST")] = tp.programFolder() + QStringLiteral("/Old.tbx");
        // The same doubles as in tp.platform(), with the failing store in place of tp.settings.
        // The values go in by position, so their order must follow the members of Platform.
        const Platform p{tp.dialogs, tp.eventLoop, tp.clock,   tp.random,
                         settings,   tp.files,     tp.shell,   tp.sound,
                         tp.screen,  tp.help,      tp.printer, tp.programFolder(),
                         QString(),  QString(),    QString(),  tp.userDataFolder()};
        FrmTombolix f(p);
        f.onLoad();
        EXPECT_TRUE(f.ended);
        ASSERT_EQ(tp.dialogs.messages.size(), 1u);
        const MessageCall& m = tp.dialogs.messages.front();
        // The message starts with the number and text that the store put into its AppError.
        EXPECT_EQ(m.text, QStringLiteral("5 Invalid procedure call or argument\n\n"
                                         "An Unexpected Error has occured while loading."));
        EXPECT_EQ(m.icon, MsgIcon::Warning);
        EXPECT_EQ(m.title, QStringLiteral("Tombolix"));
        // The key is still there but holds an empty text, so the next run does not try the same
        // game again.
        EXPECT_EQ(settings.values[QStringLiteral("LST")], QString());
    }
}

TEST_F(StartupTest, ActivationRunsASixteenTickAnimationWithTheWindowDisabled) {
    FrmTombolix& f = load();
    EXPECT_FALSE(f.Timer2.enabled);
    // The timer is set up while loading but not started; activation starts it.
    EXPECT_EQ(f.Timer2.interval, 1);
    EXPECT_FALSE(f.CmdAuto.visible);
    f.visible = true;
    f.onActivate();
    // The window takes no input until the last tick enables it again.
    EXPECT_FALSE(f.enabled);
    EXPECT_TRUE(f.Timer2.enabled);
    // The box from which the animation grows.
    EXPECT_EQ(f.autoClip, (EllipseBox{52, 52, 62, 62}));
    EXPECT_EQ(tp.eventLoop.waits, std::vector<double>{0.1});
    EXPECT_FALSE(f.FrmPlayer.visible);

    for (int tick = 1; tick <= 15; ++tick) {
        f.onTimer2Tick();
        // Each tick moves all four sides out by 5. After tick 1 the box is 47, 47, 67, 67, after
        // tick 15 it is -23, -23, 137, 137, and the last tick makes it -28, -28, 142, 142.
        const int d = 5 * tick;
        EXPECT_EQ(f.autoClip, (EllipseBox{52 - d, 52 - d, 62 + d, 62 + d})) << "tick " << tick;
        EXPECT_TRUE(f.CmdAuto.visible);
        EXPECT_TRUE(f.Timer2.enabled) << "tick " << tick;
        EXPECT_FALSE(f.enabled) << "tick " << tick;
    }
    // Painting is switched off by hand so that the check below proves the last tick switches it
    // on, whatever state it was in before.
    f.board.GridData.setRedraw(false);
    f.onTimer2Tick();
    EXPECT_EQ(f.autoClip, (EllipseBox{-28, -28, 142, 142}));
    EXPECT_FALSE(f.Timer2.enabled);
    EXPECT_TRUE(f.enabled);
    EXPECT_TRUE(f.FrmPlayer.visible);
    EXPECT_EQ(f.focus.target, FocusTarget::TxtPlayerf);
    // The whole text of the name editor is selected, so that typing replaces it.
    EXPECT_EQ(f.TxtPlayerf.selStart, 0);
    EXPECT_EQ(f.TxtPlayerf.selLength, f.TxtPlayerf.text.size());
    EXPECT_TRUE(f.board.GridData.redraw());
    EXPECT_TRUE(f.board.GridNum.redraw());
    EXPECT_TRUE(tp.dialogs.messages.empty());

    // Later activations (switching back to the window) do nothing.
    f.onActivate();
    EXPECT_TRUE(f.enabled);
    EXPECT_FALSE(f.Timer2.enabled);
    // The one wait of the first activation is still the only one.
    EXPECT_EQ(tp.eventLoop.waits.size(), 1u);
}

TEST(StartupSound, PlaysOnTheLastTickOnlyWhenTheFileIsSmallEnough) {
    struct Case {
        std::optional<qint64> bytes; // no file when empty
        const char* snd;
        // Whether the program accepts the file: it decides if the menu item is visible and if the
        // start-up sound is expected.
        bool present;
    };
    // The limit is 11000 bytes and includes that size: 11001 counts as no sound file, while an
    // empty file of 0 bytes counts as one. SND only decides the check mark. With "False" the item
    // is visible and unchecked, and the start-up sound is still expected.
    const std::vector<Case> cases = {
        {std::nullopt, "True", false}, {11000, "True", true},
        {11001, "True", false},        {0, "True", true},
        {11000, "False", true},        {200000, "True", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.bytes ? QString::number(*c.bytes).toStdString() : "no file")
                     << " bytes, SND " << c.snd);
        TestPlatform tp;
        if (c.bytes)
            tp.writeSound(*c.bytes);
        tp.settings.values[QStringLiteral("SND")] = QString::fromUtf8(c.snd);
        FrmTombolix f(tp.platform());
        f.onLoad();
        EXPECT_EQ(f.menus.MnuOpt[5].visible, c.present);
        EXPECT_EQ(f.menus.MnuOpt[5].checked, c.present && std::string_view(c.snd) == "True");

        f.visible = true;
        f.onActivate();
        // The sound belongs to the sixteenth tick, so after fifteen nothing may have been played.
        for (int i = 0; i < 15; ++i)
            f.onTimer2Tick();
        EXPECT_TRUE(tp.sound.played.isEmpty());
        f.onTimer2Tick();
        const QStringList expected =
            c.present ? QStringList{tp.programFolder() + QStringLiteral("/Tombolix.wav")}
                      : QStringList{};
        EXPECT_EQ(tp.sound.played, expected);
    }
}

TEST_F(StartupTest, SpreadsheetStateStartsAfreshEachRun) {
    // Values as an earlier run could have left them.
    store("MSE", "2");
    store("MSENM", "Calc 7.4");
    load();
    EXPECT_EQ(stored("MSE"), QStringLiteral("0"));
    // The key is present with an empty text; stored would give "<missing>" if it had been removed.
    EXPECT_EQ(stored("MSENM"), QString());
}

TEST(StartupLayout, WindowIsCentredAtTheTopOfTheScreen) {
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)}) {
        TestPlatform tp;
        tp.screen.size = screen;
        FrmTombolix f(tp.platform());
        f.onLoad();
        // The screen width is multiplied by 15 to get window units, and half of what the window
        // leaves free goes to the left. For 800 this is (12000 - 11475) / 2 = 262, as the division
        // drops the half. For 1280 it is 3862.
        EXPECT_EQ(f.window.left, (screen.width() * 15 - 11475) / 2) << screen.width();
        EXPECT_EQ(f.window.top, 0);
        EXPECT_EQ(f.window.width, 11475);
        EXPECT_EQ(f.window.height, 8235);
        EXPECT_FALSE(f.minimized);
    }
}

TEST_F(StartupTest, RowLabelsAndDividersLineUpWithThePlayerLines) {
    FrmTombolix& f = load();
    const Rect& grid = f.board.GridData.rect;
    // Asserted and not just expected, since the lines below index into the list.
    ASSERT_EQ(f.LblPc.size(), 24u);
    EXPECT_EQ(f.LblPc[0].rect.top, grid.top + 80);
    for (size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(f.LblPc[i].caption, QString::number(i + 1));
        EXPECT_EQ(f.LblPc[i].rect.left, f.LblPc[0].rect.left);
        if (i > 0) {
            // Neighbouring labels are 60 apart, measured from the bottom of one to the top of the
            // next.
            EXPECT_EQ(f.LblPc[i].rect.top,
                      f.LblPc[i - 1].rect.top + f.LblPc[i - 1].rect.height + 60)
                << "label " << i;
        }
    }
    ASSERT_EQ(f.FrmDivide.size(), 11u);
    EXPECT_EQ(f.FrmDivide[0].rect.width, grid.width - 110);
    for (size_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(f.FrmDivide[i].rect.top, f.LblPc[2 * i + 2].rect.top - 60) << "divider " << i;
        EXPECT_EQ(f.FrmDivide[i].rect.left, f.FrmDivide[0].rect.left);
        EXPECT_FALSE(f.FrmDivide[i].visible);
    }
}

TEST_F(StartupTest, WithoutAGameTheBoardIsANewTombolixGame) {
    FrmTombolix& f = load();
    const Board& b = f.board;
    EXPECT_EQ(b.game().title, QStringLiteral("TOMBOLIX"));
    EXPECT_EQ(b.game().name, QStringLiteral("TOMBOLIX"));
    EXPECT_EQ(b.highestNumber(), 54);
    EXPECT_EQ(b.startDateText(), QStringLiteral("Start Date"));
    EXPECT_FALSE(f.document.dirty);
    EXPECT_FALSE(f.CmdTool[17].enabled);
    EXPECT_FALSE(f.CmdTool[18].enabled);
    EXPECT_FALSE(f.CmdTool[19].enabled);
    EXPECT_TRUE(f.CmdTool[21].enabled);

    // The menu and its toolbar twin must have the same items: 25 to 54, with the last one, 54,
    // checked because it is the highest number of a new game.
    for (const MenuArray* high : {&f.menus.MnuHigh, &f.menus.MnuHighTool}) {
        ASSERT_EQ(high->size(), 30u);
        for (size_t i = 0; i < 30; ++i) {
            EXPECT_EQ((*high)[i].caption, QString::number(25 + i));
            EXPECT_EQ((*high)[i].checked, i == 29);
        }
    }
    // The captions in menu order. Item 4 is a separator and 6 stands after it, so an index cannot
    // be taken as a position in rising order. The item checked is index 1, 10 columns.
    const QStringList columns = {"5", "10", "15", "20", "-", "6"};
    for (const MenuArray* cols : {&f.menus.MnuColx, &f.menus.MnuColxPop}) {
        ASSERT_EQ(cols->size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ((*cols)[i].caption, columns[static_cast<qsizetype>(i)]);
            EXPECT_EQ((*cols)[i].checked, i == 1);
        }
    }

    // The title spans the selection grid and ends just below its top.
    const Rect& num = b.GridNum.rect;
    // Shifted 50 to the right and 50 narrower, the title ends at the same right edge as the grid.
    EXPECT_EQ(f.LblGame.rect.width, num.width - 50);
    EXPECT_EQ(f.LblGame.rect.left, num.left + 50);
    EXPECT_EQ(f.LblGame.rect.bottom(), num.top + 20);
    // The notice is centred below the player grid, the calendar inside its top right.
    const Rect& data = b.GridData.rect;
    EXPECT_EQ(f.LblCr.rect.top, data.bottom());
    EXPECT_EQ(f.LblCr.rect.left, (f.window.width - f.LblCr.rect.width) / 2);
    EXPECT_EQ(f.FrmDate.rect.right(), data.right() - 60);
    EXPECT_EQ(f.FrmDate.rect.top, data.top + 50);
    EXPECT_EQ(b.ScrollPage.rect.top, data.top + 10);
    // The two scroll bars stand one on top of the other without a gap.
    EXPECT_EQ(b.ScrollHgt.rect.top, b.ScrollPage.rect.bottom());
    EXPECT_EQ(f.LblRow.rect.top, f.LblCr.rect.top);
    EXPECT_EQ(f.LblRow.toolTip, QStringLiteral(" Rows 24 "));
}

TEST_F(StartupTest, MinimisingStopsTheAutomaticSelection) {
    FrmTombolix& f = startUp();

    // Timer1 drives the automatic selection. It is started by hand here, so the test needs no
    // numbers drawn.
    f.Timer1.enabled = true;
    f.board.typedNumber = 42;
    f.onResize(false);
    EXPECT_TRUE(f.Timer1.enabled) << "restoring the window leaves it running";
    EXPECT_EQ(f.board.typedNumber, 42);

    // Set again so that this step does not depend on what the step before left.
    f.board.typedNumber = 42;
    f.onResize(true);
    EXPECT_FALSE(f.Timer1.enabled);
    // Stopping the selection also drops the number being typed.
    EXPECT_EQ(f.board.typedNumber, 0);

    f.onResize(false);
    f.Timer1.enabled = true;
    // The focus is put on the grid first, to show that stopping the selection is what moves it.
    f.setFocus(FocusTarget::GridNum);
    f.onResize(true);
    EXPECT_FALSE(f.Timer1.enabled);
    EXPECT_EQ(f.focus.target, FocusTarget::TxtPlayerf) << "the name editor gets the focus back";

    f.onResize(false);
    // The timer is off from here on, so minimising must leave both the focus and the typed number
    // as they are.
    f.setFocus(FocusTarget::GridNum);
    f.board.typedNumber = 7;
    f.onResize(true);
    EXPECT_EQ(f.board.typedNumber, 7) << "nothing happens when it was not running";
    EXPECT_EQ(f.focus.target, FocusTarget::GridNum);
}

// How the close decides whether to save. The question, when asked, is
// answered No so the window closes; an automatic Yes cannot save yet (saving
// is not built), so it keeps the window open with the game still changed.
TEST(Shutdown, AsksTheRightQuestionOrNone) {
    // The question about changes shows the title of the game, which the set-up below makes POOL;
    // the question for a new game names none.
    const QString changes = QStringLiteral("POOL\n\nSave changes to this game?");
    const QString newGame = QStringLiteral("Do you want to save this game?");
    struct Case {
        const char* name;
        // Whether the game has a file of its own, which decides between the two questions.
        bool file;
        bool dirty;
        // Whether a player's name is on the board.
        bool player;
        bool selected;
        // New games have 54. Any other value counts as something worth keeping in an otherwise
        // empty game that was changed.
        int highest;
        // The options to prompt for unsaved games, to prompt for unsaved changes and to save
        // changes automatically, in this order.
        bool usg, usc, asc;
        QString question; // empty: nothing is asked
        bool closes;
    };
    // A game with a file is asked about when it was changed and usc is on, even if asc is on too.
    // A new game depends on usg instead. With players it is asked about even when unchanged;
    // without players it must be changed and also have a selected number or another highest
    // number. Thus a changed, empty game with 54 and no selection closes silently.
    const std::vector<Case> cases = {
        {"saved, unchanged", true, 0, true, true, 30, true, true, false, {}, true},
        {"saved, unchanged, auto save", true, 0, true, false, 54, true, false, true, {}, true},
        {"saved, changed, prompt", true, 1, true, false, 54, true, true, false, changes, true},
        {"saved, changed, prompt wins over auto save", true, 1, false, false, 54, false, true, true,
         changes, true},
        {"saved, changed, auto save", true, 1, true, false, 54, true, false, true, {}, true},
        {"saved, changed, neither", true, 1, true, true, 54, true, false, false, {}, true},
        {"new with players, unchanged", false, 0, true, false, 54, true, true, false, newGame,
         true},
        {"new with players, changed", false, 1, true, false, 54, true, false, true, newGame, true},
        {"new with players, no prompt", false, 1, true, true, 30, false, true, false, {}, true},
        {"empty, unchanged, selection", false, 0, false, true, 30, true, true, false, {}, true},
        {"empty, changed, selection", false, 1, false, true, 54, true, true, false, newGame, true},
        {"empty, changed, highest 30", false, 1, false, false, 30, true, true, false, newGame,
         true},
        {"empty, changed, nothing to keep",
         false,
         1,
         false,
         false,
         54,
         true,
         true,
         false,
         {},
         true},
        {"empty, changed, selection, no prompt",
         false,
         1,
         false,
         true,
         30,
         false,
         true,
         false,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform tp;
        FrmTombolix f(tp.platform());
        f.onLoad();
        f.visible = true;
        f.onActivate();
        for (int i = 0; i < 16; ++i)
            f.onTimer2Tick();
        ASSERT_TRUE(tp.dialogs.messages.empty());

        Board& b = f.board;
        if (c.file) {
            ASSERT_TRUE(QDir(tp.programFolder()).mkpath(QStringLiteral("games")));
            f.document.path = tp.programFolder() + QStringLiteral("/games/Pool.tbx");
            b.game().name = QStringLiteral("Pool");
            b.game().title = QStringLiteral("POOL");
            // Writes a real file to the path, because closing with a game open also makes a copy
            // of that file.
            f.gameFile.createGameFile();
            ASSERT_FALSE(f.gameFile.creationFailed);
        }
        f.document.dirty = c.dirty;
        if (c.player)
            test::putCell(b, 6, 1, QStringLiteral(" Ann"));
        if (c.selected) {
            // A drawn number has to be both marked on the board and entered in the list of
            // numbers, as this set-up goes round the normal selection.
            test::putNumber(b, 7, NumberState::Drawn);
            b.LstNum << QStringLiteral("7");
        }
        b.game().setHighest(c.highest);
        // The options are set directly. A click on the menu item for unsaved changes would ask a
        // question and would switch automatic saving off, so the case with both on could not be
        // set up that way.
        f.options.setPromptUnsavedGames(c.usg);
        f.options.setPromptUnsavedChanges(c.usc);
        f.options.setAutoSaveChanges(c.asc);

        tp.dialogs.answers = {MsgResult::No};
        const bool closed = f.onQueryUnload();
        if (c.question.isEmpty()) {
            EXPECT_TRUE(tp.dialogs.messages.empty());
        } else {
            ASSERT_EQ(tp.dialogs.messages.size(), 1u);
            const MessageCall& m = tp.dialogs.messages.front();
            EXPECT_EQ(m.text, c.question);
            EXPECT_EQ(m.title, QStringLiteral("Tombolix"));
            EXPECT_EQ(m.icon, MsgIcon::Warning);
            EXPECT_EQ(m.buttons, MsgButtons::YesNoCancel);
        }
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(f.ended, c.closes);
        if (!c.closes) {
            EXPECT_EQ(f.document.dirty, c.dirty) << "the game is still marked changed";
        }
    }
}

// Starts each test with the window fully up and LST present but empty, so that a check for an
// empty text tells an untouched key from a missing one.
class ShutdownTest : public FormTest {
protected:
    void SetUp() override {
        store("LST", "");
        startUp();
    }
    // Makes the form believe that a game is open, without reading or creating a file. A test that
    // needs the file on disk writes it itself.
    void openGame(const QString& path, const QString& name) {
        form().document.path = path;
        form().board.game().name = name;
        form().board.game().title = name.toUpper();
    }
};

TEST_F(ShutdownTest, CancelKeepsTheWindowAndTheGame) {
    FrmTombolix& f = form();
    openGame(tp.programFolder() + QStringLiteral("/Pool.tbx"), QStringLiteral("Pool"));
    f.document.dirty = true;
    // Started by hand so that the check below can see the close stop it, even though the close is
    // then cancelled.
    f.Timer1.enabled = true;
    tp.dialogs.answers = {MsgResult::Cancel};
    EXPECT_FALSE(f.onQueryUnload());
    EXPECT_FALSE(f.ended);
    EXPECT_FALSE(f.Timer1.enabled) << "closing stops the automatic selection";
    EXPECT_TRUE(f.document.dirty);
    EXPECT_EQ(f.document.path, tp.programFolder() + QStringLiteral("/Pool.tbx"));
    EXPECT_EQ(stored("LST"), QString());
    // The folder with the copy belongs to a completed close, so a cancelled one must not leave it
    // behind.
    EXPECT_FALSE(QFileInfo::exists(tp.programFolder() + QStringLiteral("/Pool")));

    // A second close is asked again.
    tp.dialogs.answers = {MsgResult::Cancel};
    EXPECT_FALSE(f.onQueryUnload());
    EXPECT_EQ(tp.dialogs.messages.size(), 2u);
}

TEST_F(ShutdownTest, YesKeepsTheWindowWhileTheGameCannotBeSaved) {
    FrmTombolix& f = form();
    struct Case {
        const char* name;
        bool file;
        bool dirty;
    };
    // One form serves all three cases, which works because the window stays open each time. The
    // last case is an unchanged new game: it is asked about because it has a player.
    for (const Case& c :
         {Case{"saved game", true, 1}, Case{"new game", false, 1}, Case{"new game", false, 0}}) {
        SCOPED_TRACE(c.name);
        if (c.file)
            openGame(tp.programFolder() + QStringLiteral("/Pool.tbx"), QStringLiteral("Pool"));
        else
            openGame(QString(), QStringLiteral("TOMBOLIX"));
        test::putCell(f.board, 0, 1, QStringLiteral(" Ann"));
        f.editors.refreshCellEditor(); // the name editor shows the line it stands on
        f.document.dirty = c.dirty;
        // Queued anew for every case, as each close asks its own question.
        tp.dialogs.answers = {MsgResult::Yes};
        EXPECT_FALSE(f.onQueryUnload());
        EXPECT_FALSE(f.ended);
        EXPECT_EQ(f.document.dirty, c.dirty);
        EXPECT_EQ(stored("LST"), QString());
    }
}

TEST_F(ShutdownTest, RemembersTheOpenGameAndLeavesACopyInItsFolder) {
    QTemporaryDir games;
    // The game lies outside the program folder, so the copy and the original cannot be mistaken
    // for each other.
    const QString path = games.path() + QStringLiteral("/Pool.tbx");
    ASSERT_TRUE(writeFile(path, "the game"));
    const QString folder = tp.programFolder() + QStringLiteral("/Pool");
    ASSERT_TRUE(QDir().mkpath(folder));
    // An older copy is already there and is made read-only below, so the close has to replace a
    // file that cannot simply be written to.
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/Pool"), "an old copy"));
    // A neighbouring file with the same base name, which must survive the replacing of the copy.
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/Pool.txt"), "comments"));
    QFile::setPermissions(folder + QStringLiteral("/Pool"), QFileDevice::ReadOwner);

    FrmTombolix& f = form();
    openGame(path, QStringLiteral("Pool"));
    f.document.dirty = true;
    // The current folder is moved away to show that the close sets it back to the program folder.
    QDir::setCurrent(games.path());
    tp.dialogs.answers = {MsgResult::No};
    EXPECT_TRUE(f.onQueryUnload());
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(stored("LST"), path);
    // The copy has the name of the game without an extension. It is taken from the file on disk,
    // so the changes refused with No are not in it.
    EXPECT_EQ(readAll(folder + QStringLiteral("/Pool")), QStringLiteral("the game"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Pool")).isWritable());
    EXPECT_EQ(readAll(folder + QStringLiteral("/Pool.txt")), QStringLiteral("comments"));
    EXPECT_EQ(readAll(path), QStringLiteral("the game"));
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link, and the two spellings would then differ.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(tp.programFolder()).canonicalFilePath());
}

TEST_F(ShutdownTest, MakesTheGameFolderWhenItIsMissing) {
    QTemporaryDir games;
    // The blank in the name must be kept in both the folder and the copy.
    const QString path = games.path() + QStringLiteral("/Lucky Seven.tbx");
    ASSERT_TRUE(writeFile(path, "seven"));
    FrmTombolix& f = form();
    openGame(path, QStringLiteral("Lucky Seven"));
    EXPECT_TRUE(f.onQueryUnload());
    EXPECT_TRUE(tp.dialogs.messages.empty()) << "an unchanged game is not questioned";
    EXPECT_EQ(readAll(tp.programFolder() + QStringLiteral("/Lucky Seven/Lucky Seven")),
              QStringLiteral("seven"));
    EXPECT_EQ(stored("LST"), path);
}

TEST_F(ShutdownTest, WithoutAGameFileNothingIsRememberedOrCopied) {
    const QString last = tp.programFolder() + QStringLiteral("/Old.tbx");
    // Stored after start-up, because SetUp has already emptied the key and loaded the form.
    tp.settings.values[QStringLiteral("LST")] = last;
    FrmTombolix& f = form();
    EXPECT_TRUE(f.onQueryUnload());
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(stored("LST"), last);
    // No folder at all may appear, whatever its name would be.
    EXPECT_EQ(QDir(tp.programFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
} // namespace tbx::test
