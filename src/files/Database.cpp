#include "Database.h"

#include "DatabaseEngine.h"
#include "platform/AppError.h"
#include "platform/FileHold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tbx::engine {

QByteArray quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

[[noreturn]] void fail(int number, const QString& description) {
    throw AppError(number, description);
}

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

} // namespace tbx::engine

namespace tbx {

using namespace engine;

namespace {

QByteArray literal(const QVariant& value) {
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return QByteArray::number(value.toLongLong());
    QString s = value.toString();
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return '\'' + s.toUtf8() + '\'';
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
void checkPath(const QString& path, bool creating, bool writing = true) {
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
    if (info.isDir() || !info.isReadable() || (writing && !info.isWritable()))
        fail(err::PathFileAccess, QStringLiteral("Path/File access error"));
}

// After a write the disk refused (full, failing), the engine holding a file
// exclusively keeps its journal, empty, even past the close. A read brings it back to
// its settled state, in which the close removes the journal as after any other
// transaction; on a settled connection it costs a look at a page already read.
void settle(sqlite3* db) {
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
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

// The engine takes its exclusive lock only once a file is proved, through a read-only
// connection that holds nothing in between; the hold keeps the file this process's
// from before the first read to the close. It is a lock of its own on one byte of the
// page the engine sets aside for locking (it starts at 1 GiB and never holds data);
// the engine locks the first 512 bytes of that page, the hold a byte past them, so
// the two never meet.
constexpr qint64 kHoldByte = 0x40000300;

std::unique_ptr<FileHold> holdFile(const QString& path,
                                   FileHold::Kind kind = FileHold::Kind::Write) {
    auto hold = std::make_unique<FileHold>(path, kHoldByte, kind);
    switch (hold->state()) {
    case FileHold::State::Held:
        return hold;
    case FileHold::State::HeldElsewhere:
        fail(dberr::FileInUse, QStringLiteral("The file is in use by another program."));
    case FileHold::State::NotAFile:
    case FileHold::State::Failed:
        break;
    }
    fail(err::PathFileAccess, QStringLiteral("Path/File access error"));
}

} // namespace

Database::Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

sqlite3* Database::openHandle(const QString& path, const QString& password, Access access) {
    keepLocksOnOwnHandle();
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
        settle(db);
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
    std::unique_ptr<Database> db(new Database(openHandle(path, password, Access::Create), path));
    // The engine has made the file and holds it; the hold joins it at once.
    db->m_hold = holdFile(path);
    return db;
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& password,
                                         const Proof& proof) {
    checkPath(path, false);
    // Held first: a file another Tombolix holds is refused before anything reads it.
    std::unique_ptr<FileHold> hold = holdFile(path);
    prove(path, password, proof);
    std::unique_ptr<Database> db(new Database(openHandle(path, password, Access::Open), path));
    // A file put in place of the held one meanwhile is not the one held.
    if (!hold->holds(path))
        fail(dberr::FileInUse, QStringLiteral("The file is in use by another program."));
    db->m_hold = std::move(hold);
    return db;
}

void Database::read(const QString& path, const QString& password, const Proof& reader) {
    checkPath(path, false, false);
    const std::unique_ptr<FileHold> hold = holdFile(path, FileHold::Kind::Read);
    prove(path, password, [&](Database& db) {
        // The first read takes the engine's shared lock and keeps it to the end, so no
        // other program's writer changes the file between the reader's statements.
        db.exec("PRAGMA locking_mode=EXCLUSIVE");
        if (reader)
            reader(db);
    });
}

Database::~Database() {
    if (m_inTransaction)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    settle(m_db);
    sqlite3_close_v2(m_db);
    // Let go only once the engine has finished with the file.
    m_hold.reset();
}

void Database::exec(const QByteArray& sql) const {
    check(m_db, sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr));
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

std::unique_ptr<Query> Database::prepare(const QByteArray& sql) {
    return std::unique_ptr<Query>(new Query(std::make_unique<Statement>(m_db, sql)));
}

Query::Query(std::unique_ptr<engine::Statement> statement) : m_statement(std::move(statement)) {}

Query::~Query() = default;

void Query::bind(int index, const QVariant& value) {
    m_statement->bind(index, value);
}

bool Query::next() {
    return m_statement->step();
}

void Query::reset() {
    m_statement->reset();
}

int Query::columnCount() const {
    return m_statement->columnCount();
}

bool Query::isNull(int column) const {
    return m_statement->isNull(column);
}

qint64 Query::integer(int column) const {
    return m_statement->integer(column);
}

QString Query::text(int column) const {
    return m_statement->text(column);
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
    // A write the disk refused (full, failing) has had the engine undo the transaction
    // itself already; there is nothing left to roll back.
    if (!sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
    settle(m_db);
}

} // namespace tbx
