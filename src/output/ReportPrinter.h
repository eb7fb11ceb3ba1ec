#pragma once

#include "OutputOptions.h"
#include "platform/Colour.h"

#include <QString>
#include <vector>

namespace tbx {

class AppError;
class FileSystem;
class Game;
class PrinterSurface;

// Bands printPageBand draws.
enum class PageBand { ContinuationHeader = 0, Footer = 1, CommentsHeader = 2 };

// What a printed report prints besides the game.
struct PrintJob {
    OutputOptions options;
    int copies = 1;
    // Only a saved game has comments; a rule then separates them from the lines.
    bool gameSaved = true;
    // How a number out of the game is filled: in the window's colour, as it shows.
    Colour outOfGameFill = 0;
};

// How the pages of a printed report show their progress and hear a cancel.
class PageProgress {
public:
    virtual ~PageProgress() = default;
    // Page `step` of `total` (over all copies) is about to be printed.
    virtual void pagePrinting(int step, int total) = 0;
    virtual bool cancelRequested() const = 0;
};

// Pages that nobody watches: a command line, a benchmark.
class NoPageProgress final : public PageProgress {
public:
    void pagePrinting(int, int) override {}
    bool cancelRequested() const override { return false; }
};

// The printed report of a game on a printer surface: headers with the emblem and
// title, the selection grid on the first page, the date line, one boxed line per
// player line, footers with the page count and the comments file at the end; as
// many copies as the job asks for, with progress and Cancel between pages. The
// caller starts and ends (or abandons) the document.
class ReportPrinter {
public:
    ReportPrinter(const Game& game, const PrintJob& job, const ReportContext& context,
                  PrinterSurface& printer, FileSystem& files, PageProgress& progress);

    // Prints every copy; false when a cancel stopped it. Raises AppError when the
    // printer or the comments file fails (failedInComments says which).
    bool print();
    bool failedInComments() const { return m_inComments; }
    // The message for a print that failed: in the comments, or at the printer.
    static QString failureText(const AppError& e, bool inComments);
    void printPageBand(PageBand band);

    // Pages of one copy.
    static int pageCount(const Game& game, const OutputOptions& options);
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
    // Game positions (1-based) of the lines to print, in order.
    std::vector<int> linesToPrint() const;
    // Every header starts alike: bold Arial 9 in black, one blank line printed opaque.
    void startHeader();
    // The emblem at a third of its size between two bars across the page.
    void smallEmblemBetweenBars(double emblemLeft);
    void firstPageHeader(bool withGrid);
    double selectionGrid(double x0);
    void dateLine(double y);
    Outcome playerLines(bool withGrid);
    void playerLine(int position);
    void endOfReport();
    void comments();
    // A comment piece at the left margin, on a fresh page when the page is full.
    void printCommentLine(const QString& text);
    void eraseSeparator();
    void updateProgress();
    void bar(double x, double y, double w, double h);
    void box(double x, double y, double w, double h);
    void fill(double x, double y, double w, double h, unsigned colour);
    void printAt(double x, double y, const QString& text);

    const Game& m_game;
    const PrintJob& m_job;
    const ReportContext& m_context;
    PrinterSurface& m_printer;
    FileSystem& m_files;
    PageProgress& m_progress;
    bool m_inComments = false;
    // Counters of the job running.
    int m_pages = 1;   // pages of one copy
    int m_page = 0;    // the page printing, within its copy
    int m_printed = 0; // player lines printed in this copy
    int m_step = 1;    // the page printing, counted over all copies, for the progress bar
    int m_copies = 1;
    bool m_separatorDrawn = false;
};

} // namespace tbx
