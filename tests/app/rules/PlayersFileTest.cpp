/*
 * Checks how players come into a game from a CSV file and leave it as CSV or as a workbook, using
 * the menu commands with scripted file dialogs. A readable file becomes an ImportPreview that goes
 * to the confirmImport callback, and its lines reach the board only if no row is refused and the
 * callback says yes; an unreadable one ends in a message instead. The fixture collects the
 * previews and answers with `confirm`, so a test sets that before importing. Boards are compared
 * as whole pictures, so a difference outside the new lines counts too.
 */
#include "support/BoardInvariants.h"
#include "support/PlayerGridFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tbx::test {
namespace {

// Types a line into a window as the user does: the name, then each pick in turn.
void typeLine(FrmTombolix& f, int row, const QString& name, const std::vector<int>& picks) {
    // Goes through the editors instead of writing cells, so that whatever hangs on an entry runs
    // as it does for a user. The order matters: the current cell and edit position first, then the
    // editor shown there, then the text, and commitEntry before the next cell.
    Board& b = f.board;
    auto edit = [&](int col, EditorKind kind, const QString& text) {
        b.GridData.setCurrent(row, col);
        b.editRow = row;
        b.editCol = col;
        f.editors.showCellEditor(kind);
        f.onEditorChange(kind, text);
        f.editors.commitEntry();
    };
    edit(1, EditorKind::Name, name);
    for (size_t i = 0; i < picks.size(); ++i)
        edit(static_cast<int>(i) + FirstPickCol, EditorKind::Pick, QString::number(picks[i]));
}

// Clicks the number's cell in the number grid. A click on a selected number takes it back, so
// drawing the same number twice leaves it unselected.
void draw(FrmTombolix& f, int number) {
    const NumberCell cell = Board::numberCell(number);
    f.onGridNumMouseDown(MouseButton::Left, 0, cell.row, cell.col, QPoint());
}

class PlayersFileTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // `confirm` is read when the callback runs, not here, so a test can change the answer
        // between two imports.
        form().confirmImport = [this](const ImportPreview& p) {
            previews.push_back(p);
            return confirm;
        };
    }

    // The QFile closes as it goes out of scope, so the bytes are on disk before an import opens
    // the path. A plain literal ends at its first zero byte when it becomes a QByteArray; data
    // that contains zeros has to come with its length.
    QString writeCsv(const QByteArray& bytes, const QString& name = QStringLiteral("in.csv")) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Import Players... from the File menu with `path` chosen in the file dialog.
    void importFrom(const QString& path) {
        tp.dialogs.fileChoices = {path};
        runMenu("MnuPlayersCsv", PlayersCsvImport);
    }

    QTemporaryDir folder;
    std::vector<ImportPreview> previews;
    bool confirm = true;
};

// The lines an import brings in end exactly as if they had been typed: names and
// picks, matches of drawn numbers, counts, complete lines, the player count and the
// working lists alike.
TEST_F(PlayersFileTest, ImportedLinesEndAsTypedOnesDo) {
    // Declared before the form that uses it, so that it is destroyed after the form.
    TestPlatform typedPlatform;
    FrmTombolix typed(typedPlatform.platform());
    typed.onLoad();
    typed.visible = true;
    typed.onActivate();
    // The timer is ticked by hand until it switches itself off, so typing begins only when the
    // start-up steps are over.
    while (typed.Timer2.enabled)
        typed.onTimer2Tick();
    // 1 to 10 complete Bob's line, 7 gives Cy one match and 33 gives Ann one. 40 is not drawn, so
    // both boards also hold a pick without a match.
    const std::vector<int> drawn = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 33};
    for (FrmTombolix* f : {&form(), &typed}) {
        for (int n : drawn)
            draw(*f, n);
        typeLine(*f, 0, QStringLiteral("Ann"), {33, 40});
    }
    typeLine(typed, 1, QStringLiteral("Bob"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    typeLine(typed, 2, QStringLiteral("Cy"), {40, 7});
    typeLine(typed, 3, QStringLiteral("Di"), {});

    // The header must bring in no line, and the blanks around Cy and the leading zero of 07 must
    // vanish, or the picture would differ from the typed one. Di shows that a name without picks
    // is enough.
    importFrom(writeCsv("Name,Pick 1\r\nBob,1,2,3,4,5,6,7,8,9,10\r\n Cy ,40,07\r\nDi\r\n"));

    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(boardPicture(form()), boardPicture(typed));
    EXPECT_EQ(boardFaults(form()), QStringList());
    EXPECT_EQ(line(1), "Bob | 1* 2* 3* 4* 5* 6* 7* 8* 9* 10* = 10 complete");
    EXPECT_TRUE(document().dirty);
    EXPECT_EQ(document().dirty, typed.document.dirty);
    // The name editor stands on the first line that came in.
    EXPECT_TRUE(form().FrmPlayer.visible);
    EXPECT_EQ(board().editRow, 1);
}

// Wherever the grid is scrolled, the players go after the last one in game order and
// the game grows by as many lines as they need, shown on the page of the first.
TEST_F(PlayersFileTest, AnImportGrowsTheGameAfterTheLastPlayer) {
    growTo(30);
    QStringList lines;
    for (int r = 0; r < 28; ++r)
        lines << QStringLiteral("P%1 | %1").arg(r + 1);
    arrange(lines);
    form().paging.setScrollHgt(5 * ScrollUnitsPerLine);
    QByteArray csv;
    for (int i = 1; i <= 10; ++i)
        csv += "New" + QByteArray::number(i) + "," + QByteArray::number(i + 20) + "\n";

    importFrom(writeCsv(csv));

    EXPECT_EQ(grid().rows(), 38);
    QStringList expected;
    for (int i = 1; i <= 28; ++i)
        expected << QStringLiteral("P%1").arg(i);
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("New%1").arg(i);
    EXPECT_EQ(namesInGameOrder(), expected);
    EXPECT_EQ(boardFaults(form()), QStringList());
    EXPECT_EQ(board().playerCountText(), "38  Players");
    EXPECT_EQ(rowLabels().front(), "15") << "the page ends with the last line";
    EXPECT_EQ(grid().textMatrix(board().editRow, 1), " New1");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].summary,
              "10 players from in.csv go into lines 29 to 38; the game grows from 30 to 38 lines.");
    // The first number is the line in the file, the second the line in the game. This file has no
    // header, so its first row is already a player.
    EXPECT_EQ(previews[0].incoming.front(), (IncomingLine{1, 29, "New1", "21"}));
    EXPECT_TRUE(previews[0].canImport);
    EXPECT_TRUE(previews[0].advice.isEmpty());
}

// The preview lists every refused row with its line and reason and the rows that
// could come in; nothing changes unless the user imports a file without refusals.
TEST_F(PlayersFileTest, NothingChangesUnlessAnImportWithoutRefusalsIsConfirmed) {
    arrange({"Ann | 3 8"});
    document().dirty = false;
    const QStringList before = boardPicture(form());
    const QString refusing = writeCsv("Name;Pick 1;Pick 2\n\nBob;3;99\nCy;4\nDi;x;4;4\n");

    importFrom(refusing);
    ASSERT_EQ(previews.size(), 1u);
    // This refers into `previews`, which may move its elements when the next import adds one, so
    // it must not be used beyond that point.
    const ImportPreview& p = previews[0];
    EXPECT_FALSE(p.canImport);
    EXPECT_EQ(p.file, refusing);
    EXPECT_EQ(p.summary, "2 of the 3 rows of in.csv cannot be imported, so nothing is. "
                         "Line 1 is the header row and is left out.");
    // There is one entry per row, not per reason: Di's two reasons are joined in one text.
    EXPECT_EQ(p.refused,
              std::vector<CsvRefusal>({{3, "\"99\" is not a pick from 1 to 54"},
                                       {5, "\"x\" is not a pick from 1 to 54; 4 is there twice"}}));
    EXPECT_EQ(p.incoming, std::vector<IncomingLine>({{4, 2, "Cy", "4"}}));
    EXPECT_EQ(p.advice, "Correct these rows in the file and import again.");
    EXPECT_EQ(boardPicture(form()), before) << "even when the user says yes";

    confirm = false;
    importFrom(writeCsv("Bob,1\n", QStringLiteral("good.csv")));
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_TRUE(previews[1].canImport);
    EXPECT_EQ(boardPicture(form()), before) << "cancelled";
    EXPECT_FALSE(document().dirty);
    EXPECT_TRUE(messages().empty());

    const FileDialogRequest& request = tp.dialogs.fileRequests.back();
    EXPECT_EQ(request.title, " Tombolix  -  Import Players");
    EXPECT_EQ(request.filters, QStringList({"CSV Files (*.csv)", "All Files (*)"}));
}

// A file that cannot be read as players is told in a message, without a preview.
TEST_F(PlayersFileTest, AFileThatIsNoPlayersFileIsToldInAMessage) {
    const QString missing = folder.filePath(QStringLiteral("missing.csv"));
    const QString broken = writeCsv("Ann,1\n\"Bob,2\n", QStringLiteral("broken.csv"));
    const QString binary =
        writeCsv(QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), QStringLiteral("picture.csv"));
    document().path = writeCsv("a game", QStringLiteral("Pool.tbx"));
    // The link has another name than the game, so comparing the two paths as text would not find
    // the match. The message still has to show the path that was chosen, not the one it leads to.
    const QString gameLink = folder.filePath(QStringLiteral("game.csv"));
    ASSERT_TRUE(QFile::link(document().path, gameLink));
    const std::vector<std::pair<QString, QString>> cases = {
        {gameLink, "This is the game's own file."},
        {missing, "The file cannot be read."},
        {folder.path(), "The file cannot be read."},
        {broken, "Line 2: A quoted field that starts on this line is never closed."},
        {binary, "The file is not a CSV text file."},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path.toStdString());
        tp.dialogs.messages.clear();
        importFrom(path);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, "Unable to import players.\n\n" + path + "\n" + why);
        EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
    }
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(board().playerCount(), 0);
}

TEST_F(PlayersFileTest, ExportWritesThePlayersWhereTheUserSays) {
    arrange({"Ann | 3 8", "|", "=Bob | 4"});
    const QString out = folder.filePath(QStringLiteral("out.csv"));
    tp.dialogs.fileChoices = {out};
    runMenu("MnuPlayersCsv", PlayersCsvExport);

    const FileDialogRequest& request = tp.dialogs.fileRequests.back();
    EXPECT_EQ(request.title, " Tombolix  -  Export Players");
    EXPECT_EQ(request.fileName, "TOMBOLIX Players.csv");
    EXPECT_TRUE(request.confirmOverwrite);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The expected bytes come from writePlayersCsv, so this checks that its result reaches the
    // file unchanged, not what the format looks like.
    EXPECT_EQ(written.readAll(), writePlayersCsv(board().game()));
    EXPECT_TRUE(messages().empty());

    // Never onto the game's own file, nor where nothing can be written.
    const QString game = writeCsv("a game", QStringLiteral("Pool.tbx"));
    document().path = game;
    // The two targets fail for different reasons, one as the document's own path and the other
    // because the test platform refuses to write it, yet both end in the same message. The bytes
    // of the game are read afterwards to show that the refusal comes before any writing.
    tp.files.refusedTargets = {out};
    for (const QString& target : {game, out}) {
        SCOPED_TRACE(target.toStdString());
        tp.dialogs.messages.clear();
        tp.dialogs.fileChoices = {target};
        runMenu("MnuPlayersCsv", PlayersCsvExport);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.startsWith("Unable to export the players.  75\n\n" + target))
            << messages()[0].text.toStdString();
    }
    QFile kept(game);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "a game");
}

// A name ending in .xlsx, in any case, gets the players as a workbook; the dialog
// offers both types.
TEST_F(PlayersFileTest, ExportWritesAWorkbookForAnXlsxName) {
    arrange({"0042 | 3 8", "TRUE | 4"});
    const QString out = folder.filePath(QStringLiteral("out.XLSX"));
    tp.dialogs.fileChoices = {out};
    runMenu("MnuPlayersCsv", PlayersCsvExport);
    EXPECT_EQ(tp.dialogs.fileRequests.back().filters,
              QStringList({"CSV Files (*.csv)", "Workbooks (*.xlsx)", "All Files (*)"}));
    EXPECT_TRUE(messages().empty());
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A workbook is a ZIP package, and these are the four bytes such a package starts with. Only
    // the kind of file is checked here, not how names like 0042 and TRUE are stored.
    EXPECT_TRUE(written.read(4) == QByteArray("PK\x03\x04", 4)) << "not a workbook";

    // A workbook that cannot be written is told, and what stood there is left.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.xlsx")));
    // A folder already has this name, so no file can be written there.
    tp.dialogs.fileChoices = {folder.filePath(QStringLiteral("taken.xlsx"))};
    runMenu("MnuPlayersCsv", PlayersCsvExport);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith("Unable to export the players.  75\n\n"))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("taken.xlsx"))).isDir());
}

TEST_F(PlayersFileTest, TheFileMenuOffersImportAndExportAfterSpreadsheet) {
    const PopupMenu menu = form().menus.popup(QStringLiteral("MnuFile"));
    QStringList captions;
    for (const PopupItem& item : menu.items)
        captions << item.caption;
    const qsizetype at = captions.indexOf(QStringLiteral("&Spreadsheet..."));
    // indexOf gives -1 for a missing caption, and the position worked out from it below would then
    // pick a wrong item, so the test has to stop here.
    ASSERT_GE(at, 0);
    EXPECT_EQ(captions.mid(at, 5), QStringList({"&Spreadsheet...", "-", "&Import Players...",
                                                "E&xport Players...", "-"}));
    // Ties the entry the user sees to the command that importFrom runs directly.
    EXPECT_EQ(menu.items[static_cast<size_t>(at + 2)].menu, "MnuPlayersCsv");
    EXPECT_EQ(menu.items[static_cast<size_t>(at + 2)].index, PlayersCsvImport);
}

} // namespace
} // namespace tbx::test
