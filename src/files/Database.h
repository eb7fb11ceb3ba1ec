#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace tbx {

namespace engine {
class Statement;
}

// The game file store: an encrypted SQLite (SQLCipher) file holding tables of
// text and 16-bit integer fields, addressed by ordinal in creation order, with
// records kept in the order they were added. Failures raise AppError with the
// numbers the program's messages know (53, 76, 75, 52, 3045, ...).
// Other: a field of another program's making whose declared type has the engine
// turn a text of digits into a number (REAL, NUMERIC, ...): it reads, but a text
// written to it may not come back as it was.
enum class FieldType { Integer = 3, Text = 10, Other = 0 };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters, text fields only
    bool allowZeroLength = false;
    QVariant defaultValue; // null: none
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
};

namespace dberr {
inline constexpr int Overflow = 6;
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int NotValidPassword = 3031;
inline constexpr int FileInUse = 3045;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int DatabaseExists = 3204;
inline constexpr int ItemNotFound = 3265;
inline constexpr int ZeroLengthNotAllowed = 3315;
inline constexpr int ConversionError = 3421;
inline constexpr int NotAGameFile = 3343;
inline constexpr int EngineError = 3000;
} // namespace dberr

class RecordSet;
class Query;
class FileHold;

class Database {
public:
    // A new encrypted file keyed with `password`, held exclusively. Fails when the
    // file exists or cannot be written. `locale` and `options` are accepted for
    // callers that pass them; every page is encrypted regardless.
    static std::unique_ptr<Database> create(const QString& path, const QString& password,
                                            const QString& locale = QString(), int options = 0);
    // Looks at an open file through a read-only connection and raises AppError when
    // the file is not what the caller expects.
    using Proof = std::function<void(Database&)>;
    // Opens an existing file read-write and exclusively: another holder gets 3045.
    // The file is held before anything reads it, and the hold stays whatever else in
    // this process opens and closes the file meanwhile.
    // Nothing is written to the file until it has been proved: the key reads its
    // schema back (a file without tables is refused), and `proof` accepts a
    // read-only look at it. A file left with an unfinished transaction is proved on
    // a private copy where that transaction is undone; only a proved file has it
    // undone in place.
    static std::unique_ptr<Database> open(const QString& path, const QString& password,
                                          const Proof& proof = {});
    // Reads an existing file without writing it or anything beside it, so that a file
    // the user may read but not write will do. The file is held against every Tombolix
    // that would write it (it gets 3045, as this does while one holds the file), and
    // `reader` gets a read-only connection to it — to a private copy where an
    // unfinished transaction left in the file is undone.
    static void read(const QString& path, const QString& password, const Proof& reader);
#ifdef TOMBOLIX_KEY_ROUNDS
    // Fuzzing and sanitized builds only: fewer key-derivation rounds, so that an open costs
    // microseconds. Files made this way open only in such a build.
    static void setKeyDerivationRounds(int rounds);
#endif

    ~Database(); // releases the file
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const {
        return m_path;
    }
    // Re-keys the file: later opens must pass the new password.
    void setPassword(const QString& oldPassword, const QString& newPassword);

    void createTable(const TableDef& table);
    std::optional<TableDef> tableDef(const QString& name) const;
    // Adds a field at the end; existing records hold Null in it.
    void appendField(const QString& table, const FieldDef& field);

    std::unique_ptr<RecordSet> openRecordSet(const QString& table);
    // One statement with `?` parameters, prepared for binding and stepping.
    std::unique_ptr<Query> prepare(const QByteArray& sql);

    // Everything between begin and commit lands in the file at once or not at all.
    void beginTransaction();
    void commit();
    void rollback();

    // Runs one statement (no results); raises AppError on failure.
    void exec(const QByteArray& sql) const;

private:
    Database(sqlite3* db, QString path);
    // Look: read-only; LookAtCopy: read-write on a private copy of the file.
    enum class Access { Create, Open, Look, LookAtCopy };
    static sqlite3* openHandle(const QString& path, const QString& password, Access access);
    static void prove(const QString& path, const QString& password, const Proof& proof);
    friend class RecordSet;
    sqlite3* m_db;
    QString m_path;
    bool m_inTransaction = false;
    // Other Tombolix programs are kept out by this; the engine's own locks keep out
    // other users of the engine.
    std::unique_ptr<FileHold> m_hold;
};

// A prepared statement: values are bound to its parameters (never spliced into its
// text), and each step gives one row of its result.
class Query {
public:
    ~Query();
    // Binds parameter `index` (from 1): Null, a whole number or a text.
    void bind(int index, const QVariant& value);
    // Runs the statement to its next row: false when there is none.
    bool next();
    // Ready to run again with new values.
    void reset();
    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;

private:
    friend class Database;
    explicit Query(std::unique_ptr<engine::Statement> statement);
    std::unique_ptr<engine::Statement> m_statement;
};

// A dynaset over one table: a current record, Edit/AddNew then Update.
class RecordSet {
public:
    ~RecordSet();
    int recordCount() const { return static_cast<int>(m_rowids.size()); }
    void moveFirst();
    void moveLast();
    void moveNext();
    bool eof() const { return m_pos >= static_cast<int>(m_rowids.size()); }

    void edit();
    void addNew();
    void update();

    int fieldCount() const { return static_cast<int>(m_table.fields.size()); }
    QStringList fieldNames() const;
    int ordinalOf(const QString& name) const; // raises 3265 when missing
    // Null (an invalid QVariant) for a field that holds nothing.
    QVariant value(int ordinal) const;
    QVariant value(const QString& name) const { return value(ordinalOf(name)); }
    void setValue(int ordinal, const QVariant& value);
    void setValue(const QString& name, const QVariant& value) { setValue(ordinalOf(name), value); }
    void close() {}

private:
    friend class Database;
    RecordSet(Database& db, TableDef table);
    enum class Mode { None, Edit, AddNew };
    // Reads the current record when its values are first asked for.
    void loadCurrent() const;
    void moved();
    struct Statements;
    const FieldDef& field(int ordinal) const;
    QVariant checked(const FieldDef& f, const QVariant& value) const;

    Database& m_db;
    TableDef m_table;
    std::vector<qint64> m_rowids;
    int m_pos = 0;
    Mode m_mode = Mode::None;
    mutable std::vector<QVariant> m_values;
    mutable bool m_loaded = false;
    std::vector<bool> m_set;
    std::unique_ptr<Statements> m_statements; // prepared once per record set
};

} // namespace tbx
