#include "game/GameFiles.h"
#include "support/PlayerGridFixture.h"

#include <QDir>
#include <QFile>

namespace tbx::test {
namespace {

// The File menu as it pops up from the toolbar for the open game and its per-game folder.
class FileMenuTest : public PlayerGridTest {
protected:
    void openGame(const QString& name) {
        document().path = tp.programFolder() + QLatin1Char('/') + name + ".tbx";
        board().game().name = name;
    }

    void writeBeside(const QString& game, const QString& fileName) {
        QDir().mkpath(tp.programFolder() + QLatin1Char('/') + game);
        QFile file(tp.programFolder() + QLatin1Char('/') + game + QLatin1Char('/') + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The items shown, by index, with submenus in brackets and "(off)" for a disabled item;
    // the players' CSV items inserted among them as c0, c1, c2.
    QString shownItems() {
        tp.dialogs.menus.clear();
        form().onCmdToolClick(ToolFileMenu);
        if (tp.dialogs.menus.size() != 1)
            return QStringLiteral("<no menu>");
        QStringList out;
        for (const PopupItem& item : tp.dialogs.menus[0].menu.items) {
            QString text =
                (item.menu == QLatin1String("MnuPlayersCsv") ? QStringLiteral("c") : QString()) +
                QString::number(item.index);
            if (!item.enabled)
                text += QStringLiteral("(off)");
            if (!item.children.empty()) {
                QStringList children;
                for (const PopupItem& child : item.children)
                    children << QString::number(child.index);
                text += QLatin1Char('[') + children.join(QLatin1Char(' ')) + QLatin1Char(']');
            }
            out << text;
        }
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(FileMenuTest, TheMenuShowsWhatTheOpenGameHas) {
    struct Case {
        const char* name;
        const char* game;  // nullptr: no file open
        QStringList files; // in the per-game folder
        const char* spreadsheetState;
        const char* lastGame; // the setting LST; "open" names the open game
        const char* recall;   // caption of the recall item
        const char* shown;
    };
    const QString report = gamefiles::textReportFileName(QStringLiteral("Pool"));
    const QString sheet = gamefiles::spreadsheetFileName(QStringLiteral("Pool"));
    // clang-format off
    const std::vector<Case> cases = {
        {"no file", nullptr, {}, "0", "Zelmorin", "", "0 1 2 3 4 5 6 7(off) 8(off) c0 c1 c2 9 13 14 15"},
        {"no file, a last game", nullptr, {}, "0", "/games/Old.tbx", "Old",
         "0 1 2 3 4 5 6 7(off) 8(off) c0 c1 c2 9 11[0] 12 13 14 15"},
        {"a file, neither report", "Pool", {}, "0", "Zelmorin", "",
         "0 1 2 3 4 5 6 7 8 c0 c1 c2 9 13 14 15"},
        {"a file, the text report", "Pool", {report}, "0", "Zelmorin", "",
         "0 1 2 3 4 5 6 7 8 c0 c1 c2 9 10[0] 12 13 14 15"},
        {"a file, the spreadsheet", "Pool", {sheet}, "0", "Zelmorin", "",
         "0 1 2 3 4 5 6 7 8 c0 c1 c2 9 10[1] 12 13 14 15"},
        {"a file, both", "Pool", {report, sheet}, "0", "Zelmorin", "",
         "0 1 2 3 4 5 6 7 8 c0 c1 c2 9 10[0 1] 12 13 14 15"},
        {"hidden files count", ".Pool", {".Pool Report.txt", ".Pool.xlsx"}, "0", "Zelmorin", "",
         "0 1 2 3 4 5 6 7 8 c0 c1 c2 9 10[0 1] 12 13 14 15"},
        {"no spreadsheet writer", "Pool", {}, "1", "Zelmorin", "",
         "0 1 2 3 4 5 6 7 8(off) c0 c1 c2 9 13 14 15"},
        {"the last game is another", "Pool", {}, "0", "/games/Old.tbx", "Old",
         "0 1 2 3 4 5 6 7 8 c0 c1 c2 9 11[0] 12 13 14 15"},
        {"the last game is the open one", "Pool", {}, "0", "open", "Pool",
         "0 1 2 3 4 5 6 7 8 c0 c1 c2 9 13 14 15"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document().path.clear();
        for (const char* folder : {"Pool", ".Pool"})
            QDir(tp.programFolder() + QLatin1Char('/') + folder).removeRecursively();
        if (c.game)
            openGame(QString::fromUtf8(c.game));
        for (const QString& file : c.files)
            writeBeside(QString::fromUtf8(c.game), file);
        store("MSE", c.spreadsheetState);
        store("LST", c.lastGame);
        if (QByteArray(c.lastGame) == "open")
            tp.settings.values[QStringLiteral("LST")] = document().path;
        form().menus.MnuReCall[0].caption = QString::fromUtf8(c.recall);

        EXPECT_EQ(shownItems(), QString::fromUtf8(c.shown));
        const PopupMenu& menu = tp.dialogs.menus[0].menu;
        const auto close = std::find_if(menu.items.begin(), menu.items.end(),
                                        [](const PopupItem& i) { return i.isDefault; });
        ASSERT_NE(close, menu.items.end());
        EXPECT_EQ(close->index, FilesClose);
    }
}

// The per-game folder is made when the menu looks into it.
TEST_F(FileMenuTest, LookingForTheReportsMakesThePerGameFolder) {
    openGame(QStringLiteral("Pool"));
    shownItems();
    EXPECT_TRUE(QFileInfo(tp.programFolder() + QStringLiteral("/Pool")).isDir());
}

// Once the open game has been named the last game, the recall item stays empty.
TEST_F(FileMenuTest, TheOpenGameIsNotOfferedAgain) {
    openGame(QStringLiteral("Pool"));
    tp.settings.values[QStringLiteral("LST")] = document().path;
    form().menus.MnuReCall[0].caption = QStringLiteral("Pool");
    shownItems();
    EXPECT_TRUE(form().menus.MnuReCall[0].caption.isEmpty());
}

} // namespace
} // namespace tbx::test
