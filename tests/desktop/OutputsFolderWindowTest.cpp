/*
 * Runs the three commands that write a game's files, Comments, Print to File and Spreadsheet
 * Create, against folders that can or cannot be written. A table of cases sets up the folders
 * before the window exists, and the same clicks follow for each. Afterwards either the files are
 * there and no message came, or each command left one message with the reason. Last, the folder
 * that should have stayed untouched is checked.
 */
#include "ShownWindow.h"
#include "support/BoardSetup.h"

#include "desktop/PrintDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

// Events are processed after the click so that work the click queued is done before the next
// check.
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
}

// The names in a folder, hidden ones included; none for a folder that is not there.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Comments..., Print to File and Spreadsheet Create, each through the real window,
// write the game's files into the program folder while it can be written — where they
// always were — and into the user's own data folder when it cannot. A folder that
// cannot be made is named in the message, with the system's reason.
TEST(OutputsFolderWindowTest, TheGamesFilesGoWhereTheyCanBeWrittenOrTheMessageSaysWhyNot) {
    struct Case {
        const char* what;
        bool programReadOnly = false;
        bool dataReadOnly = false;
        bool fileInPlace = false; // a file stands where the game's folder goes
        bool toUserData = false;  // else to the program folder
        const char* reason = "";  // the commands fail with this reason when set
    };
    // The last case shows that falling back depends on the program folder being read-only: with a
    // plain file in the way there, the commands fail and do not turn to the user's folder.
    const Case cases[] = {
        {.what = "a program folder that can be written"},
        {.what = "a program folder that cannot be written",
         .programReadOnly = true,
         .toUserData = true},
        {.what = "no folder that can be written",
         .programReadOnly = true,
         .dataReadOnly = true,
         .toUserData = true,
         .reason = " could not be made: Permission denied."},
        {.what = "a file where the game's folder goes",
         .fileInPlace = true,
         .reason = " could not be made: Not a directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPlatform tp;
        const QString base = c.toUserData ? tp.userDataFolder() : tp.programFolder();
        const QString folder = base + QStringLiteral("/Pool");
        if (c.fileInPlace) {
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Read-only folders are simulated by a list on the test platform, so the case does not
        // depend on the rights of the account that runs the tests.
        if (c.programReadOnly)
            tp.files.readOnlyFolders << tp.programFolder();
        if (c.dataReadOnly)
            tp.files.readOnlyFolders << tp.dataHome.path();
        // Taken once the case is set up and before the window opens, so that anything the window
        // or a command adds will show.
        const QStringList programBefore = namesIn(tp.programFolder());

        ShownWindow w(tp);
        Board& b = w.form.board;
        test::putCell(b, 0, 1, QStringLiteral(" Ann"));
        test::putCell(b, 0, 2, QStringLiteral("7"));
        w.form.editors.refreshCellEditor();
        b.game().name = QStringLiteral("Pool");
        b.game().title = QStringLiteral("POOL");
        w.form.document.path = tp.programFolder() + QStringLiteral("/Pool.tbx");
        w.window.render();

        tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuFiles"), FilesComments}};
        click(w.window.toolButton(ToolFileMenu));
        click(w.window.toolButton(ToolPrint));
        // One dialog serves both toolbar buttons, so this pointer stays in use when the
        // spreadsheet button shows it again.
        desktop::PrintDialog* d = w.window.printDialog();
        ASSERT_TRUE(d->isVisible());
        click(d->button(PrintButtonFile));
        ASSERT_FALSE(d->isVisible());
        click(w.window.toolButton(ToolSpreadsheet));
        ASSERT_TRUE(d->isVisible());
        click(d->spreadButton(SpreadButtonCreate));
        click(d->button(PrintButtonClose));
        ASSERT_FALSE(d->isVisible());

        const QString comments = folder + QStringLiteral("/Pool.txt");
        const QString report = folder + QStringLiteral("/Pool Report.txt");
        const QString workbook = folder + QStringLiteral("/Pool.xlsx");
        // An empty reason marks a case where the commands must succeed, and then any message at
        // all is a failure.
        if (*c.reason == 0) {
            for (const MessageCall& m : tp.dialogs.messages)
                ADD_FAILURE() << m.text.toStdString();
            // Comments and report are opened once written, in the order of the clicks. The
            // workbook is written but not opened.
            EXPECT_EQ(tp.shell.opened, (QStringList{comments, report}));
            for (const QString& path : {comments, report, workbook})
                EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
            // The bitmap lands beside the game's folder, not in it.
            EXPECT_EQ(QFileInfo(base + QStringLiteral("/Tombolix.bmp")).size(), 32454);
            QFile sheet(workbook);
            ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
            // A workbook is a zip archive, which stores entry names uncompressed, so the picture's
            // path can be found in the raw bytes without unpacking.
            EXPECT_TRUE(sheet.readAll().contains("xl/media/image")) << "the emblem is shown";
        } else {
            const QString named = QStringLiteral("The folder ") + folder + QLatin1String(c.reason);
            // One message for each command, in click order. The first two share a wording; the
            // spreadsheet's puts the error number first and adds a line of its own.
            ASSERT_EQ(tp.dialogs.messages.size(), 3u);
            EXPECT_EQ(tp.dialogs.messages[0].text,
                      QStringLiteral("Error Creating File! (75)\n\n") + named);
            EXPECT_EQ(tp.dialogs.messages[1].text,
                      QStringLiteral("Error Creating File! (75)\n\n") + named);
            EXPECT_EQ(tp.dialogs.messages[2].text,
                      QStringLiteral("75 ") + named +
                          QStringLiteral("\n\nError creating Spreadsheet."));
            for (const MessageCall& m : tp.dialogs.messages)
                EXPECT_EQ(m.icon, MsgIcon::Warning);
            EXPECT_TRUE(tp.shell.opened.isEmpty());
        }
        // When both folders are read-only this branch applies too: the message names the user's
        // folder, and the program folder must still be as it was.
        if (c.toUserData)
            EXPECT_EQ(namesIn(tp.programFolder()), programBefore) << "the program folder changed";
        else
            EXPECT_FALSE(QFileInfo::exists(tp.userDataFolder())) << "the user's folder was made";
    }
}

} // namespace
} // namespace tbx::test
