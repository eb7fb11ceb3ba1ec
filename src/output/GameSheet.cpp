/*
 * Lays out a game as a sheet in memory, from the header down to the comments. A local builder
 * holds the sheet and a running row number that its steps share, so they must run in order:
 * header, date row, player rows, footer, comments. Column positions come from a layout picked by
 * the number of player columns. Cancellation passes up as false from a step and makes the whole
 * build return nothing, while a comments file that cannot be read ends it with an exception.
 */
#include "GameSheet.h"

#include "EmblemBitmap.h"
#include "ReportTexts.h"
#include "game/Game.h"
#include "game/GameFiles.h"
#include "game/TextValue.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace tbx {

namespace {

// A player row holds the match count, the name, then the picks, as the player grid does.
constexpr int kFirstPickCell = 2;

using sheet::Align;
using sheet::Format;

// Colours are 0x00BBGGRR, blue in the high byte: navy is 0x00800000 and this light yellow has full
// red and green with half blue.
constexpr sheet::Colour kSelectedFill = 0x0080FFFF;
constexpr sheet::Colour kSilver = 0x00C0C0C0;
constexpr sheet::Colour kNavy = 0x00800000;
constexpr sheet::Colour kBlack = 0x00000000;
// Colour 8 of the spreadsheet's default palette.
constexpr sheet::Colour kPaletteCyan = 0x00FFFF00;
constexpr int kCommentWidth = 114;
constexpr int kFirstGridColumn = 4; // D

const QString kPreparing = QStringLiteral("Preparing Spreadsheet...");

Format boldNavyLeft() {
    Format f;
    f.bold = true;
    f.fontColour = kNavy;
    f.align = Align::Left;
    return f;
}

Format fillOf(sheet::Colour c) {
    Format f;
    f.fill = c;
    return f;
}

Format numberFormatOf(const QString& format) {
    Format f;
    f.numberFormat = format;
    return f;
}

// A rule along a row: the bottom edges (or the top edges) of its cells.
void rule(sheet::Sheet& s, int row, int fromColumn, int rulesEnd, bool top = false) {
    Format f;
    (top ? f.borderTop : f.borderBottom) = kBlack;
    for (int c = fromColumn; c < rulesEnd; ++c)
        s.format(row, c, f);
}

// A count, pick or line number is a number; everything else stays text.
void putValue(sheet::Sheet& s, int row, int col, const QString& text, bool mayBeNumber) {
    bool isNumber = false;
    // QString::toInt skips blanks around the digits, so a player named 12, passed in as " 12",
    // would become a number if mayBeNumber did not rule it out. An empty text fails the conversion
    // and is stored as text.
    const int n = mayBeNumber ? text.toInt(&isNumber) : 0;
    if (isNumber)
        s.setNumber(row, col, n);
    else
        s.setText(row, col, text);
}

} // namespace

// The values fill the struct by position, so its members and these lists must keep the same order.
// More player columns mean narrower sheet columns, and the column numbers rise to match. Counts
// other than 15 and 20 share the default.
SheetLayout SheetLayout::forPlayerColumns(int n) {
    switch (n) {
    case 15:
        return {3.57, 11, 10, 11, 10, 7, 14, 16, 9, 19};
    case 20:
        return {2.57, 13, 12, 13, 12, 9, 18, 21, 11, 24};
    default:
        return {5.86, 8, 7, 7, 7, 6, 11, 12, 7, 14};
    }
}

QString workbookLockFile(const QString& workbookPath) {
    const QFileInfo info(workbookPath);
    // "/data/Game.xlsx" gives "/data/.~lock.Game.xlsx#".
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

QString sheetNameFor(const QString& gameName) {
    // A name of 31 characters becomes 27 + 3 = 30; one of exactly 30 is left whole.
    return gameName.size() > 30 ? gameName.left(27) + QStringLiteral("...") : gameName;
}

namespace {

// Builds the sheet step by step, as the rows go down; each step that may be cancelled
// returns false when the progress asks to.
class SheetBuilder {
public:
    SheetBuilder(const Game& game, const OutputOptions& options, const SheetContext& context,
                 OutputProgress& progress)
        : g(game), o(options), x(context), p(progress),
          layout(SheetLayout::forPlayerColumns(game.columns())), notice(gamefiles::noticeLine()),
          web(gamefiles::makerWebAddress()) {}

    std::optional<sheet::Sheet> build() {
        if (!goOn(kPreparing, 0))
            return std::nullopt;
        setUpColumns();
        title();
        // Settled before the header, because both headers place the maker's name according to
        // whether there is a picture.
        picture = emblemPicture();
        if (!(o.selectionGrid ? headerWithGrid() : headerWithoutGrid()))
            return std::nullopt;
        dateRow();
        // Rows mode prints unnamed lines too, so it runs this step even in a game without players.
        if ((o.rowsMode || g.playerCount() > 0) && !playerRows())
            return std::nullopt;
        footer();
        if (o.comments && !comments())
            return std::nullopt;
        if (!goOn(QStringLiteral("Saving Spreadsheet..."), 1))
            return std::nullopt;
        s.protectionPassword = x.password;
        return s;
    }

private:
    bool goOn(const QString& phase, double share) {
        // The phase is reported before the question, so the progress hears of it even when the
        // build then stops.
        p.phase(phase, share);
        return !p.cancelRequested();
    }

    void setUpColumns() {
        s.name = sheetNameFor(g.name);
        Format columns;
        columns.fontName = QStringLiteral("Arial");
        columns.fontSize = 9;
        columns.align = Align::Centre;
        // The defaults for all columns go first and the exceptions after them; the widths below
        // follow the same order.
        s.formatAllColumns(columns);
        s.formatColumn(3, left());
        // Line number 7 shows as "7." while the cell still holds a plain number.
        s.formatColumn(1, numberFormatOf(QStringLiteral("###.")));
        s.setAllColumnWidths(layout.columnWidth);
        s.setColumnWidth(2, 3);
        s.setColumnWidth(3, 15);
        s.gridLinesShown = false;
    }

    void title() {
        const int row = o.selectionGrid ? 1 : 2;
        const int col =
            o.selectionGrid ? layout.titleColumnWithGrid : layout.titleColumnWithoutGrid;
        s.setText(row, col, g.title);
        s.format(row, col, bold(true));
    }

    // The emblem file, framed, at the top of column B: 80 x 84 points with the
    // selection grid, 39 x 44 without (4/3 pixel a point).
    std::optional<sheet::Picture> emblemPicture() {
        QFile file(emblem::ensureEmblemFile(x.files, x.emblemFolder));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Points rounded to whole pixels: 80 * 4 / 3 = 106.7 gives 107, and 44 * 4 / 3 = 58.7
        // gives 59.
        const int width = o.selectionGrid ? 107 : 52;
        const int height = o.selectionGrid ? 112 : 59;
        const QByteArray bytes = file.readAll();
        sheet::Picture pic;
        pic.row = 1;
        pic.col = 2;
        pic.yOffsetPixels = 1;
        pic.link = web;
        if (const std::optional<QByteArray> framed = emblem::framedBitmap(bytes, width, height)) {
            pic.bitmap = *framed;
            return pic;
        }
        // A bitmap of another kind is shown as it is, scaled to the same size.
        if (bytes.startsWith("BM") && bytes.size() >= 26) {
            // The 26 bytes checked above just cover the width at 18 and the height at 22, 4 bytes
            // each. The height may be negative for a bitmap stored top row first, hence the
            // absolute value. A picture 200 pixels wide gets a scale of 107 / 200 = 0.535 with the
            // grid.
            const int w = qFromLittleEndian<qint32>(bytes.constData() + 18);
            const int h = std::abs(qFromLittleEndian<qint32>(bytes.constData() + 22));
            if (w > 0 && h > 0) {
                pic.bitmap = bytes;
                pic.xScale = static_cast<double>(width) / w;
                pic.yScale = static_cast<double>(height) / h;
                return pic;
            }
        }
        return std::nullopt;
    }

    void hiddenNotice(int row, int col) {
        s.setText(row, col, notice);
        // A number format with all its sections empty shows nothing, yet the text stays in the
        // cell.
        s.format(row, col, numberFormatOf(QStringLiteral(";;;")));
    }

    void text(int row, int col, const QString& t, const Format& f) {
        s.setText(row, col, t);
        s.format(row, col, f);
    }

    bool headerWithGrid() {
        s.picture = picture;
        hiddenNotice(8, layout.noticeColumnWithGrid);
        if (picture)
            text(8, 2, QStringLiteral("Velmora Software"), boldNavyLeft());
        rule(s, 9, 2, layout.rulesEnd);

        // The 54 numbers in reading order, a row of N (10 for 5 or 6 player columns).
        const int n = g.columns();
        // Rows of 10 put the 54 numbers in sheet rows 2 to 7, the last row holding 4 numbers and 6
        // filler cells.
        const int rowLength = n == 5 || n == 6 ? 10 : n;
        const Format box = Format::box(kBlack);
        int row = 2;
        int col = kFirstGridColumn;
        for (int k = 1; k <= HighestNumberMax; ++k) {
            // Progress is reported and cancelling checked at 1, 19 and 37, with shares of 1/3, 2/3
            // and 1.
            if ((k - 1) % 18 == 0 && !goOn(kPreparing, ((k - 1) / 18 + 1) / 3.0))
                return false;
            if (k > 1 && (k - 1) % rowLength == 0) {
                ++row;
                col = kFirstGridColumn;
            }
            if (g.state(k) == NumberState::OutOfGame) {
                s.format(row, col, fillOf(kSilver));
            } else {
                s.setNumber(row, col, k);
                // With the other marking a drawn number is still in its cell but shows as an empty
                // box.
                if (g.isDrawn(k))
                    s.format(row, col,
                             o.marking == MarkingMode::Highlight ? fillOf(kSelectedFill)
                                                                 : hidden());
            }
            s.format(row, col, box);
            ++col;
            // The names go in column B beside the row where 18 falls: rows 3 and 4 when a row has
            // 10 or 15 numbers, rows 2 and 3 when it has 20.
            if (k == 18) {
                text(row, 2, QStringLiteral("Tombolix"), boldNavyLeft());
                text(row + 1, 2, QStringLiteral("Velmora Software"), boldNavyLeft());
            }
        }
        // Silver filler to the end of the block.
        Format filler = fillOf(kSilver);
        filler.overlay(box);
        const int lastColumn = kFirstGridColumn + rowLength - 1;
        for (; col <= lastColumn; ++col)
            s.format(row, col, filler);
        // Longer rows use up the numbers sooner: 15 a row ends in row 5 and 20 a row in row 4, so
        // the rest down to row 7 is filled to keep the block the same height.
        if (n > 10) {
            for (++row; row <= 7; ++row) {
                for (col = kFirstGridColumn; col <= lastColumn; ++col)
                    s.format(row, col, filler);
            }
        }
        // The date row adds 3 to this and lands on row 10, just below the rule under row 9.
        r = 7;
        return true;
    }

    bool headerWithoutGrid() {
        s.picture = picture;
        hiddenNotice(3, layout.noticeColumnWithoutGrid);
        // Without a picture the name moves left into column B, and the rules start there with it.
        const int makerColumn = picture ? 3 : 2;
        Format maker = boldNavyLeft();
        if (picture)
            maker.align = Align::Centre;
        text(2, makerColumn, QStringLiteral("Velmora"), maker);
        text(3, makerColumn, QStringLiteral("Software"), maker);
        rule(s, 1, makerColumn, layout.rulesEnd, true);
        rule(s, 4, makerColumn, layout.rulesEnd);
        // Not the last row used, which is 4: the date row adds 3 and so lands on row 5, below the
        // rule.
        r = 2;
        return goOn(kPreparing, 1);
    }

    void dateRow() {
        r += 3;
        const QLocale& locale = x.report.locale;
        s.setText(r, layout.dateColumn, reportTexts::todayText(x.report.today, locale));
        if (g.startDate)
            s.setText(r, 2,
                      QStringLiteral("Start Date: ") +
                          locale.toString(*g.startDate, QStringLiteral("MMMM d, yyyy")));
        const QString weeksText = Game::weeksText(g.startDate, x.report.today);
        const QString playersText = Game::playerCountText(g.playerCount());
        // The text for no weeks is compared exactly, both blanks included, and counts as nothing
        // to show.
        const bool weeks = !weeksText.isEmpty() && weeksText != QLatin1String("0  Weeks");
        const bool players = !playersText.isEmpty();
        if (weeks && players)
            s.setText(r, layout.infoColumnTwoTexts,
                      weeksText + QStringLiteral(" | ") + playersText);
        else if (weeks || players)
            s.setText(r, layout.infoColumnOneText, weeks ? weeksText : playersText);
        s.formatRow(r, left());
        s.cell(r, 1);
        s.setComment(r, 1,
                     QStringLiteral("Spreadsheet created by Tombolix.\nA product of Velmora "
                                    "Software."));
    }

    // A row per line, in game order whatever the scrolling.
    bool playerRows() {
        p.linesBegin(QStringLiteral("Building Spreadsheet..."));
        if (p.cancelRequested())
            return false;
        const int n = g.columns();
        const int rows = g.lineCount();
        // Lines count from 1, and the range asked for is clamped to those that exist: 0 to 99 in a
        // game of 30 lines walks 1 to 30. A range wholly past the end gives no rows.
        const int first = o.rowsMode ? std::max(1, o.from) : 1;
        const int last = o.rowsMode ? std::min(rows, o.to) : rows;
        const int total = o.rowsMode ? o.to - o.from + 1 : rows;
        const Format box = Format::box(kBlack);
        const Format paletteBox = Format::box(kPaletteCyan);
        // Lines of 5 or 6 picks are drawn as wide as lines of 10.
        const int widenFrom = n == 5 ? 9 : (n == 6 ? 10 : 0);
        int walked = 0;
        for (int i = first; i <= last; ++i) {
            const PlayerLine& line = g.lines[static_cast<size_t>(i - 1)];
            p.lineWalked(++walked, total);
            if (p.cancelRequested())
                return false;
            const bool named = line.isPlayer();
            // Skipped before the row advances, so the sheet has no gap, while the number written
            // is still the line's place in the game.
            if (!named && !o.rowsMode)
                continue;
            ++r;
            s.setNumber(r, 1, i);
            const int matches = line.matches();
            const bool complete = matches == n;
            for (int c = 0; c <= n + 1; ++c) {
                // The count goes in B, the name in C and the picks from D on, in line with the
                // selection grid above.
                const int column = c + 2;
                if (named) {
                    // The cells as the player grid shows them: the count, the name
                    // in its stored form (a blank first), the picks.
                    const Pick* pick = c >= kFirstPickCell
                                           ? &line.picks[static_cast<size_t>(c - kFirstPickCell)]
                                           : nullptr;
                    // A pick of 0 is an empty one and leaves its cell blank, as does a count of 0.
                    // The pick pointer is null for the first two cells, so it may be read only in
                    // the last branch.
                    const QString value =
                        c == 0   ? (matches > 0 ? numberText(matches) : QString())
                        : c == 1 ? QLatin1Char(' ') + line.name
                                 : (pick->number != 0 ? numberText(pick->number) : QString());
                    putValue(s, r, column, value, c != 1);
                    // A pick is marked when it has matched, the count and the name only when the
                    // whole line has. Those two are filled even in the marking mode that hides
                    // matched picks, so a complete line stays readable.
                    if (pick ? pick->number != 0 && pick->matched : complete)
                        s.format(r, column,
                                 c <= 1 || o.marking == MarkingMode::Highlight
                                     ? fillOf(kSelectedFill)
                                     : hidden());
                }
                s.format(r, column, box);
            }
            for (int c = widenFrom; widenFrom > 0 && c <= 13; ++c)
                s.format(r, c, paletteBox);
        }
        return true;
    }

    void footer() {
        // Runs once the rows are in place; the footer and comment texts that come later set bold
        // on or off themselves.
        if (o.boldFont)
            s.formatAllCells(bold(true));
        // The line numbers must be in column 1 by now for the fit to take them into account.
        s.autoFitColumn(1);
        const int col = layout.footerColumn;
        text(r + 2, col, QStringLiteral("TOMBOLIX"), bold(true));
        Format small = bold(false);
        small.fontSize = 8;
        text(r + 3, col, notice, small);
        text(r + 4, col, web, small);
        s.cell(r + 4, col).link = web;
    }

    // The comments file's lines, without those that explain the file.
    bool comments() {
        if (!x.report.commentsPath)
            return true;
        const QString path = *x.report.commentsPath;
        // The footer did not advance r: with the last player row at 40, its texts are in rows 42
        // to 44, the rule goes under row 45 and the comments start at 46.
        rule(s, r + 5, 2, layout.rulesEnd);
        // From here on r is the next row to write, no longer the last one written.
        r += 6;
        if (!goOn(QStringLiteral("Adding Comments..."), 1))
            return false;
        const std::optional<QStringList> lines = reportTexts::readCommentsFile(path);
        if (!lines)
            throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
        Format plain = left();
        // Bold is turned off explicitly, so the comments stay plain when the bold option is on.
        plain.bold = false;
        for (const QString& line : *lines) {
            if (gamefiles::isInstructionLine(line))
                continue;
            const QStringList pieces = line.size() <= kCommentWidth
                                           ? QStringList{line}
                                           : reportTexts::wrapCommentLine(line, kCommentWidth);
            for (const QString& piece : pieces)
                text(r++, 2, piece, plain);
        }
        return true;
    }

    static Format left() {
        Format f;
        f.align = Align::Left;
        return f;
    }
    static Format bold(bool on) {
        Format f;
        f.bold = on;
        return f;
    }
    static Format hidden() { return numberFormatOf(QStringLiteral(";;;")); }

    // These four are references, so the builder must not outlive the arguments; gameSheet creates
    // and uses it within one expression.
    const Game& g;
    const OutputOptions& o;
    const SheetContext& x;
    OutputProgress& p;
    const SheetLayout layout;
    const QString notice;
    const QString web;
    sheet::Sheet s;
    std::optional<sheet::Picture> picture;
    int r = 0; // the last row written
};

} // namespace

std::optional<sheet::Sheet> gameSheet(const Game& game, const OutputOptions& options,
                                      const SheetContext& context, OutputProgress& progress) {
    return SheetBuilder(game, options, context, progress).build();
}

} // namespace tbx
