/*
 * Saves games, loads them back and compares the boards, then tries odd stored values, saves and
 * creations that fail, and the modes of clearing a board. Boards are compared as text:
 * linesInGameOrder and describeLine give the player lines, numberPicture the grid of numbers. A
 * usual round arranges the board, takes these texts, saves, closes the database and loads the file
 * in another window. The close has to come before the load, since an open file is refused to a
 * second holder. Tests of stored values change copies of one base game between openDatabase and
 * loadGame.
 */
#include "GameFileFixture.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"
#include "support/BoardSetup.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace tbx::test {

namespace {

// --- Round trips ------------------------------------------------------------

struct RoundTrip {
    // One game to arrange, save and load; its name also names the file and the test. In the line
    // texts a bar parts the name from the picks, a star marks a matched pick and a dot leaves a
    // pick column empty.
    const char* name;
    int columnsItem; // MnuColx: 0 "5", 1 "10", 2 "15", 3 "20", 5 "6"
    int rows;
    int highest;
    MarkingMode savedIn;
    MarkingMode loadedIn;
    QStringList firstLines;
    QStringList lastLines;
    // Numbers drawn beyond those that starred picks bring in: 33 in the first case stands in
    // nobody's line.
    std::vector<int> alsoSelected;
    // Empty means no number was drawn last: toInt makes it 0, and the loaded board must show 0 as
    // an empty text.
    const char* lastSelected;
    // Empty means no start date is set, and then the loaded board has to show its placeholder text
    // and no weeks caption.
    const char* startDate;
    const char* startDateShown; // as the loader keeps it: mm/dd/yy
    const char* startDateLong;  // as the calendar holds it
};

// The sizes sit at the limits: 24 lines is the smallest board and 264 the largest, 25 and 54 are
// the two ends of the highest number. Two cases load in the other marking mode than they were
// saved in.
const RoundTrip kRoundTrips[] = {
    {"TenColumnsHighlight",
     1,
     24,
     54,
     MarkingMode::Highlight,
     MarkingMode::Highlight,
     {"Ann | 3 8 12* 20 41 54*", "| . . 9", "Bob | 1* 2* 3* 4* 5* 6* 7* 8* 12* 54*", "Cy |",
      "O'Neil | 10", "Zoë | . 11", "Maximilianusxyz | 30"},
     {"Dee | 50 51 52"},
     {33},
     "33",
     "05/05/03",
     "05/05/03",
     "05/05/2003"},
    {"FiveColumnsDeleteHighest25",
     0,
     30,
     25,
     MarkingMode::Delete,
     MarkingMode::Delete,
     {"Ann | 1* 2* 3* 4* 5*", "Bob | 25* . 24", "Cy | 6 7 8 9 10"},
     {"Zed | 11 12* 13"},
     {20},
     "12",
     "12/31/2002",
     "12/31/02",
     "12/31/2002"},
    {"SixColumnsOn264LinesSavedHighlightLoadedDelete",
     5,
     264,
     54,
     MarkingMode::Highlight,
     MarkingMode::Delete,
     {"Ann | 1 2 3 4 5 6", "Bob | 7* 8 9"},
     {"Last | 54* 53* 52* 51* 50* 49*", "|"},
     {},
     "",
     "",
     "",
     ""},
    {"FifteenColumnsSavedDeleteLoadedHighlight",
     2,
     24,
     54,
     MarkingMode::Delete,
     MarkingMode::Highlight,
     {"Ann | 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15*"},
     {"Zed | 40* 41* 42*"},
     {},
     "42",
     "1/2/2004",
     "01/02/04",
     "01/02/2004"},
    {"TwentyColumnsHighest54",
     3,
     30,
     54,
     MarkingMode::Highlight,
     MarkingMode::Highlight,
     {"Ann | 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20*"},
     {},
     {},
     "20",
     "",
     "",
     ""},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip. Without it a failure would print the bytes of the struct instead of the case name.
void PrintTo(const RoundTrip& t, std::ostream* os) {
    *os << t.name;
}

class GameFileRoundTripTable : public GameFileTest,
                               public testing::WithParamInterface<RoundTrip> {};

TEST_P(GameFileRoundTripTable, TheLoadedGameIsTheSavedGame) {
    const RoundTrip& t = GetParam();
    setMarkingMode(t.savedIn);
    form().done(form().gameShape.setPlayerColumns(t.columnsItem));
    // Two columns come before the picks: column 0 holds the count of matched picks and column 1
    // the name.
    ASSERT_EQ(grid().cols(), board().playerColumns() + 2);
    growTo(t.rows);
    board().applyHighestNumber(t.highest);
    arrange(t.firstLines);
    // Places the lines at the very bottom: two lines on a board of 264 start at row 262. An empty
    // list starts past the end and writes nothing.
    arrange(t.lastLines, t.rows - static_cast<int>(t.lastLines.size()));
    for (int n : t.alsoSelected)
        select(n);
    board().game().lastSelected = QString::fromLatin1(t.lastSelected).toInt();
    if (*t.startDate)
        putStartDate(board(), QString::fromLatin1(t.startDate));

    // The texts are taken before the save, so the loaded board is measured against the board as it
    // was arranged.
    const QStringList lines = linesInGameOrder(form());
    const QStringList numbers = numberPicture(form());
    // Sorted on both sides, because the order of LstNum is not part of what is compared.
    const QStringList selected = sorted(board().LstNum);
    const QString players = board().playerCountText();
    const qsizetype picked = board().LstPlayer.size();
    const QString path = gamePath(QStringLiteral("%1.tbx").arg(t.name));
    saveAsNew(path);
    form().gameFile.closeDatabase();

    std::unique_ptr<FrmTombolix> other = loadInNewWindow(path, t.loadedIn);
    const FrmTombolix& o = *other;
    const Board& b = o.board;
    EXPECT_EQ(b.GridData.rows(), t.rows);
    EXPECT_EQ(b.playerColumns(), board().playerColumns());
    EXPECT_TRUE(o.menus.MnuColx[static_cast<size_t>(t.columnsItem)].checked);
    EXPECT_EQ(b.highestNumber(), t.highest);
    EXPECT_TRUE(o.menus.MnuHigh[static_cast<size_t>(highIndex(t.highest))].checked);
    EXPECT_TRUE(o.menus.MnuHighTool[static_cast<size_t>(highIndex(t.highest))].checked);
    EXPECT_EQ(linesInGameOrder(o), lines);
    EXPECT_EQ(numberPicture(o), numbers);
    EXPECT_EQ(sorted(b.LstNum), selected);
    EXPECT_EQ(b.LstPlayer.size(), picked);
    EXPECT_EQ(b.playerCountText(), players);
    EXPECT_EQ(b.lastSelectedText(), QString::fromLatin1(t.lastSelected));
    EXPECT_EQ(b.startDateText(),
              *t.startDate ? QString::fromLatin1(t.startDateShown) : QStringLiteral("Start Date"));
    EXPECT_EQ(o.calendar.startDateLong(), QString::fromLatin1(t.startDateLong));
    EXPECT_EQ(o.infoBar.weeksCaption().isEmpty(), !*t.startDate)
        << o.infoBar.weeksCaption().toStdString();
    EXPECT_EQ(b.webAddress, gamefiles::makerWebAddress());
    // The scroll range is 24 units for each line beyond the first 24: 24 lines give 0, 30 lines
    // give 144 and 264 lines give 5760.
    EXPECT_EQ(b.ScrollHgt.max, t.rows * 24 - 576);
    EXPECT_EQ(b.ScrollHgt.value, 0);

    // Marks take the colours of the loading window's marking mode, whatever the saving one was.
    const ColourRoles& c = b.colours;
    const bool deleteMode = t.loadedIn == MarkingMode::Delete;
    for (const QString& n : b.LstNum) {
        const NumberCell nc = Board::numberCell(n.toInt());
        const Cell& cell = b.GridNum.cell(nc.row, nc.col);
        // In Delete mode text and background get the same colour, so a drawn number vanishes from
        // the grid; in Highlight mode the text stays readable on the highlight colour.
        EXPECT_EQ(cell.back, deleteMode ? c.normalBackground : c.highlight) << n.toStdString();
        EXPECT_EQ(cell.fore, deleteMode ? c.normalBackground : c.text) << n.toStdString();
    }
    for (int r = 0; r < b.GridData.rows(); ++r) {
        // Picks start at column 2; the count and the name before them carry no marks to check.
        for (int col = 2; col < b.GridData.cols(); ++col) {
            if (!b.isMarked(b.GridData, r, col))
                continue;
            const Cell& cell = b.GridData.cell(r, col);
            EXPECT_EQ(cell.back, deleteMode ? c.normalBackground : c.highlight);
            EXPECT_EQ(cell.fore, deleteMode ? c.normalBackground : c.text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, GameFileRoundTripTable, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             // GoogleTest puts this into the test's name, so the names in the
                             // table must be unique and made of letters and digits, without
                             // spaces.
                             return std::string(info.param.name);
                         });

// While scrolled, the grid holds its lines shifted. A save that copied the grid rows as they stand
// would store the game beginning with player 6.
TEST_F(GameFileTest, AGameSavedWhileScrolledComesBackInGameOrderFromTheTop) {
    growTo(30);
    QStringList picture;
    // Each player picks the number of their own line, so a line that lands in the wrong place
    // shows in both its name and its pick.
    for (int i = 1; i <= 30; ++i)
        picture << QStringLiteral("P%1 | %2").arg(i).arg(i);
    arrange(picture);
    // At 24 units a line, 120 units scroll by five lines, which brings the sixth player to grid
    // row 0.
    form().onScrollHgtChange(5 * 24);
    ASSERT_EQ(board().scrollOffset(), 5);
    ASSERT_EQ(grid().textMatrix(0, 1), QStringLiteral(" P6"));
    const QString path = gamePath(QStringLiteral("Scrolled.tbx"));
    saveAsNew(path);
    form().gameFile.closeDatabase();

    std::unique_ptr<FrmTombolix> other = loadInNewWindow(path);
    QStringList rows;
    for (int r = 0; r < other->board.GridData.rows(); ++r)
        rows << describeLine(*other, r);
    EXPECT_EQ(rows, picture);
    EXPECT_EQ(other->board.scrollOffset(), 0);
    // The labels beside the lines have to start at 1 again too, not at the line the saving window
    // was scrolled to.
    EXPECT_EQ(other->LblPc.front().caption, QStringLiteral("1"));
}

// Game A has more lines and more columns than B and a lower highest number, so cells, marks or
// blocked numbers left over from A would show once B is loaded over it.
TEST_F(GameFileTest, LoadingReplacesTheGameAlreadyOnTheBoard) {
    // A: 40 lines of 10 columns, highest number 30, lit lines far down.
    growTo(40);
    board().applyHighestNumber(30);
    arrange({"Ann | 1* 2* 3* 4* 5* 6* 7* 8* 9* 10*", "| 11* 12", "Bob | 13 14*"});
    // Rows 38 and 39 lie beyond the 24 lines of B, so the load has to get rid of them.
    arrange({"Yan | 21* 22", "Zed | 30*"}, 38);
    const QString a = gamePath(QStringLiteral("A.tbx"));
    saveAsNew(a);
    form().gameFile.closeDatabase();

    // B, written by another window: 24 lines of 5 columns, highest number 54.
    FrmTombolix writer(tp.platform());
    writer.onLoad();
    writer.done(writer.gameShape.setPlayerColumns(0));
    test::putCell(writer.board, 3, 1, QStringLiteral(" Cy"));
    test::putCell(writer.board, 3, 2, QStringLiteral("50"));
    writer.board.LstPlayer << QStringLiteral("50");
    writer.document.path = gamePath(QStringLiteral("B.tbx"));
    writer.gameFile.createGameFile();
    ASSERT_TRUE(writer.gameFile.saveGame());
    writer.gameFile.closeDatabase();
    const QStringList linesOfB = linesInGameOrder(writer);
    const QStringList numbersOfB = numberPicture(writer);

    // Tools that act on drawn numbers are offered exactly when some are drawn.
    auto expectNumberTools = [](const FrmTombolix& f, bool drawn) {
        for (int i : {17, 18, 19})
            EXPECT_EQ(f.CmdTool[static_cast<size_t>(i)].enabled, drawn) << i;
        EXPECT_EQ(f.CmdTool[21].enabled, !drawn);
        EXPECT_FALSE(f.CmdTool[16].enabled);
    };
    // Opened but not yet loaded, so that the raw records can be read before the loader interprets
    // them.
    std::unique_ptr<FrmTombolix> other = openInNewWindow(a);
    // A matched pick on a line without a name is stored without its mark.
    const std::vector<QVariantList> stored =
        readRecords(*other->gameFile.database(), QStringLiteral("Playerx"));
    // Field 0 is the count, field 1 the name and field 2 the first pick. A stored mark is two
    // spaces and a w after the number. The size is asserted first because the next lines index
    // into the vector.
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[0][2].toString(), QStringLiteral("1  w"));
    EXPECT_EQ(stored[1][2].toString(), QStringLiteral("11"));
    other->gameFile.loadGame();
    ASSERT_EQ(other->board.GridData.rows(), 40);
    // Its count is counted again from the matched picks: none.
    EXPECT_EQ(describeLine(*other, 1), QStringLiteral("| 11 12"));
    // Drawn numbers are stored apart from the picks, so 11 stays drawn although the pick of 11
    // lost its mark.
    EXPECT_TRUE(other->board.isNumberSelected(11));
    expectNumberTools(*other, true);
    // Makes the window dirty on purpose; otherwise the later check that loading clears the flag
    // would prove nothing.
    other->workspace.markChanged();
    other->gameFile.openDatabase(writer.document.path);
    other->gameFile.loadGame();
    EXPECT_EQ(linesInGameOrder(*other), linesOfB);
    EXPECT_EQ(numberPicture(*other), numbersOfB);
    EXPECT_TRUE(other->board.LstNum.isEmpty());
    EXPECT_FALSE(other->document.dirty);
    expectNumberTools(*other, false);
    expectSaneBoard(*other);
}

// --- Stored values the loader must cope with -----------------------------------

struct StoredCase {
    // One change to a copy of the base game and what loading it must give. An empty before or
    // change is skipped.
    const char* name;
    std::function<void(FrmTombolix&)> before; // the window before the load
    QList<QByteArray> sql;                    // run on the open file before the load
    std::function<void(Database&)> change;    // the same, through the database layer
    // Runs after a failed load as well, so it can check what the failure left in the file.
    std::function<void(FrmTombolix&)> expect; // after the load
    int error = 0;                            // the load's error, 0 when it loads
};

TEST_F(GameFileTest, StoredEdgeCasesLoadAsTheFormatPromises) {
    const QString base = saveBaseGame();
    // Three rows of 18 numbers: a star is a drawn number, a dot an open one and an x one above the
    // highest number. Here 1, 12, 25 and 40 are drawn, and the x marks begin at 41.
    const QStringList basePicture = {"*..........*......", "......*...........",
                                     "...*xxxxxxxxxxxxxx"};
    // A stored highest number outside the allowed range, such as 60 or 0, has to load as 54.
    auto highest54 = [&](FrmTombolix& f) {
        EXPECT_EQ(f.board.highestNumber(), 54);
        // Exactly one menu item may be checked. Item 29 is the one for 54, as the items start at
        // 25.
        for (size_t i = 0; i < f.menus.MnuHigh.size(); ++i)
            EXPECT_EQ(f.menus.MnuHigh[i].checked, i == 29) << i;
        // The colours still follow the stored marks, not the highest number.
        EXPECT_EQ(numberPicture(f), basePicture);
        EXPECT_EQ(describeLine(f, 29), QStringLiteral("Zed | 40* = 1"));
    };
    // Weeks holds the number of pick columns as text. When it is empty or Null the loader has to
    // fall back to ten, which makes 12 grid columns with count and name.
    auto tenColumns = [](FrmTombolix& f) {
        EXPECT_EQ(f.board.playerColumns(), 10);
        EXPECT_EQ(f.board.GridData.cols(), 12);
        EXPECT_TRUE(f.menus.MnuColx[1].checked);
        EXPECT_EQ(describeLine(f, 1), QStringLiteral("Bob | 1* 2 5 7 9 11 13 15 17 19 = 1"));
    };
    // Starts the window at five columns, so that the ten found afterwards must come from the load
    // and not from the window's earlier state.
    auto fiveColumns = [](FrmTombolix& f) { f.done(f.gameShape.setPlayerColumns(0)); };
    // Joins two checks into one. Both are captured by value, because the parameters are gone by
    // the time the joined check runs.
    auto both = [](auto first, auto second) {
        return [first, second](FrmTombolix& f) {
            first(f);
            second(f);
        };
    };
    // Makes the window larger than the stored game, so the load has to shrink the board.
    auto fortyLines = [](FrmTombolix& f) { growWindowTo(f, 40); };
    auto upgraded = [](const char* endDate) {
        return [endDate](FrmTombolix& f) {
            // Loading a file of an older version upgrades it in place: EDate must then exist as a
            // text field of size 10 and the version must be the current one. An end date already
            // stored has to survive.
            Database& db = *f.gameFile.database();
            const TableDef misc = db.tableDef(QStringLiteral("Miscx")).value();
            const auto edate = std::find_if(misc.fields.begin(), misc.fields.end(),
                                            [](const FieldDef& d) { return d.name == "EDate"; });
            // The assertion leaves just this lambda when it fails; upgradedAndLoaded still goes on
            // to check the lines.
            ASSERT_NE(edate, misc.fields.end());
            EXPECT_EQ(edate->type, FieldType::Text);
            EXPECT_EQ(edate->size, 10);
            EXPECT_TRUE(edate->allowZeroLength);
            EXPECT_EQ(edate->defaultValue.toString(), QString());
            EXPECT_EQ(miscValue(db, QStringLiteral("EDate")).toString(),
                      QString::fromLatin1(endDate));
            EXPECT_EQ(miscValue(db, QStringLiteral("Version")).toString(),
                      GameStore::versionString());
        };
    };
    auto upgradedAndLoaded = [&](const char* endDate) {
        return [endDate, upgraded](FrmTombolix& f) {
            upgraded(endDate)(f);
            EXPECT_EQ(f.board.GridData.rows(), 30);
            EXPECT_EQ(describeLine(f, 0), QStringLiteral("Ann | 3 8 12* 20 33 = 1"));
        };
    };
    // The cases below use 9 as an old version. Should the current version ever be 9, they would
    // pass through no upgrade, so the test stops here.
    ASSERT_NE(GameStore::versionString(), QStringLiteral("9"));

    const std::vector<StoredCase> cases = {
        {"HighNum 60, Weeks empty",
         fiveColumns,
         {R"(UPDATE Miscx SET HighNum = 60, Weeks = '')"},
         {},
         both(highest54, tenColumns)},
        {"HighNum 0, Weeks Null",
         fiveColumns,
         {R"(UPDATE Miscx SET HighNum = 0, Weeks = NULL)"},
         {},
         both(highest54, tenColumns)},
        {"300 stored lines",
         {},
         {R"(DELETE FROM Playerx)",
          R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
             INSERT INTO Playerx ("1", "2") SELECT ' L' || i, '5' FROM n)",
          R"(UPDATE Miscx SET Rows = 300)"},
         {},
         [](FrmTombolix& f) {
             // Of the 300 stored lines the first 264 are kept and the rest dropped. Each of them
             // has a name and one pick, so the player count and LstPlayer come to 264 as well.
             EXPECT_EQ(f.board.GridData.rows(), 264);
             EXPECT_EQ(f.board.GridData.textMatrix(263, 1), QStringLiteral(" L264"));
             EXPECT_EQ(f.board.playerCountText(), QStringLiteral("264  Players"));
             EXPECT_EQ(f.board.LstPlayer.size(), 264);
             EXPECT_EQ(f.board.ScrollHgt.max, 264 * 24 - 576);
         }},
        {"30 lines against 40",
         fortyLines,
         {},
         {},
         [](FrmTombolix& f) {
             EXPECT_EQ(f.board.GridData.rows(), 30);
             EXPECT_EQ(describeLine(f, 29), QStringLiteral("Zed | 40* = 1"));
             EXPECT_EQ(f.board.playerCountText(), QStringLiteral("3  Players"));
         }},
        {"10 lines against 40",
         fortyLines,
         {R"(UPDATE Miscx SET Rows = 10)"},
         {},
         [](FrmTombolix& f) {
             EXPECT_EQ(f.board.GridData.rows(), 24);
             EXPECT_EQ(f.board.playerCountText(), QStringLiteral("2  Players"));
         }},
        {"old version without an end date",
         {},
         {R"(UPDATE Miscx SET Version = 9)"},
         [](Database& db) { dropField(db, QStringLiteral("Miscx"), QStringLiteral("EDate")); },
         upgradedAndLoaded("End Date")},
        {"old version with an end date",
         {},
         {R"(UPDATE Miscx SET Version = 9, EDate = '12/31/03')"},
         {},
         upgradedAndLoaded("12/31/03")},
        // Nothing is written to a file that cannot be read, not even the upgrade.
        {"old version without selection grid",
         {},
         {R"(UPDATE Miscx SET Version = 9, EDate = NULL)", R"(DROP TABLE Numberx)"},
         {},
         [](FrmTombolix& f) {
             // Both values are still as the SQL of this case left them, which shows that the load
             // failed before it wrote any part of the upgrade.
             Database& db = *f.gameFile.database();
             EXPECT_EQ(miscValue(db, QStringLiteral("Version")).toInt(), 9);
             EXPECT_FALSE(miscValue(db, QStringLiteral("EDate")).isValid());
         },
         3343},
    };
    int index = 0;
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's changes out of the next; the counter gives
        // the copies different names.
        const QString path = copyOf(base, QStringLiteral("Edge%1.tbx").arg(++index));
        auto f = std::make_unique<FrmTombolix>(tp.platform());
        f->onLoad();
        if (c.before)
            c.before(*f);
        // The window's own state is set before this, the file's contents after it. The changes go
        // through the window's database, since that one holds the file.
        f->gameFile.openDatabase(path);
        for (const QByteArray& sql : c.sql)
            f->gameFile.database()->exec(sql);
        if (c.change)
            c.change(*f->gameFile.database());
        // Stays 0 when the load succeeds, so one comparison covers both the cases that load and
        // those that must fail.
        int error = 0;
        try {
            f->gameFile.loadGame();
        } catch (const AppError& e) {
            error = e.number;
        }
        EXPECT_EQ(error, c.error);
        c.expect(*f);
        // A failed load makes no promise about the board, so it is checked just for the cases that
        // loaded.
        if (error == 0)
            expectSaneBoard(*f);
    }
}

TEST_F(GameFileTest, OddStoredValuesGiveASaneBoardOrANumberedError) {
    const QString base = saveBaseGame();
    // Sane demands a load without error and Error a load that fails with a number. In both cases
    // an unnumbered exception is a failure.
    enum class Outcome { Sane, Error, Either };
    struct OddCase {
        const char* name;
        Outcome outcome;
        QList<QByteArray> sql;
        std::function<void(Database&)> change = {};
    };
    // Oddities in different fields share a file where each alone should load.
    const std::vector<OddCase> cases = {
        {"picks that are not numbers or lie outside 1 to H, a count that is not a number",
         Outcome::Sane,
         {R"(UPDATE Playerx SET "3" = 'ab  w', "4" = '?7', "5" = '1x', "6" = '-3'
             WHERE "1" = ' Ann')",
          R"(UPDATE Playerx SET "2" = '99  w', "3" = '0', "4" = '55', "5" = '41'
             WHERE "1" = ' Bob')",
          R"(UPDATE Playerx SET "0" = 'many' WHERE "1" = ' Zed')",
          R"(UPDATE Playerx SET "5" = '9' WHERE rowid = 10)"}},
        {"a name longer than its field",
         Outcome::Sane,
         {R"(UPDATE Playerx SET "1" = ' ' || 'abcdefghijklmnopqrstuvwxyz' WHERE "1" = ' Bob')"}},
        {"Rows 0, LSelect above H, SDate not a date",
         Outcome::Sane,
         {R"(UPDATE Miscx SET Rows = 0, LSelect = '45', SDate = '31/31/2003')"}},
        {"Rows 32767, HighNum and LSelect text",
         Outcome::Sane,
         {R"(UPDATE Miscx SET Rows = 32767, HighNum = 'high', LSelect = 'ab')"}},
        {"Rows negative, HighNum below 25, Weeks an unknown count",
         Outcome::Sane,
         {R"(UPDATE Miscx SET Rows = -5, HighNum = 24, Weeks = '7')"}},
        {"Rows text, Version Null, Numberx with one record, Playerx with none",
         Outcome::Sane,
         {R"(UPDATE Miscx SET Rows = 'lots', Version = NULL)",
          R"(DELETE FROM Numberx WHERE rowid > 1)", R"(DELETE FROM Playerx)"}},
        {"Weeks more than the file's fields", Outcome::Sane, {R"(UPDATE Miscx SET Weeks = '20')"}},
        {"no Miscx record", Outcome::Error, {R"(DELETE FROM Miscx)"}},
        {"no Playerx table", Outcome::Error, {R"(DROP TABLE Playerx)"}},
        {"Playerx without its last field",
         Outcome::Error,
         {},
         [](Database& db) { dropField(db, QStringLiteral("Playerx"), QStringLiteral("11")); }},
    };
    int index = 0;
    for (const OddCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = copyOf(base, QStringLiteral("Odd%1.tbx").arg(++index));
        auto f = std::make_unique<FrmTombolix>(tp.platform());
        f->onLoad();
        f->gameFile.openDatabase(path);
        for (const QByteArray& sql : c.sql)
            f->gameFile.database()->exec(sql);
        if (c.change)
            c.change(*f->gameFile.database());
        int error = 0;
        try {
            f->gameFile.loadGame();
        } catch (const AppError& e) {
            error = e.number;
            // 381 is the grid refusing an index: the loader went past the board.
            EXPECT_NE(error, 381) << e.description.toStdString();
        } catch (const std::exception& e) {
            // The loader may fail only with an error that has a number. The rest of the checks are
            // skipped, as there is no result left to judge.
            ADD_FAILURE() << "not a numbered error: " << e.what();
            continue;
        }
        if (c.outcome == Outcome::Error) {
            EXPECT_NE(error, 0) << "the file loaded";
        } else if (c.outcome == Outcome::Sane) {
            EXPECT_EQ(error, 0);
        }
        // After a numbered error there is no loaded board to check or to save.
        if (error != 0)
            continue;
        expectSaneBoard(*f);
        // What loaded can be saved again.
        EXPECT_NO_THROW(f->gameFile.saveGame());
    }
}

TEST_F(GameFileTest, SavingLeavesSerialAndEndDateAsTheyAre) {
    saveAsNew(gamePath(QStringLiteral("Serial.tbx")));
    Database& db = *form().gameFile.database();
    // Written behind the window's back, so the window does not know these values. A save that
    // wrote Serial or EDate from its own state would overwrite them.
    db.exec(R"(UPDATE Miscx SET Serial = 'TBX-0042', EDate = '12/31/03')");
    arrange({"Ann | 5 6"});
    putStartDate(board(), QStringLiteral("02/03/04"));
    ASSERT_TRUE(form().gameFile.saveGame());
    EXPECT_EQ(miscValue(db, QStringLiteral("Serial")).toString(), QStringLiteral("TBX-0042"));
    EXPECT_EQ(miscValue(db, QStringLiteral("EDate")).toString(), QStringLiteral("12/31/03"));
    EXPECT_EQ(miscValue(db, QStringLiteral("SDate")).toString(), QStringLiteral("02/03/04"));
    // A second save has to update the one Miscx record, not add another.
    EXPECT_EQ(readRecords(db, QStringLiteral("Miscx")).size(), 1u);
}

TEST_F(GameFileTest, ANewFileHoldsItsTablesKeyedWithTheGamePassword) {
    // The stored setting replaces the default password, and it has to be in place before
    // createGameFile, which keys the new file with it.
    store("GPWD", "another secret");
    // Item 2 means fifteen pick columns. The number of fields in Playerx is fixed by the column
    // count at the time the file is created.
    form().done(form().gameShape.setPlayerColumns(2));
    document().path = gamePath(QStringLiteral("Keyed.tbx"));
    form().gameFile.createGameFile();
    ASSERT_FALSE(form().gameFile.creationFailed);
    form().gameFile.closeDatabase();

    try {
        Database::open(document().path, kGamePassword);
        ADD_FAILURE() << "opened with the default password";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 3031);
    }
    std::unique_ptr<Database> db =
        Database::open(document().path, QStringLiteral("another secret"));
    // Writes each field as name, type and default: a text field shows its size, with a z when it
    // takes empty text, and other fields show int. So 1 20z= is field 1, text of size 20, empty
    // text allowed, no default.
    auto describe = [&](const char* table) {
        QStringList out;
        const TableDef def = db->tableDef(QString::fromLatin1(table)).value();
        for (const FieldDef& f : def.fields) {
            const bool text = f.type == FieldType::Text;
            out << f.name + QLatin1Char(' ') +
                       (text ? QString::number(f.size) + (f.allowZeroLength ? "z" : "")
                             : QStringLiteral("int")) +
                       QLatin1Char('=') + f.defaultValue.toString();
        }
        return out.join(QLatin1Char(','));
    };
    // The count in field 0 and the name in field 1 come first, then the fifteen picks in fields 2
    // to 16.
    QStringList players = {"0 6z=", "1 20z="};
    for (int c = 2; c <= 16; ++c)
        players << QStringLiteral("%1 6z=").arg(c);
    EXPECT_EQ(describe("Playerx"), players.join(QLatin1Char(',')));
    // One field for each of the 18 columns of the number grid.
    QStringList numbers;
    for (int c = 1; c <= 18; ++c)
        numbers << QStringLiteral("%1 6z=").arg(c);
    EXPECT_EQ(describe("Numberx"), numbers.join(QLatin1Char(',')));
    EXPECT_EQ(describe("Miscx"), QStringLiteral("Version int=10,HighNum int=54,Rows int=24,"
                                                "LSelect 6z=,Serial 50z=,Web 70z=,SDate 10z=,"
                                                "EDate 10z=,Weeks 30z="));
    EXPECT_EQ(describe("Drawx"),
              QStringLiteral("Time 20z=,Week int=,Number int=,Mark 8z=,How 7z="));
    // Creating a file makes the tables alone; the records come with the first save.
    for (const char* table : {"Playerx", "Numberx", "Miscx", "Drawx"})
        EXPECT_EQ(db->openRecordSet(QString::fromLatin1(table))->recordCount(), 0) << table;
}

// --- Failures ----------------------------------------------------------------

// Everything the file holds, one text per record.
QStringList contentsOf(Database& db) {
    QStringList out;
    for (const char* table : {"Playerx", "Numberx", "Miscx", "Drawx"}) {
        for (const QVariantList& record : readRecords(db, QString::fromLatin1(table))) {
            QStringList values;
            // Null gets a text of its own, so a field that changed from Null to empty text still
            // shows as a difference.
            for (const QVariant& v : record)
                values << (v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("<Null>"));
            out << QString::fromLatin1(table) + QStringLiteral(": ") +
                       values.join(QLatin1Char('|'));
        }
    }
    return out;
}

// One file throughout: each fault follows a good save, and the next good save
// shows the file is still usable after the failure.
TEST_F(GameFileTest, AFailedSaveLeavesTheFileAsItWasAndTheGameUnsaved) {
    struct Fault {
        // The inject step makes the next save fail with the given error, and repair puts the board
        // back into a state that can be saved.
        const char* name;
        int error;
        std::function<void(FrmTombolix&)> inject;
        std::function<void(FrmTombolix&)> repair;
    };
    // A space and 24 letters make 25 characters, while the name field holds 20.
    const QString tooLong = QStringLiteral(" ") + QString(24, QLatin1Char('n'));
    // The file is created with ten pick columns, so switching to fifteen asks for fields it lacks,
    // and switching back to ten mends that. In the last fault 1234567 has seven digits where the
    // field takes six characters.
    const std::vector<Fault> faults = {
        {"a name too long for its field", 3163,
         [&](FrmTombolix& f) { test::putCell(f.board, 3, 1, tooLong); },
         [](FrmTombolix& f) { test::putCell(f.board, 3, 1, QStringLiteral(" Dot")); }},
        {"more player columns than the file has fields", 3265,
         [](FrmTombolix& f) { f.done(f.gameShape.setPlayerColumns(2)); },
         [](FrmTombolix& f) { f.done(f.gameShape.setPlayerColumns(1)); }},
        // Fails in the last table, after both grids were written.
        {"a last selected number too long for its field", 3163,
         [](FrmTombolix& f) { f.board.game().lastSelected = 1234567; },
         [](FrmTombolix& f) { f.board.game().lastSelected = 0; }},
    };
    const QString path = gamePath(QStringLiteral("Faults.tbx"));
    QStringList savedLines;
    QStringList savedNumbers;
    for (size_t i = 0; i < faults.size(); ++i) {
        const Fault& fault = faults[i];
        SCOPED_TRACE(fault.name);
        // Dot's pick is 20, 21 and 22 in turn, so each good save stores something new and cannot
        // be mistaken for the one before.
        arrange({"Ann | 1 2 3", "Bob | 4", "Cy | 5", QStringLiteral("Dot | %1").arg(20 + i)});
        if (i == 0)
            saveAsNew(path);
        else
            ASSERT_TRUE(form().gameFile.saveGame());
        // Overwritten in each round, so after the loop these hold the last good save, which the
        // file must give back at the end.
        savedLines = linesInGameOrder(form());
        savedNumbers = numberPicture(form());
        Database& db = *form().gameFile.database();
        const QStringList stored = contentsOf(db);

        // Edits on the lines written before the one that fails, on the numbers and beyond.
        arrange({"Ann | 7 8", "Bob | 9 10", "Cy | 11*"});
        board().game().lastSelected = 11;
        // The failing save gets a draw to record as well; these values match the fields of Drawx.
        board().game().drawLog.push_back(
            {tp.clock.current.toUTC(), std::nullopt, 11, true, DrawHow::Hand});
        form().workspace.markChanged();
        fault.inject(form());
        try {
            form().gameFile.saveGame();
            ADD_FAILURE() << "the save went through";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, fault.error);
        }
        // The save is all or nothing: even when the last table fails, the grids written before it
        // must be back to their stored contents.
        EXPECT_EQ(contentsOf(db), stored);
        // The game still has unsaved changes, so the flag must survive the failure.
        EXPECT_TRUE(document().dirty);
        // A save that fails halfway still has to turn drawing back on in both grids and take away
        // the hourglass, or the window would look frozen.
        EXPECT_TRUE(grid().redraw());
        EXPECT_TRUE(board().GridNum.redraw());
        EXPECT_FALSE(form().hourglass);

        fault.repair(form());
        // Takes back the draw of 11 in all three places that hold it: the list, the number grid
        // and the last number. Otherwise the next good save would store it.
        board().LstNum.clear();
        test::putNumber(board(), 11, NumberState::Open);
        board().game().lastSelected = 0;
    }
    form().gameFile.closeDatabase();
    // Reads the file afresh after three failed saves, so the comparison rests on what is on disk
    // and not on the window that saved it.
    std::unique_ptr<FrmTombolix> other = loadInNewWindow(path);
    EXPECT_EQ(linesInGameOrder(*other), savedLines);
    EXPECT_EQ(numberPicture(*other), savedNumbers);
    EXPECT_EQ(other->board.lastSelectedText(), QString());
}

TEST_F(GameFileTest, AFileThatCannotBeCreatedLeavesNoGameOpen) {
    const QString existing = gamePath(QStringLiteral("Existing.tbx"));
    {
        // The inner block closes the file before the test goes on, so the creation fails because
        // the file exists and not because it is open.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("something else");
    }
    struct Case {
        const char* name;
        QString path;
        int error;
    };
    const std::vector<Case> cases = {
        {"in a missing folder", gamePath(QStringLiteral("Missing/Pool.tbx")), 76},
        {"over an existing file", existing, 3204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up over the cases; clearing them lets the size check count this case's
        // message alone.
        tp.dialogs.messages.clear();
        // Title and name are set to something else first, so the check below can tell that the
        // failure put the defaults back.
        board().game().title = QStringLiteral("POOL");
        board().game().name = QStringLiteral("Pool");
        document().path = c.path;
        form().gameFile.createGameFile();
        // createGameFile does not throw here. It sets this flag, shows one warning with the error
        // number and empties the path, so callers have to look at the flag.
        EXPECT_TRUE(form().gameFile.creationFailed);
        EXPECT_FALSE(form().gameFile.isOpen());
        EXPECT_EQ(document().path, QString());
        EXPECT_EQ(board().game().title, QStringLiteral("TOMBOLIX"));
        EXPECT_EQ(board().game().name, QStringLiteral("TOMBOLIX"));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, QStringLiteral("Unable to save this game.  %1").arg(c.error));
        EXPECT_EQ(messages()[0].title, QStringLiteral("Tombolix"));
        EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
        EXPECT_EQ(messages()[0].buttons, MsgButtons::Ok);
    }
    // The failed attempt must not create the missing folder on its way.
    EXPECT_FALSE(QFileInfo::exists(gamePath(QStringLiteral("Missing"))));

    // The next creation starts afresh.
    document().path = gamePath(QStringLiteral("Fresh.tbx"));
    // The flag from the failed attempts has to be reset by a new creation that succeeds.
    form().gameFile.createGameFile();
    EXPECT_FALSE(form().gameFile.creationFailed);
    EXPECT_TRUE(form().gameFile.isOpen());
}

// --- Clearing the board --------------------------------------------------------

class ClearBoardTest : public GameFileTest, public testing::WithParamInterface<MarkingMode> {
protected:
    // Builds the same board for each clear mode and asserts its picture. A failed assertion here
    // keeps the test body from running, so the tests can rely on this start.
    void SetUp() override {
        GameFileTest::SetUp();
        setMarkingMode(GetParam());
        form().done(form().gameShape.setPlayerColumns(0));
        board().applyHighestNumber(40);
        // The four lines cover the kinds that clearing may treat differently: some picks matched,
        // a complete line with five of five, picks without a name and a name without picks.
        arrange({"Ann | 3 8 12* 20 33", "Bob | 1* 2* 4* 5* 6*", "| 7* 9", "Cy |"});
        // Draws a number that no line has picked, so the number grid holds more than the matched
        // picks.
        select(25);
        // Not the resting value, so each test can see whether its clear mode resets the picture.
        form().autoPicture = AutoPicture::Winner;
        ASSERT_EQ(lines(), before());
        ASSERT_EQ(numberPicture(form()), selectedPicture());
    }

    QStringList lines() {
        // Reads just the four lines that SetUp arranged.
        QStringList out;
        for (int r = 0; r < 4; ++r)
            out << line(r);
        return out;
    }
    static QStringList before() {
        return {"Ann | 3 8 12* 20 33 = 1", "Bob | 1* 2* 4* 5* 6* = 5 complete", "| 7* 9 = 1",
                "Cy |"};
    }
    static QStringList selectedPicture() {
        // Drawn are 1, 2, 4, 5, 6, 7 and 12 from the starred picks, and 25 at place 7 of the
        // second row. The third row starts at 37, so its four dots are 37 to 40 and the blocked
        // numbers follow.
        return {"**.****....*......", "......*...........", "....xxxxxxxxxxxxxx"};
    }
    static QStringList clearPicture() {
        // Clearing opens the drawn numbers but leaves those above 40 blocked.
        return {"..................", "..................", "....xxxxxxxxxxxxxx"};
    }

    // Every cell of a line in its resting colours.
    void expectAtRest(int row) {
        // Count and name share one background, the picks have another; the text colour is the same
        // for the whole line.
        const ColourRoles& c = board().colours;
        for (int col = 0; col < grid().cols(); ++col) {
            const Cell& cell = grid().cell(row, col);
            EXPECT_EQ(cell.back, col <= 1 ? c.nameBackground : c.normalBackground)
                << row << "," << col;
            EXPECT_EQ(cell.fore, c.text) << row << "," << col;
        }
    }
};

TEST_P(ClearBoardTest, SelectedNumbers) {
    const QStringList picked = board().LstPlayer;
    form().fileCommands.clearBoard(ClearMode::SelectedNumbers);
    EXPECT_EQ(numberPicture(form()), clearPicture());
    // Goes to 40, the highest number of this board; the blocked cells after it are covered by the
    // picture above.
    for (int n = 1; n <= 40; ++n) {
        const Cell& cell = board().GridNum.cell(Board::numberCell(n).row, Board::numberCell(n).col);
        EXPECT_EQ(cell.back, board().colours.normalBackground) << n;
        EXPECT_EQ(cell.fore, board().colours.text) << n;
    }
    EXPECT_TRUE(board().LstNum.isEmpty());
    EXPECT_EQ(form().autoPicture, AutoPicture::Normal);
    // The players' lines keep their matched marks and counts although the numbers behind them are
    // no longer drawn.
    EXPECT_EQ(lines(), before());
    EXPECT_EQ(board().LstPlayer, picked);
}

TEST_P(ClearBoardTest, Picks) {
    const QStringList selected = board().LstNum;
    const QString players = board().playerCountText();
    form().fileCommands.clearBoard(ClearMode::PicksAndCounts);
    // A line without a name keeps its picks.
    EXPECT_EQ(lines(), (QStringList{"Ann |", "Bob |", "| 7* 9 = 1", "Cy |"}));
    // The named lines, among them the one that had no picks; row 2 is left out because it keeps
    // its marks.
    for (int row : {0, 1, 3})
        expectAtRest(row);
    EXPECT_TRUE(board().LstPlayer.isEmpty());
    EXPECT_EQ(form().autoPicture, AutoPicture::Normal);
    // The drawn numbers are independent of the picks and have to stay, both in the grid and in
    // LstNum.
    EXPECT_EQ(numberPicture(form()), selectedPicture());
    EXPECT_EQ(board().LstNum, selected);
    EXPECT_EQ(board().playerCountText(), players);
}

TEST_P(ClearBoardTest, PlayerNames) {
    // Puts the name editor on Ann's line, so the test can see that clearing the names empties the
    // edit boxes along with the grid.
    editName(0);
    ASSERT_EQ(form().TxtPlayerf.text.trimmed(), QStringLiteral("Ann"));
    const QStringList picked = board().LstPlayer;
    form().fileCommands.clearBoard(ClearMode::Players);
    EXPECT_EQ(lines(), (QStringList{"| 3 8 12* 20 33 = 1", "| 1* 2* 4* 5* 6* = 5 complete",
                                    "| 7* 9 = 1", "|"}));
    // With no names left the count text is empty, not a text with a zero.
    EXPECT_EQ(board().playerCountText(), QString());
    for (const TextBox* box :
         {&form().TxtPlayerx, &form().TxtPlayerf, &form().TxtNumx, &form().TxtNumf})
        EXPECT_EQ(box->text, QString());
    EXPECT_EQ(board().LstPlayer, picked);
    EXPECT_EQ(numberPicture(form()), selectedPicture());
    // Unlike the other two modes, clearing the names leaves the picture as it was, since picks and
    // matches are untouched.
    EXPECT_EQ(form().autoPicture, AutoPicture::Winner);
}

// Runs each test in both marking modes, because a mark is coloured differently in each and
// clearing has to undo either.
INSTANTIATE_TEST_SUITE_P(MarkingModes, ClearBoardTest,
                         testing::Values(MarkingMode::Highlight, MarkingMode::Delete),
                         [](const testing::TestParamInfo<MarkingMode>& info) {
                             return std::string(markingModeName(info.param));
                         });

} // namespace
} // namespace tbx::test
