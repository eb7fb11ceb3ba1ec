#include "CsvRows.h"

#include <algorithm>
#include <csv.h>
#include <utility>

namespace tbx {

namespace {

// What the parser's callbacks collect. The bytes are fed one line of the file at a
// time, so `rowStart` knows the line a row begins on even when a quoted field inside
// it runs over several lines.
struct Collected {
    std::vector<CsvRow> rows;
    CsvRow row;
    int rowStart = 0; // 0 while no row has begun
};

void onField(void* bytes, size_t size, void* data) {
    auto* c = static_cast<Collected*>(data);
    c->row.fields.emplace_back(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
}

void onRow(int, void* data) {
    auto* c = static_cast<Collected*>(data);
    c->row.line = c->rowStart;
    c->rows.push_back(std::move(c->row));
    c->row = CsvRow{};
    c->rowStart = 0;
}

// The length of the line starting at `from`, with its line end (CR LF, LF or CR).
qsizetype lineLength(QByteArrayView bytes, qsizetype from) {
    qsizetype i = from;
    while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
        ++i;
    if (i < bytes.size())
        i += bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
    return i - from;
}

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// Whether the first field of a row starting on `line` opens with a quote, past the
// blanks the parser skips.
bool opensWithQuote(QByteArrayView line) {
    const auto first = std::find_if_not(line.begin(), line.end(), isBlank);
    return first != line.end() && *first == '"';
}

const QString kBrokenQuotes = QStringLiteral(
    "the quotes do not match (a quote inside a field is written twice, and a field that "
    "starts with a quote ends with one)");

} // namespace

bool isBlankLine(QByteArrayView line) {
    return std::all_of(line.begin(), line.end(), isBlank);
}

char findSeparator(QByteArrayView bytes) {
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    bool begun = false;
    for (const char ch : bytes) {
        if (ch == '"')
            quoted = !quoted;
        else if (!quoted && (ch == '\n' || ch == '\r') && begun)
            break;
        else if (!quoted && ch == ',')
            ++commas;
        else if (!quoted && ch == ';')
            ++semicolons;
        begun = begun || (ch != '\n' && ch != '\r' && ch != ' ' && ch != '\t');
    }
    return semicolons > commas ? ';' : ',';
}

CsvRows parseCsvRows(QByteArrayView bytes, char separator) {
    CsvRows out;
    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        out.failure = CsvRefusal{0, QStringLiteral("there is no memory to read it")};
        return out;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    Collected c;
    int line = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = lineLength(bytes, at);
        const QByteArrayView text = bytes.sliced(at, length);
        ++line;
        if (c.rowStart == 0 && !isBlankLine(text)) {
            c.rowStart = line;
            c.row.nameQuoted = opensWithQuote(text);
        }
        if (csv_parse(&parser, text.data(), static_cast<size_t>(length), onField, onRow, &c) !=
            static_cast<size_t>(length)) {
            out.failure = CsvRefusal{line, csv_error(&parser) == CSV_EPARSE
                                               ? kBrokenQuotes
                                               : QStringLiteral("there is no memory to read it")};
            csv_free(&parser);
            return out;
        }
        at += length;
    }
    if (csv_fini(&parser, onField, onRow, &c) != 0)
        out.failure = CsvRefusal{c.rowStart, QStringLiteral("a quoted field that starts on this "
                                                            "line is never closed")};
    csv_free(&parser);
    out.rows = std::move(c.rows);
    return out;
}

} // namespace tbx
