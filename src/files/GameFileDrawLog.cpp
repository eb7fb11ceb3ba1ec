// The draw log's table, Drawx: one record per mark or unmark of a drawn number, in
// the order they happened. Time is the moment in UTC as ISO 8601 text, Week the
// game's week then (Null without a start date), Number the number, Mark "Marked"
// or "Unmarked" and How "Hand", "Auto" or "Cleared".
#include "DatabaseEngine.h"
#include "GameFileTables.h"
#include "GameStore.h"

#include <limits>

namespace tbx {

using namespace gamefile;

namespace {

constexpr int kTimeLength = 20; // 2026-12-16T13:20:56Z
constexpr int kMarkLength = 8;  // Unmarked
constexpr int kHowLength = 7;   // Cleared

// The order here is a contract: entryOf and holdsEntry read the columns by position 0 to 4, and
// writeDrawLog binds them as parameters 1 to 5. A change of order must be made in all of those
// places.
const QByteArray kColumns = "\"Time\", \"Week\", \"Number\", \"Mark\", \"How\"";

QString markText(bool marked) {
    return marked ? QStringLiteral("Marked") : QStringLiteral("Unmarked");
}

QString howText(DrawHow how) {
    switch (how) {
    case DrawHow::Auto:
        return QStringLiteral("Auto");
    case DrawHow::Cleared:
        return QStringLiteral("Cleared");
    case DrawHow::Hand:
        break;
    }
    return QStringLiteral("Hand");
}

// Tries each value through howText, so the stored words are spelled in one place. The comparison
// is exact, case included; an unknown word gives nullopt, which makes entryOf drop the record.
std::optional<DrawHow> howOf(const QString& text) {
    for (DrawHow how : {DrawHow::Hand, DrawHow::Auto, DrawHow::Cleared}) {
        if (text == howText(how))
            return how;
    }
    return std::nullopt;
}

// Digits at text[from, from + count), or -1.
int digitsAt(const QString& text, int from, int count) {
    // The caller must have checked that the text reaches from + count, since at() takes no index
    // past the end. "07" gives 0, then 0 * 10 + 7 = 7.
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// A stored time: the program's own form is read without the general ISO parser (a
// long log is read at every open); any other ISO 8601 time is taken as well.
QDateTime timeOf(const QString& text) {
    // The length is tested first, so the fixed positions that follow exist. A text of another
    // shape goes on to the general parser below.
    if (text.size() == kTimeLength && text.at(4) == QLatin1Char('-') &&
        text.at(7) == QLatin1Char('-') && text.at(10) == QLatin1Char('T') &&
        text.at(13) == QLatin1Char(':') && text.at(16) == QLatin1Char(':') &&
        text.at(19) == QLatin1Char('Z')) {
        const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
        const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
        // Digits alone do not make a moment: month 13 or hour 25 has the right shape but fails
        // here and falls through to the general parser.
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid())
        return {};
    // Brings other ISO forms to what the save can store, UTC in whole seconds: 14:20:56.500+01:00
    // becomes 13:20:56 UTC.
    when = when.toUTC();
    return when.addMSecs(-when.time().msec());
}

// Null and an unusable value both come back as no week, and the entry itself is kept. The other
// columns are stricter: a bad value there costs the whole record.
std::optional<int> weekOf(const Query& row, int column) {
    if (row.isNull(column))
        return std::nullopt;
    bool ok = false;
    // Read as 64 bits so that a value too large for int is seen by the range test before the cast,
    // not cut short by it.
    const qlonglong n = row.text(column).trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

std::optional<DrawLogEntry> entryOf(const Query& row) {
    DrawLogEntry e;
    e.when = timeOf(row.text(0));
    e.week = weekOf(row, 1);
    // The limit is the highest number any game can have, not this game's own, which is not known
    // here. 0 means unusable, as numberIn never returns it for a valid number.
    e.number = numberIn(row.text(2).trimmed(), 1, HighestNumberMax);
    const QString mark = row.text(3);
    const std::optional<DrawHow> how = howOf(row.text(4));
    // A record counts whole or not at all. Dropping one makes the log in memory shorter than the
    // table, which writeDrawLog has to cope with at the next save.
    if (!e.when.isValid() || e.number == 0 || !how ||
        (mark != markText(true) && mark != markText(false)))
        return std::nullopt;
    e.marked = mark == markText(true);
    e.how = *how;
    return e;
}

// Whether a stored record is `e` as the save writes it.
bool holdsEntry(const Query& row, const DrawLogEntry& e) {
    // Compares the time as text, so a record with the same moment in another ISO form does not
    // match. The Null test comes before the week's value, which is read only when both sides have
    // one.
    return row.text(0) == GameStore::drawTimeText(e.when) && row.isNull(1) == !e.week.has_value() &&
           (!e.week || row.integer(1) == *e.week) && row.integer(2) == e.number &&
           row.text(3) == markText(e.marked) && row.text(4) == howText(e.how);
}

TableDef drawTable() {
    // Week and Number are spelled out because integerField always sets a whole-number default;
    // here the default is an empty QVariant, and Week must be able to stay Null.
    return TableDef{kDraws,
                    {textField(QStringLiteral("Time"), kTimeLength),
                     FieldDef{QStringLiteral("Week"), FieldType::Integer, 0, false, QVariant()},
                     FieldDef{QStringLiteral("Number"), FieldType::Integer, 0, false, QVariant()},
                     textField(QStringLiteral("Mark"), kMarkLength),
                     textField(QStringLiteral("How"), kHowLength)}};
}

} // namespace

// The conversion to UTC must come before the formatting, as the Z is simply appended. With a
// four-digit year this gives 19 characters plus Z, the 20 of kTimeLength that timeOf looks for.
QString GameStore::drawTimeText(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

void GameStore::checkDrawLogLayout(Database& db) {
    // A file without the table passes, since writeDrawLog creates it at the next save.
    const std::optional<TableDef> table = db.tableDef(kDraws);
    if (!table)
        return;
    struct Need {
        const char* name;
        bool number;
        int chars;
    };
    // For number fields the last value is the digits a text field must have room for; a field of
    // integer type passes whatever it says. Ten digits hold the largest int, 2147483647.
    const Need needs[] = {
        {"Time", false, kTimeLength}, {"Week", true, 10},         {"Number", true, 2},
        {"Mark", false, kMarkLength}, {"How", false, kHowLength},
    };
    for (const Need& need : needs) {
        const FieldDef* f = fieldNamed(*table, QString::fromLatin1(need.name));
        if (!f || !(need.number ? holdsNumber(*f, need.chars) : holdsText(*f, need.chars, false)))
            notAGame(QStringLiteral("field %1 of %2").arg(QLatin1String(need.name), kDraws));
    }
}

void GameStore::proveDrawLog(Database& db) {
    if (!db.tableDef(kDraws))
        return;
    // Takes every column, also ones this program does not use. The values are fetched and dropped,
    // because reading them is the whole test.
    std::unique_ptr<Query> rows = db.prepare("SELECT * FROM " + engine::quoted(kDraws));
    while (rows->next()) {
        for (int i = 0; i < rows->columnCount(); ++i)
            rows->text(i);
    }
}

std::vector<DrawLogEntry> GameStore::readDrawLog(Database& db) {
    std::vector<DrawLogEntry> log;
    if (!db.tableDef(kDraws))
        return log;
    // Ordering by rowid returns the records as they were inserted, which is the order of the log;
    // the time is not used for sorting.
    std::unique_ptr<Query> rows =
        db.prepare("SELECT " + kColumns + " FROM " + engine::quoted(kDraws) + " ORDER BY rowid");
    while (rows->next()) {
        if (std::optional<DrawLogEntry> e = entryOf(*rows))
            log.push_back(std::move(*e));
    }
    return log;
}

// Appends when it can: with 3 records stored and 5 entries in the log, only log[3] and log[4] are
// inserted. This rests on the log growing at its end, because only the last stored record is
// compared. If that one differs, the table is emptied and written anew. The caller provides the
// transaction that keeps the delete and the inserts together.
void GameStore::writeDrawLog(Database& db, const std::vector<DrawLogEntry>& log) {
    const QByteArray table = engine::quoted(kDraws);
    if (!db.tableDef(kDraws))
        db.createTable(drawTable());
    size_t from = 0;
    {
        std::unique_ptr<Query> count = db.prepare("SELECT count(*) FROM " + table);
        count->next();
        from = static_cast<size_t>(count->integer(0));
    }
    if (from > 0) {
        std::unique_ptr<Query> last =
            db.prepare("SELECT " + kColumns + " FROM " + table + " ORDER BY rowid DESC LIMIT 1");
        // The size test must come first, as it keeps log[from - 1] in range. More records than
        // entries means the log was cleared or records were dropped on reading, so appending would
        // leave stale ones behind.
        if (from > log.size() || !last->next() || !holdsEntry(*last, log[from - 1])) {
            last.reset();
            db.exec("DELETE FROM " + table);
            from = 0;
        }
    }
    // Also the way out for an empty log, after the old records have been deleted.
    if (from == log.size())
        return;
    std::unique_ptr<Query> insert =
        db.prepare("INSERT INTO " + table + " (" + kColumns + ") VALUES (?, ?, ?, ?, ?)");
    for (size_t i = from; i < log.size(); ++i) {
        const DrawLogEntry& e = log[i];
        // Parameters count from 1, while the columns read above count from 0. All five are bound
        // on every pass, so no value of the previous entry carries over, and reset readies the
        // statement for the next.
        insert->bind(1, drawTimeText(e.when));
        insert->bind(2, e.week ? QVariant(*e.week) : QVariant());
        insert->bind(3, e.number);
        insert->bind(4, markText(e.marked));
        insert->bind(5, howText(e.how));
        insert->next();
        insert->reset();
    }
}

} // namespace tbx
