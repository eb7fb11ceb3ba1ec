/*
 * Checks that the two entries of the Files submenu hand the right file to the shell. Empty files
 * are laid down where the saved game's outputs belong, then the toolbar button is clicked once for
 * each entry with the choice scripted beforehand. The recorded menu gives the captions and the
 * recorded shell calls give the paths.
 */
#include "ShownWindow.h"

#include "desktop/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

// The File menu's Files submenu, chosen from the menu the real toolbar button pops up,
// opens the saved game's text report and spreadsheet.
TEST(OutputFilesWindowTest, TheFilesSubmenuOpensTheReportAndTheSpreadsheet) {
    TestPlatform tp;
    ShownWindow w(tp);
    Board& b = w.form.board;
    w.form.document.path = tp.programFolder() + QStringLiteral("/Pool.tbx");
    b.game().name = QStringLiteral("Pool");
    const QString folder = tp.programFolder() + QStringLiteral("/Pool");
    QDir().mkpath(folder);
    // The order matters: the index of a file here is also the submenu choice that must open it.
    const QStringList files = {folder + QStringLiteral("/Pool Report.txt"),
                               folder + QStringLiteral("/Pool.xlsx")};
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    w.window.render();

    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        // Menus are recorded from click to click, so clearing them lets the size check below see
        // this click's menu alone.
        tp.dialogs.menus.clear();
        tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuShell"), kind}};
        QTest::mouseClick(w.window.toolButton(ToolFileMenu), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(tp.dialogs.menus.size(), 1u);
        const PopupMenu& menu = tp.dialogs.menus[0].menu;
        const auto shellItem =
            std::find_if(menu.items.begin(), menu.items.end(),
                         [](const PopupItem& i) { return i.index == FilesShell; });
        ASSERT_NE(shellItem, menu.items.end());
        ASSERT_EQ(shellItem->children.size(), 2u);
        EXPECT_EQ(shellItem->children[static_cast<size_t>(kind)].caption,
                  kind == 0 ? QStringLiteral("&Text File...")
                            : QStringLiteral("Spreads&heet File..."));
        // The opened files are not cleared between rounds: one after the report, two after the
        // spreadsheet.
        EXPECT_EQ(tp.shell.opened.size(), static_cast<qsizetype>(kind + 1));
        EXPECT_EQ(tp.shell.opened.value(kind), files[kind]);
    }
}

} // namespace
} // namespace tbx::test
