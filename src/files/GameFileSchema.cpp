// The game file's schema: the layout a file must have to be a game, the proof
// before any write, a new file and the upgrade of an older one.
#include "GameFileTables.h"
#include "GameStore.h"
#include "game/SelectionGrid.h"

#include "game/GameFiles.h"
#include "game/TextValue.h"
#include "platform/AppError.h"

#include <QDate>

namespace tbx {

using namespace gamefile;

int GameStore::checkLayout(Database& db) {
    // Playerx: the count, the name and N picks, N one of the game's column counts.
    const TableDef players = tableOf(db, kPlayers);
    // Cast before subtracting, so a table with fewer than two fields gives a negative count, which
    // columnsIndex refuses, and not a huge unsigned one. 12 fields give N = 10.
    const int columns = static_cast<int>(players.fields.size()) - 2;
    if (columnsIndex(columns) < 0)
        notAGame(QStringLiteral("%1 fields in %2").arg(players.fields.size()).arg(kPlayers));
    for (size_t i = 0; i < players.fields.size(); ++i) {
        // All of these must take the empty text as well: writeGame stores it for no matches, an
        // unnamed line and an open pick.
        const int chars = i == 0 ? 2 : i == 1 ? kNameValueLength : kPickValueLength;
        if (!holdsText(players.fields[i], chars, true))
            notAGame(QStringLiteral("field %1 of %2").arg(i).arg(kPlayers));
    }
    // Numberx: a field per selection-grid column.
    const TableDef numbers = tableOf(db, kNumbers);
    // More than 18 fields are accepted, as the extra ones are never addressed. Playerx is exact
    // because its field count is what tells N.
    if (numbers.fields.size() < 18)
        notAGame(QStringLiteral("%1 fields in %2").arg(numbers.fields.size()).arg(kNumbers));
    for (size_t i = 0; i < 18; ++i) {
        // Empty text need not fit here, since each cell starts with its number even when it has no
        // marker.
        if (!holdsText(numbers.fields[i], kPickValueLength, false))
            notAGame(QStringLiteral("field %1 of %2").arg(i).arg(kNumbers));
    }
    // Miscx: every field the save writes by name, able to take what it writes.
    const TableDef misc = tableOf(db, kMisc);
    struct Need {
        const char* name;
        bool number;
        int chars;
        bool mayBeEmpty;
    };
    // The sizes follow the longest value written: SDate needs 10 for "Start Date", not the 8 of a
    // date, and Rows needs 3 for 264. LSelect alone may be empty, which stands for no last number.
    const Need needs[] = {
        {"Version", true, static_cast<int>(versionString().size()), false},
        {"HighNum", true, 2, false},
        {"Rows", true, 3, false},
        {"LSelect", false, 2, true},
        {"Web", false, static_cast<int>(gamefiles::makerWebAddress().size()), false},
        {"SDate", false, 10, false},
        {"Weeks", true, 2, false},
    };
    for (const Need& need : needs) {
        const FieldDef* f = fieldNamed(misc, QString::fromLatin1(need.name));
        if (!f || !(need.number ? holdsNumber(*f, need.chars)
                                : holdsText(*f, need.chars, need.mayBeEmpty)))
            notAGame(QStringLiteral("field %1 of %2").arg(QLatin1String(need.name), kMisc));
    }
    // The upgrade adds EDate when it is missing and may write "End Date" into it.
    const FieldDef* endDate = fieldNamed(misc, QStringLiteral("EDate"));
    if (endDate && !holdsText(*endDate, 8, false))
        notAGame(QStringLiteral("field EDate of ") + kMisc);
    checkDrawLogLayout(db);
    // Tested last and with its own error: the tables are right but hold no game. upgradeGameFile
    // needs this record, and readGame and isUpToDate move to it without a test of their own.
    if (db.openRecordSet(kMisc)->recordCount() == 0)
        throw AppError(dberr::NoCurrentRecord, QStringLiteral("No current record."));
    return columns;
}

void GameStore::proveGameFile(Database& db) {
    // The layout comes first, so the tables opened below are known to exist.
    checkLayout(db);
    for (const QString& table : {kPlayers, kNumbers, kMisc}) {
        std::unique_ptr<RecordSet> rs = db.openRecordSet(table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            for (int i = 0; i < rs->fieldCount(); ++i)
                rs->value(i);
        }
    }
    proveDrawLog(db);
}

// Builds the tables but adds no records. Until writeGame has added the one in Miscx, checkLayout
// refuses the file with NoCurrentRecord.
std::unique_ptr<Database> GameStore::create(const QString& path, const QString& password,
                                            int columns) {
    std::unique_ptr<Database> db =
        Database::create(path, password, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 2);
    TableDef players{kPlayers,
                     {textField(QStringLiteral("0"), 6), textField(QStringLiteral("1"), 20)}};
    // The fields are named by their position: 10 columns give picks "2" to "11", 12 fields in all,
    // from which checkLayout gets back 10. Size 6 leaves room for the 5 characters of a marked
    // pick.
    for (int c = 0; c < columns; ++c)
        players.fields.push_back(textField(QString::number(c + kFirstPickField), 6));
    db->createTable(players);
    TableDef numbers{kNumbers, {}};
    // Names run from 1 here but from 0 in Playerx. Reading and writing go by position, so column c
    // is field c - 1.
    for (int c = 1; c <= SelectionColumns; ++c)
        numbers.fields.push_back(textField(QString::number(c), 6));
    db->createTable(numbers);
    db->createTable(TableDef{
        kMisc,
        {integerField(QStringLiteral("Version"), 10), integerField(QStringLiteral("HighNum"), 54),
         integerField(QStringLiteral("Rows"), 24), textField(QStringLiteral("LSelect"), 6),
         textField(QStringLiteral("Serial"), 50), textField(QStringLiteral("Web"), 70),
         textField(QStringLiteral("SDate"), 10), textField(QStringLiteral("EDate"), 10),
         textField(QStringLiteral("Weeks"), 30)}});
    // A new file has the draw log's table from the start.
    writeDrawLog(*db, {});
    return db;
}

// Changes the file itself, in up to two steps and without a transaction of its own. It can be run
// again without harm to the data: the field is added only when missing, and an end date already
// there is kept.
void GameStore::upgradeGameFile(Database& db) {
    std::optional<TableDef> misc = db.tableDef(kMisc);
    if (!misc)
        throw AppError(dberr::ItemNotFound, QStringLiteral("Item not found in this collection."));
    bool hasEndDate = false;
    for (const FieldDef& field : misc->fields) {
        if (field.name == QLatin1String("EDate"))
            hasEndDate = true;
    }
    // Has to happen before the record is edited, because the code below reads and sets EDate by
    // name.
    if (!hasEndDate)
        db.appendField(kMisc, textField(QStringLiteral("EDate"), 10));
    std::unique_ptr<RecordSet> rs = db.openRecordSet(kMisc);
    if (rs->recordCount() == 0)
        throw AppError(dberr::NoCurrentRecord, QStringLiteral("No current record."));
    rs->moveFirst();
    rs->edit();
    // This stamp is what isUpToDate compares, so the next load by the same program version skips
    // the upgrade.
    rs->setValue(QStringLiteral("Version"), versionString());
    const QVariant endDate = rs->value(QStringLiteral("EDate"));
    // Only a missing value gets the placeholder, as after the field has just been added.
    if (!endDate.isValid() || endDate.isNull())
        rs->setValue(QStringLiteral("EDate"), QStringLiteral("End Date"));
    rs->update();
}

} // namespace tbx
