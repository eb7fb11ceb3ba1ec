#include "ShownWindow.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"
#include "support/SmallDisk.h"

#include "app/FrmTombolix.h"
#include "desktop/MainWindow.h"
#include "desktop/PrintDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A game file with Ann on its first line, written by a window of its own.
void writeGame(TestPlatform& tp, const QString& path) {
    FrmTombolix writer(tp.platform());
    writer.onLoad();
    test::putCell(writer.board, 0, 1, QStringLiteral(" Ann"));
    writer.document.path = path;
    writer.gameFile.createGameFile();
    writer.gameFile.saveGame();
    writer.gameFile.closeDatabase();
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
}

QStringList messageTexts(const TestPlatform& tp) {
    QStringList out;
    for (const MessageCall& m : tp.dialogs.messages)
        out << m.text;
    return out;
}

// Save and Save As from the real toolbar on a disk that has run full: the message
// gives the cause, the game's file keeps every byte and the window its unsaved game.
// Once there is room the same Save lands, and when the window lets go of the file
// nothing is left beside it.
TEST(RefusedSaveWindowTest, SavesOnAFullDiskSayWhyAndLeaveNothingBeside) {
    TestPlatform tp;
    SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "no full disk to try: " << disk.reason().toStdString();
    const QString game = disk.filePath(QStringLiteral("Pool.tbx"));
    writeGame(tp, game);
    tp.commandLine = game;
    ShownWindow w(tp);
    ASSERT_EQ(w.form.document.path, game);
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Down);
    QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Bob"));
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Return);
    ASSERT_TRUE(w.form.document.dirty);
    const QByteArray before = bytesOf(game);
    ASSERT_TRUE(disk.fill());

    click(w.window.toolButton(ToolSave));
    ASSERT_EQ(messageTexts(tp), QStringList{QStringLiteral("Unable to save this game.  61")});
    EXPECT_TRUE(w.form.document.dirty);

    tp.dialogs.messages.clear();
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuFiles"), FilesSaveAs}};
    tp.dialogs.fileChoices = {disk.filePath(QStringLiteral("Copy.tbx"))};
    click(w.window.toolButton(ToolFileMenu));
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        tp.dialogs.messages[0].text.startsWith(QStringLiteral("Unable to save this game.  61")))
        << tp.dialogs.messages[0].text.toStdString();
    EXPECT_EQ(w.form.document.path, game);
    EXPECT_TRUE(w.form.document.dirty);
    EXPECT_EQ(w.form.board.GridData.textMatrix(1, 1), QStringLiteral(" Bob"));

    EXPECT_TRUE(bytesOf(game) == before) << "the game file changed";

    // With room again, the same Save lands, and New Game lets go of the file.
    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral(".filler"))));
    tp.dialogs.messages.clear();
    click(w.window.toolButton(ToolSave));
    EXPECT_EQ(messageTexts(tp), QStringList());
    EXPECT_FALSE(w.form.document.dirty);
    click(w.window.toolButton(ToolNewGame));
    ASSERT_TRUE(w.form.document.path.isEmpty());
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("Pool.tbx")}) << "left beside the game";

    // A game in no file, saved as a new one on the full disk, leaves no part of it.
    ASSERT_TRUE(disk.fill());
    tp.dialogs.messages.clear();
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuFiles"), FilesSaveAs}};
    tp.dialogs.fileChoices = {disk.filePath(QStringLiteral("Fresh.tbx"))};
    click(w.window.toolButton(ToolFileMenu));
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        tp.dialogs.messages[0].text.startsWith(QStringLiteral("Unable to save this game.  61")))
        << tp.dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(w.form.document.path.isEmpty());
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("Pool.tbx")}) << "left of the new file";
    tp.commandLine = game;
    ShownWindow again(tp);
    EXPECT_EQ(again.form.board.GridData.textMatrix(1, 1), QStringLiteral(" Bob"));
}

// Spreadsheet, Create, with the game's folder on a disk that has run full: the message
// gives the cause rather than another program, and the workbook of an earlier run is
// still there, whole.
TEST(RefusedSaveWindowTest, TheWorkbookOnAFullDiskSaysWhyAndKeepsTheOldOne) {
    TestPlatform tp;
    SmallDisk disk(256, tp.programFolder() + QStringLiteral("/Pool"));
    if (!disk.mounted())
        GTEST_SKIP() << "no full disk to try: " << disk.reason().toStdString();
    const QString game = tp.programFolder() + QStringLiteral("/Pool.tbx");
    writeGame(tp, game);
    const QString workbook = disk.filePath(QStringLiteral("Pool.xlsx"));
    {
        QFile old(workbook);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier workbook");
    }
    tp.commandLine = game;
    ShownWindow w(tp);
    ASSERT_EQ(w.form.document.path, game);
    const QStringList before = disk.names();
    ASSERT_TRUE(disk.fill());

    click(w.window.toolButton(ToolSpreadsheet));
    desktop::PrintDialog* d = w.window.printDialog();
    ASSERT_TRUE(d->isVisible());
    click(d->spreadButton(SpreadButtonCreate));
    EXPECT_EQ(messageTexts(tp),
              QStringList{QStringLiteral("61 Disk full\n\nError creating Spreadsheet.")});
    EXPECT_EQ(bytesOf(workbook), QByteArray("an earlier workbook"));
    EXPECT_EQ(disk.names(), before) << "left beside the workbook";
    click(d->button(PrintButtonClose));
}

} // namespace
} // namespace tbx::test
