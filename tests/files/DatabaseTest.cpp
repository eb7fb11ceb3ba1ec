/*
 * Exercises an encrypted table store through Database and RecordSet: what it keeps, which error
 * numbers it raises and what it leaves on disk. The fixture gives a test its own temporary folder,
 * and many tests close a file by ending a block and open it again, so that the checks see what was
 * stored. errorOf turns a raised AppError into a number, shown and records turn stored values into
 * text, and snapshot captures a file before and after calls that must not change it. Locks between
 * processes are tested by running this same program again as a child.
 */
#include "files/Database.h"
#include "platform/AppError.h"
#include "support/Doubles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <unistd.h>

namespace tbx::test {
namespace {

// The fixture's files are created with this password; the wrong-password cases use a text that
// differs from it in the last digit.
const QString kPassword = QStringLiteral("741QRmoz86093");

// A stored value as text that tells Null, numbers and texts apart: Null, 12, 'abc'.
QString shown(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QStringLiteral("Null");
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    // Whatever is not Int or LongLong ends up in quotes, so the text 12 and the number 12 cannot
    // be mistaken for each other. In Qt 6 a QVariant holding QString() is not null, so it comes
    // out as '' and not as Null.
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

// Leaving out defaultValue means the field has no default, which shown prints as Null. Passing
// QString() is something else: a default of zero-length text, printed as ''.
FieldDef textField(const QString& name, int size, QVariant defaultValue = QVariant()) {
    return FieldDef{name, FieldType::Text, size, true, std::move(defaultValue)};
}

FieldDef integerField(const QString& name, QVariant defaultValue = QVariant()) {
    return FieldDef{name, FieldType::Integer, 0, false, std::move(defaultValue)};
}

// The error number a call raises, or 0 when it returns normally.
int errorOf(const std::function<void()>& call) {
    // Exceptions other than AppError pass through and fail the running test, so they cannot be
    // taken for an expected number.
    try {
        call();
    } catch (const AppError& e) {
        return e.number;
    }
    return 0;
}

// Every record of a table, one line each, fields joined by " | ".
QStringList records(Database& db, const QString& table) {
    QStringList out;
    std::unique_ptr<RecordSet> rs = db.openRecordSet(table);
    // An empty table returns here, before the cursor is moved at all.
    if (rs->recordCount() == 0)
        return out;
    rs->moveFirst();
    while (!rs->eof()) {
        QStringList fields;
        for (int i = 0; i < rs->fieldCount(); ++i)
            fields << shown(rs->value(i));
        out << fields.join(QStringLiteral(" | "));
        rs->moveNext();
    }
    return out;
}

// Fills a new record by ordinal between addNew and update. An invalid QVariant is skipped, and the
// list may be shorter than the record; either way the field stays unset and gets its default or
// Null.
void addRecord(RecordSet& rs, const QVariantList& values) {
    rs.addNew();
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].isValid())
            rs.setValue(i, values[i]);
    }
    rs.update();
}

// What a test can observe of a file without opening it as a database.
struct FileSnapshot {
    QByteArray bytes;
    QString modified;
    QStringList folder;
    // Compares all three members, so a file with equal bytes but a new time, or with an extra file
    // beside it, counts as changed.
    bool operator==(const FileSnapshot&) const = default;
};

FileSnapshot snapshot(const QString& path) {
    FileSnapshot s;
    // An empty path gives the default snapshot, without looking up any folder for it.
    if (path.isEmpty())
        return s;
    QFile file(path);
    // For a missing file or a folder the open fails and the bytes stay empty.
    if (file.open(QIODevice::ReadOnly))
        s.bytes = file.readAll();
    s.modified = QFileInfo(path).lastModified().toString(Qt::ISODateWithMs);
    // Lists the names in the file's folder, hidden ones included, so that a journal or temporary
    // file left beside it shows up.
    s.folder = QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                               QDir::Hidden | QDir::System);
    return s;
}

// googletest builds a new fixture for each test, so each starts with an empty folder that is
// deleted afterwards, and tests may use the same file names.
class DatabaseTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // A closed file holding table "T" with `count` records "r1", "r2", ...
    QString fileWithRecords(const QString& name, int count) {
        const QString p = path(name);
        std::unique_ptr<Database> db = Database::create(p, kPassword);
        TableDef t{QStringLiteral("T"), {textField(QStringLiteral("v"), 20)}};
        // The table gets 11 fields: v at ordinal 0, then "1" to "10", whose names equal their
        // ordinals.
        for (int i = 1; i <= 10; ++i)
            t.fields.push_back(textField(QString::number(i), 6));
        db->createTable(t);
        std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
        // Without a transaction round the loop SQLite would commit each record on its own, which
        // is slow for hundreds of them.
        db->beginTransaction();
        for (int i = 1; i <= count; ++i) {
            QVariantList values{QStringLiteral("r%1").arg(i)};
            // The value i % 54 + 1 stays within 1 to 54: record 1 holds 2, record 53 holds 54 and
            // record 54 starts again at 1.
            for (int c = 1; c <= 10; ++c)
                values << QString::number(i % 54 + 1);
            addRecord(*rs, values);
        }
        db->commit();
        // Locals are destroyed in reverse order, the record set before its database, so the file
        // is closed by the time the caller uses the path.
        return p;
    }

    QTemporaryDir dir;
};

TEST_F(DatabaseTest, FieldsKeepTheOrderTheyWereCreatedInWithTheirDefinitions) {
    // Names that sort differently as text than in creation order.
    TableDef players{QStringLiteral("Playerx"), {}};
    // As text the names 0 to 11 would sort 0, 1, 10, 11, 2, so fields returned by name instead of
    // by creation would be noticed.
    for (int c = 0; c < 12; ++c)
        players.fields.push_back(textField(QString::number(c), c == 1 ? 20 : 6, QString()));
    TableDef misc{QStringLiteral("Miscx"),
                  {integerField(QStringLiteral("Version"), 10),
                   integerField(QStringLiteral("HighNum"), 54),
                   textField(QStringLiteral("LSelect"), 6, QString()),
                   FieldDef{QStringLiteral("Strict"), FieldType::Text, 8, false, QVariant()},
                   integerField(QStringLiteral("Plain"))}};
    const QString p = path(QStringLiteral("Defs.tbx"));
    {
        std::unique_ptr<Database> db = Database::create(p, kPassword);
        db->createTable(players);
        db->createTable(misc);
    }
    // Opened anew, so the definitions come from the file and not from the object that created the
    // tables.
    std::unique_ptr<Database> db = Database::open(p, kPassword);

    // Size and the zero-length mark are written for text fields only, so a difference in them on
    // an integer field does not count.
    auto describe = [](const TableDef& t) {
        QStringList out;
        for (const FieldDef& f : t.fields) {
            const bool text = f.type == FieldType::Text;
            out << f.name +
                       (text ? QStringLiteral(" text(%1)").arg(f.size) : QStringLiteral(" int")) +
                       (text && f.allowZeroLength ? QStringLiteral(" zero-ok") : QString()) +
                       QStringLiteral(" default ") + shown(f.defaultValue);
        }
        return out;
    };
    for (const TableDef& made : {players, misc}) {
        SCOPED_TRACE(made.name.toStdString());
        const std::optional<TableDef> read = db->tableDef(made.name);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(describe(*read), describe(made));
        // A record set addresses the same fields by the same ordinals.
        EXPECT_EQ(db->openRecordSet(made.name)->fieldNames(), [&] {
            QStringList names;
            for (const FieldDef& f : made.fields)
                names << f.name;
            return names;
        }());
    }
    // A missing table is no error for tableDef, which returns an empty optional, whereas
    // openRecordSet raises 3265.
    EXPECT_FALSE(db->tableDef(QStringLiteral("Numberx")).has_value());
    EXPECT_EQ(errorOf([&] { db->openRecordSet(QStringLiteral("Numberx")); }), 3265);
}

// Another program's table may declare any type; a field is text only where the engine
// keeps a text of digits as it was written.
TEST_F(DatabaseTest, DeclaredTypesReadAsWhatTheEngineStoresInThem) {
    const QString p = path(QStringLiteral("Types.tbx"));
    std::unique_ptr<Database> db = Database::create(p, kPassword);
    db->exec(R"(CREATE TABLE T (a VARCHAR(5), b CLOB, c BLOB, d, e NONEMPTY TEXT(3), f BIGINT,
                                g REAL, h NUMERIC, i DOUBLE PRECISION, j DECIMAL(5, 2)))");
    // Each column is given the text '4', and SQLite's type affinity decides what is kept. A type
    // name containing INT makes it the integer 4; CHAR, CLOB and TEXT keep the text; BLOB or no
    // type leaves it alone; REAL and DOUBLE make it 4.0; NUMERIC and DECIMAL make it the integer
    // 4.
    db->exec(R"(INSERT INTO T VALUES ('4', '4', '4', '4', '4', '4', '4', '4', '4', '4'))");
    const TableDef t = db->tableDef(QStringLiteral("T")).value();
    std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
    rs->moveFirst();
    QStringList seen;
    for (int i = 0; i < rs->fieldCount(); ++i) {
        const FieldDef& f = t.fields[static_cast<size_t>(i)];
        seen << f.name + QLatin1Char(' ') +
                    (f.type == FieldType::Text      ? QStringLiteral("text(%1)").arg(f.size)
                     : f.type == FieldType::Integer ? QStringLiteral("int")
                                                    : QStringLiteral("other")) +
                    QLatin1Char(' ') + shown(rs->value(i));
    }
    // A text type's number in brackets becomes the size, and without one the size is 0. Fields h
    // and j hold integers yet are not integer fields, because the type follows the declaration and
    // not the stored value.
    EXPECT_EQ(seen, (QStringList{"a text(5) '4'", "b text(0) '4'", "c text(0) '4'", "d text(0) '4'",
                                 "e text(3) '4'", "f int 4", "g other '4.0'", "h other 4",
                                 "i other '4.0'", "j other 4"}));
}

TEST_F(DatabaseTest, RecordsComeBackInTheOrderAddedWithUnsetFieldsNullOrDefault) {
    const QString p = path(QStringLiteral("Order.tbx"));
    {
        std::unique_ptr<Database> db = Database::create(p, kPassword);
        // Only pick and n have defaults, so a record given just a name is stored as the name, '',
        // 24 and Null.
        db->createTable(
            {QStringLiteral("T"),
             {textField(QStringLiteral("name"), 20),
              textField(QStringLiteral("pick"), 6, QString()),
              integerField(QStringLiteral("n"), 24), integerField(QStringLiteral("m"))}});
        std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
        EXPECT_EQ(rs->recordCount(), 0);
        EXPECT_TRUE(rs->eof());
        // Texts that would sort otherwise, so only the order of adding explains the result.
        for (const char* name : {"zed", "amy", "moe", "bea"})
            addRecord(*rs, {QString::fromLatin1(name)});
        // The invalid first value leaves name unset, and as it has no default the record holds
        // Null there.
        addRecord(*rs, {QVariant(), QStringLiteral("7"), 5, 6});
    }
    std::unique_ptr<Database> db = Database::open(p, kPassword);
    EXPECT_EQ(records(*db, QStringLiteral("T")), (QStringList{
                                                     "'zed' | '' | 24 | Null",
                                                     "'amy' | '' | 24 | Null",
                                                     "'moe' | '' | 24 | Null",
                                                     "'bea' | '' | 24 | Null",
                                                     "Null | '7' | 5 | 6",
                                                 }));

    std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
    EXPECT_EQ(rs->recordCount(), 5);
    // The last record is not yet the end. One more moveNext reaches eof, and from there value,
    // moveNext and edit all raise 3021.
    rs->moveLast();
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(shown(rs->value(QStringLiteral("pick"))), QStringLiteral("'7'"));
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->value(0); }), 3021);
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs->edit(); }), 3021);
    // Back on a record, so the numbers below cannot come from a missing current record. Field
    // names are found whatever their case.
    rs->moveFirst();
    EXPECT_EQ(shown(rs->value(QStringLiteral("NAME"))), QStringLiteral("'zed'"));
    EXPECT_EQ(errorOf([&] { rs->value(QStringLiteral("nothing")); }), 3265);
    // Ordinals run from 0 to 3 in this table, so 4 is the first one out of range; it raises the
    // same number as an unknown name.
    EXPECT_EQ(errorOf([&] { rs->value(4); }), 3265);
    // Neither edit nor addNew is under way here, so there is no pending record to change or to
    // store.
    EXPECT_EQ(errorOf([&] { rs->setValue(0, QStringLiteral("x")); }), 3020);
    EXPECT_EQ(errorOf([&] { rs->update(); }), 3020);
}

TEST_F(DatabaseTest, EditOverwritesInPlaceAndAddNewAppendsWhereverTheCursorStands) {
    const QString p = fileWithRecords(QStringLiteral("Edit.tbx"), 3);
    {
        std::unique_ptr<Database> db = Database::open(p, kPassword);
        std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
        rs->moveFirst();
        rs->moveNext();
        rs->edit();
        rs->setValue(0, QStringLiteral("second"));
        // In record 2 this field held 2 % 54 + 1 = 3. It becomes zero-length text, which must come
        // back as '' and not as Null.
        rs->setValue(QStringLiteral("3"), QString());
        rs->update();
        // After update the cursor still stands on the edited record.
        EXPECT_EQ(shown(rs->value(0)), QStringLiteral("'second'"));
        // Appending while standing on the first record still appends at the end.
        rs->moveFirst();
        addRecord(*rs, {QStringLiteral("fourth")});
        // The open record set counts the added record at once, without being opened again.
        EXPECT_EQ(rs->recordCount(), 4);
    }
    std::unique_ptr<Database> db = Database::open(p, kPassword);
    std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
    QStringList names;
    QStringList third;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        names << rs->value(0).toString();
        third << shown(rs->value(QStringLiteral("3")));
    }
    EXPECT_EQ(names, (QStringList{"r1", "second", "r3", "fourth"}));
    // Edit touches only the fields it set; the appended record's unset fields are Null.
    EXPECT_EQ(third, (QStringList{"'2'", "''", "'4'", "Null"}));
}

TEST_F(DatabaseTest, ValuesAreConvertedOrRefusedWithTheEngineNumbers) {
    std::unique_ptr<Database> db = Database::create(path(QStringLiteral("Values.tbx")), kPassword);
    db->createTable({QStringLiteral("T"),
                     {integerField(QStringLiteral("n")), textField(QStringLiteral("t"), 6)}});
    std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
    addRecord(*rs, {1, QStringLiteral("before")});
    rs->moveFirst();

    struct Case {
        const char* field;
        QVariant value;
        int error;
        const char* stored; // what the record holds afterwards
    };
    // Integer fields take -32768 to 32767. A text that is not a number as a whole raises 3421, so
    // 12x is not read as 12, and a number out of range raises 6. A text longer than the field
    // raises 3163 and is refused, not cut.
    const std::vector<Case> cases = {
        {"n", QStringLiteral("12"), 0, "12"},
        {"n", QStringLiteral("-32768"), 0, "-32768"},
        {"n", 32767, 0, "32767"},
        {"n", QStringLiteral("x"), 3421, "1"},
        {"n", QStringLiteral("12x"), 3421, "1"},
        {"n", 40000, 6, "1"},
        {"n", QStringLiteral("40000"), 6, "1"},
        {"n", QStringLiteral("-32769"), 6, "1"},
        {"t", QStringLiteral("123456"), 0, "'123456'"},
        {"t", QStringLiteral("1234567"), 3163, "'before'"},
        // The size counts characters, not the bytes they take.
        {"t", QString(6, QChar(0xE9)), 0, "'\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9'"},
        {"t", QString(7, QChar(0xE9)), 3163, "'before'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(c.field, shown(c.value)).toStdString());
        const QString field = QString::fromLatin1(c.field);
        // Each case starts from 1 and "before" in a pending edit. When the setValue under test
        // raises, the edit stays open with the earlier value, so update still works and stores
        // that.
        rs->edit();
        rs->setValue(QStringLiteral("n"), 1);
        rs->setValue(QStringLiteral("t"), QStringLiteral("before"));
        EXPECT_EQ(errorOf([&] { rs->setValue(field, c.value); }), c.error);
        rs->update();
        EXPECT_EQ(shown(rs->value(field)), QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(rs->recordCount(), 1);
}

TEST_F(DatabaseTest, AnAppendedFieldComesLastAndIsNullInEarlierRecords) {
    const QString p = fileWithRecords(QStringLiteral("Append.tbx"), 2);
    {
        std::unique_ptr<Database> db = Database::open(p, kPassword);
        // The default counts only for records added later: r1 and r2 read Null in the new field,
        // while r3 gets ''.
        db->appendField(QStringLiteral("T"), textField(QStringLiteral("EDate"), 10, QString()));
        std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
        addRecord(*rs, {QStringLiteral("r3")});
        EXPECT_EQ(errorOf([&] {
                      db->appendField(QStringLiteral("Missing"),
                                      textField(QStringLiteral("x"), 10));
                  }),
                  3265);
    }
    std::unique_ptr<Database> db = Database::open(p, kPassword);
    const std::optional<TableDef> def = db->tableDef(QStringLiteral("T"));
    ASSERT_TRUE(def.has_value());
    // The field v, the ten numbered ones and EDate make 12, which puts EDate at ordinal 11.
    ASSERT_EQ(def->fields.size(), 12u);
    EXPECT_EQ(def->fields.back().name, QStringLiteral("EDate"));
    EXPECT_EQ(def->fields.back().size, 10);
    std::unique_ptr<RecordSet> rs = db->openRecordSet(QStringLiteral("T"));
    QStringList endDates;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        endDates << shown(rs->value(11));
    EXPECT_EQ(endDates, (QStringList{"Null", "Null", "''"}));
}

TEST_F(DatabaseTest, OpeningFailsWithANumberAndLeavesTheFileAsItWas) {
    const QString game = fileWithRecords(QStringLiteral("Game.tbx"), 300);

    struct Case {
        const char* name;
        std::function<QString()> arrange; // the path to open
        int error;                        // 0: any number will do
        QString password = kPassword;
    };
    const std::vector<Case> cases = {
        {"missing file", [&] { return path(QStringLiteral("None.tbx")); }, 53},
        {"missing folder", [&] { return path(QStringLiteral("Nowhere/None.tbx")); }, 76},
        {"a folder",
         [&] {
             QDir(dir.path()).mkdir(QStringLiteral("Folder.tbx"));
             return path(QStringLiteral("Folder.tbx"));
         },
         75},
        {"empty path", [] { return QString(); }, 52},
        {"wrong password", [&] { return game; }, 3031, QStringLiteral("741QRmoz86094")},
        {"a database without a key",
         [&] {
             // SQLCipher writes a plain SQLite file for an attached database with an empty key.
             const QString p = path(QStringLiteral("Plain.tbx"));
             // The keyed database is only the host: the plain file is written through the
             // attachment and let go by the detach before its path is returned.
             std::unique_ptr<Database> db =
                 Database::create(path(QStringLiteral("Keyed.tbx")), kPassword);
             db->exec("ATTACH DATABASE '" + QFile::encodeName(p) + "' AS plain KEY ''");
             db->exec("CREATE TABLE plain.T (v TEXT)");
             db->exec("DETACH DATABASE plain");
             return p;
         },
         3031},
        // A file of no bytes is not a game either, though the engine would take it for
        // a new, empty database.
        {"an empty file",
         [&] {
             const QString p = path(QStringLiteral("Empty.tbx"));
             QFile file(p);
             // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
             // lambda has to return a path.
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return p;
         },
         3031},
        {"truncated game file",
         [&] {
             const QString p = path(QStringLiteral("Cut.tbx"));
             QFile::copy(game, p);
             QFile file(p);
             // QFile can tell the size of a closed file and resize it by name. A file of 12288
             // bytes, for example, would be cut to 4096.
             const qint64 size = file.size();
             EXPECT_GT(size, 8 * 1024) << "the game file is too small to cut";
             file.resize(size / 3);
             return p;
         },
         0},
        {"random bytes",
         [&] {
             const QString p = path(QStringLiteral("Noise.tbx"));
             QFile file(p);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             // A fixed seed gives the same noise on every run. The unsigned product wraps at 32
             // bits and the top byte is taken: the first step gives 3554416254, whose top byte is
             // 211.
             quint32 x = 12345;
             QByteArray bytes;
             for (int i = 0; i < 8192; ++i) {
                 x = x * 1103515245u + 12345u;
                 bytes.append(static_cast<char>(x >> 24));
             }
             file.write(bytes);
             return p;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // arrange may create the file, so it runs before the existence and the snapshot are
        // recorded; otherwise its own writes would count as changes.
        const QString p = c.arrange();
        const bool existed = QFileInfo::exists(p);
        const FileSnapshot before = snapshot(p);
        int number = 0;
        // Serves the failure text only, telling a refusal to open from an error met while reading.
        bool opened = false;
        try {
            // The database lives inside the try block, so it is closed before the second snapshot
            // is taken.
            std::unique_ptr<Database> db = Database::open(p, c.password);
            opened = true;
            // A damaged file may open; reading it through must then fail.
            for (const QString& table : {QStringLiteral("T"), QStringLiteral("Miscx")})
                records(*db, table);
            ADD_FAILURE() << "the file opened and read without an error";
        } catch (const AppError& e) {
            number = e.number;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a numbered error: " << e.what();
        }
        if (c.error != 0)
            EXPECT_EQ(number, c.error) << (opened ? "the file opened; reading it failed" : "");
        else
            EXPECT_NE(number, 0);
        // A failed open must not create the file it did not find.
        EXPECT_EQ(QFileInfo::exists(p), existed);
        if (existed) {
            const FileSnapshot after = snapshot(p);
            EXPECT_TRUE(after.bytes == before.bytes)
                << "the file was written to: " << before.bytes.size() << " bytes before, "
                << after.bytes.size() << " after";
            // Time and listing also catch a rewrite with the same bytes and a file left beside
            // this one. For the folder case the bytes are empty both times, so these two checks
            // carry it.
            EXPECT_EQ(after.modified, before.modified);
            EXPECT_EQ(after.folder, before.folder);
        }
    }
    // The good file still opens with the right password.
    EXPECT_EQ(records(*Database::open(game, kPassword), QStringLiteral("T")).size(), 300);
}

TEST_F(DatabaseTest, CreatingFailsOnAnExistingFileOrAnUnreachableFolder) {
    const QString existing = path(QStringLiteral("Existing.tbx"));
    {
        // The block closes the file, so its text is on disk when the snapshot is taken.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a game");
    }
    const FileSnapshot before = snapshot(existing);
    EXPECT_EQ(errorOf([&] { Database::create(existing, kPassword); }), 3204);
    EXPECT_TRUE(snapshot(existing) == before);
    EXPECT_EQ(errorOf([&] { Database::create(path(QStringLiteral("No/New.tbx")), kPassword); }),
              76);
    // create reports the missing folder and does not make it.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("No"))));
    EXPECT_EQ(errorOf([&] { Database::create(QString(), kPassword); }), 52);
}

// The other side of the test below: run as a child process, it opens the file
// the parent names and prints what happened.
constexpr const char* kChildOpenVariable = "TOMBOLIX_TEST_OPEN_FILE";

TEST(DatabaseChildProcess, OpensTheFileTheParentNames) {
    const char* target = std::getenv(kChildOpenVariable);
    if (!target)
        GTEST_SKIP() << "runs only as a child of FileInUseFromAnotherProcess";
    QString outcome;
    try {
        // The returned database is destroyed at the end of this statement, so the child does not
        // go on holding the file.
        Database::open(QString::fromLocal8Bit(target), kPassword);
        outcome = QStringLiteral("opened");
    } catch (const AppError& e) {
        outcome = QString::number(e.number);
    }
    // A refused open does not fail this test; the outcome travels as text. openInAnotherProcess
    // searches for the same words, so the two must be changed together.
    std::cout << "open outcome: " << outcome.toStdString() << std::endl;
}

// What the child reported when it tried to open `file`.
QString openInAnotherProcess(const QString& file) {
    // Runs this same test program with a filter that picks the child test. The answer is "opened"
    // or an error number; trouble with the child itself comes back as text starting with an angle
    // bracket, which matches no expected value and so appears in the failure message.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildOpenVariable), file);
    child.setProcessEnvironment(env);
    // Other tests may leave this process in a folder that no longer exists.
    child.setWorkingDirectory(QCoreApplication::applicationDirPath());
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DatabaseChildProcess.*")});
    // waitForFinished also returns false when the child could not be started. After a kill the
    // second wait lets the process end before the QProcess is destroyed.
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("<no answer>");
    }
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    // Looked at before the output is parsed: an exception other than AppError fails the child's
    // test, and the program then exits with a code other than 0.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("<child failed: %1>\n").arg(child.errorString()) + out +
               QString::fromLocal8Bit(child.readAllStandardError());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("open outcome: (\\S+)")).match(out);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<no outcome>\n") + out;
}

TEST_F(DatabaseTest, FileInUseFromAnotherProcess) {
    const QString p = fileWithRecords(QStringLiteral("Held.tbx"), 1);
    // Read before the file is held, because POSIX record locks are dropped as soon as the process
    // closes any descriptor of the file.
    const QByteArray bytes = snapshot(p).bytes;
    {
        // Reading the file here would end this process's lock on it, so the bytes are
        // compared only once the holder is gone.
        std::unique_ptr<Database> held = Database::open(p, kPassword);
        EXPECT_EQ(errorOf([&] { Database::open(p, kPassword); }), 3045);
        // The attempt in this process comes first, so the child's 3045 also shows that the refusal
        // did not release the holder's lock.
        EXPECT_EQ(openInAnotherProcess(p), QStringLiteral("3045"));
        // The holder is not disturbed by the refused attempts.
        EXPECT_EQ(records(*held, QStringLiteral("T")).size(), 1);
    }
    EXPECT_TRUE(snapshot(p).bytes == bytes) << "opening and refusing wrote to the file";
    // With the holder gone the same call succeeds, so the refusal above was due to the holder and
    // not to the file or the child.
    EXPECT_EQ(openInAnotherProcess(p), QStringLiteral("opened"));
}

// Reading needs no write permission, writes nothing and lets other readers in, but no
// one who would write; while the file is held for writing, it is refused as in use.
TEST_F(DatabaseTest, ReadingWritesNothingAndSharesTheFileWithReadersOnly) {
    const QString p = fileWithRecords(QStringLiteral("Shared.tbx"), 3);
    // Done before the snapshot is taken. The folder itself stays writable, so a file the engine
    // made there would show in the listing.
    ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::ReadOwner));
    const FileSnapshot before = snapshot(p);
    // Both counts start at 0, so a callback that is not run fails the checks after the call.
    int read = 0;
    int nested = 0;
    Database::read(p, kPassword, [&](Database& db) {
        read = static_cast<int>(records(db, QStringLiteral("T")).size());
        Database::read(p, kPassword, [&](Database& other) {
            nested = static_cast<int>(records(other, QStringLiteral("T")).size());
        });
        // Root is not bound by the missing write permission and gets as far as the readers' lock,
        // 3045. Any other user is stopped by the permission, 75.
        EXPECT_EQ(errorOf([&] { Database::open(p, kPassword); }), ::geteuid() == 0 ? 3045 : 75);
    });
    EXPECT_EQ(read, 3);
    EXPECT_EQ(nested, 3);
    EXPECT_TRUE(snapshot(p) == before) << "reading wrote to the file or its folder";

    // The holder below opens the file for writing, which needs the write permission back.
    ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    {
        const std::unique_ptr<Database> held = Database::open(p, kPassword);
        // An empty callback will do here and below, as these reads are expected to fail before
        // there is a database to hand over.
        EXPECT_EQ(errorOf([&] { Database::read(p, kPassword, {}); }), 3045);
    }
    EXPECT_EQ(errorOf([&] { Database::read(path(QStringLiteral("None.tbx")), kPassword, {}); }),
              53);
    QDir(dir.path()).mkdir(QStringLiteral("Folder.tbx"));
    EXPECT_EQ(errorOf([&] { Database::read(path(QStringLiteral("Folder.tbx")), kPassword, {}); }),
              75);
    EXPECT_EQ(errorOf([&] { Database::read(p, QStringLiteral("741QRmoz86094"), {}); }), 3031);
}

TEST_F(DatabaseTest, OnlyACommittedTransactionReachesTheFile) {
    const QString p = fileWithRecords(QStringLiteral("Tx.tbx"), 1);
    // Cuts each record line at the first separator, so 'r1' | '2' | '2' becomes 'r1' with its
    // quotes.
    auto names = [](Database& db) {
        QStringList out;
        for (const QString& r : records(db, QStringLiteral("T")))
            out << r.section(QStringLiteral(" | "), 0, 0);
        return out;
    };
    // Writes inside a transaction: an edit, then an appended record.
    auto writeInside = [](Database& db, const QString& name) {
        // The record set is destroyed when the lambda returns, so the caller ends or abandons the
        // transaction with no cursor left open.
        std::unique_ptr<RecordSet> rs = db.openRecordSet(QStringLiteral("T"));
        rs->moveFirst();
        rs->edit();
        rs->setValue(0, name);
        rs->update();
        addRecord(*rs, {QStringLiteral("extra")});
    };
    const FileSnapshot before = snapshot(p);
    {
        std::unique_ptr<Database> db = Database::open(p, kPassword);
        db->beginTransaction();
        writeInside(*db, QStringLiteral("rolled back"));
        db->rollback();
        // Both writes must be undone: the first name is r1 again and the extra record is gone.
        EXPECT_EQ(names(*db), QStringList{"'r1'"});
        // Released in the middle of a transaction.
        db->beginTransaction();
        writeInside(*db, QStringLiteral("never ended"));
    }
    // Compared after the block, once the database is closed, since a transaction still open at
    // that point must leave no trace in the file.
    EXPECT_TRUE(snapshot(p).bytes == before.bytes) << "an unfinished transaction changed the file";
    {
        std::unique_ptr<Database> db = Database::open(p, kPassword);
        EXPECT_EQ(names(*db), QStringList{"'r1'"});
        db->beginTransaction();
        writeInside(*db, QStringLiteral("committed"));
        db->commit();
    }
    // The temporary database lives until the whole statement ends, so names can still read from
    // it. Exactly two records show that nothing of the two abandoned attempts came through.
    EXPECT_EQ(names(*Database::open(p, kPassword)), (QStringList{"'committed'", "'extra'"}));
}

} // namespace
} // namespace tbx::test
