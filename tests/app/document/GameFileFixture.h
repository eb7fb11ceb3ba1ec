#pragma once

#include "files/Database.h"
#include "support/BoardInvariants.h"
#include "support/BoardSetup.h"
#include "support/PlayerGridFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// Game files written and read back by real windows over the test doubles.
namespace tbx::test {

inline const QString kGamePassword = QStringLiteral("741QRmoz86093");

inline void setMarkingModeOf(FrmTombolix& f, MarkingMode mode) {
    f.options.setHighlightSelected(mode == MarkingMode::Highlight);
}

// Every line in game order.
inline QStringList linesInGameOrder(const FrmTombolix& f) {
    QStringList out;
    for (int r : f.board.gameOrderRows())
        out << describeLine(f, r);
    return out;
}

// The selection grid, one text per row: "." plain, "*" selected, "x" out of the game.
inline QStringList numberPicture(const FrmTombolix& f) {
    const Board& b = f.board;
    QStringList out;
    for (int r = 0; r < 3; ++r) {
        QString row;
        for (int c = 1; c <= 18; ++c)
            row += b.isOutOfGame(b.GridNum, r, c) ? QLatin1Char('x')
                   : b.isMarked(b.GridNum, r, c)  ? QLatin1Char('*')
                                                  : QLatin1Char('.');
        out << row;
    }
    return out;
}

inline QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return list;
}

// A board the rest of the program can work with after a load.
inline void expectSaneBoard(const FrmTombolix& f) {
    EXPECT_EQ(boardFaults(f), QStringList());
    EXPECT_EQ(f.board.ScrollHgt.value, 0);
    EXPECT_FALSE(f.document.dirty);
}

// Every record of a table, each a list of its values.
inline std::vector<QVariantList> readRecords(Database& db, const QString& table) {
    std::vector<QVariantList> out;
    std::unique_ptr<RecordSet> rs = db.openRecordSet(table);
    if (rs->recordCount() == 0)
        return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QVariantList values;
        for (int i = 0; i < rs->fieldCount(); ++i)
            values << rs->value(i);
        out.push_back(values);
    }
    return out;
}

inline QVariant miscValue(Database& db, const QString& field) {
    std::unique_ptr<RecordSet> rs = db.openRecordSet(QStringLiteral("Miscx"));
    rs->moveFirst();
    return rs->value(field);
}

// Rebuilds a table without one of its fields, keeping the records and the other fields.
inline void dropField(Database& db, const QString& table, const QString& field) {
    TableDef def = db.tableDef(table).value();
    const std::vector<QVariantList> rows = readRecords(db, table);
    const auto gone = std::find_if(def.fields.begin(), def.fields.end(),
                                   [&](const FieldDef& f) { return f.name == field; });
    ASSERT_NE(gone, def.fields.end());
    const int ordinal = static_cast<int>(gone - def.fields.begin());
    def.fields.erase(gone);
    db.exec("DROP TABLE \"" + table.toUtf8() + '"');
    db.createTable(def);
    std::unique_ptr<RecordSet> rs = db.openRecordSet(table);
    for (QVariantList values : rows) {
        values.removeAt(ordinal);
        rs->addNew();
        for (int i = 0; i < values.size(); ++i)
            rs->setValue(i, values[i]);
        rs->update();
    }
}

inline void growWindowTo(FrmTombolix& f, int rows) {
    while (f.board.GridData.rows() < rows)
        f.gameShape.addRow(AddRowMode::AtEnd);
    f.gameShape.setScrollRange();
}

class GameFileTest : public PlayerGridTest {
protected:
    QString gamePath(const QString& name) const {
        return tp.programFolder() + QLatin1Char('/') + name;
    }

    // Save As into a new file, the way the file commands do it; the file stays open.
    void saveAsNew(const QString& path) {
        document().path = path;
        form().gameFile.createGameFile();
        ASSERT_FALSE(form().gameFile.creationFailed)
            << (tp.dialogs.messages.empty() ? std::string()
                                            : tp.dialogs.messages.back().text.toStdString());
        ASSERT_TRUE(form().gameFile.saveGame());
    }

    // A second main window, started like the first, with the file open but not yet loaded.
    std::unique_ptr<FrmTombolix> openInNewWindow(const QString& path,
                                                 MarkingMode mode = MarkingMode::Highlight) {
        auto f = std::make_unique<FrmTombolix>(tp.platform());
        f->onLoad();
        setMarkingModeOf(*f, mode);
        f->gameFile.openDatabase(path);
        return f;
    }

    std::unique_ptr<FrmTombolix> loadInNewWindow(const QString& path,
                                                 MarkingMode mode = MarkingMode::Highlight) {
        std::unique_ptr<FrmTombolix> f = openInNewWindow(path, mode);
        f->gameFile.loadGame();
        return f;
    }

    // The game most edge cases start from: 10 columns, 30 lines, highest number 40,
    // numbers 1, 12, 25 and 40 selected, saved and closed.
    QString saveBaseGame() {
        setMarkingMode(MarkingMode::Highlight);
        growTo(30);
        board().applyHighestNumber(40);
        arrange({"Ann | 3 8 12* 20 33", "Bob | 1* 2 5 7 9 11 13 15 17 19", "| 7 9"});
        arrange({"Zed | 40*"}, 29);
        select(25);
        board().game().lastSelected = 25;
        putStartDate(board(), QStringLiteral("05/05/03"));
        const QString path = gamePath(QStringLiteral("Base.tbx"));
        saveAsNew(path);
        form().gameFile.closeDatabase();
        return path;
    }

    QString copyOf(const QString& base, const QString& name) {
        const QString path = gamePath(name);
        EXPECT_TRUE(QFile::copy(base, path));
        return path;
    }
};

} // namespace tbx::test
