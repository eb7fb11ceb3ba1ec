/*
 * Draws the printed report of a Game on a printer surface, with its settings taken from a print
 * job and a context. print counts the pages and then, for each copy, draws the header, the player
 * lines, the closing bar with the footer, and the comments. These steps hand the vertical position
 * on through the surface's current Y, so they have to run in that order. print returns false on a
 * cancel and lets an AppError pass through; it neither ends nor discards the document itself,
 * which leaves that to its caller.
 */
#include "ReportPrinter.h"
#include "PrintedReportLayout.h"
#include "game/SelectionGrid.h"

#include "CommentLines.h"
#include "ReportTexts.h"
#include "game/Game.h"
#include "game/GameFiles.h"
#include "game/TextValue.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/PrinterSurface.h"

#include <QLocale>
#include <cmath>

namespace tbx {

using namespace report_layout;

namespace {

// Lines on the first page, and on every page after it.
int firstPageLines(bool withGrid) {
    // Keep both page sizes even: playerLine closes lines in pairs and expects a page to begin with
    // an odd line.
    return withGrid ? 46 : 50;
}
constexpr int PageLines = 50;

struct PickLayout {
    double width;
    double centre;
};

// Picks start at 350 + 380 + 2010 = 2740, after the count and name cells. Five of 1700 end at
// 11240, just inside the bars, which end at 350 + 10900 = 11250. New widths have to keep to that
// limit.
PickLayout pickLayout(int columns) {
    switch (columns) {
    case 5:
        return {1700, 850};
    case 6:
        return {1420, 700};
    case 15:
        return {567, 290};
    case 20:
        return {425, 210};
    default:
        return {850, 425};
    }
}

} // namespace

ReportPrinter::ReportPrinter(const Game& game, const PrintJob& job, const ReportContext& context,
                             PrinterSurface& printer, FileSystem& files, PageProgress& progress)
    : m_game(game), m_job(job), m_context(context), m_printer(printer), m_files(files),
      m_progress(progress) {}

QString ReportPrinter::firstNoticeLine() {
    return gamefiles::noticeLine();
}

QString ReportPrinter::secondNoticeLine() {
    return QStringLiteral("Printed with Tombolix ") + gamefiles::versionText() +
           QStringLiteral(". The game file holds the results; this page only shows them.");
}

int ReportPrinter::pageCount(const Game& game, const OutputOptions& o) {
    const bool withGrid = o.selectionGrid;
    int lines = 0;
    if (o.rowsMode) {
        lines = o.to - o.from + 1;
    } else {
        lines = game.playerCount();
        if (lines == 0)
            return 1;
    }
    const int first = firstPageLines(withGrid);
    if (lines <= first)
        return 1;
    // Whole pages for what the first page cannot take. Without the grid, 100 lines leave 50 and
    // make 2 pages, while 101 leave 51 and make 3. The result is at least 1, and comment pages are
    // not part of it.
    return 1 + (lines - first + PageLines - 1) / PageLines;
}

// Returns 1-based positions, which playerLine both prints and uses, less one, as an index. Cutting
// the range to 1..count in rows mode is what keeps that index valid.
std::vector<int> ReportPrinter::linesToPrint() const {
    const OutputOptions& o = m_job.options;
    std::vector<int> lines;
    const int count = m_game.lineCount();
    if (o.rowsMode) {
        for (int pos = std::max(1, o.from); pos <= std::min(count, o.to); ++pos)
            lines.push_back(pos);
    } else {
        for (int pos = 1; pos <= count; ++pos) {
            if (m_game.lines[static_cast<size_t>(pos - 1)].isPlayer())
                lines.push_back(pos);
        }
    }
    return lines;
}

void ReportPrinter::bar(double x, double y, double w, double h) {
    m_printer.line(x, y, w, h, Black, BoxStyle::Filled);
}

void ReportPrinter::box(double x, double y, double w, double h) {
    m_printer.line(x, y, w, h, Black, BoxStyle::Box);
}

void ReportPrinter::fill(double x, double y, double w, double h, unsigned colour) {
    m_printer.line(x, y, w, h, colour, BoxStyle::Filled);
}

void ReportPrinter::printAt(double x, double y, const QString& text) {
    PrinterSurface& p = m_printer;
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

// The two forms tell a report that failed from one whose player lines were through and whose
// comments failed; the latter closes with a sentence saying so.
QString ReportPrinter::failureText(const AppError& e, bool inComments) {
    const QString lf(QChar(10));
    return inComments ? QStringLiteral("(") + QString::number(e.number) + QStringLiteral(")") + lf +
                            e.description + lf + lf +
                            QStringLiteral("The print comments could not be printed.")
                      : QStringLiteral("Printer Error! (") + QString::number(e.number) +
                            QStringLiteral(")") + lf + lf + e.description;
}

bool ReportPrinter::print() {
    PrinterSurface& p = m_printer;
    // True only around comments(), so after an exception it still tells where the job stopped. It
    // is cleared here so that an earlier failed run leaves no trace.
    m_inComments = false;
    m_pages = pageCount(m_game, m_job.options);
    p.setOrientation(1);
    m_copies = m_job.copies;
    m_step = 1;
    const bool withGrid = m_job.options.selectionGrid;
    for (int left = m_copies; left > 0;) {
        m_page = 1;
        m_printed = 0;
        updateProgress();
        if (m_progress.cancelRequested())
            return false;
        firstPageHeader(withGrid);
        if (playerLines(withGrid) == Outcome::Cancelled)
            return false;
        endOfReport();
        m_inComments = true;
        comments();
        m_inComments = false;
        // Leaving before newPage keeps an empty page from following the last copy. Between copies
        // m_step moves on, as it counts over the whole job, while m_page and m_printed start
        // again.
        if (--left == 0)
            break;
        ++m_step;
        p.newPage();
    }
    return true;
}

void ReportPrinter::startHeader() {
    PrinterSurface& p = m_printer;
    p.setFontName(Arial);
    p.setFontSize(9);
    p.setFontBold(true);
    p.setForeColor(Black);
    p.setFontTransparent(false);
    p.print(QString());
    p.setFontTransparent(true);
}

// The bars run level with the top and bottom of the emblem's frame, which is why the lower one
// repeats the frame's height. The pen is widened for the frame alone and set back to 1 for the
// boxes that follow.
void ReportPrinter::smallEmblemBetweenBars(double emblemLeft) {
    PrinterSurface& p = m_printer;
    bar(1050, 290, 10200, 20);
    p.setDrawWidth(3);
    box(340, 290, EmblemWidth / 3 + 10, EmblemHeight / 3 + 10);
    p.paintPicture(PrintPicture::Emblem, emblemLeft, 300, EmblemWidth / 3, EmblemHeight / 3);
    p.setDrawWidth(1);
    bar(1050, 290 + EmblemHeight / 3 + 10, 10200, 20);
}

void ReportPrinter::firstPageHeader(bool withGrid) {
    PrinterSurface& p = m_printer;
    startHeader();
    double gridLeft = 0;
    if (withGrid) {
        p.setDrawWidth(3);
        box(340, 290, EmblemWidth + 10, EmblemHeight + 10);
        p.paintPicture(PrintPicture::Emblem, 350, 300, EmblemWidth, EmblemHeight);
        p.setDrawWidth(1);
        gridLeft = 340 + EmblemWidth + 10 + 200;
    } else {
        smallEmblemBetweenBars(350);
    }
    const double sw = p.scaleWidth();
    // The width is measured while the bold header font is still set. A third of it is taken off,
    // not half, so a title 3000 wide has its middle 500 right of the page's middle, or 50 left of
    // it once the 550 is subtracted.
    const double titleX = sw / 2 - p.textWidth(m_game.title) / 3 - (withGrid ? 0 : 550);
    printAt(titleX, withGrid ? 270 : 520, m_game.title);
    p.setFontBold(m_job.options.boldFont);

    const double y1 = withGrid ? selectionGrid(gridLeft) : p.currentY() + 150;
    dateLine(y1 + 160);
    // Player lines begin at the current Y. With the grid that is 200 below the top of the date
    // line; without it, wherever the last print in dateLine leaves off.
    if (withGrid)
        p.setCurrentY(y1 + 360);
}

// The facsimile of the selection grid from (x0, the position after the title);
// returns its bottom edge.
double ReportPrinter::selectionGrid(double x0) {
    PrinterSurface& p = m_printer;
    const bool deleteMode = m_job.options.marking == MarkingMode::Delete;
    p.setFontSize(11);
    const double y0 = p.currentY();
    for (int r = 0; r < SelectionRows; ++r) {
        const double y = y0 + GridCell * r;
        for (int c = 1; c <= SelectionColumns; ++c) {
            const double x = x0 + GridCell * (c - 1);
            const int number = numberAt(r, c);
            QString text = numberText(number);
            const NumberState state = m_game.state(number);
            // A number out of the game loses its text in either marking mode. A drawn one is
            // filled, or left as an empty box in delete mode.
            if (state == NumberState::OutOfGame) {
                fill(x, y, GridCell, GridCell, m_job.outOfGameFill);
                text.clear();
            } else if (state == NumberState::Drawn) {
                if (deleteMode)
                    text.clear();
                else
                    fill(x, y, GridCell, GridCell, SelectedFill);
            }
            box(x, y, GridCell, GridCell);
            if (!text.isEmpty())
                printAt(x + GridCell - (250 + p.textWidth(text) / 2),
                        y + GridCell - (250 + p.textHeight(text) / 2), text);
        }
    }
    return y0 + 3 * GridCell;
}

void ReportPrinter::dateLine(double y) {
    PrinterSurface& p = m_printer;
    const QLocale locale;
    p.setFontName(Arial);
    p.setFontSize(9);
    p.setFontBold(true);
    p.setForeColor(Navy);
    const double sw = p.scaleWidth();
    if (m_game.startDate)
        printAt(400, y,
                QStringLiteral("Start Date: ") +
                    locale.toString(*m_game.startDate, QStringLiteral("MMMM d, yyyy")));
    const QDate today = m_context.today;
    const QString players = Game::playerCountText(m_game.playerCount());
    const QString weeks = Game::weeksText(m_game.startDate, today);
    QString info = players;
    // Zero weeks count as none and leave the player count alone. Otherwise both are shown, as in
    // 12  Weeks | 60  Players.
    if (!weeks.isEmpty() && weeks != QLatin1String("0  Weeks")) {
        info = weeks;
        if (!players.isEmpty())
            info += QStringLiteral(" | ") + players;
    }
    printAt(sw - 350 - p.textWidth(info), y, info);
    const QString date = reportTexts::todayText(today, locale);
    printAt(sw / 2 - p.textWidth(date) / 3 - 350, y, date);
    p.setForeColor(Black);
    p.setFontBold(m_job.options.boldFont);
}

ReportPrinter::Outcome ReportPrinter::playerLines(bool withGrid) {
    PrinterSurface& p = m_printer;
    const std::vector<int> lines = linesToPrint();
    const int first = firstPageLines(withGrid);
    for (size_t k = 0; k < lines.size(); ++k) {
        playerLine(lines[k]);
        const bool lastOnPage = m_printed >= first && (m_printed - first) % PageLines == 0;
        if (lastOnPage && k + 1 < lines.size()) {
            printPageBand(PageBand::Footer);
            ++m_page;
            ++m_step;
            p.newPage();
            printPageBand(PageBand::ContinuationHeader);
            updateProgress();
            if (m_progress.cancelRequested())
                return Outcome::Cancelled;
        }
    }
    return Outcome::Done;
}

// Draws at the current Y and leaves Y where the next line starts, so playerLines passes no
// coordinates. The bars go by m_printed, the line's number within this copy, and not by its
// position in the game, which may skip nameless lines.
void ReportPrinter::playerLine(int position) {
    PrinterSurface& p = m_printer;
    const PlayerLine& line = m_game.lines[static_cast<size_t>(position - 1)];
    const bool withGrid = m_job.options.selectionGrid;
    const bool deleteMode = m_job.options.marking == MarkingMode::Delete;
    ++m_printed;
    const int j = m_printed;
    p.setFontSize(8);
    p.setForeColor(Black);
    const double top = p.currentY();
    const int i = position;
    printAt(i <= 9 ? 120 : i <= 99 ? 70 : 20, top + 50, QLatin1Char(' ') + QString::number(i));

    p.setFontSize(9);
    const PickLayout picks = pickLayout(m_game.columns());
    double x = LineLeft;
    const auto cell = [&](double width, bool filled, const QString& text, double textX) {
        if (filled)
            fill(x, top, width, CellHeight, SelectedFill);
        box(x, top, width, CellHeight);
        if (!text.isEmpty())
            printAt(textX, top + CellHeight - (110 + p.textHeight(text) / 2), text);
        p.setCurrentY(top + CellHeight);
        x += width;
    };
    // The cells as the player grid shows them: the count, the name in its stored form
    // (a blank first), the picks; a complete line's count and name filled.
    const int matches = line.matches();
    // A five-pick line with 5 matches gets its count and name filled, in delete mode as well. With
    // no match the count cell stays empty instead of showing a zero.
    const bool complete = matches == m_game.columns();
    const QString count = matches > 0 ? numberText(matches) : QString();
    cell(380, complete, count, x + 380 - (190 + p.textWidth(count) / 2));
    const QString name = line.isPlayer() ? QLatin1Char(' ') + line.name : QString();
    cell(2010, complete, name, x);
    for (const Pick& each : line.picks) {
        // Number 0 is an empty pick: its box is drawn without text or fill, even if it is flagged
        // as matched.
        const bool matched = each.number != 0 && each.matched;
        const QString pick =
            (matched && deleteMode) || each.number == 0 ? QString() : numberText(each.number);
        cell(picks.width, matched && !deleteMode, pick,
             x + picks.width - (picks.centre + p.textWidth(pick) / 2));
    }

    const int pageFirst = firstPageLines(withGrid) + 1;
    if (j % 2 == 0) {
        bar(LineLeft, top + CellHeight, BarWidth, 20);
        p.setCurrentY(top + CellHeight + 20);
    } else {
        if (j == 1 || (j >= pageFirst && (j - pageFirst) % PageLines == 0))
            bar(LineLeft, top, BarWidth, 20);
        p.setCurrentY(top + CellHeight);
    }
}

void ReportPrinter::endOfReport() {
    PrinterSurface& p = m_printer;
    // An odd last line has no bar under it yet, while an even one has. A report without players
    // gets its bar in any case.
    if (m_game.playerCount() > 0 || m_job.options.rowsMode) {
        if (m_printed % 2 == 1)
            bar(LineLeft, p.currentY(), BarWidth, 20);
    } else {
        bar(LineLeft, p.currentY(), BarWidth, 20);
    }
    printPageBand(PageBand::Footer);
    p.setFontName(TimesNewRoman);
    p.setFontSize(12);
    p.setFontBold(false);
    p.setCurrentX(LineLeft);
    m_separatorDrawn = false;
    const double y = p.currentY();
    // A full page gets its overflow page only once a comment line is to go on it.
    if (y >= CommentsPageEnd)
        return;
    // With Y at 14500 the separator goes to 14600 and the comments start at 14720. With Y at 14700
    // no separator is drawn and Y moves to 14900, which is CommentsPageEnd, so a comment would go
    // on a new page. An unsaved game with Y up to 14600 keeps its position.
    if (y <= 14600 && m_job.gameSaved) {
        bar(450, y + 100, 10700, 20);
        p.setCurrentY(y + 220);
        m_separatorDrawn = true;
    } else if (y > 14600) {
        p.setCurrentY(y + 200);
    }
}

// Has to come before each look at cancelRequested, with m_step already moved on to the page about
// to be filled.
void ReportPrinter::updateProgress() {
    m_progress.pagePrinting(m_step, m_pages * m_copies);
}

} // namespace tbx
