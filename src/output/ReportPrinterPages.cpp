// The printed report's comments and the bands that head its later pages.
#include "PrintedReportLayout.h"
#include "ReportPrinter.h"

#include "CommentLines.h"
#include "ReportTexts.h"
#include "game/Game.h"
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

// Both ends of this method that print nothing differ: an unsaved game returns at once, while a
// saved game without comments to print first has its separator rule taken away.
void ReportPrinter::comments() {
    if (!m_job.gameSaved)
        return;
    if (!m_job.options.comments || !m_context.commentsPath) {
        eraseSeparator();
        return;
    }
    FileSystem& fs = m_files;
    const QString& path = *m_context.commentsPath;
    // A size that cannot be had counts as zero, so an absent or empty file ends here without an
    // error and before any attempt to read it.
    if (fs.fileSize(path).value_or(0) <= 0)
        return;
    for (const QString& text : fs.readTextLines(path)) {
        if (gamefiles::isInstructionLine(text))
            continue;
        for (const QString& piece : comment_lines::wrap(text, CommentWidth))
            printCommentLine(piece);
    }
}

void ReportPrinter::printCommentLine(const QString& text) {
    PrinterSurface& p = m_printer;
    p.setCurrentX(LineLeft);
    // Tested before each piece, not after, so a fresh page is started only when there is still
    // text for it. The CommentsHeader band leaves Times New Roman 12 set, and the piece goes on in
    // that font.
    if (p.currentY() >= CommentsPageEnd) {
        p.newPage();
        printPageBand(PageBand::CommentsHeader);
    }
    p.setCurrentX(LineLeft);
    p.print(text);
}

// Takes away the rule drawn for comments that are not printed after all.
void ReportPrinter::eraseSeparator() {
    if (!m_separatorDrawn)
        return;
    PrinterSurface& p = m_printer;
    // The strip is found from the current Y, so this must run before anything else moves the print
    // position.
    fill(450, p.currentY() - 120, 10700, 20, White);
    m_separatorDrawn = false;
}

// The footer is drawn in its own branch and returns; the two headers share the emblem and title
// and differ in what follows and in the font they leave behind.
void ReportPrinter::printPageBand(PageBand band) {
    PrinterSurface& p = m_printer;
    const double sw = p.scaleWidth();
    if (band == PageBand::Footer) {
        const double y0 = p.currentY();
        p.setFontName(Arial);
        p.setFontSize(9);
        p.setFontBold(false);
        const QString page = QStringLiteral("Page ") + QString::number(m_page) +
                             QStringLiteral(" of ") + QString::number(m_pages);
        // Font and size are set before textWidth measures, otherwise the page count would not end
        // 350 short of the right edge.
        printAt(sw - 350 - p.textWidth(page), y0 + 100, page);
        p.setFontName(TimesNewRoman);
        p.setFontSize(6);
        p.setFontBold(false);
        const QString first = firstNoticeLine();
        printAt(sw / 2 - p.textWidth(first) / 3 - 350, y0 + 100, first);
        p.setFontSize(3);
        const QString second = secondNoticeLine();
        // Only X is set here: the second notice takes the Y at which the first one left the
        // printer.
        p.setCurrentX(sw / 2 + p.textWidth(second) / 3 - 350);
        p.print(second);
        return;
    }
    startHeader();
    smallEmblemBetweenBars(band == PageBand::ContinuationHeader ? 350 : 340);
    printAt(sw / 2 - p.textWidth(m_game.title) / 3 - 550, 520, m_game.title);
    if (band == PageBand::ContinuationHeader) {
        const double y1 = p.currentY() + 150;
        dateLine(y1 + 160);
        p.setFontSize(8);
    } else {
        p.setCurrentY(p.currentY() + 500);
        p.setCurrentX(LineLeft);
        p.setFontName(TimesNewRoman);
        p.setFontSize(12);
        p.setFontBold(false);
    }
}

} // namespace tbx
