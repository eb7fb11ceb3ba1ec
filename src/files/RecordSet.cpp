// The record sets over a table of the game file: moving, reading, Edit/AddNew and Update,
// with each statement prepared once per record set.

#include "Database.h"

#include "DatabaseEngine.h"

#include <limits>
#include <map>

namespace tbx {

using namespace engine;

struct RecordSet::Statements {
    std::unique_ptr<Statement> select;
    // Keyed by the ordinals of the fields that were set, since the SQL text depends on them:
    // setting fields 0 and 2 on record after record reuses one statement, while setting only field
    // 0 prepares a second.
    std::map<std::vector<int>, std::unique_ptr<Statement>> update;
    std::map<std::vector<int>, std::unique_ptr<Statement>> insert;
};

// The rowids are read once, in order, and positions index that list; field values are fetched only
// when asked for. Records that another record set adds or removes later do not alter the list.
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

// A move drops an Edit or AddNew that update() has not written, and marks the values stale so that
// the next read fetches the record at the new position.
void RecordSet::moved() {
    m_mode = Mode::None;
    m_loaded = false;
}

// Fills m_values on the first read after a move. At the end, or when the row is gone from the
// table, the values are null rather than those of the previous record.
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
        // SELECT * gives the columns in table order, so m_table.fields must list them in that same
        // order.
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

// Stepping from the last record to the end is allowed; only a further step from there raises.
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

// The position is kept. Marking the values as loaded stops value() from reading the current record
// over the defaults placed here. These defaults are for reading only: a field not marked as set is
// left out of the INSERT, and the table fills it in.
void RecordSet::addNew() {
    m_mode = Mode::AddNew;
    m_loaded = true;
    m_set.assign(m_table.fields.size(), false);
    for (size_t i = 0; i < m_table.fields.size(); ++i)
        m_values[i] = m_table.fields[i].defaultValue;
}

QVariant RecordSet::value(int ordinal) const {
    field(ordinal);
    // During AddNew there need be no current record, so the new record's values can be read at the
    // end too.
    if (m_mode == Mode::None && eof())
        fail(dberr::NoCurrentRecord, QStringLiteral("No current record."));
    loadCurrent();
    return m_values[static_cast<size_t>(ordinal)];
}

// Turns a value into the form its field stores, or raises. An integer field holds 16 bits: the
// text "12" gives 12, "2.5" is no whole number, so it is read as a double and rounds to 3, and
// "40000" overflows because it is beyond 32767. Null passes for either kind of field.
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
    // checked() may raise, in which case the field keeps its earlier value and is not newly marked
    // as set.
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
        // An edit that set no field writes nothing, as an UPDATE needs at least one column; it
        // still ends the edit.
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
            // SQLite takes no empty column list, so a new record with nothing set is made from
            // DEFAULT VALUES.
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
        // Asked before the rowid is added, since that moves the end. With three records and
        // position 3, the position becomes 4; left at 3 it would point at the new record.
        const bool wasAtEnd = eof();
        m_rowids.push_back(sqlite3_last_insert_rowid(m_db.m_db));
        // The record that was current before AddNew stays current (the end stays the end).
        if (wasAtEnd)
            m_pos = recordCount();
        // m_values still holds the new record's fields, so the current record must be read again.
        m_loaded = false;
    }
    m_mode = Mode::None;
}

} // namespace tbx
