/*
 * Runs whole print jobs against a recording printer and checks the operations it took down: where
 * pages break, which texts, boxes and fills a page holds, and how a job ends. A test sets up
 * players and options through the fixture, calls print(), then reads the recorded ops by page. Ops
 * and dialog messages outlast a job, so a test that prints more than once has to clear the ops and
 * keep counting the messages. Hooks in the event loop's waits watch or cancel a running job
 * through its dialog. The closing tests call the wrapping and filtering of comment lines directly.
 */
#include "PrintFixture.h"

#include "app/document/FileCommands.h"
#include "game/GameFiles.h"
#include "output/CommentLines.h"
#include "output/ReportPrinter.h"

using namespace tbx;
using namespace tbx::test;

namespace {

// One job size and the pages it must fill. firstOfEachPage needs an entry for each page, since the
// test indexes it with page - 1.
struct PagingCase {
    int players;
    bool grid;
    int pages;
    std::vector<int> firstOfEachPage;
};

class PrintPaging : public PrintTest, public testing::WithParamInterface<PagingCase> {};

TEST_P(PrintPaging, BreaksPagesAfterTheFirstPageOfLinesAndEveryFiftyAfter) {
    const PagingCase& c = GetParam();
    players(c.players);
    print({.grid = c.grid, .comments = false});

    ASSERT_EQ(printer().pages(), c.pages);
    // Runs on across the pages, so a line lost, repeated or out of order at a page break shows up.
    // After the last page it must stand one past the number of players.
    int expected = 1;
    for (int page = 1; page <= c.pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(hasText(page, QStringLiteral("Page %1 of %2").arg(page).arg(c.pages)));
        const std::vector<int> numbers = lineNumbers(page);
        // front() on an empty vector is undefined, so a page without lines has to stop the test
        // here.
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(numbers.front(), c.firstOfEachPage[static_cast<size_t>(page - 1)]);
        for (int n : numbers)
            EXPECT_EQ(n, expected++);
        // Every page opens with a bar over its first line.
        EXPECT_EQ(lineBars(page).front(), lineTops(page).front());
    }
    EXPECT_EQ(expected, c.players + 1);
    // The pages belong to one document, which is ended once and not abandoned.
    EXPECT_EQ(count(PrintOp::EndDoc), 1);
    EXPECT_EQ(count(PrintOp::KillDoc), 0);
}

// The cases sit on both sides of a page limit. With the grid the first page holds 46 lines and the
// later ones 50, so 96 players fill two pages and 97 put the last line on a third. Without the
// grid the limit is 50 from the start, and 101 players open a third page.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrintPaging,
    testing::Values(PagingCase{46, true, 1, {1}}, PagingCase{47, true, 2, {1, 47}},
                    PagingCase{50, false, 1, {1}}, PagingCase{51, false, 2, {1, 51}},
                    PagingCase{96, true, 2, {1, 47}}, PagingCase{97, true, 3, {1, 47, 97}},
                    PagingCase{101, false, 3, {1, 51, 101}}));

TEST_F(PrintTest, RowsModePrintsTheSpanNumberedByGamePositionEmptyLinesIncluded) {
    // The sixth line is empty yet keeps its number: printing 5 to 7 gives Ed, an empty line
    // numbered 6, and Flo.
    arrange({"Ann | 1 2", "Bob | 3 4", "Cy | 5", "Di | 6", "Ed | 7", "|", "Flo | 8", "Gus | 9"});
    print({.grid = true, .comments = false, .from = 5, .to = 7});
    EXPECT_EQ(lineNumbers(1), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(hasText(1, QStringLiteral(" Ed")));
    EXPECT_TRUE(hasText(1, QStringLiteral(" Flo")));
    EXPECT_TRUE(hasText(1, QStringLiteral("Page 1 of 1")));
}

TEST_F(PrintTest, LinesComeInGameOrderWhateverTheScrollPosition) {
    players(30);
    board().setScrollValue(6 * ScrollUnitsPerLine);
    form().onScrollHgtChange(6 * ScrollUnitsPerLine);
    print({.grid = false, .comments = false});
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(lineNumbers(1), expected);
    EXPECT_TRUE(hasText(1, QStringLiteral(" P1")));
}

TEST_F(PrintTest, LinesArePairedByBarsWithAClosingBarUnderAnOddLast) {
    players(5);
    print({.grid = true, .comments = false});
    const std::vector<double> tops = lineTops(1);
    ASSERT_EQ(tops.size(), 5u);
    EXPECT_EQ(lineBars(1),
              (std::vector<double>{tops[0], tops[1] + 260, tops[3] + 260, tops[4] + 260}));
    // The line under a bar starts below it; the footer follows the last line directly.
    EXPECT_EQ(tops[2], tops[1] + 280);
    EXPECT_EQ(tops[1], tops[0] + 260);
    for (const PrintOp& op : printer().page(1)) {
        if (op.text == QLatin1String("Page 1 of 1")) {
            // 260 for the last line, 20 for the closing bar, then a gap of 100.
            EXPECT_EQ(op.y, tops[4] + 260 + 20 + 100);
        }
    }
}

TEST_F(PrintTest, NoPlayersPrintsHeaderDateLineOneBarAndTheFooter) {
    print({.grid = true, .comments = false});
    EXPECT_EQ(printer().pages(), 1);
    EXPECT_TRUE(lineNumbers(1).empty());
    EXPECT_EQ(lineBars(1).size(), 1u);
    EXPECT_TRUE(hasText(1, QStringLiteral("TOMBOLIX")));
    EXPECT_TRUE(hasText(1, QStringLiteral("Tuesday, December 15th")));
    EXPECT_TRUE(hasText(1, QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(hasText(1, ReportPrinter::firstNoticeLine()));
    EXPECT_TRUE(hasText(1, ReportPrinter::secondNoticeLine()));
}

TEST_F(PrintTest, DateLineShowsStartDateWeeksPlayersAndTodayInNavy) {
    players(2);
    // December 15th is the fifteenth day counted from the start date. Days 1 to 7 and 8 to 14 make
    // two weeks, so it falls in the third and the caption says 3.
    putStartDate(board(), QStringLiteral("12/01/26"));
    print({.grid = false, .comments = false});
    // Keyed by text so that an op can be looked up. emplace keeps the first op when a text occurs
    // twice.
    std::map<QString, PrintOp> texts;
    for (const PrintOp& op : printer().page(1))
        texts.emplace(op.text, op);
    ASSERT_TRUE(texts.count(QStringLiteral("Start Date: December 1, 2026")));
    ASSERT_TRUE(texts.count(QStringLiteral("3  Weeks | 2  Players")));
    ASSERT_TRUE(texts.count(QStringLiteral("Tuesday, December 15th")));
    // operator[] would insert a default op for a missing text; the ASSERT before it rules that
    // out.
    const PrintOp& info = texts[QStringLiteral("3  Weeks | 2  Players")];
    // Colours carry red in the lowest byte and blue in the third, so this is half blue without red
    // or green.
    EXPECT_EQ(info.colour, 0x00800000u);
    EXPECT_DOUBLE_EQ(info.x + info.w, 11520 - 350); // right-aligned
    // The info bar on the screen must give the same number of weeks as the paper.
    EXPECT_EQ(form().infoBar.weeksCaption(), QStringLiteral("3  Weeks"));
}

class PrintMarking : public PrintTest, public testing::WithParamInterface<MarkingMode> {};

TEST_P(PrintMarking, GridAndPicksShowTheirStatesAsOnScreen) {
    const bool highlight = GetParam() == MarkingMode::Highlight;
    setMarkingMode(GetParam());
    // Takes 41 out of the game before the players are arranged. The picks below stay under 41, so
    // a printed 41 could come only from the grid.
    board().applyHighestNumber(40);
    ASSERT_TRUE(board().isNumberOutOfGame(41));
    arrange({"Ann | 7* 8 9", "Bob | 7* 12* 13* 14* 15* 16* 17* 18* 19* 20*"});
    print({.grid = true, .comments = false});

    const std::vector<PrintOp> ops = printer().page(1);
    // Counts the ops of one kind at an exact place and width. Comparing doubles with == works here
    // because the grid's coordinates are whole numbers.
    const auto opAt = [&](PrintOp::Kind kind, double x, double y, double w) {
        return std::count_if(ops.begin(), ops.end(), [&](const PrintOp& op) {
            return op.kind == kind && op.x == x && op.y == y && op.w == w;
        });
    };
    // The grid has 18 cells in a row, each 500 wide. 41 has index 40, which is column 4 of row 2,
    // both counted from 0, so its x is 2245 + 2000 = 4245.
    const auto cellX = [](int n) { return 2245 + 500 * ((n - 1) % 18); };
    // The grid's top is taken from the first box 500 wide on the page, which has to belong to the
    // top row. 41 then lies 2 * 500 = 1000 below it.
    const auto cellY = [&](int n) {
        double y0 = 0;
        for (const PrintOp& op : ops) {
            if (op.kind == PrintOp::Box && op.w == 500) {
                y0 = op.y;
                break;
            }
        }
        return y0 + 500 * ((n - 1) / 18);
    };
    // Out of the game: filled in the window colour, no number.
    for (const PrintOp& op : ops) {
        if (op.kind == PrintOp::Fill && op.x == cellX(41) && op.y == cellY(41)) {
            EXPECT_EQ(op.colour, board().colours.window);
        }
    }
    // The loop above also passes when it finds no such fill; this count makes sure there is
    // exactly one.
    EXPECT_EQ(opAt(PrintOp::Fill, cellX(41), cellY(41), 500), 1);
    EXPECT_FALSE(hasText(1, QStringLiteral("41")));
    // Selected: filled pale yellow with its number, or a blank box.
    EXPECT_EQ(opAt(PrintOp::Fill, cellX(7), cellY(7), 500), highlight ? 1 : 0);
    EXPECT_EQ(opAt(PrintOp::Box, cellX(7), cellY(7), 500), 1);
    // Available numbers keep theirs.
    EXPECT_TRUE(hasText(1, QStringLiteral("40")));

    // Picks: Bob's line is complete, so his count and name are filled too.
    const std::vector<double> tops = lineTops(1);
    ASSERT_EQ(tops.size(), 2u);
    // Counts the pale yellow fills that start at a line's top, whether they belong to a pick, the
    // count or the name.
    const auto fillsOnLine = [&](double top) {
        return std::count_if(ops.begin(), ops.end(), [&](const PrintOp& op) {
            return op.kind == PrintOp::Fill && op.y == top && op.colour == 0x0080FFFFu;
        });
    };
    // One of Ann's three picks is matched. Bob's ten all are, which gives 10 + 2 = 12 fills;
    // Delete blanks the picks and leaves just the fills of his count and name.
    EXPECT_EQ(fillsOnLine(tops[0]), highlight ? 1 : 0);
    EXPECT_EQ(fillsOnLine(tops[1]), highlight ? 12 : 2);
    const std::vector<QString> texts = printer().texts(1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("7")),
              highlight ? 3 : 0); // grid, Ann, Bob
    EXPECT_TRUE(hasText(1, QStringLiteral("8")));
}

// The mode's name ends up in the test's name, so it has to be unique and made of characters that
// are valid there.
INSTANTIATE_TEST_SUITE_P(Modes, PrintMarking,
                         testing::Values(MarkingMode::Highlight, MarkingMode::Delete),
                         [](const auto& info) { return markingModeName(info.param); });

TEST_F(PrintTest, PickBoxesTakeTheirWidthFromThePlayerColumns) {
    // The widths are fixed values and not one total divided by the columns: 5, 10 and 20 columns
    // come to 8500, but 6 * 1420 is 8520 and 15 * 567 is 8505.
    const std::vector<std::pair<int, double>> cases{
        {5, 1700}, {6, 1420}, {10, 850}, {15, 567}, {20, 425}};
    for (const auto& [columns, width] : cases) {
        SCOPED_TRACE(columns);
        setColumns(columns);
        arrange({"Ann | 1"});
        // The ops of the previous width have to go first, or their boxes could be counted with the
        // new ones.
        printer().ops.clear();
        print({.grid = false, .comments = false});
        std::vector<double> xs;
        for (const PrintOp& op : printer().page(1)) {
            // The height picks out the boxes of the player line: two before the picks and one for
            // each column, hence columns + 2.
            if (op.kind == PrintOp::Box && op.h == 260)
                xs.push_back(op.x);
        }
        ASSERT_EQ(xs.size(), static_cast<size_t>(columns + 2));
        // The first pick box follows the left margin of 350 and two leading boxes that take up 380
        // and 2010.
        EXPECT_EQ(xs[2], 350 + 380 + 2010);
        EXPECT_DOUBLE_EQ(xs[3] - xs[2], width);
    }
}

TEST_F(PrintTest, CommentsSkipInstructionLinesAndWrapLongOnes) {
    players(3);
    // Comes before writeComments() because the comments file belongs to a saved game and lies in
    // its folder.
    saveAs(QStringLiteral("Friday"));
    const QString longLine(250, QLatin1Char('x'));
    // The title, the instruction line and the line that mentions TomboLix in mid-sentence are
    // dropped. The 250 characters split into 108 + 108 + 34, so three lines of the file become
    // five printed ones.
    writeComments(
        {QString(), QStringLiteral("                            TOMBOLIX"),
         QStringLiteral(" Add comments to your printout of saved games in this text file."),
         QStringLiteral("Next draw on Friday"), QStringLiteral("ask TomboLix about it"), QString(),
         longLine, QStringLiteral("Bring snacks")});
    print({.grid = true, .comments = true});

    std::vector<PrintOp> comments;
    for (const PrintOp& op : printer().page(1)) {
        // Font and size tell the comment text from the other texts on the page.
        if (op.kind == PrintOp::Text && op.font == QLatin1String("Times New Roman") &&
            op.size == 12)
            comments.push_back(op);
    }
    ASSERT_EQ(comments.size(), 5u);
    EXPECT_EQ(comments[0].text, QStringLiteral("Next draw on Friday"));
    EXPECT_EQ(comments[1].text, QString(108, QLatin1Char('x')));
    EXPECT_EQ(comments[2].text, QString(108, QLatin1Char('x')));
    EXPECT_EQ(comments[3].text, QString(34, QLatin1Char('x')));
    EXPECT_EQ(comments[4].text, QStringLiteral("Bring snacks"));
    // The empty line before the long one takes its own line.
    EXPECT_DOUBLE_EQ(comments[1].y - comments[0].y, 2 * 12 * 23);
    for (const PrintOp& op : comments)
        EXPECT_EQ(op.x, 350);
    // The separator above the comments stays.
    EXPECT_EQ(std::count_if(printer().ops.begin(), printer().ops.end(),
                            [](const PrintOp& op) { return op.colour == 0x00FFFFFFu; }),
              0);
}

TEST_F(PrintTest, TheSeparatorIsErasedWhenNoCommentsArePrinted) {
    players(3);
    saveAs(QStringLiteral("Friday"));
    // The separator is a fill 10700 wide. Erasing it adds a second, white fill, so the recorded
    // ops hold both although the paper shows neither.
    const auto separators = [&](Colour colour) {
        return std::count_if(printer().ops.begin(), printer().ops.end(), [&](const PrintOp& op) {
            return op.kind == PrintOp::Fill && op.w == 10700 && op.colour == colour;
        });
    };
    // No comments file, then the option off: the bar is drawn and painted out.
    print({.grid = true, .comments = true});
    EXPECT_EQ(separators(0), 1);
    EXPECT_EQ(separators(0x00FFFFFF), 1);
    writeComments({QStringLiteral("Bring snacks")});
    printer().ops.clear();
    print({.grid = true, .comments = false});
    EXPECT_EQ(separators(0), 1);
    EXPECT_EQ(separators(0x00FFFFFF), 1);
    EXPECT_FALSE(hasText(1, QStringLiteral("Bring snacks")));
    // A game never saved has neither.
    document().path.clear();
    printer().ops.clear();
    print({.grid = true, .comments = true});
    EXPECT_EQ(separators(0), 0);
    EXPECT_EQ(separators(0x00FFFFFF), 0);
}

struct FullPageCase {
    int players;
    bool grid;
    QStringList comments;
    int pages;
};

class FullLastPage : public PrintTest, public testing::WithParamInterface<FullPageCase> {};

// A footer that ends low on a full page gets an overflow page only for comments
// that will be printed on it.
TEST_P(FullLastPage, StartsACommentsPageOnlyForALineThatIsPrinted) {
    const FullPageCase& c = GetParam();
    players(c.players);
    saveAs(QStringLiteral("Friday"));
    writeComments(c.comments);
    print({.grid = c.grid, .comments = true});
    ASSERT_EQ(printer().pages(), c.pages);
    // The extra page is not counted among the pages of lines: it repeats the heading and carries
    // the comments, without a footer of its own or any player lines.
    if (c.pages == 2) {
        EXPECT_TRUE(hasText(2, QStringLiteral("FRIDAY")));
        EXPECT_TRUE(hasText(2, QStringLiteral("Bring snacks")));
        EXPECT_FALSE(hasText(2, QStringLiteral("Page 2 of 1")));
        EXPECT_TRUE(lineNumbers(2).empty());
    }
}

// 46 lines with the grid and 50 without it fill a page to its limit. The first two cases have
// nothing but instruction lines, so a comments file that exists is not enough to start page 2.
INSTANTIATE_TEST_SUITE_P(
    Comments, FullLastPage,
    testing::Values(
        FullPageCase{46, true, {QStringLiteral("TOMBOLIX")}, 1},
        FullPageCase{50, false, {QStringLiteral("This information can be deleted.")}, 1},
        FullPageCase{46, true, {QStringLiteral("Bring snacks")}, 2},
        FullPageCase{50, false, {QStringLiteral("TOMBOLIX"), QStringLiteral("Bring snacks")}, 2}));

TEST_F(PrintTest, CopiesFollowEachOtherOnNewPagesWithTheirProgress) {
    players(47); // two pages with the selection grid
    QStringList shown;
    // Runs inside the waits of the job, while the dialog is up, and notes the progress text
    // whenever the bar is visible.
    tp.eventLoop.duringWait = [&] {
        if (dialog().PicBar.visible)
            shown << dialog().PicBar.text;
    };
    print({.grid = true, .comments = false, .copies = 3});
    // Three copies of two pages make six steps: 1/6 gives 17%, 2/6 gives 33% and so on, after an
    // initial 0%.
    EXPECT_EQ(shown, (QStringList{"0%", "17%", "33%", "50%", "67%", "83%", "100%"}));
    EXPECT_EQ(printer().pages(), 6);
    // Page 5 of the job is the first page of the third copy; its footer counts within the copy.
    EXPECT_TRUE(hasText(5, QStringLiteral("Page 1 of 2")));
    EXPECT_TRUE(hasText(6, QStringLiteral("Page 2 of 2")));
    EXPECT_FALSE(dialog().visible);
    EXPECT_TRUE(form().enabled);
}

TEST_F(PrintTest, CancelEndsTheJobNormallyKeepingThePagesDrawn) {
    players(60);
    bool refusedToClose = false;
    tp.eventLoop.duringWait = [&] {
        FrmPrint& d = dialog();
        // 60 players take two pages, so three copies make six and 33% is the second step. Testing
        // cancelRequested keeps a later wait with the same text from pressing the button again.
        if (d.PicBar.text == QLatin1String("33%") && !d.cancelRequested) {
            // close() is refused while the job runs. It is the button that asks for the cancel.
            refusedToClose = !d.close();
            d.onCmdPrintClick(PrintButtonClose);
        }
    };
    print({.grid = true, .comments = false, .copies = 3});
    EXPECT_TRUE(refusedToClose);
    EXPECT_EQ(printer().pages(), 2);
    EXPECT_EQ(lineNumbers(1).size(), 46u);
    // The cancel arrives after page 2 got its header and before its first line, so that page stays
    // in the job without lines.
    EXPECT_TRUE(lineNumbers(2).empty());
    EXPECT_TRUE(hasText(2, QStringLiteral("Tuesday, December 15th")));
    EXPECT_EQ(printer().ops.back().kind, PrintOp::EndDoc);
    EXPECT_EQ(count(PrintOp::KillDoc), 0);
    EXPECT_FALSE(dialog().visible);
    // The flag must be down again so that it does not carry over into the next job.
    EXPECT_FALSE(dialog().cancelRequested);
    EXPECT_TRUE(form().enabled);
    EXPECT_FALSE(form().hourglass);
}

TEST_F(PrintTest, FailuresAbandonTheJobAndSayWhy) {
    players(3);
    // Makes the recording printer fail partway through the job; -1 further down switches that off.
    printer().failAt = 10;
    print({.grid = true, .comments = false});
    EXPECT_EQ(printer().ops.back().kind, PrintOp::KillDoc);
    EXPECT_EQ(count(PrintOp::EndDoc), 0);
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_EQ(tp.dialogs.messages[0].text, QStringLiteral("Printer Error! (482)\n\nPrinter error"));
    EXPECT_EQ(tp.dialogs.messages[0].title, QStringLiteral("Tombolix"));
    EXPECT_EQ(tp.dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(dialog().visible);
    EXPECT_TRUE(form().enabled);

    // A comments "file" that cannot be read.
    printer().failAt = -1;
    printer().ops.clear();
    saveAs(QStringLiteral("Friday"));
    writeComments({QStringLiteral("Bring snacks")});
    tp.files.unreadableFiles << tp.programFolder() + QStringLiteral("/Friday/Friday.txt");
    print({.grid = true, .comments = true});
    // This time a file fails and not the printer, yet the job is abandoned in the same way.
    EXPECT_EQ(printer().ops.back().kind, PrintOp::KillDoc);
    // Messages add up over the test, so the second job's message is at index 1.
    ASSERT_EQ(tp.dialogs.messages.size(), 2u);
    EXPECT_EQ(
        tp.dialogs.messages[1].text,
        QStringLiteral("(75)\nPath/File access error\n\nThe print comments could not be printed."));
}

TEST(CommentLines, WrapCutsAfterTheLastBlankOfEachWindow) {
    using comment_lines::wrap;
    // A text exactly as long as the window stays one piece, with no empty piece after it.
    EXPECT_EQ(wrap(QString(108, QLatin1Char('a')), 108),
              QStringList{QString(108, QLatin1Char('a'))});
    EXPECT_EQ(wrap(QStringLiteral("   indented"), 108), QStringList{QStringLiteral("   indented")});
    const QString words =
        QString(100, QLatin1Char('a')) + QStringLiteral(" bbb ccc") + QString(20, QLatin1Char('d'));
    // The first window of 108 ends with ccc and its last blank is at index 104. The cut comes
    // after that blank, so the first piece has 105 characters and ccc moves on whole with the d's.
    EXPECT_EQ(wrap(words, 108),
              (QStringList{QString(100, QLatin1Char('a')) + QStringLiteral(" bbb "),
                           QStringLiteral("ccc") + QString(20, QLatin1Char('d'))}));
    // A window that starts at the blank it was cut at has no other blank: taken whole.
    const QString run =
        QString(50, QLatin1Char('a')) + QLatin1Char(' ') + QString(200, QLatin1Char('b'));
    // The first piece ends with the blank at index 50, and the second window starts at that same
    // blank. It holds the blank and 107 b's; the single leading blank is dropped, and 200 - 107 =
    // 93 b's are left.
    EXPECT_EQ(wrap(run, 108),
              (QStringList{QString(50, QLatin1Char('a')) + QLatin1Char(' '),
                           QString(107, QLatin1Char('b')), QString(93, QLatin1Char('b'))}));
    // Two leading blanks are kept.
    const QString spaced = QString(107, QLatin1Char('a')) + QStringLiteral("   tail");
    // The first window ends at the first of the three blanks and the next one starts there again,
    // so the last piece has all three.
    EXPECT_EQ(wrap(spaced, 108).last(), QStringLiteral("   tail"));
}

TEST(CommentLines, InstructionLinesAreKnownInAnyCase) {
    for (const char* line :
         {"TOMBOLIX", "a tombolix game", " '----------------------------------------'",
          " Comments are printed line for line at the bottom of the last page.",
          " this information can be deleted."})
        EXPECT_TRUE(gamefiles::isInstructionLine(QString::fromLatin1(line))) << line;
    // An empty line is no instruction, which is why it keeps its place between printed comments. A
    // short run of dashes does not pass for the long rule either.
    for (const char* line : {"", "Next draw on Friday", "'---"})
        EXPECT_FALSE(gamefiles::isInstructionLine(QString::fromLatin1(line))) << line;
}

} // namespace
