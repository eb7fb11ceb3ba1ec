#pragma once

#include "PlayersCsv.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace tbx {

// The rows of a CSV file as libcsv reads it in strict RFC 4180 form, for the players
// file's reader.

// One row, with the line of the file it starts on, which reasons name.
struct CsvRow {
    int line = 0;
    bool nameQuoted = false; // the first field is written in quotes
    std::vector<QByteArray> fields;
};

struct CsvRows {
    std::vector<CsvRow> rows;
    std::optional<CsvRefusal> failure; // the quotes do not match, or no memory
};

// Blanks and line ends only: no row begins on such a line.
bool isBlankLine(QByteArrayView line);
// The separator of the file: whichever of ',' and ';' its first row holds more of
// outside quotes; ',' when neither.
char findSeparator(QByteArrayView bytes);
// The rows of `bytes` separated by `separator`; blank lines begin none.
CsvRows parseCsvRows(QByteArrayView bytes, char separator);

} // namespace tbx
