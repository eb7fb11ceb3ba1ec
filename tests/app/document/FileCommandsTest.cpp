/*
 * Drives the File menu, the Save button, the recall item and dropped files on real game files,
 * with dialogs that answer from lists filled beforehand. A typical test writes its games with
 * writeGame, opens one, changes a name, queues the answers and runs the command. It then checks
 * the messages, the document's path and dirty flag, the board, the stored last game and what the
 * files hold. Loops reuse one window, so their rounds use new file names and clean up the document
 * state before the next one. Saved content is read back through a second window, after the first
 * has closed its file.
 */
#include "FileCommandsFixture.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tbx::test {

namespace {

// Comes after the title of a game that has a file, as in "POOL" followed by this text. A game
// without a file gets the other question, which names no game.
const QString kChanges = QStringLiteral("\n\nSave changes to this game?");
const QString kNewGameQuestion = QStringLiteral("Do you want to save this game?");

// --- The save question, from every caller -------------------------------------

TEST_F(FileCommandsTest, EveryCallerAsksTheSameQuestionAndStopsOnCancel) {
    // One table crosses the five ways of leaving a game with the answers to the save question, so
    // a caller that skips the question or ignores Cancel shows up as a single named row.
    enum class Caller { NewGame, Open, Last, Drop, Exit };
    struct Case {
        const char* name;
        Caller caller;
        bool withFile; // else a game in no file with a player
        MsgResult answer;
        bool asked;
        bool goesOn; // the caller went on to replace the game (or to close)
        bool saved;  // the open file now holds the change
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"New Game, cancel", Caller::NewGame, true, MsgResult::Cancel, true, false, false},
        {"New Game, no", Caller::NewGame, true, MsgResult::No, true, true, false},
        {"New Game, yes", Caller::NewGame, true, MsgResult::Yes, true, true, true},
        {"New Game, unsaved players are kept without asking", Caller::NewGame, false,
         MsgResult::Cancel, false, true, false},
        {"Open, cancel", Caller::Open, true, MsgResult::Cancel, true, false, false},
        {"Open, no", Caller::Open, true, MsgResult::No, true, true, false},
        {"Open, yes", Caller::Open, true, MsgResult::Yes, true, true, true},
        {"Open, unsaved players, cancel", Caller::Open, false, MsgResult::Cancel, true, false,
         false},
        {"Last, cancel", Caller::Last, true, MsgResult::Cancel, true, false, false},
        {"Last, no", Caller::Last, true, MsgResult::No, true, true, false},
        {"Last, yes", Caller::Last, true, MsgResult::Yes, true, true, true},
        {"Last, unsaved players, no", Caller::Last, false, MsgResult::No, true, true, false},
        {"Drop, cancel", Caller::Drop, true, MsgResult::Cancel, true, false, false},
        {"Drop, no", Caller::Drop, true, MsgResult::No, true, true, false},
        {"Drop, yes", Caller::Drop, true, MsgResult::Yes, true, true, true},
        {"Drop, unsaved players, cancel", Caller::Drop, false, MsgResult::Cancel, true, false,
         false},
        {"Exit, cancel", Caller::Exit, true, MsgResult::Cancel, true, false, false},
        {"Exit, no", Caller::Exit, true, MsgResult::No, true, true, false},
        {"Exit, yes", Caller::Exit, true, MsgResult::Yes, true, true, true},
    };
    // clang-format on
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers the files of this round: the first row works on A1.tbx and B1.tbx, so no row
        // meets a file changed by an earlier one.
        ++n;
        // writeGame builds its line on the shared board, so both files must be written before the
        // game under test is put there. After the second call the board still shows Bob, with no
        // file.
        const QString a = writeGame(QStringLiteral("A%1.tbx").arg(n), QStringLiteral("Ann | 1 2"));
        const QString b = writeGame(QStringLiteral("B%1.tbx").arg(n), QStringLiteral("Bob | 3 4"));
        if (c.withFile) {
            open(a);
            changeFirstName(QStringLiteral("Changed"));
        } else {
            arrange({QStringLiteral("Cy | 5")});
        }
        // The recall item finds B through this setting, Open through the file choice below and a
        // drop through its own list, so the three go for the same file. It is set after open(a),
        // because replacing a game writes this setting too.
        tp.settings.values[QStringLiteral("LST")] = b;
        tp.dialogs.messages.clear();
        tp.dialogs.answers = {c.answer};
        tp.dialogs.fileChoices = {b};

        switch (c.caller) {
        case Caller::NewGame:
            menu(FilesNewGame);
            break;
        case Caller::Open:
            menu(FilesOpen);
            break;
        case Caller::Last:
            form().onMenuClick(QStringLiteral("MnuReCall"), 0);
            break;
        case Caller::Drop:
            form().onGridDataDrop({b});
            break;
        case Caller::Exit:
            menu(FilesExit);
            break;
        }

        if (c.asked) {
            // Stops the test here when no message came, since the next line reads the first
            // element.
            ASSERT_EQ(tp.dialogs.messages.size(), 1u);
            const MessageCall& m = tp.dialogs.messages[0];
            // The title is the file name without folder and extension, so in the first row the
            // text starts with "A1".
            EXPECT_EQ(m.text,
                      c.withFile ? QStringLiteral("A%1").arg(n) + kChanges : kNewGameQuestion);
            EXPECT_EQ(m.buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(m.icon, MsgIcon::Warning);
        } else {
            EXPECT_EQ(messageTexts(), QStringList());
        }
        // Leaving replaces no game, so for Exit the ended flag alone tells whether the command
        // went through.
        if (c.caller == Caller::Exit) {
            EXPECT_EQ(form().ended, c.goesOn);
        } else if (c.goesOn) {
            // New Game ends with no file at all, while the other callers end in B.
            const QString expected = c.caller == Caller::NewGame ? QString() : b;
            EXPECT_EQ(document().path, expected);
            EXPECT_FALSE(document().dirty);
        } else {
            EXPECT_EQ(document().path, c.withFile ? a : QString());
            // The flag is demanded only of a game with a file. For an unnamed game the name on the
            // board, checked next, shows that nothing was replaced.
            EXPECT_TRUE(document().dirty || !c.withFile) << "the change is still unsaved";
            // Takes the text before the first space, so "Changed | 1 2" gives "Changed" and the
            // numbers play no part.
            EXPECT_EQ(describeLine(form(), 0).section(QLatin1Char(' '), 0, 0),
                      c.withFile ? QStringLiteral("Changed") : QStringLiteral("Cy"));
        }
        // Whatever happened, the window is ready for the next command.
        form().ended = false;
        // The window lets go of its file before firstLineIn opens it in another one. The ended
        // flag, the path and the dirty flag are reset as well, or the next row would start from
        // this row's outcome.
        form().gameFile.closeDatabase();
        if (c.withFile) {
            // Read from disk rather than from the board: after No the file must still say Ann, and
            // only after Yes may it say Changed.
            EXPECT_EQ(firstLineIn(a),
                      c.saved ? QStringLiteral("Changed | 1 2") : QStringLiteral("Ann | 1 2"));
        }
        document().path.clear();
        document().dirty = false;
    }
}

// Saying Yes and then cancelling the name dialog keeps the game: nothing is replaced.
TEST_F(FileCommandsTest, AnUnnamedGameThatIsNotSavedAfterAllIsNotReplaced) {
    // B is written first because writeGame arranges its own line on the board and would wipe out
    // Cy.
    const QString b = writeGame(QStringLiteral("B.tbx"), QStringLiteral("Bob | 3 4"));
    arrange({QStringLiteral("Cy | 5")});
    tp.dialogs.answers = {MsgResult::Yes};
    tp.dialogs.fileChoices = {b, std::nullopt}; // Open chooses B; Save As is cancelled
    menu(FilesOpen);
    EXPECT_TRUE(document().path.isEmpty());
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Cy | 5"));
    // The first request is Open's own and the second is the Save As that Yes led to. The count
    // must hold before the second one is read.
    ASSERT_EQ(tp.dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(tp.dialogs.fileRequests[1].title, QStringLiteral(" Tombolix  -  Save As"));
}

// --- Save and Save As -----------------------------------------------------------

TEST_F(FileCommandsTest, SavingANeverSavedGameAsksForANameAndAddsTheExtension) {
    arrange({QStringLiteral("Ann | 3 8 12")});
    // With the flag down, the missing path alone must make Save ask for a name. Further down, the
    // same flag together with a path makes Save do nothing.
    document().dirty = false;
    tp.dialogs.fileChoices = {gamePath(QStringLiteral("Lucky Seven"))};
    // Moves the current folder away, so the check below can tell that the command set it back to
    // the program folder.
    QDir::setCurrent(QDir::tempPath());
    form().onCmdToolClick(ToolSave);

    ASSERT_EQ(tp.dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& r = tp.dialogs.fileRequests[0];
    EXPECT_EQ(r.title, QStringLiteral(" Tombolix  -  Save As"));
    EXPECT_EQ(r.filters, QStringList{QStringLiteral("Tombolix Game Files (*.tbx)")});
    EXPECT_EQ(r.folder, tp.programFolder());
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("tbx"));
    EXPECT_TRUE(r.confirmOverwrite);

    // The name was chosen without an extension, so "Lucky Seven" becomes "Lucky Seven.tbx" on
    // disk. The board keeps it twice: in capitals as the title and as typed as the name.
    const QString path = gamePath(QStringLiteral("Lucky Seven.tbx"));
    EXPECT_EQ(document().path, path);
    EXPECT_EQ(board().game().title, QStringLiteral("LUCKY SEVEN"));
    EXPECT_EQ(board().game().name, QStringLiteral("Lucky Seven"));
    EXPECT_FALSE(document().dirty);
    EXPECT_EQ(currentFolder(), QFileInfo(tp.programFolder()).canonicalFilePath());
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
    // A selection as long as the text means the whole name is marked, so the next key typed
    // replaces it.
    EXPECT_EQ(form().TxtPlayerf.selLength, form().TxtPlayerf.text.size());

    // Saved and unchanged: Save does nothing, and asks nothing.
    const QByteArray saved = bytesOf(path);
    // The list of file choices held one entry, for the first save. A second dialog would raise the
    // request count, and a rewrite could show in the bytes.
    form().onCmdToolClick(ToolSave);
    EXPECT_EQ(tp.dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(bytesOf(path) == saved);
    form().gameFile.closeDatabase();
    EXPECT_EQ(firstLineIn(path), QStringLiteral("Ann | 3 8 12"));
}

TEST_F(FileCommandsTest, SaveAsOntoTheOpenFileSavesInPlace) {
    const QString a = writeGame(QStringLiteral("Pool.tbx"), QStringLiteral("Ann | 1 2"));
    open(a);
    changeFirstName(QStringLiteral("Zoe"));
    // Another spelling of the same path is the same file.
    tp.dialogs.fileChoices = {tp.programFolder() + QStringLiteral("/./Pool.tbx")};
    menu(FilesSaveAs);
    // The path keeps its first spelling, without the "/./" of the choice. Taken for another file,
    // the game would have been copied onto itself and the last game setting filled.
    EXPECT_EQ(document().path, a);
    EXPECT_FALSE(document().dirty);
    EXPECT_EQ(stored("LST"), QString()) << "the game did not change its file";
    form().gameFile.closeDatabase();
    EXPECT_EQ(firstLineIn(a), QStringLiteral("Zoe | 1 2"));
}

TEST_F(FileCommandsTest, SaveAsOntoAnotherFileReplacesItWithACopyAndLeavesTheOldOneAlone) {
    const QString a = writeGame(QStringLiteral("Pool.tbx"), QStringLiteral("Ann | 1 2"));
    const QString other = writeGame(QStringLiteral("Other.tbx"), QStringLiteral("Bob | 3 4"));
    open(a);
    // Taken before the change on screen, as the reference for showing that Save As writes nothing
    // into the old file.
    const QByteArray before = bytesOf(a);
    changeFirstName(QStringLiteral("Zoe"));
    // Switched on by hand, so that finding it off afterwards is the work of Save As and not just
    // its starting state.
    form().CmdTool[ToolUndoChanges].enabled = true;
    tp.dialogs.fileChoices = {other};
    menu(FilesSaveAs);

    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(document().path, other);
    EXPECT_EQ(board().game().title, QStringLiteral("OTHER"));
    EXPECT_FALSE(document().dirty);
    EXPECT_FALSE(form().CmdTool[ToolUndoChanges].enabled);
    // The game has moved to another file, so the one it left becomes the last game. The setting
    // keeps the full path, while the menu shows the bare name.
    EXPECT_EQ(stored("LST"), a);
    EXPECT_EQ(form().menus.MnuReCall[0].caption, QStringLiteral("Pool"));
    EXPECT_TRUE(bytesOf(a) == before) << "the old file is untouched";
    // The working copy's name starts with a dot, and QDir leaves such files out unless Hidden is
    // given. Without that flag the list would be empty even with a copy left behind.
    EXPECT_EQ(QDir(tp.programFolder())
                  .entryList({QStringLiteral(".*saving*")}, QDir::Files | QDir::Hidden),
              QStringList())
        << "no half-made file is left behind";
    form().gameFile.closeDatabase();
    // The change made before Save As was never saved to the old file, so it must arrive with the
    // copy.
    EXPECT_EQ(firstLineIn(other), QStringLiteral("Zoe | 1 2"));
}

// The file chosen is replaced only by a complete copy: a copy or a move that fails
// leaves both files as they were and the game open, unsaved, in its own file.
TEST_F(FileCommandsTest, SaveAsThatCannotWriteTheChosenFileLeavesBothFilesAlone) {
    struct Case {
        const char* name;
        // Save As works in two steps, a copy under a temporary name and then a move onto the
        // chosen one. Refusing one target at a time makes exactly one of the steps fail.
        bool refuseCopy; // else the final move fails
    };
    int n = 0;
    for (const Case& c : {Case{"the copy fails", true}, Case{"the move fails", false}}) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString a =
            writeGame(QStringLiteral("Pool%1.tbx").arg(n), QStringLiteral("Ann | 1 2"));
        const QString other =
            writeGame(QStringLiteral("Other%1.tbx").arg(n), QStringLiteral("Bob | 3 4"));
        open(a);
        const QByteArray aBefore = bytesOf(a);
        const QByteArray otherBefore = bytesOf(other);
        changeFirstName(QStringLiteral("Zoe"));
        // In the first round the refused target is ".Other1.tbx.saving" in the program folder, so
        // the copy never starts its life there. In the second it is Other2.tbx itself, so a
        // finished copy exists but cannot take its place.
        tp.files.refusedTargets = {c.refuseCopy ? tp.programFolder() +
                                                      QStringLiteral("/.Other%1.tbx.saving").arg(n)
                                                : other};
        tp.dialogs.fileChoices = {other};
        menu(FilesSaveAs);
        // The refusal is meant for this one command; the ordinary save below has to run without
        // it.
        tp.files.refusedTargets.clear();

        // The message names the chosen file, not the open one, and is the same whichever step
        // failed.
        EXPECT_EQ(
            messageTexts(),
            QStringList{QStringLiteral("Unable to save this game.  75\n\n") + other +
                        QStringLiteral("\nThe file could not be written; it is left as it was.")});
        EXPECT_TRUE(bytesOf(a) == aBefore);
        EXPECT_TRUE(bytesOf(other) == otherBefore);
        EXPECT_EQ(document().path, a);
        EXPECT_TRUE(document().dirty);
        EXPECT_TRUE(form().gameFile.isOpen()) << "the game keeps its own file";
        EXPECT_EQ(QDir(tp.programFolder())
                      .entryList({QStringLiteral(".*saving*")}, QDir::Files | QDir::Hidden),
                  QStringList());

        // Saving into its own file still works.
        tp.dialogs.messages.clear();
        // The change must have outlived the failed Save As, and the game must still be tied to its
        // first file, for this save to bring Zoe into it.
        form().onCmdToolClick(ToolSave);
        EXPECT_EQ(messageTexts(), QStringList());
        form().gameFile.closeDatabase();
        EXPECT_EQ(firstLineIn(a), QStringLiteral("Zoe | 1 2"));
        document().path.clear();
        document().dirty = false;
    }
}

// A game in no file saved over an existing file: the old file goes only once the new
// one is complete.
TEST_F(FileCommandsTest, SaveAsOfANewGameOverAnExistingFile) {
    // This file has to exist before Cy is arranged, both because the test needs something to
    // overwrite and because writeGame uses the same board.
    const QString other = writeGame(QStringLiteral("Other.tbx"), QStringLiteral("Bob | 3 4"));
    arrange({QStringLiteral("Cy | 5 6")});
    tp.dialogs.fileChoices = {other};
    menu(FilesSaveAs);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(document().path, other);
    EXPECT_TRUE(form().gameFile.isOpen());
    form().gameFile.closeDatabase();
    EXPECT_EQ(firstLineIn(other), QStringLiteral("Cy | 5 6"));

    // When the new file cannot take the old one's place, the old one stays.
    const QByteArray before = bytesOf(other);
    // The first half left the game in Other.tbx. Without clearing the path, the second Save As
    // would be a save onto the open file and not that of a new game.
    document().path.clear();
    arrange({QStringLiteral("Dee | 7")});
    tp.files.refusedTargets = {other};
    tp.dialogs.fileChoices = {other};
    menu(FilesSaveAs);
    tp.files.refusedTargets.clear();
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(bytesOf(other) == before);
    EXPECT_TRUE(document().path.isEmpty());
    // A game in no file carries this title. Still finding it shows that the failed Save As did not
    // take over the chosen name.
    EXPECT_EQ(board().game().title, QStringLiteral("TOMBOLIX"));
}

// A game whose drive has gone: Retry asks again, Cancel saves into a new file and the
// old one is not touched.
TEST_F(FileCommandsTest, ASaveToADisconnectedDriveGoesToANewFileOnCancel) {
    // An ordinary subfolder plays the drive. The fake file layer treats it as a separate volume
    // once it is listed below, so no real device is needed.
    const QString drive = tp.programFolder() + QStringLiteral("/usb");
    ASSERT_TRUE(QDir().mkpath(drive));
    const QString a = writeGame(QStringLiteral("usb/Pool.tbx"), QStringLiteral("Ann | 1 2"));
    open(a);
    const QByteArray before = bytesOf(a);
    changeFirstName(QStringLiteral("Zoe"));
    // The drive is declared gone only after the game was written, opened and read, since those
    // steps need its file.
    tp.files.otherVolumes = {drive};
    tp.files.deadVolumes = {drive};

    const QString unavailable =
        a + QStringLiteral(
                "\n\nThe drive or network connection where this game file is saved is "
                "unavailable.\nMake sure that the disk is properly inserted or the network "
                "resource is available.\nClick Cancel to save this game to a different drive.");
    // Used up in order: Retry tries the drive again and brings the same message a second time,
    // then Cancel leads to Save As. That is why two equal messages are expected but only one file
    // dialog.
    tp.dialogs.answers = {MsgResult::Retry, MsgResult::Cancel};
    const QString fresh = gamePath(QStringLiteral("Rescued.tbx"));
    tp.dialogs.fileChoices = {fresh};
    form().onCmdToolClick(ToolSave);

    EXPECT_EQ(messageTexts(), QStringList({unavailable, unavailable}));
    EXPECT_EQ(tp.dialogs.messages[0].buttons, MsgButtons::RetryCancel);
    ASSERT_EQ(tp.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(tp.dialogs.fileRequests[0].title, QStringLiteral(" Tombolix  -  Save As"));
    EXPECT_EQ(document().path, fresh);
    EXPECT_EQ(board().game().title, QStringLiteral("RESCUED"));
    EXPECT_FALSE(document().dirty);
    // Cancel was clicked on the way, but here it meant choosing another drive. The flag must be
    // down once the game is saved.
    EXPECT_FALSE(board().saveCancelled);
    tp.files.deadVolumes.clear();
    EXPECT_TRUE(bytesOf(a) == before) << "the old file is byte for byte what it was";
    form().gameFile.closeDatabase();
    EXPECT_EQ(firstLineIn(fresh), QStringLiteral("Zoe | 1 2"));
}

TEST_F(FileCommandsTest, ASaveToADriveWithoutTheFileAsksForTheDiskAndKeepsTheGameOnCancel) {
    const QString drive = tp.programFolder() + QStringLiteral("/usb");
    ASSERT_TRUE(QDir().mkpath(drive));
    const QString a = writeGame(QStringLiteral("usb/Pool.tbx"), QStringLiteral("Ann | 1 2"));
    open(a);
    changeFirstName(QStringLiteral("Zoe"));
    tp.files.otherVolumes = {drive};
    // Here the drive still answers and only the file is gone from it, which must bring the message
    // about the disk instead of the one about the connection. The volume is therefore not listed
    // as dead.
    ASSERT_TRUE(QFile::rename(a, drive + QStringLiteral("/Moved.tbx")));

    tp.dialogs.answers = {MsgResult::Cancel};
    tp.dialogs.fileChoices = {std::nullopt}; // and then Save As is cancelled too
    form().onCmdToolClick(ToolSave);
    EXPECT_EQ(messageTexts(),
              QStringList{
                  a + QStringLiteral("\n\nThe disk where this game file is saved is unavailable.\n"
                                     "Insert the disk or reconnect to the network drive, with the "
                                     "file on it.\nClick Cancel to save this game to a different "
                                     "disk.")});
    // With both ways of saving turned down, the game keeps its old path and its dirty flag, so the
    // change can still be saved later.
    EXPECT_EQ(document().path, a);
    EXPECT_TRUE(document().dirty);
    EXPECT_FALSE(board().saveCancelled);

    // Closing asks, and a save that does not happen keeps the window open.
    tp.dialogs.messages.clear();
    tp.dialogs.answers = {MsgResult::Yes, MsgResult::Cancel};
    tp.dialogs.fileChoices = {std::nullopt};
    // Yes answers the save question, Cancel the message about the disk, and the empty choice ends
    // Save As. As nothing was saved, the answer must be false, or the window would close and lose
    // the change.
    EXPECT_FALSE(form().onQueryUnload());
    EXPECT_TRUE(document().dirty);
}

// A file that goes away, turns read-only or loses its folder after it was opened is
// not saved into: the user is told why and the game stays on screen, unsaved.
TEST_F(FileCommandsTest, AGameFileChangedBehindTheProgramIsNotSavedSilently) {
    struct Case {
        const char* name;
        // Runs after the game is open and changed, so the save itself has to notice what happened
        // to the file.
        std::function<void(const QString& path)> spoil;
        const char* number;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"the file is deleted", [](const QString& p) { QFile::remove(p); }, "53",
         "This game file is no longer in its folder."},
        {"the file is read-only",
         [](const QString& p) { QFile::setPermissions(p, QFileDevice::ReadOwner); }, "75",
         "This game file is read-only."},
        {"the folder is removed",
         [](const QString& p) { QDir(QFileInfo(p).absolutePath()).removeRecursively(); }, "76",
         "The folder of this game file is no longer there."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each round, games1 to games3, because the last case deletes the
        // whole folder and must not take other files with it.
        const QString folder = QStringLiteral("games%1").arg(++n);
        ASSERT_TRUE(QDir(tp.programFolder()).mkpath(folder));
        const QString a = writeGame(folder + QStringLiteral("/Pool.tbx"), QStringLiteral("Ann"));
        open(a);
        changeFirstName(QStringLiteral("Zoe"));
        c.spoil(a);
        form().onCmdToolClick(ToolSave);
        // For the deleted file this reads "Unable to save this game.  53", an empty line, the
        // path, the reason and the advice to use Save As.
        EXPECT_EQ(messageTexts(),
                  QStringList{QStringLiteral("Unable to save this game.  ") +
                              QLatin1String(c.number) + QStringLiteral("\n\n") + a +
                              QLatin1Char('\n') + QLatin1String(c.why) +
                              QStringLiteral("\nUse Save As to save this game in another file.")});
        EXPECT_EQ(document().path, a);
        EXPECT_TRUE(document().dirty);
        // The line was written with a name and no numbers, so nothing follows the bar.
        EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Zoe |"));

        // Save As into another file keeps the game.
        tp.dialogs.messages.clear();
        // Placed in the program folder itself, which is still there even when the game's own
        // folder was removed.
        const QString rescued = gamePath(QStringLiteral("Rescued%1.tbx").arg(n));
        tp.dialogs.fileChoices = {rescued};
        menu(FilesSaveAs);
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(document().path, rescued);
        form().gameFile.closeDatabase();
        EXPECT_EQ(firstLineIn(rescued), QStringLiteral("Zoe |"));
        document().path.clear();
        document().dirty = false;
    }
}

// --- New Game and Open ----------------------------------------------------------

TEST_F(FileCommandsTest, NewGameKeepsTheNamesAndTheLayout) {
    const QString base = saveBaseGame();
    open(base);
    // Noted before the command, as New Game must keep the size of this layout and not fall back to
    // a standard one.
    const int rows = grid().rows();
    form().CmdTool[ToolUndoChanges].enabled = true;
    menu(FilesNewGame);

    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(grid().rows(), rows);
    EXPECT_EQ(board().highestNumber(), 40);
    EXPECT_EQ(board().playerColumns(), 10);
    // The names stay on their own rows, the last of them on row 29, and the empty space after the
    // bar shows that their numbers are gone.
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Ann |"));
    EXPECT_EQ(describeLine(form(), 1), QStringLiteral("Bob |"));
    EXPECT_EQ(describeLine(form(), 29), QStringLiteral("Zed |"));
    EXPECT_TRUE(board().LstNum.isEmpty());
    EXPECT_TRUE(board().LstPlayer.isEmpty());
    EXPECT_EQ(numberPicture(form())[0], QStringLiteral(".................."));
    EXPECT_TRUE(board().lastSelectedText().isEmpty());
    EXPECT_EQ(board().startDateText(), QStringLiteral("Start Date"));
    EXPECT_TRUE(form().infoBar.weeksCaption().isEmpty());
    EXPECT_EQ(board().game().title, QStringLiteral("TOMBOLIX"));
    EXPECT_EQ(board().game().name, QStringLiteral("TOMBOLIX"));
    EXPECT_TRUE(document().path.isEmpty());
    EXPECT_FALSE(document().dirty);
    EXPECT_FALSE(form().CmdTool[ToolUndoChanges].enabled);
    // The new game must not hold on to the old file, or a later save could write the emptied board
    // into it.
    EXPECT_FALSE(form().gameFile.isOpen());
    EXPECT_EQ(stored("LST"), base);
    EXPECT_EQ(form().menus.MnuReCall[0].caption, QStringLiteral("Base"));
}

TEST_F(FileCommandsTest, OpeningTheOpenGameAgainDoesNotReloadIt) {
    const QString a = writeGame(QStringLiteral("Pool.tbx"), QStringLiteral("Ann | 1 2"));
    open(a);
    changeFirstName(QStringLiteral("Zoe"));
    // No gives up the change as far as the file is concerned, yet the same file is then chosen.
    // The board therefore keeps Zoe while the dirty flag goes down, and the file still holds Ann.
    tp.dialogs.answers = {MsgResult::No};
    tp.dialogs.fileChoices = {a};
    menu(FilesOpen);
    ASSERT_EQ(tp.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(tp.dialogs.fileRequests[0].title, QStringLiteral(" Tombolix  -  Open"));
    EXPECT_EQ(tp.dialogs.fileRequests[0].folder, tp.programFolder());
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("POOL") + kChanges});
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Zoe | 1 2")) << "not reloaded";
    EXPECT_FALSE(document().dirty);
    EXPECT_EQ(document().path, a);
}

TEST_F(FileCommandsTest, OpeningAFileThatIsNotThereSaysSoAndKeepsTheGame) {
    const QString a = writeGame(QStringLiteral("Pool.tbx"), QStringLiteral("Ann | 1 2"));
    open(a);
    tp.dialogs.fileChoices = {gamePath(QStringLiteral("Gone.tbx"))};
    menu(FilesOpen);
    // The message shows the full path without its extension, so Gone.tbx appears as "Gone".
    EXPECT_EQ(messageTexts(), QStringList{gamePath(QStringLiteral("Gone")) +
                                          QStringLiteral("\n\n File not found.")});
    EXPECT_EQ(tp.dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(document().path, a);
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Ann | 1 2"));
}

TEST_F(FileCommandsTest, OpeningReplacesTheGameAndRemembersTheOldOne) {
    const QString base = saveBaseGame();
    const QString b = writeGame(QStringLiteral("Bee.tbx"), QStringLiteral("Bob | 3 4"));
    open(base);
    tp.dialogs.fileChoices = {b};
    // Set to a different folder first; otherwise the check of the current folder below could pass
    // without the command doing anything.
    QDir::setCurrent(QDir::tempPath());
    menu(FilesOpen);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(document().path, b);
    EXPECT_EQ(board().game().title, QStringLiteral("BEE"));
    EXPECT_EQ(board().game().name, QStringLiteral("Bee"));
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Bob | 3 4"));
    EXPECT_EQ(stored("LST"), base);
    EXPECT_EQ(form().menus.MnuReCall[0].caption, QStringLiteral("Base"));
    EXPECT_EQ(currentFolder(), QFileInfo(tp.programFolder()).canonicalFilePath());
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
    expectSaneBoard(form());
}

// --- Open failures ----------------------------------------------------------------

// Every failure leaves an empty board with no file, and says what happened by the
// kind of drive and the error.
TEST_F(FileCommandsTest, OpenFailuresAreReportedByDriveAndError) {
    struct Case {
        const char* name;
        DriveType drive;
        bool present; // else the file is missing
        // The %1 stands for the full path, filled in when the message is compared.
        QString message;
    };
    const QString damaged = QStringLiteral("/Damaged.tbx");
    // The number in a message follows from the file: 53 when it is missing, 3031 when it is
    // damaged. The drive type sets the wording around it. The CD case has a damaged file too, but
    // its message speaks only of the CD, so the drive counts before the content.
    const std::vector<Case> cases = {
        {"removable drive, file missing", DriveType::Removable, false,
         "%1\n\nThe game file is not on the specified drive.  (53)"},
        {"removable drive, damaged file", DriveType::Removable, true,
         "%1\n\nError opening file.  (3031)"},
        {"CD-ROM", DriveType::CdRom, true, "%1\n\nGame files cannot be opened from a CD."},
        {"hard disk, damaged file", DriveType::Fixed, true, "%1\n\nError opening file.  3031"},
        {"hard disk, file missing", DriveType::Fixed, false, "%1\n\nError opening file.  53"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = tp.programFolder() + QStringLiteral("/drive%1").arg(++n);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + damaged;
        if (c.present) {
            // A block of one repeated letter exists and can be read but is no game, so the failure
            // comes from opening it and not from finding it.
            ASSERT_TRUE(writeBytes(path, QByteArray(4096, 'x')));
        }
        // Gives the plain folder the drive type of this case, so removable and CD drives can be
        // tried on any machine.
        tp.files.driveTypes = {{folder, c.drive}};
        // A good game, a selection and a date fill the board first. The emptiness checked below is
        // then the result of the failed open and not of a fresh start.
        open(writeGame(QStringLiteral("Pool%1.tbx").arg(n), QStringLiteral("Ann | 1 2")));
        select(1);
        putStartDate(board(), QStringLiteral("05/05/03"));
        form().onGridDataDrop({path});
        EXPECT_EQ(messageTexts(), QStringList{c.message.arg(path)});
        EXPECT_EQ(tp.dialogs.messages[0].icon, MsgIcon::Warning);
        EXPECT_TRUE(document().path.isEmpty());
        EXPECT_EQ(board().game().title, QStringLiteral("TOMBOLIX"));
        EXPECT_EQ(describeLine(form(), 0), QStringLiteral("|")) << "an empty board";
        EXPECT_TRUE(board().LstNum.isEmpty());
        EXPECT_TRUE(board().playerCountText().isEmpty());
        EXPECT_EQ(board().startDateText(), QStringLiteral("Start Date"));
        EXPECT_FALSE(document().dirty);
        // The hourglass and the stopped redraw belong to the time of loading. A failure has to
        // undo both, or the window would look busy and the grid would stay unpainted.
        EXPECT_FALSE(form().hourglass);
        EXPECT_TRUE(grid().redraw());
        EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
        EXPECT_EQ(boardFaults(form()), QStringList());
        // The type is kept per folder, and the next round uses another one; clearing the list
        // leaves each round with its own entry only.
        tp.files.driveTypes.clear();
        tp.dialogs.messages.clear();
    }
}

// --- The last game ------------------------------------------------------------------

TEST_F(FileCommandsTest, TheRecallItemSwapsBetweenTheLastTwoGames) {
    const QString a = writeGame(QStringLiteral("Ay.tbx"), QStringLiteral("Ann | 1 2"));
    const QString b = writeGame(QStringLiteral("Bee.tbx"), QStringLiteral("Bob | 3 4"));
    open(a);
    // B is opened through the menu so that the command itself records Ay as the last game, which
    // is the starting point of the swap.
    tp.dialogs.fileChoices = {b};
    menu(FilesOpen);
    EXPECT_EQ(form().menus.MnuReCall[0].caption, QStringLiteral("Ay"));

    // Recalling stores the game being left before it is forgotten. The item and the setting
    // therefore trade places with the open game: A is open and B is remembered, and the next click
    // turns that round.
    form().onMenuClick(QStringLiteral("MnuReCall"), 0);
    EXPECT_EQ(document().path, a);
    EXPECT_EQ(board().game().title, QStringLiteral("AY"));
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Ann | 1 2"));
    EXPECT_EQ(form().menus.MnuReCall[0].caption, QStringLiteral("Bee"));
    EXPECT_EQ(stored("LST"), b);

    form().onMenuClick(QStringLiteral("MnuReCall"), 0);
    EXPECT_EQ(document().path, b);
    EXPECT_EQ(form().menus.MnuReCall[0].caption, QStringLiteral("Ay"));
    EXPECT_EQ(stored("LST"), a);
    EXPECT_EQ(messageTexts(), QStringList());
    expectSaneBoard(form());

    // A last game that has disappeared empties the item and changes nothing else.
    ASSERT_TRUE(QFile::remove(a));
    form().onMenuClick(QStringLiteral("MnuReCall"), 0);
    EXPECT_EQ(document().path, b);
    EXPECT_TRUE(form().menus.MnuReCall[0].caption.isEmpty());
    EXPECT_EQ(messageTexts(), QStringList());
}

TEST_F(FileCommandsTest, ARecalledGameThatDoesNotOpenIsNamedInTheMessage) {
    const QString a = writeGame(QStringLiteral("Ay.tbx"), QStringLiteral("Ann | 1 2"));
    const QString broken = gamePath(QStringLiteral("Broken.tbx"));
    ASSERT_TRUE(writeBytes(broken, QByteArray(4096, 'x')));
    open(a);
    // Written straight into the setting, because a broken file could not become the last game by
    // being opened first. It follows open(a), which might change the setting itself.
    tp.settings.values[QStringLiteral("LST")] = broken;
    form().onMenuClick(QStringLiteral("MnuReCall"), 0);
    EXPECT_EQ(messageTexts(),
              QStringList{broken + QStringLiteral("\n\nError opening file.  3031")});
    EXPECT_TRUE(document().path.isEmpty());
    EXPECT_EQ(stored("LST"), a) << "the game it replaced can be recalled";
}

// --- Dropped files ----------------------------------------------------------------------

TEST_F(FileCommandsTest, OnlyTheFirstDroppedFileOpensAndOnlyWhenItIsAnotherGame) {
    const QString a = writeGame(QStringLiteral("Ay.tbx"), QStringLiteral("Ann | 1 2"));
    // The capital extension is on purpose: it must count as a game file when it is dropped further
    // down.
    const QString b = writeGame(QStringLiteral("Bee.TBX"), QStringLiteral("Bob | 3 4"));
    const QString c = writeGame(QStringLiteral("Cee.tbx"), QStringLiteral("Cy | 5"));
    const QString text = gamePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeBytes(text, "notes"));
    open(a);

    // A text file first: the save question still comes, then nothing happens.
    changeFirstName(QStringLiteral("Zoe"));
    tp.dialogs.answers = {MsgResult::No};
    // The game in second place must not be opened instead of the text file, so the path stays at
    // A. No has cleared the dirty flag, which is why the drops that follow ask nothing.
    form().onGridDataDrop({text, b});
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("AY") + kChanges});
    EXPECT_EQ(document().path, a);
    EXPECT_FALSE(document().dirty);

    // Nothing but text: no file list.
    tp.dialogs.messages.clear();
    form().onGridDataDrop({});
    EXPECT_EQ(document().path, a);

    // The open game itself.
    form().onGridDataDrop({a, b});
    EXPECT_EQ(document().path, a);
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Zoe | 1 2")) << "not reloaded";

    // Several games: the first one, whatever the case of its extension.
    form().onGridDataDrop({b, c});
    EXPECT_EQ(document().path, b);
    EXPECT_EQ(board().game().title, QStringLiteral("BEE"));
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Bob | 3 4"));
    EXPECT_EQ(stored("LST"), a);
    EXPECT_EQ(form().menus.MnuReCall[0].caption, QStringLiteral("Ay"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(form().hourglass);
    expectSaneBoard(form());
}

// A name still being typed is entered before the drop asks anything.
TEST_F(FileCommandsTest, ADropEntersTheNameBeingTyped) {
    const QString b = writeGame(QStringLiteral("Bee.tbx"), QStringLiteral("Bob | 3 4"));
    // writeGame leaves Bob's line on the board with no file. The typed name is not yet in the
    // grid; when the drop enters it, it replaces Bob's name and keeps his numbers 3 and 4.
    form().editors.setNameText(QStringLiteral("Ann"));
    tp.dialogs.answers = {MsgResult::Cancel};
    form().onGridDataDrop({b});
    // The game has no path, so the question is the one for unnamed games. It comes at all because
    // the name was entered first.
    EXPECT_EQ(messageTexts(), QStringList{kNewGameQuestion});
    EXPECT_EQ(describeLine(form(), 0), QStringLiteral("Ann | 3 4")) << "Ann took Bob's place";
    EXPECT_TRUE(document().path.isEmpty());
}

// --- Comments ----------------------------------------------------------------------------

TEST_F(FileCommandsTest, CommentsMakesTheFileFromTheTemplateOnceAndOpensIt) {
    // Without a game file there is nowhere to keep comments.
    menu(FilesComments);
    EXPECT_EQ(tp.shell.opened, QStringList());

    open(writeGame(QStringLiteral("Lucky Seven.tbx"), QStringLiteral("Ann | 1 2")));
    QDir::setCurrent(QDir::tempPath());
    menu(FilesComments);
    // The text file sits in a folder named after the game, next to the game file, and takes the
    // same name.
    const QString comments = tp.programFolder() + QStringLiteral("/Lucky Seven/Lucky Seven.txt");
    EXPECT_EQ(tp.shell.opened, QStringList{comments});
    const QByteArray expected =
        "\r\n"
        "                            TOMBOLIX\r\n"
        "                 Velmora Software  -  for amusement only\r\n"
        "               '----------------------------------------'\r\n"
        " Add comments to your printout of saved games in this text file.\r\n"
        " Comments are printed line for line at the bottom of the last page.\r\n"
        " This information can be deleted.\r\n";
    // Compared as standard strings so that a failure prints readable text. The line ends are part
    // of the check: each is a carriage return and a line feed.
    EXPECT_EQ(bytesOf(comments).toStdString(), expected.toStdString());
    EXPECT_EQ(currentFolder(), QFileInfo(tp.programFolder()).canonicalFilePath());
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);

    // The user's own file is opened as it is, made writable.
    ASSERT_TRUE(writeBytes(comments, "Paid by Friday\r\n"));
    // Read-only on purpose: the command has to restore the write permission, or the user could
    // open the comments but not save them. The text must come through unchanged, not be replaced
    // by the template.
    QFile::setPermissions(comments, QFileDevice::ReadOwner);
    menu(FilesComments);
    EXPECT_EQ(tp.shell.opened.size(), 2);
    EXPECT_EQ(bytesOf(comments), QByteArray("Paid by Friday\r\n"));
    EXPECT_TRUE(QFile::permissions(comments) & QFileDevice::WriteOwner);
}

TEST(CommentsFile, OnlyTheUsersOwnLinesAreComments) {
    // The template starts and ends with a line break, so splitting it gives empty strings at both
    // ends. They are skipped, as the test says nothing about empty lines.
    for (const QString& line : gamefiles::commentsTemplate().split(QStringLiteral("\r\n"))) {
        if (!line.isEmpty()) {
            EXPECT_TRUE(gamefiles::isInstructionLine(line)) << line.toStdString();
        }
    }
    struct Case {
        const char* line;
        bool instruction;
    };
    // The program's name marks an instruction in small letters as well, so a user's line beginning
    // with it is taken for one too. A rule needs the quote mark and at least ten dashes: ten count
    // as an instruction, nine remain the user's own text.
    for (const Case& c :
         {Case{"Paid by Friday", false}, Case{"  indented  ", false},
          Case{"tombolix night is Tuesday", true}, Case{"VELMORA SOFTWARE rules", true},
          Case{"'---------- here", true}, Case{"'--------- nine dashes", false}}) {
        EXPECT_EQ(gamefiles::isInstructionLine(QString::fromUtf8(c.line)), c.instruction) << c.line;
    }
    EXPECT_TRUE(gamefiles::noticeLine().startsWith(QLatin1Char(' ')));
}

} // namespace
} // namespace tbx::test
