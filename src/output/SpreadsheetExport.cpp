/*
 * Turns the open game into a one-sheet workbook and saves it. createInGameFolder picks the path
 * and restores the board, exportTo guards and replaces the file, and buildSheet composes the sheet
 * in memory without touching the old workbook. Inside buildSheet a single row counter runs down
 * from the header through the date, player rows, footer and comments, so each block's place
 * depends on those before it. Progress is reported first and cancellation polled right after, and
 * a cancel travels up as an empty sheet.
 */
#include "SpreadsheetExport.h"

#include "EmblemBitmap.h"
#include "ReportTexts.h"
#include "app/FrmTombolix.h"
#include "files/GameFile.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace tbx {

namespace {

using sheet::Align;
using sheet::Format;

// Colours hold red in the lowest byte and blue in the third, which is why navy is 0x00800000.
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
    // isNumber stays false when mayBeNumber is false, so a player called "12" is stored as text.
    // An empty or non-numeric text fails toInt and is stored as text too.
    bool isNumber = false;
    const int n = mayBeNumber ? text.toInt(&isNumber) : 0;
    if (isNumber)
        s.setNumber(row, col, n);
    else
        s.setText(row, col, text);
}

} // namespace

// The values fill the fields by position and must follow their declared order. A column count
// other than 15 or 20 takes the default widths and positions.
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

// For "/games/a.xlsx" this gives "/games/.~lock.a.xlsx#", in the same folder as the workbook.
// exportTo takes the presence of that file as the sign that the workbook is open.
QString SpreadsheetExport::lockFilePath(const QString& workbookPath) {
    const QFileInfo info(workbookPath);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

QString SpreadsheetExport::sheetName(const QString& gameName) {
    // A name of 30 characters stays whole; one of 31 becomes its first 27 plus three dots, 30
    // again, which keeps within the 31 characters a sheet name may have.
    return gameName.size() > 30 ? gameName.left(27) + QStringLiteral("...") : gameName;
}

// Nothing is probed: the writer's name and a fixed state are recorded in the settings, and the
// answer is true each time.
bool SpreadsheetExport::checkAvailability() {
    f.settings.setSpreadsheetWriterName(sheet::writerName());
    f.settings.setSpreadsheetState(QStringLiteral("2"));
    return true;
}

// Returns nothing on a cancel and throws AppError when an existing comments file cannot be read.
// Besides building the sheet it refreshes the board's weeks text.
std::optional<sheet::Sheet> SpreadsheetExport::buildSheet(const OutputOptions& o,
                                                          OutputProgress& p) {
    Board& b = f.board;
    const Grid& data = b.GridData;
    const int n = b.playerColumns;
    const SheetLayout layout = SheetLayout::forPlayerColumns(n);
    const QString notice = QLatin1Char(' ') + Startup::noticeText();
    const QString web = GameFile::webAddressText();

    p.phase(kPreparing, 0);
    if (p.cancelRequested())
        return std::nullopt;

    sheet::Sheet s;
    s.name = sheetName(b.gameName.trimmed());
    Format columns;
    columns.fontName = QStringLiteral("Arial");
    columns.fontSize = 9;
    columns.align = Align::Centre;
    // The format for all columns comes first; the ones for columns 3 and 1 then refine it.
    s.formatAllColumns(columns);
    Format left;
    left.align = Align::Left;
    s.formatColumn(3, left);
    // Shows the line number 7 as "7." while the cell keeps a plain number.
    s.formatColumn(1, numberFormatOf(QStringLiteral("###.")));
    s.setAllColumnWidths(layout.columnWidth);
    s.setColumnWidth(2, 3);
    s.setColumnWidth(3, 15);
    s.gridLinesShown = false;

    // Title.
    const int titleRow = o.selectionGrid ? 1 : 2;
    const int titleColumn =
        o.selectionGrid ? layout.titleColumnWithGrid : layout.titleColumnWithoutGrid;
    s.setText(titleRow, titleColumn, b.gameTitle);
    Format bold;
    bold.bold = true;
    s.format(titleRow, titleColumn, bold);

    // The emblem, framed, at the top of column B.
    QFile emblemFile(emblem::ensureEmblemFile(f.platform.files, f.platform.programFolder));
    std::optional<sheet::Picture> picture;
    if (emblemFile.open(QIODevice::ReadOnly)) {
        // 80 x 84 points with the selection grid, 39 x 44 without; 4/3 pixel a point.
        const int width = o.selectionGrid ? 107 : 52;
        const int height = o.selectionGrid ? 112 : 59;
        const QByteArray bytes = emblemFile.readAll();
        sheet::Picture pic;
        pic.row = 1;
        pic.col = 2;
        pic.yOffsetPixels = 1;
        if (const std::optional<QByteArray> framed = emblem::framedBitmap(bytes, width, height)) {
            // Width and height are four bytes each at offsets 18 and 22, so 26 bytes are the least
            // that can be read here.
            pic.bitmap = *framed;
        } else if (bytes.startsWith("BM") && bytes.size() >= 26) {
            // A bitmap of another kind is shown as it is, scaled to the same size.
            const QByteArray header = bytes.left(26);
            const int w = qFromLittleEndian<qint32>(header.constData() + 18);
            // A bitmap stored from the top down has a negative height, so only its magnitude is
            // used for the scale.
            const int h = std::abs(qFromLittleEndian<qint32>(header.constData() + 22));
            if (w > 0 && h > 0) {
                pic.bitmap = bytes;
                // A bitmap 214 pixels wide shown at 107 gets a scale of 0.5. The two axes are
                // scaled apart, so the proportions may change.
                pic.xScale = static_cast<double>(width) / w;
                pic.yScale = static_cast<double>(height) / h;
            }
        }
        if (!pic.bitmap.isEmpty())
            picture = pic;
    }

    // Three empty sections leave positive, negative, zero and text values all undisplayed, though
    // the cell still holds its content.
    Format hidden = numberFormatOf(QStringLiteral(";;;"));
    int r = 0;
    if (o.selectionGrid) {
        s.picture = picture;
        s.setText(8, layout.noticeColumnWithGrid, notice);
        s.format(8, layout.noticeColumnWithGrid, hidden);
        if (picture) {
            s.setText(8, 2, QStringLiteral("Velmora Software"));
            s.format(8, 2, boldNavyLeft());
        }
        rule(s, 9, 2, layout.rulesEnd);

        // The 54 numbers in reading order, a row of N (10 for 5 or 6 player columns).
        const int rowLength = n == 5 || n == 6 ? 10 : n;
        const Format box = Format::box(kBlack);
        int row = 2;
        int col = kFirstGridColumn;
        for (int k = 1; k <= HighestNumberMax; ++k) {
            // Holds for 1, 19 and 37, which report a third, two thirds and the whole.
            if ((k - 1) % 18 == 0) {
                p.phase(kPreparing, ((k - 1) / 18 + 1) / 3.0);
                if (p.cancelRequested())
                    return std::nullopt;
            }
            // The row is changed before the number is written: with rows of 10, number 11 opens
            // row 3 at column D.
            if (k > 1 && (k - 1) % rowLength == 0) {
                ++row;
                col = kFirstGridColumn;
            }
            // A number out of the game leaves only a silver cell, without its value. A selected
            // one keeps its value, either on a coloured fill or formatted so that it does not
            // show.
            if (b.isNumberOutOfGame(k)) {
                s.format(row, col, fillOf(kSilver));
            } else {
                s.setNumber(row, col, k);
                if (b.isNumberSelected(k))
                    s.format(row, col,
                             o.marking == MarkingMode::Highlight ? fillOf(kSelectedFill) : hidden);
            }
            s.format(row, col, box);
            ++col;
            // Number 18 falls in row 3 with rows of 10 or 15 and in row 2 with rows of 20, so the
            // two names start at that height in column B.
            if (k == 18) {
                s.setText(row, 2, QStringLiteral("Tombolix"));
                s.format(row, 2, boldNavyLeft());
                s.setText(row + 1, 2, QStringLiteral("Velmora Software"));
                s.format(row + 1, 2, boldNavyLeft());
            }
        }
        // Silver filler to the end of the block.
        Format filler = fillOf(kSilver);
        filler.overlay(box);
        const int lastColumn = kFirstGridColumn + rowLength - 1;
        // Continues from the column after the last number. Rows of 10 end with 51 to 54 in D to G,
        // leaving H to M to fill.
        for (; col <= lastColumn; ++col)
            s.format(row, col, filler);
        // Rows of 15 or 20 need only four or three rows for the numbers. Filling on to row 7 gives
        // the block the height that six rows of 10 have.
        if (n > 10) {
            for (++row; row <= 7; ++row) {
                for (col = kFirstGridColumn; col <= lastColumn; ++col)
                    s.format(row, col, filler);
            }
        }
        // The last row of the grid block; the date row follows at 10, just under the rule of row
        // 9.
        r = 7;
    } else {
        s.picture = picture;
        s.setText(3, layout.noticeColumnWithoutGrid, notice);
        s.format(3, layout.noticeColumnWithoutGrid, hidden);
        // The emblem occupies column B, so the maker's name moves to C when there is a picture.
        const int makerColumn = picture ? 3 : 2;
        Format maker = boldNavyLeft();
        if (picture)
            maker.align = Align::Centre;
        s.setText(2, makerColumn, QStringLiteral("Velmora"));
        s.format(2, makerColumn, maker);
        s.setText(3, makerColumn, QStringLiteral("Software"));
        s.format(3, makerColumn, maker);
        rule(s, 1, makerColumn, layout.rulesEnd, true);
        rule(s, 4, makerColumn, layout.rulesEnd);
        // With the 3 added below, the date lands in row 5, under the rule that closes row 4.
        r = 2;
        p.phase(kPreparing, 1);
        if (p.cancelRequested())
            return std::nullopt;
    }

    // Date row.
    r += 3;
    const QLocale& locale = f.calendar.locale;
    // Stored on the board and read again below, so it must be set before the date row is put
    // together.
    b.weeksText = f.calendar.countWeeks();
    s.setText(r, layout.dateColumn, reportTexts::todayText(f.platform.clock.today(), locale));
    // The literal "Start Date" stands for no date chosen. A text that does not parse to a valid
    // date is left out as well.
    if (b.startDate.compare(QLatin1String("Start Date"), Qt::CaseInsensitive) != 0) {
        const QDate start = GameFile::parseDate(b.startDate);
        if (start.isValid())
            s.setText(r, 2,
                      QStringLiteral("Start Date: ") +
                          locale.toString(start, QStringLiteral("MMMM d, yyyy")));
    }
    // The comparison is exact, including the two blanks in the literal.
    const bool weeks = !b.weeksText.isEmpty() && b.weeksText != QLatin1String("0  Weeks");
    const bool players = !b.playerCountText.isEmpty();
    if (weeks && players)
        s.setText(r, layout.infoColumnTwoTexts,
                  b.weeksText + QStringLiteral(" | ") + b.playerCountText);
    else if (weeks || players)
        s.setText(r, layout.infoColumnOneText, weeks ? b.weeksText : b.playerCountText);
    s.formatRow(r, left);
    s.cell(r, 1);
    s.setComment(
        r, 1, QStringLiteral("Spreadsheet created by Tombolix.\nA product of Velmora Software."));

    // Player rows, in game order whatever the scrolling.
    if (o.rowsMode || players) {
        p.linesBegin(QStringLiteral("Building Spreadsheet..."));
        if (p.cancelRequested())
            return std::nullopt;
        const std::vector<int> order = b.gameOrderRows();
        const int rows = static_cast<int>(order.size());
        // Clamped to the rows that exist, because order is indexed with i - 1 below.
        const int first = o.rowsMode ? std::max(1, o.from) : 1;
        const int last = o.rowsMode ? std::min(rows, o.to) : rows;
        const int total = o.rowsMode ? o.to - o.from + 1 : rows;
        const Format box = Format::box(kBlack);
        const Format paletteBox = Format::box(kPaletteCyan);
        const int widenFrom = n == 5 ? 9 : (n == 6 ? 10 : 0); // I or J, to M
        int walked = 0;
        for (int i = first; i <= last; ++i) {
            const int row = order[static_cast<size_t>(i - 1)];
            p.lineWalked(++walked, total);
            if (p.cancelRequested())
                return std::nullopt;
            // An unnamed line is left out of a full export, but in a chosen range it still gets
            // its number and empty boxes.
            const bool named = !data.textMatrix(row, 1).isEmpty();
            if (!named && !o.rowsMode)
                continue;
            ++r;
            // This is the place in the game, not in the sheet, so skipped lines leave gaps in the
            // numbering.
            s.setNumber(r, 1, i);
            // Field 1 is the name and lands in column C; the n picks follow from D. With 6 player
            // columns the fields fill B to I.
            for (int c = 0; c <= n + 1; ++c) {
                const int column = c + 2;
                if (named) {
                    putValue(s, r, column, data.textMatrix(row, c), c != 1);
                    if (b.isMarked(data, row, c)) {
                        // Marks in the first two fields are shown by a fill in either marking
                        // mode, because the hiding format would blank the player's name.
                        s.format(r, column,
                                 c <= 1 || o.marking == MarkingMode::Highlight
                                     ? fillOf(kSelectedFill)
                                     : hidden);
                    }
                }
                s.format(r, column, box);
            }
            // Five or six picks end at H or I, short of the ten-column number grid; boxes on to M
            // bring the line to the same width.
            if (widenFrom > 0) {
                for (int c = widenFrom; c <= 13; ++c)
                    s.format(r, c, paletteBox);
            }
        }
    }

    // Footer.
    if (f.options.boldFont())
        s.formatAllCells(bold);
    s.autoFitColumn(1);
    const int fc = layout.footerColumn;
    s.setText(r + 2, fc, QStringLiteral("TOMBOLIX"));
    s.format(r + 2, fc, bold);
    Format small;
    small.bold = false;
    small.fontSize = 8;
    s.setText(r + 3, fc, notice);
    s.format(r + 3, fc, small);
    s.setText(r + 4, fc, web);
    s.format(r + 4, fc, small);
    s.cell(r + 4, fc).link = web;
    if (s.picture)
        s.picture->link = web;

    // Comments, without the lines that explain the file.
    if (o.comments) {
        const std::optional<QString> folder = f.fileCommands.prepareGameFolder();
        const QString path = folder ? *folder + QLatin1Char('/') +
                                          reportTexts::commentsFileName(b.gameName.trimmed())
                                    : QString();
        // A missing folder or file only means that there are no comments; a file that exists but
        // cannot be read raises an error further down.
        if (folder && f.platform.files.exists(path)) {
            // The web address is in row r + 4, so the rule lies one row below it and the comments
            // begin at r + 6.
            rule(s, r + 5, 2, layout.rulesEnd);
            r += 6;
            p.phase(QStringLiteral("Adding Comments..."), 1);
            if (p.cancelRequested())
                return std::nullopt;
            const std::optional<QStringList> lines = reportTexts::readCommentsFile(path);
            // Thrown before exportTo has removed anything, so the previous workbook is still there
            // after this failure.
            if (!lines)
                throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
            Format plain = left;
            plain.bold = false;
            for (const QString& line : *lines) {
                if (reportTexts::isInstructionLine(line, notice))
                    continue;
                // Short lines go round the wrapping because it would change them: an empty line
                // would give no piece and lose its row, and " note" would lose its leading blank.
                const QStringList pieces = line.size() <= kCommentWidth
                                               ? QStringList{line}
                                               : reportTexts::wrapCommentLine(line, kCommentWidth);
                for (const QString& piece : pieces) {
                    s.setText(r, 2, piece);
                    s.format(r, 2, plain);
                    ++r;
                }
            }
        }
    }

    // The last point at which a cancel is heard; removing the old file and saving run through
    // without asking again.
    p.phase(QStringLiteral("Saving Spreadsheet..."), 1);
    if (p.cancelRequested())
        return std::nullopt;
    s.protectionPassword = f.settings.sheetPassword();
    return s;
}

// The order protects an existing workbook: it is deleted only once the new sheet is complete, so a
// cancel or an error while building leaves it untouched. A save that fails comes after the
// deletion.
ExportResult SpreadsheetExport::exportTo(const OutputOptions& options, const QString& path,
                                         OutputProgress& progress) {
    const QString lf(QChar(10));
    auto failed = [](const QString& text) { return ExportResult{ExportOutcome::Failed, text}; };
    auto inUse = [&](const AppError& e) {
        return failed(QString::number(e.number) + QLatin1Char(' ') + e.description + lf + lf +
                      QStringLiteral("The file '") + QDir::toNativeSeparators(path) +
                      QStringLiteral("' is in use by another program."));
    };
    auto other = [&](const AppError& e) {
        return failed(QString::number(e.number) + QLatin1Char(' ') + e.description + lf + lf +
                      QStringLiteral("Error creating Spreadsheet."));
    };
    const AppError accessError(err::PathFileAccess, QStringLiteral("Path/File access error"));
    FileSystem& fs = f.platform.files;
    const QString lock = lockFilePath(path);
    if (fs.exists(lock)) {
        return failed(
            QStringLiteral("There is a WorkBook with the name '") + QFileInfo(path).fileName() +
            QStringLiteral(" ' in use by a spreadsheet program.") + lf +
            QStringLiteral("This WorkBook must be closed before creating a spreadsheet."));
    }
    try {
        std::optional<sheet::Sheet> s = buildSheet(options, progress);
        if (!s)
            return {ExportOutcome::Cancelled, {}};
        if (fs.exists(path)) {
            // Checked a second time because the workbook may have been opened while the sheet was
            // being built.
            if (fs.exists(lock))
                return inUse(accessError);
            // Done before the removal, since an attribute such as read-only can prevent a file
            // from being deleted.
            fs.clearAttributes(path);
            if (!fs.removeFile(path))
                return inUse(accessError);
        }
        // The writer hands its error back instead of throwing. Only an access error is worded as a
        // file in use; others get the general message.
        if (const std::optional<AppError> e = sheet::saveWorkbook(*s, path))
            return e->number == err::PathFileAccess ? inUse(*e) : other(*e);
        // An empty result means success, so the default outcome has to be Saved, which
        // createInGameFolder tests for.
        return {};
    } catch (const AppError& e) {
        return other(e);
    }
}

// True only when a workbook was saved. Without an open game file it returns false with no message
// and leaves the board alone.
bool SpreadsheetExport::createInGameFolder(const OutputOptions& options, OutputProgress& progress) {
    Board& b = f.board;
    if (b.gameFilePath.isEmpty())
        return false;
    f.hourglass = true;
    const std::optional<QString> folder = f.fileCommands.prepareGameFolder();
    const ExportResult result =
        folder ? exportTo(options,
                          *folder + QLatin1Char('/') +
                              FileCommands::spreadsheetFileName(b.gameName.trimmed()),
                          progress)
               : ExportResult{ExportOutcome::Failed,
                              QStringLiteral("76 Path not found\n\nError creating Spreadsheet.")};
    // From here on the steps run for all three outcomes, so the cursor, the current cell and the
    // redrawing of both grids come back after a cancel or failure too.
    f.hourglass = false;
    b.GridData.setCurrent(b.editRow, b.editCol);
    b.GridData.setRedraw(true);
    b.GridNum.setRedraw(true);
    // A cancel is the user's own choice and passes silently.
    if (result.outcome == ExportOutcome::Failed)
        f.message(result.message, MsgIcon::Warning);
    return result.outcome == ExportOutcome::Saved;
}

} // namespace tbx
