#include "output/PlayersWorkbook.h"
#include "game/Game.h"

#include <gtest/gtest.h>

namespace tbx {
namespace {

// The workbook's cells are the rows of the players CSV, each with its type: the name
// as text whatever it looks like, picks and matches as numbers, empty picks empty.
TEST(PlayersWorkbookTest, TheSheetHoldsTheCsvRowsWithTheirTypes) {
    Game game(5, MinRows, 54);
    game.lines[0].name = QStringLiteral("0042");
    game.lines[0].picks[0].number = 3;
    game.lines[0].picks[2].number = 20;
    game.lines[2].name = QStringLiteral("3/4"); // the empty line between is left out
    game.toggleDrawn(20);
    const sheet::Sheet s = playersSheet(game);

    auto value = [&s](int row, int col) {
        const sheet::Cell* c = s.find(row, col);
        return c ? c->value : sheet::Value{};
    };
    const std::vector<sheet::Value> header = {QStringLiteral("Name"),   QStringLiteral("Pick 1"),
                                              QStringLiteral("Pick 2"), QStringLiteral("Pick 3"),
                                              QStringLiteral("Pick 4"), QStringLiteral("Pick 5"),
                                              QStringLiteral("Matches")};
    const std::vector<sheet::Value> first = {QStringLiteral("0042"), 3.0, {}, 20.0, {}, {}, 1.0};
    const std::vector<sheet::Value> second = {QStringLiteral("3/4"), {}, {}, {}, {}, {}, 0.0};
    for (int col = 1; col <= 7; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(value(1, col), header[static_cast<size_t>(col - 1)]);
        EXPECT_EQ(value(2, col), first[static_cast<size_t>(col - 1)]);
        EXPECT_EQ(value(3, col), second[static_cast<size_t>(col - 1)]);
    }
    EXPECT_EQ(s.lastRow(), 3);
    EXPECT_EQ(s.name, "Players");
    EXPECT_EQ(s.columnFormat(1).numberFormat, "@") << "text typed there later stays text";

    for (const char* path : {"a.xlsx", "A.XLSX", "dir.xlsx/a.Xlsx"})
        EXPECT_TRUE(isWorkbookPath(QString::fromUtf8(path))) << path;
    for (const char* path : {"a.csv", "a.xlsx.csv", "a.xls", "xlsx", "a.xlsx "})
        EXPECT_FALSE(isWorkbookPath(QString::fromUtf8(path))) << path;
}

} // namespace
} // namespace tbx
