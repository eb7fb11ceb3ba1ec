/*
 * Prints the open game straight from the main form, its board and the print dialog. printGame runs
 * the job: for each copy it draws the first page's header, walks the player lines, closes the list
 * and prints the comments; finish then gives the form back. The drawing methods hand the vertical
 * position on through the printer's current Y, so their order decides where things land. They also
 * share the page and line counters, and a cancel is looked for right after updateProgress, which
 * lets waiting clicks through.
 */
#include "PrintedReport.h"
#include "PrintedReportLayout.h"

#include "CommentLines.h"
#include "ReportTexts.h"
#include "app/FrmTombolix.h"
#include "board/TextValue.h"
#include "files/FileCommands.h"
#include "game/GameFiles.h"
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
    // Both page sizes are even, and playerLine relies on it: thick bars close the lines in pairs,
    // so a page has to start with an odd line and end with an even one.
    return withGrid ? 46 : 50;
}
constexpr int PageLines = 50;

struct PickLayout {
    double width;
    double centre;
};

// The centre is measured from the cell's right edge. The listed widths give a row of picks about
// 8500 twips: 5 x 1700, 6 x 1420 = 8520, 15 x 567 = 8505, 20 x 425. The default of 850 does the
// same for ten columns.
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

// The number at the start of the player count ("60  Players"), 1 when there is none.
int leadingCount(const QString& playersText) {
    const QString head = playersText.left(3).trimmed();
    return isNumberText(head) ? head.toInt() : 1;
}

} // namespace

PrinterSurface& PrintedReport::printer() const {
    return f.platform.printer;
}

QString PrintedReport::firstNoticeLine() {
    return gamefiles::noticeLine();
}

QString PrintedReport::secondNoticeLine() {
    return QStringLiteral("Printed with Tombolix ") + AboutBox::versionText() +
           QStringLiteral(". The game file holds the results; this page only shows them.");
}

int PrintedReport::pageCount() const {
    const FrmPrint& d = f.printDialog;
    const bool withGrid = d.ChkGrid.value == 1;
    int lines = 0;
    if (d.rowsMode()) {
        lines = d.toLine() - d.fromLine() + 1;
    } else {
        if (f.board.playerCountText.isEmpty())
            return 1;
        lines = leadingCount(f.board.playerCountText);
    }
    const int first = firstPageLines(withGrid);
    if (lines <= first)
        return 1;
    // Rounds the lines beyond the first page up to whole pages. With the grid, 96 lines leave 50,
    // and (50 + 49) / 50 adds one page, 2 in all; 97 lines leave 51 and make 3. Pages that the
    // comments run on to are not counted.
    return 1 + (lines - first + PageLines - 1) / PageLines;
}

std::vector<PrintedReport::PrintLine> PrintedReport::linesToPrint() const {
    const FrmPrint& d = f.printDialog;
    const Board& b = f.board;
    const std::vector<int> order = b.gameOrderRows();
    std::vector<PrintLine> lines;
    const int count = static_cast<int>(order.size());
    if (d.rowsMode()) {
        for (int pos = std::max(1, d.fromLine()); pos <= std::min(count, d.toLine()); ++pos)
            lines.push_back({pos, order[static_cast<size_t>(pos - 1)]});
    } else {
        for (int pos = 1; pos <= count; ++pos) {
            const int row = order[static_cast<size_t>(pos - 1)];
            if (b.isPlayer(row))
                lines.push_back({pos, row});
        }
    }
    return lines;
}

void PrintedReport::bar(double x, double y, double w, double h) {
    printer().line(x, y, w, h, Black, BoxStyle::Filled);
}

void PrintedReport::box(double x, double y, double w, double h) {
    printer().line(x, y, w, h, Black, BoxStyle::Box);
}

void PrintedReport::fill(double x, double y, double w, double h, unsigned colour) {
    printer().line(x, y, w, h, colour, BoxStyle::Filled);
}

void PrintedReport::printAt(double x, double y, const QString& text) {
    PrinterSurface& p = printer();
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

void PrintedReport::printGame() {
    FrmPrint& d = f.printDialog;
    if (!d.visible)
        return;
    PrinterSurface& p = printer();
    Board& b = f.board;
    bool inComments = false;
    try {
        // The form takes no input during the job, because updateProgress lets events run in
        // between; finish undoes both settings.
        f.hourglass = true;
        f.enabled = false;
        b.weeksText = f.calendar.countWeeks();
        m_pages = pageCount();
        p.setOrientation(1);
        m_copies = d.copies();
        m_step = 1;
        const bool withGrid = d.ChkGrid.value == 1;
        for (int left = m_copies; left > 0;) {
            m_page = 1;
            m_printed = 0;
            updateProgress();
            // A cancelled job leaves the loop as a finished one does and goes through
            // finish(true), so its document is ended, not killed.
            if (d.cancelRequested)
                break;
            firstPageHeader(withGrid);
            if (playerLines(withGrid) == Outcome::Cancelled)
                break;
            endOfReport();
            inComments = true;
            comments();
            inComments = false;
            if (--left == 0)
                break;
            ++m_step;
            p.newPage();
        }
        // Stays inside the try: should endDoc fail, the catch calls finish again without it and
        // the form is still given back.
        finish(true);
    } catch (const AppError& e) {
        // The form is restored before the message comes up. inComments is still true if comments()
        // threw, which picks the text that blames the comments alone.
        finish(false);
        p.killDoc();
        const QString lf(QChar(10));
        const QString text = inComments
                                 ? QStringLiteral("(") + QString::number(e.number) +
                                       QStringLiteral(")") + lf + e.description + lf + lf +
                                       QStringLiteral("The print comments could not be printed.")
                                 : QStringLiteral("Printer Error! (") + QString::number(e.number) +
                                       QStringLiteral(")") + lf + lf + e.description;
        f.message(text, MsgIcon::Warning);
    }
}

// The title has to be printed before the rest, because the top of the grid or, without a grid, the
// height of the date line is taken from where the title leaves the current Y.
void PrintedReport::firstPageHeader(bool withGrid) {
    PrinterSurface& p = printer();
    const Board& b = f.board;
    p.setFontName(Arial);
    p.setFontSize(9);
    p.setFontBold(true);
    p.setForeColor(Black);
    p.setFontTransparent(false);
    p.print(QString());
    p.setFontTransparent(true);
    double gridLeft = 0;
    if (withGrid) {
        p.setDrawWidth(3);
        box(340, 290, EmblemWidth + 10, EmblemHeight + 10);
        p.paintPicture(PrintPicture::Emblem, 350, 300, EmblemWidth, EmblemHeight);
        p.setDrawWidth(1);
        gridLeft = 340 + EmblemWidth + 10 + 200;
    } else {
        bar(1050, 290, 10200, 20);
        p.setDrawWidth(3);
        box(340, 290, EmblemWidth / 3 + 10, EmblemHeight / 3 + 10);
        p.paintPicture(PrintPicture::Emblem, 350, 300, EmblemWidth / 3, EmblemHeight / 3);
        p.setDrawWidth(1);
        bar(1050, 290 + EmblemHeight / 3 + 10, 10200, 20);
    }
    const double sw = p.scaleWidth();
    const double titleX = sw / 2 - p.textWidth(b.gameTitle) / 3 - (withGrid ? 0 : 550);
    printAt(titleX, withGrid ? 270 : 520, b.gameTitle);
    p.setFontBold(f.options.boldFont());

    const double y1 = withGrid ? selectionGrid(gridLeft) : p.currentY() + 150;
    dateLine(y1 + 160);
    if (withGrid)
        p.setCurrentY(y1 + 360);
}

// The facsimile of the selection grid from (x0, the position after the title);
// returns its bottom edge.
double PrintedReport::selectionGrid(double x0) {
    PrinterSurface& p = printer();
    const Board& b = f.board;
    const bool deleteMode = f.options.markingMode() == MarkingMode::Delete;
    p.setFontSize(11);
    const double y0 = p.currentY();
    for (int r = 0; r < 3; ++r) {
        const double y = y0 + GridCell * r;
        for (int c = 1; c <= 18; ++c) {
            const double x = x0 + GridCell * (c - 1);
            QString text = b.GridNum.textMatrix(r, c);
            // Out of game is tested first, so such a number is blanked even if it is marked as
            // well. The box is drawn after the fill, which would otherwise cover its outline.
            if (b.isOutOfGame(b.GridNum, r, c)) {
                fill(x, y, GridCell, GridCell, b.colours.window);
                text.clear();
            } else if (b.isMarked(b.GridNum, r, c)) {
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

void PrintedReport::dateLine(double y) {
    PrinterSurface& p = printer();
    const Board& b = f.board;
    const QLocale locale;
    p.setFontName(Arial);
    p.setFontSize(9);
    p.setFontBold(true);
    p.setForeColor(Navy);
    const double sw = p.scaleWidth();
    // The board holds this literal text while no date is set; it must not reach parseDate.
    if (b.startDate.compare(QStringLiteral("Start Date"), Qt::CaseInsensitive) != 0) {
        const QDate start = GameFile::parseDate(b.startDate);
        printAt(400, y,
                QStringLiteral("Start Date: ") +
                    locale.toString(start, QStringLiteral("MMMM d, yyyy")));
    }
    QString info = b.playerCountText;
    if (!b.weeksText.isEmpty() && b.weeksText != QLatin1String("0  Weeks")) {
        info = b.weeksText;
        if (!b.playerCountText.isEmpty())
            info += QStringLiteral(" | ") + b.playerCountText;
    }
    printAt(sw - 350 - p.textWidth(info), y, info);
    const QDate today = f.platform.clock.today();
    const QString date = reportTexts::todayText(today, locale);
    printAt(sw / 2 - p.textWidth(date) / 3 - 350, y, date);
    p.setForeColor(Black);
    p.setFontBold(f.options.boldFont());
}

PrintedReport::Outcome PrintedReport::playerLines(bool withGrid) {
    PrinterSurface& p = printer();
    const FrmPrint& d = f.printDialog;
    const std::vector<PrintLine> lines = linesToPrint();
    const int first = firstPageLines(withGrid);
    for (size_t k = 0; k < lines.size(); ++k) {
        playerLine(lines[k]);
        // True after 46, 96 and 146 lines with the grid, after 50, 100 and 150 without. The page
        // is turned only when another line follows, so a list that exactly fills its page leaves
        // the footer to endOfReport and no empty page comes after it.
        const bool lastOnPage = m_printed >= first && (m_printed - first) % PageLines == 0;
        if (lastOnPage && k + 1 < lines.size()) {
            printPageBand(PageBand::Footer);
            ++m_page;
            ++m_step;
            p.newPage();
            printPageBand(PageBand::ContinuationHeader);
            updateProgress();
            if (d.cancelRequested)
                return Outcome::Cancelled;
        }
    }
    return Outcome::Done;
}

void PrintedReport::playerLine(const PrintLine& line) {
    PrinterSurface& p = printer();
    const Board& b = f.board;
    const Grid& g = b.GridData;
    const bool withGrid = f.printDialog.ChkGrid.value == 1;
    const bool deleteMode = f.options.markingMode() == MarkingMode::Delete;
    ++m_printed;
    const int j = m_printed;
    p.setFontSize(8);
    p.setForeColor(Black);
    const double top = p.currentY();
    const int i = line.position;
    printAt(i <= 9 ? 120 : i <= 99 ? 70 : 20, top + 50, QLatin1Char(' ') + QString::number(i));

    p.setFontSize(9);
    const PickLayout picks = pickLayout(b.playerColumns);
    double x = LineLeft;
    // Draws one cell at x and moves x past it. Callers compute textX from x in the call itself,
    // which happens before the move. Y is put back to the line's bottom because printing the text
    // changes it.
    const auto cell = [&](double width, bool filled, const QString& text, double textX) {
        if (filled)
            fill(x, top, width, CellHeight, SelectedFill);
        box(x, top, width, CellHeight);
        if (!text.isEmpty())
            printAt(textX, top + CellHeight - (110 + p.textHeight(text) / 2), text);
        p.setCurrentY(top + CellHeight);
        x += width;
    };
    const int row = line.row;
    const QString count = g.textMatrix(row, 0);
    cell(380, b.isMarked(g, row, 0), count, x + 380 - (190 + p.textWidth(count) / 2));
    const QString name = g.textMatrix(row, 1);
    cell(2010, b.isMarked(g, row, 1), name, x);
    for (int c = FirstPickCol; c < g.cols(); ++c) {
        const bool matched = b.isMarked(g, row, c);
        // In delete mode a matched pick becomes an empty, unfilled box. The count and name cells
        // above keep their fill in that mode too.
        const QString pick = matched && deleteMode ? QString() : g.textMatrix(row, c);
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

void PrintedReport::endOfReport() {
    PrinterSurface& p = printer();
    const Board& b = f.board;
    const FrmPrint& d = f.printDialog;
    // An even number of lines was already closed by playerLine's bar; an odd one is closed here.
    // Without players the bar is drawn regardless, since there is no last line to go by.
    if (!b.playerCountText.isEmpty() || d.rowsMode()) {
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
    if (y <= 14600 && !b.gameFilePath.isEmpty()) {
        bar(450, y + 100, 10700, 20);
        p.setCurrentY(y + 220);
        m_separatorDrawn = true;
    } else if (y > 14600) {
        p.setCurrentY(y + 200);
    }
}

void PrintedReport::updateProgress() {
    ProgressPicture& bar = f.printDialog.PicBar;
    if (!bar.visible)
        return;
    // Three pages in two copies make a total of 6. At step 2 the text is 33%, and a bar 200 wide
    // grows by 33 a step, ending at 198.
    const int total = m_pages * m_copies;
    const double percent = 100.0 / total;
    const int step = static_cast<int>(std::nearbyint(static_cast<double>(bar.rect.width) / total));
    bar.text = QString::number(static_cast<long long>(std::nearbyint(percent * m_step))) +
               QLatin1Char('%');
    bar.filled = m_step * step;
    // Gives a click on Cancel time to arrive before the caller reads cancelRequested. With the bar
    // hidden the method has already returned without waiting.
    f.platform.eventLoop.waitSeconds(0.1);
}

void PrintedReport::finish(bool releasePages) {
    Board& b = f.board;
    FrmPrint& d = f.printDialog;
    if (releasePages)
        printer().endDoc();
    f.hourglass = false;
    // Cleared so that the next job does not start out cancelled.
    d.cancelRequested = false;
    m_page = 0;
    b.GridData.setCurrent(b.editRow, b.editCol);
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);
    f.enabled = true;
    d.CmdPrint[PrintButtonPrint].enabled = true;
    d.unload();
    f.platform.eventLoop.waitSeconds(0.1);
    // The wait runs events, and one of them may have disabled the form again; the focus is then
    // left alone.
    if (f.enabled)
        f.editors.focusVisibleEditor();
}

} // namespace tbx
