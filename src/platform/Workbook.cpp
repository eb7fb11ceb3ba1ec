/*
 * Builds one worksheet in memory and then writes it out as an xlsx file through libxlsxwriter.
 * Cells are keyed by row and column counted from 1, and optional formats are layered onto columns
 * and cells as the sheet is filled. A cell copies its column's format when it is first touched, so
 * the order of formatting and filling matters. Saving turns the positions into the writer's
 * 0-based ones, shares one writer format among equal looks, and replaces the target file only
 * after the workbook has closed without error.
 */
#include "Workbook.h"

#include "ReplacingFile.h"

#include <QFile>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace tbx::sheet {

namespace {

constexpr int kLastColumn = 16383; // XFD, 0-based

// Swaps the order of the bytes: a Colour holds red in its lowest byte, the writer wants it in the
// highest. For example 0x0000FF (red) becomes 0xFF0000, and green stays in the middle.
lxw_color_t rgb(Colour c) {
    const lxw_color_t value = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    // The writer reads 0 as "no colour".
    return value == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : value;
}

// An unset source leaves the destination alone, so an overlay can add or change an attribute but
// cannot clear one.
template <typename T> void take(std::optional<T>& to, const std::optional<T>& from) {
    if (from)
        to = from;
}

// Builds the text under which Formats caches a look, so a field added to Format must be added here
// too, or two different looks would share one writer format. Unset gives "-", which keeps it apart
// from a set 0 or false. The separator stops neighbouring fields from running together: without
// it, 1 then 12 would read like 11 then 2.
QString keyOf(const Format& f) {
    auto opt = [](const auto& v) {
        if (!v)
            return QStringLiteral("-");
        // Only the font name and number format are texts; the other fields pass through double,
        // whose 12 digits hold a 24-bit colour exactly (at most 16777215).
        if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, QString>)
            return *v;
        else
            return QString::number(static_cast<double>(*v), 'g', 12);
    };
    return QStringList{opt(f.fontName),
                       opt(f.fontSize),
                       opt(f.bold),
                       opt(f.fontColour),
                       opt(f.fill),
                       opt(f.numberFormat),
                       f.align ? QString::number(static_cast<int>(*f.align)) : QStringLiteral("-"),
                       opt(f.borderTop),
                       opt(f.borderBottom),
                       opt(f.borderLeft),
                       opt(f.borderRight)}
        .join(QChar(0x1F));
}

// Formats made once per distinct look; the workbook owns them.
class Formats {
public:
    explicit Formats(lxw_workbook* wb) : m_wb(wb) {}
    // Returns the cached writer format for this look or makes it on first use. Only attributes
    // that are set are passed on, so the rest keep the writer's defaults. The pointers belong to
    // the workbook, so they must not be used after it is closed.
    lxw_format* get(const Format& f) {
        const QString key = keyOf(f);
        auto it = m_made.find(key);
        if (it != m_made.end())
            return it->second;
        lxw_format* x = workbook_add_format(m_wb);
        if (f.fontName)
            format_set_font_name(x, f.fontName->toUtf8().constData());
        if (f.fontSize)
            format_set_font_size(x, *f.fontSize);
        if (f.bold.value_or(false))
            format_set_bold(x);
        if (f.fontColour)
            format_set_font_color(x, rgb(*f.fontColour));
        // The pattern has to be solid for the background colour to show as a plain fill.
        if (f.fill) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, rgb(*f.fill));
        }
        if (f.numberFormat)
            format_set_num_format(x, f.numberFormat->toUtf8().constData());
        if (f.align == Align::Left)
            format_set_align(x, LXW_ALIGN_LEFT);
        else if (f.align == Align::Centre)
            format_set_align(x, LXW_ALIGN_CENTER);
        if (f.borderTop) {
            format_set_top(x, LXW_BORDER_THIN);
            format_set_top_color(x, rgb(*f.borderTop));
        }
        if (f.borderBottom) {
            format_set_bottom(x, LXW_BORDER_THIN);
            format_set_bottom_color(x, rgb(*f.borderBottom));
        }
        if (f.borderLeft) {
            format_set_left(x, LXW_BORDER_THIN);
            format_set_left_color(x, rgb(*f.borderLeft));
        }
        if (f.borderRight) {
            format_set_right(x, LXW_BORDER_THIN);
            format_set_right_color(x, rgb(*f.borderRight));
        }
        m_made.emplace(key, x);
        return x;
    }

private:
    lxw_workbook* m_wb;
    std::map<QString, lxw_format*> m_made;
};

// Width in points of a text shown in Arial of the given size (digits and most
// letters are about 0.56 em wide, a dot 0.28 em).
double textWidthPoints(const QString& text, double size) {
    double em = 0;
    for (QChar c : text)
        em += (c == QLatin1Char('.') || c == QLatin1Char(' ')) ? 0.28 : 0.56;
    return em * size;
}

// Approximates what the spreadsheet will display, for measuring only: the format "###." adds a dot
// after the number, and ";;;" hides the content, so it takes no width. An empty cell gives an
// empty text.
QString shownText(const Cell& c) {
    if (const double* n = std::get_if<double>(&c.value)) {
        QString text = QString::number(*n, 'g', 15);
        if (c.format.numberFormat == QLatin1String("###."))
            text += QLatin1Char('.');
        else if (c.format.numberFormat == QLatin1String(";;;"))
            text.clear();
        return text;
    }
    if (const QString* s = std::get_if<QString>(&c.value))
        return c.format.numberFormat == QLatin1String(";;;") ? QString() : *s;
    return {};
}

} // namespace

void Format::overlay(const Format& over) {
    take(fontName, over.fontName);
    take(fontSize, over.fontSize);
    take(bold, over.bold);
    take(fontColour, over.fontColour);
    take(fill, over.fill);
    take(numberFormat, over.numberFormat);
    take(align, over.align);
    take(borderTop, over.borderTop);
    take(borderBottom, over.borderBottom);
    take(borderLeft, over.borderLeft);
    take(borderRight, over.borderRight);
}

// Sets nothing but the four borders, so overlaying the result keeps a cell's font, fill and number
// format.
Format Format::box(Colour colour) {
    Format f;
    f.borderTop = f.borderBottom = f.borderLeft = f.borderRight = colour;
    return f;
}

// Columns with a format of their own are overlaid too, so the latest call wins over earlier
// single-column settings. Cells that already exist are not changed; formatAllCells covers those as
// well.
void Sheet::formatAllColumns(const Format& f) {
    m_allColumns.overlay(f);
    for (auto& [col, format] : m_columnFormats)
        format.overlay(f);
}

void Sheet::formatColumn(int col, const Format& f) {
    // A column's own format starts as a copy of the common one, so it keeps the attributes this
    // overlay leaves unset.
    auto it = m_columnFormats.find(col);
    if (it == m_columnFormats.end())
        it = m_columnFormats.emplace(col, m_allColumns).first;
    it->second.overlay(f);
}

const Format& Sheet::columnFormat(int col) const {
    auto it = m_columnFormats.find(col);
    return it == m_columnFormats.end() ? m_allColumns : it->second;
}

// Unlike formatAllColumns, this drops the individual widths, so single columns must be sized
// afterwards.
void Sheet::setAllColumnWidths(double width) {
    m_allWidth = width;
    m_widths.clear();
}

void Sheet::setColumnWidth(int col, double width) {
    m_widths[col] = width;
}

double Sheet::columnWidth(int col) const {
    auto it = m_widths.find(col);
    return it == m_widths.end() ? m_allWidth : it->second;
}

// Has to look through all cells because they are ordered by row first. A cell without a font size
// is measured at 11 points. If no cell in the column shows any text, the width stays as it was.
void Sheet::autoFitColumn(int col) {
    double widest = 0;
    for (const auto& [at, c] : m_cells) {
        if (at.second != col)
            continue;
        widest = std::max(widest, textWidthPoints(shownText(c), c.format.fontSize.value_or(11)));
    }
    if (widest <= 0)
        return;
    // Column widths count characters of the default font (7 pixels each) plus 5
    // pixels of margin; a point is 4/3 pixel.
    const double pixels = widest * 4.0 / 3.0 + 5.0;
    // Converts to characters, rounded to hundredths, and adds the margin back as 5/7, about 0.71.
    // A widest text of 14 points is 18.67 pixels, so 2.67 characters, and the width becomes 3.38.
    setColumnWidth(col, std::round((pixels - 5.0) / 7.0 * 100.0) / 100.0 + 0.71);
}

void Sheet::formatAllCells(const Format& f) {
    formatAllColumns(f);
    for (auto& [at, c] : m_cells)
        c.format.overlay(f);
}

// Cells are sorted by row and then column, so the row is one contiguous run starting at its lower
// bound. Only existing cells are changed; one created in this row later takes just its column's
// format.
void Sheet::formatRow(int row, const Format& f) {
    for (auto it = m_cells.lower_bound({row, 0}); it != m_cells.end() && it->first.first == row;
         ++it)
        it->second.format.overlay(f);
}

// Creates the cell when it is missing, with its column's format as it stands at that moment. Use
// find to look without adding a cell.
Cell& Sheet::cell(int row, int col) {
    auto it = m_cells.find({row, col});
    if (it == m_cells.end())
        it = m_cells.emplace(std::make_pair(row, col), Cell{{}, columnFormat(col), {}}).first;
    return it->second;
}

const Cell* Sheet::find(int row, int col) const {
    auto it = m_cells.find({row, col});
    return it == m_cells.end() ? nullptr : &it->second;
}

void Sheet::setText(int row, int col, const QString& text) {
    Cell& c = cell(row, col);
    // An empty text clears the value but keeps the cell, so its fill and borders are still
    // written.
    if (text.isEmpty())
        c.value = std::monostate{};
    else
        c.value = text;
}

std::optional<QString> Sheet::comment(int row, int col) const {
    auto it = m_comments.find({row, col});
    if (it == m_comments.end())
        return std::nullopt;
    return it->second;
}

int Sheet::lastRow() const {
    return m_cells.empty() ? 0 : m_cells.rbegin()->first.first;
}

// The last cell in the map has the highest row but not necessarily the highest column, hence the
// scan. Columns that only have a width or format count too, because saveWorkbook must write them
// individually. An untouched sheet gives 0.
int Sheet::lastColumn() const {
    int last = 0;
    for (const auto& [at, c] : m_cells)
        last = std::max(last, at.second);
    if (!m_widths.empty())
        last = std::max(last, m_widths.rbegin()->first);
    if (!m_columnFormats.empty())
        last = std::max(last, m_columnFormats.rbegin()->first);
    return last;
}

QString writerName() {
    const QString version = QString::fromLatin1(lxw_version());
    // Keeps only the part before the first dot, so a version "1.2.3" would appear as "1".
    return QStringLiteral("libxlsxwriter Version ") + version.section(QLatin1Char('.'), 0, 0);
}

// Replaces the characters a spreadsheet forbids in sheet names, and an apostrophe at either end:
// "'A/B'" becomes "_A_B_". Length is not checked here; a name the writer still refuses makes
// saveWorkbook return an error.
QString acceptableSheetName(const QString& name) {
    QString out = name;
    for (QChar& c : out) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    }
    if (out.startsWith(QLatin1Char('\'')))
        out[0] = QLatin1Char('_');
    if (out.endsWith(QLatin1Char('\'')))
        out[out.size() - 1] = QLatin1Char('_');
    if (out.trimmed().isEmpty())
        out = QStringLiteral("Sheet1");
    return out;
}

// Returns nothing on success. The writer fills the temporary file by its path, and commit moves it
// onto the target; every earlier return leaves the old file in place, and the destructor of
// `target` removes the temporary one.
std::optional<AppError> saveWorkbook(const Sheet& s, const QString& path) {
    ReplacingFile target(path);
    if (!target.open())
        return target.failure();
    const QByteArray file = QFile::encodeName(target.temporaryPath());
    lxw_workbook_options options{};
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb)
        return AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
    lxw_worksheet* ws =
        workbook_add_worksheet(wb, acceptableSheetName(s.name).toUtf8().constData());
    lxw_error first = LXW_NO_ERROR;
    // Remembers the first error and lets the work go on, so the workbook still reaches
    // workbook_close, which also frees it.
    auto check = [&first](lxw_error e) {
        if (first == LXW_NO_ERROR)
            first = e;
    };
    if (!ws) {
        // A sheet with a default name keeps the calls below valid; the recorded error still makes
        // the save fail at the end.
        ws = workbook_add_worksheet(wb, nullptr);
        check(LXW_ERROR_INVALID_SHEETNAME_CHARACTER);
    }
    Formats formats(wb);

    // Columns: each one that differs from the rest, then the rest in one range.
    const int lastCol = s.lastColumn();
    for (int col = 1; col <= lastCol; ++col) {
        check(worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1),
                                   static_cast<lxw_col_t>(col - 1), s.columnWidth(col),
                                   formats.get(s.columnFormat(col))));
    }
    // The 1-based last column equals the 0-based index of the one after it: with 3, the loop
    // writes indexes 0 to 2 and this range starts at 3. Column 0 is not a real column, so asking
    // for its format gives the common one.
    check(worksheet_set_column(ws, static_cast<lxw_col_t>(lastCol), kLastColumn,
                               s.columnWidth(kLastColumn + 1), formats.get(s.columnFormat(0))));

    std::vector<QByteArray> keep; // texts live until the workbook is closed
    for (const auto& [at, c] : s.cells()) {
        const auto row = static_cast<lxw_row_t>(at.first - 1);
        const auto col = static_cast<lxw_col_t>(at.second - 1);
        lxw_format* format = formats.get(c.format);
        if (c.link) {
            keep.push_back(c.link->toUtf8());
            const QString* text = std::get_if<QString>(&c.value);
            // Pushed even when there is no text, so the link is always the second to last entry.
            // With a null text the writer shows the address itself.
            keep.push_back(text ? text->toUtf8() : QByteArray());
            check(worksheet_write_url_opt(ws, row, col, keep[keep.size() - 2].constData(), format,
                                          text ? keep.back().constData() : nullptr, nullptr));
        } else if (const double* n = std::get_if<double>(&c.value)) {
            check(worksheet_write_number(ws, row, col, *n, format));
        } else if (const QString* text = std::get_if<QString>(&c.value)) {
            check(worksheet_write_string(ws, row, col, text->toUtf8().constData(), format));
        } else {
            // Writes the format alone, so that borders and fills of empty cells appear.
            check(worksheet_write_blank(ws, row, col, format));
        }
    }

    QByteArray author = QByteArrayLiteral("Tombolix");
    for (const auto& [at, text] : s.comments()) {
        lxw_comment_options o{};
        o.visible = LXW_COMMENT_DISPLAY_HIDDEN;
        o.author = author.data();
        check(worksheet_write_comment_opt(ws, static_cast<lxw_row_t>(at.first - 1),
                                          static_cast<lxw_col_t>(at.second - 1),
                                          text.toUtf8().constData(), &o));
    }

    // Declared outside the block that fills it, because the options still point into its bytes
    // when the picture is inserted.
    QByteArray link;
    if (s.picture) {
        const Picture& p = *s.picture;
        lxw_image_options o{};
        o.x_offset = p.xOffsetPixels;
        o.y_offset = p.yOffsetPixels;
        o.x_scale = p.xScale;
        o.y_scale = p.yScale;
        if (p.link) {
            link = p.link->toUtf8();
            o.url = link.data();
        }
        check(worksheet_insert_image_buffer_opt(
            ws, static_cast<lxw_row_t>(p.row - 1), static_cast<lxw_col_t>(p.col - 1),
            reinterpret_cast<const unsigned char*>(p.bitmap.constData()),
            static_cast<size_t>(p.bitmap.size()), &o));
    }

    if (!s.gridLinesShown)
        worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    // Printed from a spreadsheet program, the sheet is one page wide, as the
    // printed report is.
    worksheet_fit_to_pages(ws, 1, 0);
    if (s.protectionPassword)
        worksheet_protect(ws, s.protectionPassword->toUtf8().constData(), nullptr);

    // The writer's file errors leave the system's cause in errno, as its own report
    // of them shows.
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    // These file errors are returned ahead of any error recorded earlier. Other closing errors go
    // through check, where an earlier one takes precedence.
    if (closed == LXW_ERROR_CREATING_XLSX_FILE || closed == LXW_ERROR_ZIP_FILE_OPERATION ||
        closed == LXW_ERROR_ZIP_CLOSE)
        return AppError::fromSystem(errno);
    check(closed);
    if (first != LXW_NO_ERROR)
        return AppError(1004, QString::fromUtf8(lxw_strerror(first)));
    // Must come after workbook_close, since the writer puts the file together only then.
    if (!target.commit())
        return target.failure();
    return std::nullopt;
}

} // namespace tbx::sheet
