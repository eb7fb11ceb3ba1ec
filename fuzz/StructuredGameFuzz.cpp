// A game database built from the fuzzer's bytes: each of the three tables present
// or not, each field with the program's own definition or another name, type and
// size, extra fields, any number of records holding game-like values, Nulls, wrong
// types, numbers, blobs and over-long texts. The file is loaded into a window laid
// out differently; then:
// - a file that is refused keeps every byte;
// - a loaded board keeps every rule (tests/support/BoardInvariants.h);
// - it saves, and the saved file loads as the same board, in a new window and in
//   the window that saved it.
#include "FuzzSupport.h"

#include "app/FrmTombolix.h"
#include "files/Database.h"
#include "platform/AppError.h"
#include "support/BoardInvariants.h"
#include "support/Doubles.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

using namespace tbx;

namespace {

// What a field is meant to hold, so that most values look like the real thing.
enum class Role {
    Count,
    Name,
    Pick,
    Number,
    Version,
    High,
    Rows,
    Last,
    Text,
    Date,
    EndDate,
    Weeks,
    // The draw log's fields.
    DrawTime,
    DrawWeek,
    DrawNumber,
    DrawMark,
    DrawHow
};

// One column of a table to be built. role decides the values its records get, integer chooses
// between SMALLINT and TEXT(size) as well as the default, and size is 0 for the integer fields.
struct Field {
    QByteArray name;
    Role role;
    bool integer;
    int size;
};

// Takes the length from the string rather than from a terminator, so NUL bytes are kept. The
// result is two digits a byte and can stand inside an X'' literal without escaping.
QByteArray hex(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex();
}

// Doubles each quote, so a'b becomes 'a''b'. This is for text composed here; arbitrary bytes go
// through rawText, whose hex digits cannot disturb the statement.
QByteArray textLiteral(const QByteArray& text) {
    QByteArray quoted = text;
    quoted.replace('\'', "''");
    return '\'' + quoted + '\'';
}

// Any bytes as a text value, invalid UTF-8 and NULs included.
QByteArray rawText(const std::string& bytes) {
    // SQLite casts a blob to text by taking its bytes as they are, without checking the encoding,
    // which is how malformed text gets into a field.
    return "CAST(X'" + hex(bytes) + "' AS TEXT)";
}

QByteArray marked(FuzzedDataProvider& in, int number) {
    static const char* const markers[] = {"", "  w", "  x", "w", " w", "x", "  W"};
    // The upper bound is the last index of markers and has to follow its length. Number 7 with
    // index 1 gives '7  w'; index 0 gives the bare number.
    const char* marker = markers[in.ConsumeIntegralInRange<int>(0, 6)];
    return textLiteral(QByteArray::number(number) + marker);
}

// A value as the program writes it for the field's role.
QByteArray likelyValue(FuzzedDataProvider& in, Role role, int row) {
    switch (role) {
    case Role::Count:
        return in.ConsumeBool() ? QByteArray("''")
                                : textLiteral(QByteArray::number(in.ConsumeIntegralInRange(0, 21)));
    case Role::Name:
        return in.ConsumeBool() ? QByteArray("''")
                                : textLiteral(" Player " + QByteArray::number(row));
    case Role::Pick:
        return in.ConsumeBool() ? QByteArray("''") : marked(in, in.ConsumeIntegralInRange(1, 54));
    case Role::Number:
        return marked(in, in.ConsumeIntegralInRange(1, 54));
    case Role::Version:
        return in.ConsumeBool() ? QByteArray("10") : QByteArray("9");
    case Role::High:
        return QByteArray::number(in.ConsumeIntegralInRange(25, 54));
    case Role::Rows:
        return QByteArray::number(in.ConsumeIntegralInRange(24, 264));
    case Role::Last:
        return in.ConsumeBool() ? QByteArray("''")
                                : textLiteral(QByteArray::number(in.ConsumeIntegralInRange(1, 54)));
    case Role::Text:
        return textLiteral("https://tombolix.velmora.example/");
    case Role::Date:
        // Month, day and year are drawn independently, so a day the calendar lacks, such as
        // 2/31/5, can come out.
        return in.ConsumeBool()
                   ? QByteArray("'Start Date'")
                   : textLiteral(QByteArray::number(in.ConsumeIntegralInRange(1, 12)) + '/' +
                                 QByteArray::number(in.ConsumeIntegralInRange(1, 31)) + '/' +
                                 QByteArray::number(in.ConsumeIntegralInRange(0, 99)));
    case Role::EndDate:
        return "'End Date'";
    case Role::Weeks:
        return textLiteral(QByteArray::number(in.ConsumeIntegralInRange(0, 25)));
    case Role::DrawTime: {
        // Z and +01:00 are literal text in these forms, not conversions: the digits before them
        // are UTC whichever form is drawn.
        static const char* const forms[] = {"yyyy-MM-ddTHH:mm:ssZ", "yyyy-MM-ddTHH:mm:ss",
                                            "yyyy-MM-ddTHH:mm:ss.zzz+01:00", "yyyy-MM-dd"};
        // The range runs from about the year 1843 to 2223, so times before 1970 are negative
        // seconds.
        const QDateTime when = QDateTime::fromSecsSinceEpoch(
            in.ConsumeIntegralInRange<qint64>(-4'000'000'000LL, 8'000'000'000LL), Qt::UTC);
        return textLiteral(
            when.toString(QString::fromLatin1(forms[in.ConsumeIntegralInRange(0, 3)])).toUtf8());
    }
    case Role::DrawWeek:
        return in.ConsumeBool() ? QByteArray("NULL")
                                : QByteArray::number(in.ConsumeIntegralInRange(-2, 6000));
    case Role::DrawNumber:
        // Goes one past each end of the 1 to 54 that picks and marked numbers are drawn from.
        return QByteArray::number(in.ConsumeIntegralInRange(0, 55));
    case Role::DrawMark:
        return in.ConsumeBool() ? QByteArray("'Marked'") : QByteArray("'Unmarked'");
    case Role::DrawHow: {
        // The last entry differs from the first only in its case.
        static const char* const hows[] = {"'Hand'", "'Auto'", "'Cleared'", "'hand'"};
        return hows[in.ConsumeIntegralInRange(0, 3)];
    }
    }
    // Each Role returns from its own case above, so this is reached only by a value outside the
    // enumeration.
    return "NULL";
}

// Most values look like the real thing; the rest are anything at all.
QByteArray value(FuzzedDataProvider& in, Role role, int row) {
    // Draws 0 to 8 fall to the default, nine chances in sixteen for a likely value. When the input
    // runs out the provider returns the lower bound, so the remaining values are likely ones too;
    // keep the ordinary case at the low end here and in the draws below.
    switch (in.ConsumeIntegralInRange<int>(0, 15)) {
    case 9:
        return "NULL";
    case 10:
        return "''";
    case 11:
        return QByteArray::number(static_cast<qlonglong>(in.ConsumeIntegral<int64_t>()));
    case 12: {
        const double d = in.ConsumeFloatingPoint<double>();
        // Seventeen significant digits bring a double back exactly. Infinity has no literal of its
        // own in SQL, but SQLite reads 1e999 as infinity because it overflows.
        return std::isfinite(d) ? QByteArray::number(d, 'g', 17) : QByteArray("1e999");
    }
    case 13:
        return "X'" + hex(in.ConsumeRandomLengthString(16)) + '\'';
    case 14:
        return rawText(in.ConsumeRandomLengthString(40));
    case 15: {
        // Digits, blanks, slashes and the like: counts, numbers and dates of any length.
        static const char alphabet[] = "0123456789 /-+.wx";
        QByteArray text;
        // The cast keeps a negative char from giving a negative index, and the minus one leaves
        // out the terminating NUL. With 17 characters, byte 65 gives 65 % 17 = 14, the point.
        for (const char c : in.ConsumeRandomLengthString(24))
            text += alphabet[static_cast<unsigned char>(c) % (sizeof alphabet - 1)];
        return textLiteral(text);
    }
    default:
        return likelyValue(in, role, row);
    }
}

QByteArray declaredType(FuzzedDataProvider& in, const Field& f) {
    // Draws 0 to 24 give the field's own type. The others are still accepted by SQLite, where a
    // declared type sets how values are converted and does not stop a text or a blob from being
    // stored in a SMALLINT field.
    switch (in.ConsumeIntegralInRange<int>(0, 31)) {
    case 25:
        return "TEXT(" + QByteArray::number(in.ConsumeIntegralInRange(0, 40)) + ')';
    case 26:
        return "TEXT";
    case 27:
        return "NONEMPTY TEXT(" + QByteArray::number(f.size) + ')';
    case 28:
        return "SMALLINT";
    case 29:
        return "REAL";
    case 30:
        return "BLOB";
    case 31:
        // SQLite allows a column with no type at all; values then stay as they were inserted.
        return "";
    default:
        return f.integer ? QByteArray("SMALLINT") : "TEXT(" + QByteArray::number(f.size) + ')';
    }
}

QByteArray fieldName(FuzzedDataProvider& in, const Field& f, int ordinal) {
    switch (in.ConsumeIntegralInRange<int>(0, 31)) {
    case 30:
        // Changes only names with letters, such as Version; the numbered fields keep theirs.
        // SQLite itself matches column names without regard to ASCII case.
        return f.name.toLower();
    case 31:
        // The ordinal keeps two renamed fields of a table apart even when their random bytes are
        // equal or empty: f2_0a and f3_0a.
        return "f" + QByteArray::number(ordinal) + "_" + hex(in.ConsumeRandomLengthString(3));
    default:
        return f.name;
    }
}

std::vector<Field> playerFields(FuzzedDataProvider& in) {
    static const int columns[] = {10, 5, 6, 15, 20, 10, 10, 10};
    // The two extra fields are the count and the name that precede the picks, so 5 pick columns
    // make fields "0" to "6". Half the entries of columns are 10, the first among them, which is
    // what exhausted input gets.
    int count = columns[in.ConsumeIntegralInRange<int>(0, 7)] + 2;
    // One draw in sixteen drops the usual shapes for any count from 0 to 25, so the table may lack
    // its name or count field or be wider than the largest layout's 22.
    if (in.ConsumeIntegralInRange<int>(0, 15) == 15)
        count = in.ConsumeIntegralInRange(0, 25);
    std::vector<Field> fields;
    for (int i = 0; i < count; ++i) {
        const Role role = i == 0 ? Role::Count : i == 1 ? Role::Name : Role::Pick;
        fields.push_back({QByteArray::number(i), role, false, i == 1 ? 20 : 6});
    }
    return fields;
}

std::vector<Field> numberFields(FuzzedDataProvider& in) {
    // Unlike the player fields, these are named from "1", so the usual table has "1" to "18".
    int count = 18;
    if (in.ConsumeIntegralInRange<int>(0, 15) == 15)
        count = in.ConsumeIntegralInRange(0, 22);
    std::vector<Field> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back({QByteArray::number(i), Role::Number, false, 6});
    return fields;
}

std::vector<Field> miscFields(FuzzedDataProvider& in) {
    const std::vector<Field> all = {
        {"Version", Role::Version, true, 0}, {"HighNum", Role::High, true, 0},
        {"Rows", Role::Rows, true, 0},       {"LSelect", Role::Last, false, 6},
        {"Serial", Role::Text, false, 50},   {"Web", Role::Text, false, 70},
        {"SDate", Role::Date, false, 10},    {"EDate", Role::EndDate, false, 10},
        {"Weeks", Role::Weeks, false, 30}};
    std::vector<Field> fields;
    for (const Field& f : all) {
        // Each field is left out on one draw in 32, independently of the others, and those that
        // remain keep their order.
        if (in.ConsumeIntegralInRange<int>(0, 31) != 31)
            fields.push_back(f);
    }
    return fields;
}

// Runs a statement of the built database; TOMBOLIX_FUZZ_SHOW=1 prints each one, to
// see what a finding was made of.
void run(Database& db, const QByteArray& sql) {
    // Read once for the whole process, so changing the variable during a run has no effect.
    static const bool show = qEnvironmentVariableIntValue("TOMBOLIX_FUZZ_SHOW") != 0;
    if (show)
        std::fprintf(stderr, "%s;\n", sql.constData());
    db.exec(sql);
}

// One table: its fields, a few extra ones, and its records.
void buildTable(FuzzedDataProvider& in, Database& db, const QByteArray& name,
                std::vector<Field> fields, int maxRecords) {
    // One table in 32 is left out altogether, before any of its fields or records take bytes from
    // the input.
    if (in.ConsumeIntegralInRange<int>(0, 31) == 31)
        return;
    // The count is drawn once, in the loop's initializer: three times in four it is 0, otherwise 1
    // to 3. A count of 2 appends x2 and then x1, after the real fields.
    for (int extra = in.ConsumeIntegralInRange(0, 3) == 3 ? in.ConsumeIntegralInRange(1, 3) : 0;
         extra > 0; --extra)
        fields.push_back({"x" + QByteArray::number(extra), Role::Text, false, 10});
    // SQL has no table without columns. This happens when the list came empty and no extra field
    // was added.
    if (fields.empty())
        return;
    QByteArray sql = "CREATE TABLE " + name + " (";
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        // The quotes are needed because many names are plain digits: the player table may begin
        // with "0" TEXT(6), "1" TEXT(20).
        sql += (i ? ", \"" : "\"") + fieldName(in, f, static_cast<int>(i)) + "\" " +
               declaredType(in, f);
        // The inserts below give a value for every field, so a default does not show in these
        // records; it matters only to a later insert that leaves the field out.
        if (in.ConsumeIntegralInRange<int>(0, 3) == 0)
            sql += f.integer ? QByteArray(" DEFAULT 0") : QByteArray(" DEFAULT ''");
    }
    try {
        run(db, sql + ')');
    } catch (const AppError&) {
        return; // two fields of one name
    }
    int records = in.ConsumeIntegralInRange(0, maxRecords);
    // Only the draw log passes a limit above 30, so it alone can grow to 300 records. For the
    // other tables the condition stops at its first half and takes no bytes from the input.
    if (maxRecords > 30 && in.ConsumeIntegralInRange<int>(0, 15) == 15)
        records = in.ConsumeIntegralInRange(0, 300);
    for (int r = 0; r < records; ++r) {
        QByteArray values;
        // Values go by position and by the role of the original field, so a renamed or retyped
        // column still receives what its role calls for.
        for (size_t i = 0; i < fields.size(); ++i)
            values += (i ? ", " : "") + value(in, fields[i].role, r);
        // Not guarded as the CREATE is: an AppError from an insert leaves the target uncaught and
        // ends the run.
        run(db, "INSERT INTO " + name + " VALUES (" + values + ')');
    }
}

void buildGame(FuzzedDataProvider& in, const QString& path) {
    // The database object is destroyed on return, before the caller takes the copy of the file
    // that a refused load is compared with.
    std::unique_ptr<Database> db = Database::create(path, QString::fromLatin1(fuzz::kPassword));
    db->beginTransaction();
    buildTable(in, *db, "Playerx", playerFields(in), 30);
    buildTable(in, *db, "Numberx", numberFields(in), 4);
    buildTable(in, *db, "Miscx", miscFields(in), 2);
    // Files from before the draw log have none (as every input that ends here).
    if (in.ConsumeBool())
        buildTable(in, *db, "Drawx",
                   {{"Time", Role::DrawTime, false, 20},
                    {"Week", Role::DrawWeek, true, 0},
                    {"Number", Role::DrawNumber, true, 0},
                    {"Mark", Role::DrawMark, false, 8},
                    {"How", Role::DrawHow, false, 7}},
                   40);
    db->commit();
}

// Both windows of one input get the same highlight setting, so it cannot account for a difference
// between their pictures.
std::unique_ptr<FrmTombolix> window(test::TestPlatform& tp, bool highlight) {
    auto f = std::make_unique<FrmTombolix>(tp.platform());
    f->onLoad();
    f->options.setHighlightSelected(highlight);
    return f;
}

// Opens and loads; the error when the file is refused.
std::optional<AppError> load(FrmTombolix& f, const QString& path) {
    // An empty result means success, so a caller's if (load(...)) is the branch for a refusal.
    // Only AppError counts as one; any other exception leaves the target.
    try {
        f.gameFile.openDatabase(path);
        f.gameFile.loadGame();
    } catch (const AppError& e) {
        return e;
    }
    return std::nullopt;
}

QString describe(const AppError& e) {
    return QStringLiteral("%1 %2").arg(e.number).arg(e.description);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Iteration iteration;
    // Kept from input to input and not freed, so the messages and settings of the input before are
    // cleared by hand below.
    static test::TestPlatform* platform = new test::TestPlatform;
    test::TestPlatform& tp = *platform;
    tp.dialogs.messages.clear();
    tp.settings.values.clear();
    const QString path = fuzz::scratchPath(QStringLiteral("Built.tbx"));
    fuzz::removeGameFile(path);

    // The order and ranges of the draws from here on are the input format: adding or moving one
    // changes what the existing corpus files build.
    FuzzedDataProvider in(data, size);
    const bool highlight = in.ConsumeBool();
    static const int columnItems[] = {1, 0, 2, 3, 5};
    // The draw is an index, not the item itself, so exhausted input sets item 1.
    const int columnItem = columnItems[in.ConsumeIntegralInRange<int>(0, 4)];
    const int extraLines =
        in.ConsumeIntegralInRange(0, 3) == 3 ? in.ConsumeIntegralInRange(1, 60) : 0;
    buildGame(in, path);
    // Taken before any window opens the file, so a write made during a refused load shows up as a
    // difference.
    const QByteArray bytes = fuzz::readFile(path);

    // The window the game is opened in is laid out differently.
    std::unique_ptr<FrmTombolix> first = window(tp, highlight);
    first->done(first->gameShape.setPlayerColumns(columnItem));
    for (int i = 0; i < extraLines; ++i)
        first->gameShape.addRow(AddRowMode::AtEnd);
    first->gameShape.setScrollRange();
    // A refusal is an acceptable outcome, and the input ends here once the file proves unchanged.
    if (load(*first, path)) {
        if (fuzz::readFile(path) != bytes)
            fuzz::finding(QStringLiteral("a refused file was written to"));
        return 0;
    }
    // Checked before the save, so that a fault reported here comes from loading alone.
    const QStringList faults = test::boardFaults(*first);
    if (!faults.isEmpty())
        fuzz::finding(QStringLiteral("the loaded board is unsound: ") +
                      faults.join(QStringLiteral("; ")));

    first->workspace.markChanged();
    try {
        first->gameFile.saveGame();
    } catch (const AppError& e) {
        fuzz::finding(QStringLiteral("a game that loaded cannot be saved: ") + describe(e));
    }
    // The reference for both reloads. The picture and the log are copies, because the first window
    // loads over its own board further down.
    const QStringList picture = test::boardPicture(*first);
    const std::vector<DrawLogEntry> log = first->board.game().drawLog;
    first->gameFile.closeDatabase();

    std::unique_ptr<FrmTombolix> second = window(tp, highlight);
    if (const std::optional<AppError> e = load(*second, path))
        fuzz::finding(QStringLiteral("a saved game does not load: ") + describe(*e));
    if (test::boardPicture(*second) != picture)
        fuzz::finding(QStringLiteral("the saved game loads differently in a new window, ") +
                      fuzz::firstDifference(picture, test::boardPicture(*second)));
    if (second->board.game().drawLog != log)
        fuzz::finding(QStringLiteral("the saved draw log loads differently"));
    // The second window is gone before the first opens the same file again.
    second.reset();

    // This time the board already holds the game, so anything a load adds to instead of replacing
    // would show in the picture.
    if (const std::optional<AppError> e = load(*first, path))
        fuzz::finding(QStringLiteral("a saved game does not load again: ") + describe(*e));
    if (test::boardPicture(*first) != picture)
        fuzz::finding(QStringLiteral("the saved game loads differently over itself, ") +
                      fuzz::firstDifference(picture, test::boardPicture(*first)));
    return 0;
}
