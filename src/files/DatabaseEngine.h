#pragma once

// The engine under the game file store, shared by the connection (Database.cpp), its
// key (DatabaseKey.cpp) and the record sets (RecordSet.cpp): the mapping of engine
// results onto the program's error numbers, quoting, the key, and one prepared
// statement.

#include "files/Database.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace tbx::engine {

[[noreturn]] void fail(int number, const QString& description);
// Maps an engine result onto the numbers the program's messages know.
[[noreturn]] void failFromEngine(sqlite3* db, int rc);
// Raises AppError for anything but OK, ROW and DONE.
void check(sqlite3* db, int rc);
// An identifier as SQL text, in double quotes.
QByteArray quoted(const QString& identifier);
// Keys a fresh handle: a new file with the password, an existing one with the key
// derived from it and the file's salt.
void applyKey(sqlite3* db, const QString& password, bool creating);
// Makes the engine's locks on a file last until the engine closes its own handle on
// it, whatever else in this process opens and closes the file (DatabaseLocks.cpp).
void keepLocksOnOwnHandle();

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
    int columnCount() const { return sqlite3_column_count(m_stmt); }
    bool isNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace tbx::engine
