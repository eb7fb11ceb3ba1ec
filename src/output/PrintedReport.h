#pragma once

#include <QString>
#include <vector>

namespace tbx {

class FrmTombolix;
class PrinterSurface;

// Bands printPageBand draws.
enum class PageBand { ContinuationHeader = 0, Footer = 1, CommentsHeader = 2 };

// The printed report of the open game on the printer surface: headers with the
// emblem and title, the selection grid on the first page, the date line, one boxed
// line per player line, footers with the page count and the comments file at the
// end; as many copies as the print dialog asks for, with its progress and Cancel.
class PrintedReport {
public:
    explicit PrintedReport(FrmTombolix& form) : f(form) {}

    // Prints the game as the print dialog is set; does nothing unless the dialog is open.
    void printGame();
    void printPageBand(PageBand band);

    // Pages of one copy for the dialog's settings.
    int pageCount() const;
    // The two notice lines of every footer.
    static QString firstNoticeLine();
    static QString secondNoticeLine();

    // The emblem's nominal size, twips.
    static constexpr double EmblemWidth = 1695;
    static constexpr double EmblemHeight = 1700;
    // Comment lines start a new page from here down.
    static constexpr double CommentsPageEnd = 14900;

private:
    enum class Outcome { Done, Cancelled };
    PrinterSurface& printer() const;
    // Game positions (1-based) and grid rows of the lines to print, in order.
    struct PrintLine {
        int position;
        int row;
    };
    std::vector<PrintLine> linesToPrint() const;
    void firstPageHeader(bool withGrid);
    double selectionGrid(double x0);
    void dateLine(double y);
    Outcome playerLines(bool withGrid);
    void playerLine(const PrintLine& line);
    void endOfReport();
    void comments();
    // A comment piece at the left margin, on a fresh page when the page is full.
    void printCommentLine(const QString& text);
    void eraseSeparator();
    void updateProgress();
    void finish(bool releasePages);
    void bar(double x, double y, double w, double h);
    void box(double x, double y, double w, double h);
    void fill(double x, double y, double w, double h, unsigned colour);
    void printAt(double x, double y, const QString& text);

    FrmTombolix& f;
    // Counters of the job running.
    int m_pages = 1;   // pages of one copy
    int m_page = 0;    // the page printing, within its copy
    int m_printed = 0; // player lines printed in this copy
    int m_step = 1;    // the page printing, counted over all copies, for the progress bar
    int m_copies = 1;
    bool m_separatorDrawn = false;
};

} // namespace tbx
