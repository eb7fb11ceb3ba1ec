/*
 * Checks the text report of a game line by line, then the commands that save it to disk and open
 * it. Tests set up players, dates or a comments file on the fixture's window, and the helpers turn
 * the report's bytes into lines and cut out the part under test. Those helpers find their part by
 * fixed line positions, so a change to the report's head must be carried into them as well. The
 * last tests go through the window instead and look at what the recording shell and dialogs
 * received, and at the focus left behind.
 */
#include "OutputFixture.h"
#include "support/BoardSetup.h"

#include "app/print/PrintToFile.h"
#include "output/ReportTexts.h"

#include <QFileInfo>

namespace tbx::test {
namespace {

// As wide as the rules of the report, 72 characters. Helpers also search for it to find where
// sections end, so it must match a whole line exactly.
const QString kRule(72, QLatin1Char('_'));

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

class TextReportTest : public OutputTest {
protected:
    // Returns the lines without their line ends. Both checks only record a failure, so the lines
    // still come back for the caller to compare.
    QStringList report(const OutputOptions& o = {}) {
        const QByteArray bytes = PrintToFile(form().workspace).reportText(o);
        // Each CR LF holds exactly one LF, so equal counts mean that no LF stands without its CR.
        EXPECT_FALSE(bytes.contains("\n") && bytes.count("\n") != bytes.count("\r\n"))
            << "every line ends in CR LF";
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        // Splitting text that ends in CR LF leaves an empty string at the end. takeLast both
        // checks it and removes it, so without this step every expected list would need an extra
        // empty line.
        EXPECT_EQ(lines.takeLast(), QString()) << "the last line ends in CR LF too";
        return lines;
    }

    // Print to File as the window runs it: the command, then the focus where it says.
    bool printToFile() {
        PrintToFile command(form().workspace);
        // The result is needed twice: its focus is carried out first, then tell turns it into true
        // for a written report or false for a failed one.
        const PrintToFile::Printed printed = command.printToFile({});
        form().done(printed.focus);
        return command.tell(printed);
    }

    // The lines between the date line's rule and the footer's rule.
    QStringList playerLines(const OutputOptions& o = {}) {
        const QStringList all = report(o);
        // The selection grid adds five lines above the players: three rows of numbers, a rule and
        // an empty line. The rule below the date is therefore at index 10 with the grid and at 5
        // without it.
        const qsizetype dateRule = o.selectionGrid ? 10 : 5;
        EXPECT_EQ(all.value(dateRule), kRule);
        // The search starts past the date rule, or it would find that one again. In a report with
        // two players the footer rule is at 14, so mid(12, 2) skips the empty line at 11 and
        // returns just the players.
        const qsizetype footer = all.indexOf(kRule, dateRule + 1);
        return all.mid(dateRule + 2, footer - dateRule - 2);
    }

    QString dateLine() {
        // Without the grid the date comes right after the title, its rule and an empty line, at
        // index 4.
        const QStringList all = report(OutputOptions{false, 1, 1, false, false});
        return all.value(4);
    }
};

// The star marks a drawn pick: 7 is blank in the grid, counts as (1) for Ann and is missing from
// her remaining picks. No date is set here, so the expected date line relies on the date the
// fixture's clock starts with.
TEST_F(TextReportTest, TheWholeReportOfASmallGame) {
    arrange({"Ann | 7* 12 33", "Bob | 5 9 41"});
    const QStringList expected = {
        QString(),
        blanks(14) + QStringLiteral("POOL NIGHT"),
        kRule,
        QString(),
        QStringLiteral("  1   2   3   4   5   6       8   9  10  11  12  13  14  15  16  17  18"),
        QStringLiteral(" 19  20  21  22  23  24  25  26  27  28  29  30  31  32  33  34  35  36"),
        QStringLiteral(" 37  38  39  40  41  42  43  44  45  46  47  48  49  50  51  52  53  54"),
        kRule,
        QString(),
        QStringLiteral("Tuesday, December 15th | 2  Players"),
        kRule,
        QString(),
        QStringLiteral("  1.-(1)Ann ___________ 12   33"),
        QStringLiteral("  2.-(0)Bob ___________  5    9   41"),
        kRule,
        QString(),
        blanks(28) + QStringLiteral(" TOMBOLIX"),
        blanks(16) + QStringLiteral(" Velmora Software  -  for amusement only"),
        blanks(23) + QStringLiteral(" https://tombolix.velmora.example/"),
    };
    EXPECT_EQ(report(), expected);
}

// Drawn numbers 2 and 38 become blanks, while places above the highest number become underscores.
// The last row has 17 characters up to 40, then 54 underscores for the 14 places 41 to 54, which
// makes 71, the width of a full row.
TEST_F(TextReportTest, TheSelectionGridShowsWhatIsLeftToDraw) {
    board().applyHighestNumber(40);
    arrange({"Ann | 38* 2*"});
    const QStringList all = report();
    EXPECT_EQ(all.mid(4, 3),
              (QStringList{
                  QStringLiteral("  1       3   4   5   6   7   8   9  10  11  12  13  14  15  16  "
                                 "17  18"),
                  QStringLiteral(" 19  20  21  22  23  24  25  26  27  28  29  30  31  32  33  34  "
                                 "35  36"),
                  QStringLiteral(" 37      39  40  ") + QString(13 * 4 + 2, QLatin1Char('_')),
              }));
}

// The name is filled up to 15 characters with a blank and underscores, so picks start in the same
// column whatever its length. A count of two digits leaves 14; a name of 15 is not cut but uses up
// the blank before the first pick, as in "Fifteen_chars_x11".
TEST_F(TextReportTest, PlayerLinesInGameOrder) {
    struct Case {
        const char* name;
        int columns;
        QStringList picture;
        OutputOptions options;
        QStringList expected;
    };
    const OutputOptions all;
    // Row 4 of its case has the pick 9 but no name, and is still expected as a bare number: the
    // name decides, not the picks.
    const OutputOptions rows2to5{true, 2, 5, true, true};
    // clang-format off
    const std::vector<Case> cases = {
        {"All leaves out lines without a name, numbers stay", 10,
         {"Ann | 3", "", "Bob | 4"}, all,
         {"  1.-(0)Ann ___________  3", "  3.-(0)Bob ___________  4"}},
        {"Rows shows lines without a name as their number", 10,
         {"Ann | 3", "", "Bob | 4", "| 9"}, rows2to5,
         {"  2.-", "  3.-(0)Bob ___________  4", "  4.-", "  5.-"}},
        {"a complete line has its count and name only", 5,
         {"Cy | 1* 2* 3* 4* 5*"}, all, {"  1.-(5)Cy ____________"}},
        {"names of 12 to 15 characters", 5,
         {"Twelve_chars | 1", "Thirteen_char | 1", "Fourteen_chars | 1",
          "Fifteen_chars_x | 1"}, all,
         {"  1.-(0)Twelve_chars __  1", "  2.-(0)Thirteen_char _  1",
          "  3.-(0)Fourteen_chars   1", "  4.-(0)Fifteen_chars_x  1"}},
        {"a count of 10 or more takes one character from the name", 15,
         {"Fifteen_chars_x | 1* 2* 3* 4* 5* 6* 7* 8* 9* 10* 11 12",
          "Ann | 13* 14* 15* 16* 17* 18* 19* 20* 21* 22* 23 24",
          "Fourteen_chars | 25* 26* 27* 28* 29* 30* 31* 32* 33* 34* 35"}, all,
         {"  1.-(10)Fifteen_chars_x11 12", "  2.-(10)Ann __________ 23 24",
          "  3.-(10)Fourteen_chars 35"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of columns also sets the spacing of the picks, so it is applied before the
        // players are arranged.
        board().applyPlayerColumns(c.columns);
        // Names from the case before would otherwise show up as extra lines, since a line is left
        // out only when its name is empty.
        for (int r = 0; r < grid().rows(); ++r)
            test::putCell(board(), r, 1, QString());
        QStringList picture = c.picture;
        while (picture.size() < 6)
            picture << QString();
        arrange(picture);
        EXPECT_EQ(playerLines(c.options), c.expected);
    }
}

// Numbers are right-aligned in three characters, so 8, 10 and 101 have their dots in one column.
TEST_F(TextReportTest, LineNumbersAlignOnTheirDotAndScrollingChangesNothing) {
    growTo(120);
    QStringList picture;
    // The remainder keeps each pick within 1 to 54: P99 gets 99 % 54 + 1 = 46 and P101 gets 48.
    for (int i = 1; i <= 120; ++i)
        picture << QStringLiteral("P%1 | %2").arg(i).arg(i % 54 + 1);
    arrange(picture);
    form().onScrollHgtChange(37 * 24);
    // Proves that the grid really scrolled. If P1 were still in the top row, the test would pass
    // without showing that the report ignores the scroll position.
    ASSERT_NE(grid().textMatrix(0, 1), QStringLiteral(" P1"));
    const QStringList lines = playerLines(OutputOptions{true, 8, 101, false, false});
    ASSERT_EQ(lines.size(), 94);
    EXPECT_EQ(lines.front(), QStringLiteral("  8.-(0)P8 ____________  9"));
    EXPECT_EQ(lines.at(2), QStringLiteral(" 10.-(0)P10 ___________ 11"));
    EXPECT_EQ(lines.at(91), QStringLiteral(" 99.-(0)P99 ___________ 46"));
    EXPECT_EQ(lines.back(), QStringLiteral("101.-(0)P101 __________ 48"));
}

// A started week counts as a whole one: from December 1st to 15th is 14 days, 14 / 7 + 1 = 3
// weeks, and from the 8th it is 2.
TEST_F(TextReportTest, TheDateLine) {
    struct Case {
        const char* name;
        QDate today;
        QDate start; // invalid: none
        bool players;
        const char* expected;
    };
    const QDate dec15(2026, 12, 15);
    // clang-format off
    const std::vector<Case> cases = {
        {"today alone is indented", dec15, {}, false,
         "                          Tuesday, December 15th"},
        {"with players", dec15, {}, true, "Tuesday, December 15th | 1  Player"},
        {"a start date with weeks, short month", dec15, QDate(2026, 12, 1), false,
         "Start: Dec 1, 2026 | Tuesday, December 15th | 3  Weeks"},
        {"weeks and players", dec15, QDate(2026, 12, 8), true,
         "Start: Dec 8, 2026 | Tuesday, December 15th | 2  Weeks | 1  Player"},
        // "0  Weeks" is not shown, yet it is a weeks text: the month stays short.
        {"a start date ahead", dec15, QDate(2027, 1, 20), false,
         "Start: Jan 20, 2027 | Tuesday, December 15th"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setToday(c.today.year(), c.today.month(), c.today.day());
        // The board is shared by the cases, so a start date left from the previous one would add
        // its weeks to a case that has none.
        board().game().startDate.reset();
        if (c.start.isValid())
            setStartDate(c.start);
        // The players the caption counts are named lines of the game.
        test::putCell(board(), 0, 1, c.players ? QStringLiteral(" Ann") : QString());
        EXPECT_EQ(dateLine(), QString::fromUtf8(c.expected));
    }
    // Depends on the order of the cases: the last one has its start date ahead of today, which
    // gives zero weeks.
    EXPECT_EQ(form().infoBar.weeksCaption(), QStringLiteral("0  Weeks"))
        << "the report refreshes the weeks";
}

// 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22 and 23 follow their last
// digit. The date can be checked at the end of the line because no player or start date is set to
// add text after it.
TEST_F(TextReportTest, OrdinalSuffixes) {
    const std::vector<std::pair<int, const char*>> days = {
        {1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
        {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
    for (const auto& [day, suffix] : days) {
        SCOPED_TRACE(day);
        setToday(2027, 1, day);
        EXPECT_TRUE(dateLine().endsWith(QString::number(day) + QString::fromUtf8(suffix)));
    }
}

TEST_F(TextReportTest, WrappingCommentLines) {
    const QString seventyFive = QString(70, QLatin1Char('a')) + QStringLiteral(" bbbb");
    const QString seventySix = QString(70, QLatin1Char('a')) + QStringLiteral(" bbbbb");
    const QString noBlanks(160, QLatin1Char('x'));
    struct Case {
        const char* name;
        QString line;
        QStringList pieces;
    };
    // A break comes after the last blank within 75 characters, and that blank stays on the piece
    // it ends. It also counts in the next window: in the last case the first run of b has 74
    // characters, leaving 26 of the 100.
    const std::vector<Case> cases = {
        {"75 characters stay whole", seventyFive, {seventyFive}},
        {"76 characters break at the last blank",
         seventySix,
         {QString(70, QLatin1Char('a')) + QLatin1Char(' '), QStringLiteral("bbbbb")}},
        {"no blank: pieces of 75",
         noBlanks,
         {QString(75, QLatin1Char('x')), QString(75, QLatin1Char('x')),
          QString(10, QLatin1Char('x'))}},
        {"a piece opening with two blanks keeps them",
         QString(74, QLatin1Char('a')) + QStringLiteral("   ") + QString(20, QLatin1Char('b')),
         {QString(74, QLatin1Char('a')) + QLatin1Char(' '),
          QStringLiteral("   ") + QString(20, QLatin1Char('b'))}},
        {"a window whose only blank opens it is cut whole",
         QString(70, QLatin1Char('a')) + QLatin1Char(' ') + QString(100, QLatin1Char('b')),
         {QString(70, QLatin1Char('a')) + QLatin1Char(' '), QString(74, QLatin1Char('b')),
          QString(26, QLatin1Char('b'))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only lines longer than the width go to wrapCommentLine; shorter ones are taken as a
        // single piece here.
        const QStringList pieces =
            c.line.size() <= 75 ? QStringList{c.line} : reportTexts::wrapCommentLine(c.line, 75);
        EXPECT_EQ(pieces, c.pieces);
        // Blanks are left out of the comparison because wrapping can change their number: the
        // three blanks of the fourth case become one at the end of a piece and three at the start
        // of the next.
        EXPECT_EQ(pieces.join(QString()).remove(QLatin1Char(' ')),
                  QString(c.line).remove(QLatin1Char(' ')))
            << "every other character written once";
    }
}

TEST_F(TextReportTest, CommentsFollowTheFooterWithoutTheInstructionLines) {
    arrange({"Ann | 3"});
    // "Our tombolix club" is missing from the expected lines just like the heading, so a user's
    // own line with that word is dropped too, whatever its case. The empty line after it stays.
    // The last line ends in a bare LF, yet the report must still write CR LF.
    writeComments(QByteArray("\r\n                            TOMBOLIX\r\n"
                             "                 Tombolix  \xc2\xb7  Velmora Software\r\n"
                             "               '----------------------------------------'\r\n"
                             " Add comments to your printout of saved games in this text file.\r\n"
                             " Comments are printed line for line at the bottom of the last "
                             "page.\r\n This information can be deleted.\r\n"
                             "Pot: 20 \xe2\x82\xac a week\r\n"
                             "Our tombolix club\r\n\r\n") +
                  QByteArray(80, 'z') + "\n");
    const QStringList all = report();
    const qsizetype web =
        all.indexOf(blanks(23) + QStringLiteral(" https://tombolix.velmora.example/"));
    EXPECT_EQ(all.mid(web + 1),
              (QStringList{kRule, QString(), QStringLiteral("Pot: 20 \u20ac a week"), QString(),
                           QString(75, QLatin1Char('z')), QString(5, QLatin1Char('z'))}));

    const QStringList without = report(OutputOptions{false, 1, 1, true, false});
    EXPECT_EQ(without.last(), blanks(23) + QStringLiteral(" https://tombolix.velmora.example/"));
}

TEST_F(TextReportTest, PrintToFileReplacesTheReportAndOpensIt) {
    arrange({"Ann | 3"});
    const QString path = gameFolder() + QStringLiteral("/Pool Report.txt");
    QDir().mkpath(gameFolder());
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the new report, so any old bytes left behind it would show up in the
        // comparison below.
        old.write(QByteArray(5000, 'o'));
    }
    // A report that is read-only must be replaced as well.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Starts from a busy, disabled window, so the checks below prove that the command makes it
    // usable again.
    form().hourglass = true;
    form().enabled = false;

    EXPECT_TRUE(printToFile());

    EXPECT_EQ(tp.shell.opened, QStringList{path});
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file must hold exactly the bytes of reportText, so the tests of the text above also hold
    // for what is saved.
    EXPECT_EQ(written.readAll(), PrintToFile(form().workspace).reportText({}));
    EXPECT_TRUE(tp.dialogs.messages.empty());
    EXPECT_FALSE(form().hourglass);
    EXPECT_TRUE(form().enabled);
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
}

TEST_F(TextReportTest, AReportThatCannotBeWrittenIsReported) {
    // A folder where the report should go cannot be opened as a file.
    QDir().mkpath(gameFolder() + QStringLiteral("/Pool Report.txt"));
    EXPECT_FALSE(printToFile());
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    const MessageCall& m = tp.dialogs.messages[0];
    EXPECT_EQ(m.text, QStringLiteral("Error Creating File! (75)\n\n"
                                     "Path/File access error: Is a directory"));
    EXPECT_EQ(m.title, QStringLiteral("Tombolix"));
    EXPECT_EQ(m.icon, MsgIcon::Warning);
    EXPECT_TRUE(tp.shell.opened.isEmpty());
    EXPECT_TRUE(form().enabled);

    // A missing folder gives a different number, 76 instead of 75. The call returns the error to
    // its caller, and the folder is not created on the way.
    const std::optional<AppError> e =
        PrintToFile(form().workspace)
            .writeTextReport({}, tp.programFolder() + QStringLiteral("/missing/out.txt"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, 76);
}

// The text report moves the focus to the player field whether or not its file exists; the
// spreadsheet leaves the focus alone in both cases.
TEST_F(TextReportTest, TheFilesSubmenuOpensWhatExists) {
    struct Case {
        OutputKind kind;
        bool present;
        bool refocused;
    };
    for (const Case& c :
         {Case{OutputKind::TextReport, true, true}, Case{OutputKind::TextReport, false, true},
          Case{OutputKind::Spreadsheet, true, false},
          Case{OutputKind::Spreadsheet, false, false}}) {
        // Gives each of the four cases its own number: the kind in tens, the presence of the file
        // in ones.
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.present);
        // Removes the file of the case before, which would make an absent output look present.
        QDir(gameFolder()).removeRecursively();
        const QString path =
            gameFolder() + (c.kind == OutputKind::TextReport ? QStringLiteral("/Pool Report.txt")
                                                             : QStringLiteral("/Pool.xlsx"));
        if (c.present) {
            QDir().mkpath(gameFolder());
            QFile file(path);
            // Opening for writing creates an empty file, which is enough because only its
            // existence matters here.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        tp.shell.opened.clear();
        // Clears the focus first, so that finding it on the player field can only come from this
        // menu click.
        form().setFocus(FocusTarget::None);
        form().onMenuClick(QStringLiteral("MnuShell"), static_cast<int>(c.kind));
        EXPECT_EQ(tp.shell.opened, c.present ? QStringList{path} : QStringList{});
        EXPECT_EQ(form().focus.target == FocusTarget::TxtPlayerf, c.refocused);
    }
}

} // namespace
} // namespace tbx::test
