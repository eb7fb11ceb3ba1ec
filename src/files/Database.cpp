#include "Database.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>
#include <map>

#define SQLITE_HAS_CODEC 1
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

namespace tbx {

namespace {

QByteArray quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

QByteArray literal(const QVariant& value) {
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return QByteArray::number(value.toLongLong());
    QString s = value.toString();
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return '\'' + s.toUtf8() + '\'';
}

[[noreturn]] void fail(int number, const QString& description) {
    throw AppError(number, description);
}

// Maps an engine result onto the numbers the program's messages know.
[[noreturn]] void failFromEngine(sqlite3* db, int rc) {
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        fail(dberr::FileInUse, QStringLiteral("The file is in use by another program."));
    case SQLITE_NOTADB:
        fail(dberr::NotValidPassword,
             QStringLiteral("Not a valid password, or the file is not a Tombolix game."));
    case SQLITE_CORRUPT:
        fail(dberr::NotValidPassword,
             QStringLiteral("The game file is damaged or is not a Tombolix game."));
    case SQLITE_FULL:
        fail(61, QStringLiteral("Disk full"));
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_AUTH:
        fail(err::PathFileAccess, QStringLiteral("Path/File access error"));
    default:
        fail(dberr::EngineError, QStringLiteral("Database engine error: ") + detail);
    }
}

void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        failFromEngine(db, rc);
}

QByteArray columnDefinition(const FieldDef& f) {
    QByteArray def = quoted(f.name) + ' ';
    if (f.type == FieldType::Integer) {
        def += "SMALLINT";
    } else {
        def += f.allowZeroLength ? "TEXT" : "NONEMPTY TEXT";
        def += '(' + QByteArray::number(std::max(1, f.size)) + ')';
    }
    if (f.defaultValue.isValid())
        def += " DEFAULT " + literal(f.defaultValue);
    return def;
}

// Checks a path before the engine sees it, with the numbers of the file system's errors.
void checkPath(const QString& path, bool creating) {
    if (path.trimmed().isEmpty() || path.contains(QChar(0)))
        fail(err::BadFileName, QStringLiteral("Bad file name or number"));
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (creating) {
        if (info.exists())
            fail(dberr::DatabaseExists, QStringLiteral("Database already exists."));
        if (!folder.isDir())
            fail(err::PathNotFound, QStringLiteral("Path not found"));
        if (!folder.isWritable())
            fail(err::PathFileAccess, QStringLiteral("Path/File access error"));
        return;
    }
    if (!info.exists()) {
        if (!folder.isDir())
            fail(err::PathNotFound, QStringLiteral("Path not found"));
        fail(err::FileNotFound, QStringLiteral("File not found"));
    }
    if (info.isDir() || !info.isReadable() || !info.isWritable())
        fail(err::PathFileAccess, QStringLiteral("Path/File access error"));
}

class Statement {
public:
    Statement(sqlite3* db, const QByteArray& sql) : m_db(db) {
        check(db, sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &m_stmt,
                                     nullptr));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& v) {
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
        } else {
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        check(m_db, rc);
    }
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            failFromEngine(m_db, rc);
        return false;
    }
    void reset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    QVariant column(int i) const {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return static_cast<int>(sqlite3_column_int64(m_stmt, i));
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                     sqlite3_column_bytes(m_stmt, i));
        }
    }
    qint64 integer(int i) const { return sqlite3_column_int64(m_stmt, i); }
    QString text(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_stmt, i)) : QString();
    }
    bool isNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

namespace {

#ifdef TOMBOLIX_KEY_ROUNDS
int g_keyDerivationRounds = 0;
#endif

// The engine's key derivation: PBKDF2 with HMAC-SHA1 over the password and the
// file's salt, as many rounds as the engine's default, into a 256-bit key.
constexpr int kDefaultKeyRounds = 64000;
constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;

int keyRounds() {
#ifdef TOMBOLIX_KEY_ROUNDS
    if (g_keyDerivationRounds > 0)
        return g_keyDerivationRounds;
#endif
    return kDefaultKeyRounds;
}

// The key of an existing file in the engine's raw form (key and salt in hex), so that
// the engine does not derive it again. Deriving costs tens of milliseconds and an open
// needs the key for two connections, a Save As for the copy as well: the keys derived
// last are kept for the life of the process, as the password itself is.
QByteArray rawKeyFor(sqlite3* db, const QByteArray& password) {
    // The salt is read through the engine's own handle on the file: closing another
    // handle on it would end the locks this process holds on the file.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return {};
    QByteArray salt(kSaltSize, '\0');
    if (file->pMethods->xRead(file, salt.data(), kSaltSize, 0) != SQLITE_OK)
        return {}; // a new or tiny file: the engine decides what it is
    const int rounds = keyRounds();
    const QByteArray cacheKey = password + '\0' + salt + QByteArray::number(rounds);
    static std::map<QByteArray, QByteArray> derived;
    if (const auto it = derived.find(cacheKey); it != derived.end())
        return it->second;
    unsigned char key[kKeySize];
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), static_cast<int>(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), kSaltSize,
                               rounds, kKeySize, key) != 1)
        return {};
    const QByteArray raw = "x'" + QByteArray(reinterpret_cast<const char*>(key), kKeySize).toHex() +
                           salt.toHex() + '\'';
    OPENSSL_cleanse(key, sizeof key);
    if (derived.size() >= 8)
        derived.clear();
    derived.emplace(cacheKey, raw);
    return raw;
}

void applyKey(sqlite3* db, const QString& password, bool creating) {
    const QByteArray secret = password.toUtf8();
    const QByteArray raw = creating ? QByteArray() : rawKeyFor(db, secret);
    const QByteArray& key = raw.isEmpty() ? secret : raw;
    check(db, sqlite3_key(db, key.constData(), static_cast<int>(key.size())));
#ifdef TOMBOLIX_KEY_ROUNDS
    if (raw.isEmpty() && g_keyDerivationRounds > 0) {
        const QByteArray pragma = "PRAGMA kdf_iter = " + QByteArray::number(g_keyDerivationRounds);
        check(db, sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr));
    }
#endif
}

// The read-only look met a file whose last transaction was never finished: the
// engine would have to undo it, which means writing.
struct UnfinishedTransaction {};

// Reads the schema through the key; a file without a single table is not one of
// ours, whatever the engine makes of it (an empty or tiny file reads as a new
// database).
void readSchema(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    const qint64 tables = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        // Reading the schema is the first read, so this is where the engine finds out.
        if (sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK)
            throw UnfinishedTransaction{};
        failFromEngine(db, rc);
    }
    if (tables == 0)
        fail(dberr::NotValidPassword,
             QStringLiteral("Not a valid password, or the file is not a Tombolix game."));
}

// Every page of a game file has this size (SQLCipher 3's). A journal's header names
// the size of the pages it holds; undoing pages of another size overruns the
// engine's buffers, so such a journal is not ours.
constexpr quint32 kPageSize = 1024;

bool journalHoldsOurPages(const QString& journal) {
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(28);
    if (header.size() < 28)
        return true; // too short to be undone at all
    const auto byte = [&](int i) { return static_cast<quint32>(static_cast<quint8>(header[i])); };
    const quint32 pageSize = byte(24) << 24 | byte(25) << 16 | byte(26) << 8 | byte(27);
    return pageSize == 0 || pageSize == kPageSize; // 0: the file's own
}

} // namespace

#ifdef TOMBOLIX_KEY_ROUNDS
void Database::setKeyDerivationRounds(int rounds) {
    g_keyDerivationRounds = rounds;
}
#endif

sqlite3* Database::openHandle(const QString& path, const QString& password, Access access) {
    sqlite3* db = nullptr;
    const int flags = access == Access::Look     ? SQLITE_OPEN_READONLY
                      : access == Access::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                 : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        fail(err::PathFileAccess, QStringLiteral("Path/File access error"));
    }
    try {
        sqlite3_busy_timeout(db, 0);
        applyKey(db, password, access == Access::Create);
        switch (access) {
        case Access::Create:
            // The first write creates the file and takes the exclusive lock.
            check(db, sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr));
            check(db, sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr));
            break;
        case Access::Open:
            // Reading proves the key; an empty exclusive transaction takes the lock
            // for as long as the game stays open, without writing anything.
            check(db, sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr));
            readSchema(db);
            check(db, sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr));
            break;
        case Access::Look:
        case Access::LookAtCopy:
            readSchema(db);
            break;
        }
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

void Database::prove(const QString& path, const QString& password, const Proof& proof) {
    // Declared first so that it outlives the connection to the copy inside it.
    std::optional<QTemporaryDir> copyFolder;
    std::unique_ptr<Database> look;
    try {
        look.reset(new Database(openHandle(path, password, Access::Look), path));
    } catch (const UnfinishedTransaction&) {
        const QString journal = QStringLiteral("-journal");
        if (!journalHoldsOurPages(path + journal))
            fail(dberr::NotValidPassword,
                 QStringLiteral("The game file is damaged or is not a Tombolix game."));
        copyFolder.emplace();
        const QString copy = copyFolder->filePath(QStringLiteral("game"));
        if (!copyFolder->isValid() || !QFile::copy(path, copy) ||
            !QFile::copy(path + journal, copy + journal))
            fail(err::PathFileAccess, QStringLiteral("Path/File access error"));
        look.reset(new Database(openHandle(copy, password, Access::LookAtCopy), path));
        // Undoing a transaction gives back pages the file or its journal holds; a
        // journal that claims more is damaged (it would grow the file without end).
        if (QFileInfo(copy).size() > QFileInfo(path).size() + QFileInfo(path + journal).size())
            fail(dberr::NotValidPassword,
                 QStringLiteral("The game file is damaged or is not a Tombolix game."));
    }
    if (proof)
        proof(*look);
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& password,
                                           const QString& locale, int options) {
    Q_UNUSED(locale);
    Q_UNUSED(options);
    checkPath(path, true);
    return std::unique_ptr<Database>(
        new Database(openHandle(path, password, Access::Create), path));
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& password,
                                         const Proof& proof) {
    checkPath(path, false);
    prove(path, password, proof);
    return std::unique_ptr<Database>(new Database(openHandle(path, password, Access::Open), path));
}

Database::~Database() {
    if (m_inTransaction)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void Database::exec(const QByteArray& sql) const {
    check(m_db, sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr));
}

void Database::setPassword(const QString& oldPassword, const QString& newPassword) {
    Q_UNUSED(oldPassword);
    const QByteArray key = newPassword.toUtf8();
    check(m_db, sqlite3_rekey(m_db, key.constData(), static_cast<int>(key.size())));
}

void Database::createTable(const TableDef& table) {
    if (table.fields.empty())
        fail(dberr::EngineError, QStringLiteral("A table needs at least one field."));
    QByteArray sql = "CREATE TABLE " + quoted(table.name) + " (";
    for (size_t i = 0; i < table.fields.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += columnDefinition(table.fields[i]);
    }
    sql += ')';
    exec(sql);
}

std::optional<TableDef> Database::tableDef(const QString& name) const {
    Statement info(m_db, "PRAGMA table_info(" + quoted(name) + ")");
    TableDef def{name, {}};
    while (info.step()) {
        FieldDef f;
        f.name = info.text(1);
        const QString type = info.text(2).toUpper();
        // The engine's rules for what a declared type stores: INT whole numbers; CHAR,
        // CLOB and TEXT texts; BLOB or no type whatever is given; anything else numbers.
        auto declares = [&](const char* word) { return type.contains(QLatin1String(word)); };
        if (declares("INT")) {
            f.type = FieldType::Integer;
        } else if (!declares("CHAR") && !declares("CLOB") && !declares("TEXT") &&
                   !declares("BLOB") && !type.trimmed().isEmpty()) {
            f.type = FieldType::Other;
        } else {
            f.type = FieldType::Text;
            f.allowZeroLength = !type.startsWith(QLatin1String("NONEMPTY"));
            const qsizetype open = type.indexOf(QLatin1Char('('));
            const qsizetype close = type.indexOf(QLatin1Char(')'));
            if (open >= 0 && close > open)
                f.size = type.mid(open + 1, close - open - 1).trimmed().toInt();
        }
        if (!info.isNull(4)) {
            const QString d = info.text(4);
            if (f.type == FieldType::Integer) {
                f.defaultValue = d.toInt();
            } else if (d.size() >= 2 && d.startsWith(QLatin1Char('\'')) &&
                       d.endsWith(QLatin1Char('\''))) {
                QString inner = d.mid(1, d.size() - 2);
                inner.replace(QStringLiteral("''"), QStringLiteral("'"));
                f.defaultValue = inner;
            } else {
                f.defaultValue = d;
            }
        }
        def.fields.push_back(std::move(f));
    }
    if (def.fields.empty())
        return std::nullopt;
    return def;
}

void Database::appendField(const QString& table, const FieldDef& field) {
    if (!tableDef(table))
        fail(dberr::ItemNotFound, QStringLiteral("Item not found in this collection."));
    exec("ALTER TABLE " + quoted(table) + " ADD COLUMN " + columnDefinition(field));
    // Records that were there before the field hold nothing in it.
    exec("UPDATE " + quoted(table) + " SET " + quoted(field.name) + " = NULL");
}

std::unique_ptr<RecordSet> Database::openRecordSet(const QString& table) {
    std::optional<TableDef> def = tableDef(table);
    if (!def)
        fail(dberr::ItemNotFound, QStringLiteral("Item not found in this collection."));
    return std::unique_ptr<RecordSet>(new RecordSet(*this, std::move(*def)));
}

void Database::beginTransaction() {
    exec("BEGIN IMMEDIATE");
    m_inTransaction = true;
}

void Database::commit() {
    exec("COMMIT");
    m_inTransaction = false;
}

void Database::rollback() {
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    exec("ROLLBACK");
}

struct RecordSet::Statements {
    std::unique_ptr<Statement> select;
    std::map<std::vector<int>, std::unique_ptr<Statement>> update;
    std::map<std::vector<int>, std::unique_ptr<Statement>> insert;
};

RecordSet::RecordSet(Database& db, TableDef table)
    : m_db(db), m_table(std::move(table)), m_statements(std::make_unique<Statements>()) {
    Statement ids(m_db.m_db, "SELECT rowid FROM " + quoted(m_table.name) + " ORDER BY rowid");
    while (ids.step())
        m_rowids.push_back(ids.integer(0));
    m_values.assign(m_table.fields.size(), QVariant());
    m_set.assign(m_table.fields.size(), false);
}

RecordSet::~RecordSet() = default;

QStringList RecordSet::fieldNames() const {
    QStringList names;
    for (const FieldDef& f : m_table.fields)
        names << f.name;
    return names;
}

int RecordSet::ordinalOf(const QString& name) const {
    for (size_t i = 0; i < m_table.fields.size(); ++i) {
        if (m_table.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    fail(dberr::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

const FieldDef& RecordSet::field(int ordinal) const {
    if (ordinal < 0 || ordinal >= fieldCount())
        fail(dberr::ItemNotFound, QStringLiteral("Item not found in this collection."));
    return m_table.fields[static_cast<size_t>(ordinal)];
}

void RecordSet::moved() {
    m_mode = Mode::None;
    m_loaded = false;
}

void RecordSet::loadCurrent() const {
    if (m_loaded)
        return;
    m_loaded = true;
    m_values.assign(m_table.fields.size(), QVariant());
    if (eof())
        return;
    std::unique_ptr<Statement>& row = m_statements->select;
    if (!row)
        row = std::make_unique<Statement>(m_db.m_db, "SELECT * FROM " + quoted(m_table.name) +
                                                         " WHERE rowid = ?");
    row->reset();
    row->bind(1, m_rowids[static_cast<size_t>(m_pos)]);
    if (row->step()) {
        for (int i = 0; i < fieldCount(); ++i)
            m_values[static_cast<size_t>(i)] = row->column(i);
    }
    row->reset();
}

void RecordSet::moveFirst() {
    m_pos = 0;
    moved();
}

void RecordSet::moveLast() {
    m_pos = std::max(0, recordCount() - 1);
    moved();
}

void RecordSet::moveNext() {
    if (eof())
        fail(dberr::NoCurrentRecord, QStringLiteral("No current record."));
    ++m_pos;
    moved();
}

void RecordSet::edit() {
    if (eof())
        fail(dberr::NoCurrentRecord, QStringLiteral("No current record."));
    loadCurrent();
    m_mode = Mode::Edit;
    m_set.assign(m_table.fields.size(), false);
}

void RecordSet::addNew() {
    m_mode = Mode::AddNew;
    m_loaded = true;
    m_set.assign(m_table.fields.size(), false);
    for (size_t i = 0; i < m_table.fields.size(); ++i)
        m_values[i] = m_table.fields[i].defaultValue;
}

QVariant RecordSet::value(int ordinal) const {
    field(ordinal);
    if (m_mode == Mode::None && eof())
        fail(dberr::NoCurrentRecord, QStringLiteral("No current record."));
    loadCurrent();
    return m_values[static_cast<size_t>(ordinal)];
}

QVariant RecordSet::checked(const FieldDef& f, const QVariant& value) const {
    if (!value.isValid() || value.isNull())
        return {};
    if (f.type == FieldType::Integer) {
        bool ok = false;
        qlonglong n = 0;
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            n = value.toLongLong();
            ok = true;
        } else {
            const QString text = value.toString().trimmed();
            n = text.toLongLong(&ok);
            if (!ok) {
                const double d = text.toDouble(&ok);
                n = static_cast<qlonglong>(std::llround(d));
                if (ok && std::abs(d) > 1e12)
                    fail(dberr::Overflow, QStringLiteral("Overflow"));
            }
            if (!ok)
                fail(dberr::ConversionError, QStringLiteral("Data type conversion error."));
        }
        if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
            fail(dberr::Overflow, QStringLiteral("Overflow"));
        return static_cast<int>(n);
    }
    const QString text = value.toString();
    if (f.size > 0 && text.size() > f.size)
        fail(dberr::FieldTooSmall,
             QStringLiteral("The field is too small to accept the amount of data you attempted "
                            "to add."));
    if (text.isEmpty() && !f.allowZeroLength)
        fail(dberr::ZeroLengthNotAllowed, QStringLiteral("Field cannot be a zero-length string."));
    return text;
}

void RecordSet::setValue(int ordinal, const QVariant& value) {
    const FieldDef& f = field(ordinal);
    if (m_mode == Mode::None)
        fail(dberr::UpdateWithoutEdit,
             QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    m_values[static_cast<size_t>(ordinal)] = checked(f, value);
    m_set[static_cast<size_t>(ordinal)] = true;
}

void RecordSet::update() {
    if (m_mode == Mode::None)
        fail(dberr::UpdateWithoutEdit,
             QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    std::vector<int> columns;
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_set[static_cast<size_t>(i)])
            columns.push_back(i);
    }
    auto columnName = [&](int c) { return quoted(m_table.fields[static_cast<size_t>(c)].name); };
    const QByteArray table = quoted(m_table.name);
    if (m_mode == Mode::Edit) {
        if (!columns.empty()) {
            std::unique_ptr<Statement>& st = m_statements->update[columns];
            if (!st) {
                QByteArray sql = "UPDATE " + table + " SET ";
                for (size_t k = 0; k < columns.size(); ++k)
                    sql += (k ? ", " : "") + columnName(columns[k]) + " = ?";
                st = std::make_unique<Statement>(m_db.m_db, sql + " WHERE rowid = ?");
            }
            st->reset();
            int index = 1;
            for (int c : columns)
                st->bind(index++, m_values[static_cast<size_t>(c)]);
            st->bind(index, m_rowids[static_cast<size_t>(m_pos)]);
            st->step();
            st->reset();
        }
        // The record now holds exactly the edited values.
        m_loaded = true;
    } else {
        std::unique_ptr<Statement>& st = m_statements->insert[columns];
        if (!st) {
            QByteArray sql = "INSERT INTO " + table;
            if (columns.empty()) {
                sql += " DEFAULT VALUES";
            } else {
                QByteArray names;
                QByteArray marks;
                for (size_t k = 0; k < columns.size(); ++k) {
                    names += (k ? ", " : "") + columnName(columns[k]);
                    marks += k ? ", ?" : "?";
                }
                sql += " (" + names + ") VALUES (" + marks + ')';
            }
            st = std::make_unique<Statement>(m_db.m_db, sql);
        }
        st->reset();
        int index = 1;
        for (int c : columns)
            st->bind(index++, m_values[static_cast<size_t>(c)]);
        st->step();
        st->reset();
        const bool wasAtEnd = eof();
        m_rowids.push_back(sqlite3_last_insert_rowid(m_db.m_db));
        // The record that was current before AddNew stays current (the end stays the end).
        if (wasAtEnd)
            m_pos = recordCount();
        m_loaded = false;
    }
    m_mode = Mode::None;
}

} // namespace tbx
