#pragma once

// The game file's tables, fields and markers, shared by its schema (check, prove,
// create, upgrade) and its reading and writing.

#include "files/Database.h"
#include "game/TextValue.h"
#include "platform/AppError.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tbx::gamefile {

inline const QString kPlayers = QStringLiteral("Playerx");
inline const QString kNumbers = QStringLiteral("Numberx");
inline const QString kMisc = QStringLiteral("Miscx");
// The draw log: one record per mark or unmark, oldest first. A file may lack it.
inline const QString kDraws = QStringLiteral("Drawx");
inline const QString kSelected = QStringLiteral("  w");
inline const QString kOutOfGame = QStringLiteral("  x");
// The longest values a save writes: a name in its stored form (one space and at
// most 15 characters) and a number with its marker ("54  w").
inline constexpr int kNameValueLength = 16;
// Playerx holds the match count in field 0, the name in field 1, the picks after.
inline constexpr int kFirstPickField = 2;
inline constexpr int kPickValueLength = 5;

inline FieldDef textField(const QString& name, int size) {
    return FieldDef{name, FieldType::Text, size, true, QString()};
}

inline FieldDef integerField(const QString& name, int defaultValue) {
    return FieldDef{name, FieldType::Integer, 0, false, defaultValue};
}

inline QString textOf(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

[[noreturn]] inline void notAGame(const QString& why) {
    throw AppError(dberr::NotAGameFile,
                   QStringLiteral("The file is not a Tombolix game (%1).").arg(why));
}

// A text field that takes any value of up to `chars` characters, and the empty text
// when `mayBeEmpty`.
inline bool holdsText(const FieldDef& f, int chars, bool mayBeEmpty) {
    return f.type == FieldType::Text && (f.size == 0 || f.size >= chars) &&
           (f.allowZeroLength || !mayBeEmpty);
}

// A field that takes a whole number of up to `chars` digits.
inline bool holdsNumber(const FieldDef& f, int chars) {
    return f.type == FieldType::Integer || holdsText(f, chars, false);
}

inline const FieldDef* fieldNamed(const TableDef& table, const QString& name) {
    for (const FieldDef& f : table.fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

inline TableDef tableOf(Database& db, const QString& name) {
    std::optional<TableDef> def = db.tableDef(name);
    if (!def)
        notAGame(QStringLiteral("no table ") + name);
    return std::move(*def);
}

// The number a text of digits gives when it lies within low..high, else 0.
inline int numberIn(const QString& text, int low, int high) {
    if (!isNumberText(text))
        return 0;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= low && n <= high ? n : 0;
}

// The index of a player-columns menu item for N, or -1.
inline int columnsIndex(int n) {
    switch (n) {
    case 5:
        return 0;
    case 10:
        return 1;
    case 15:
        return 2;
    case 20:
        return 3;
    case 6:
        return 5;
    default:
        return -1;
    }
}

} // namespace tbx::gamefile
