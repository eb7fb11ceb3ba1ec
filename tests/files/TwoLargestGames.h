#pragma once

#include "app/FrmTombolix.h"

#include <QStringList>

// Two games of the largest layout (264 lines of 20 picks, every line named) that
// differ in every line, every number and every game-wide value, so that a file
// holding a mixture of the two can be told from either. Shared by the kill test and
// the program it kills.
namespace tbx::test {

enum class LargeGame { A, B };

inline LargeGame otherGame(LargeGame g) {
    return g == LargeGame::A ? LargeGame::B : LargeGame::A;
}

inline const char* gameLetter(LargeGame g) {
    return g == LargeGame::A ? "A" : "B";
}

// Grows a started window to the largest layout.
inline void layOutLargestGame(FrmTombolix& f) {
    f.gameShape.setPlayerColumns(3);
    while (f.board.GridData.rows() < MaxRows)
        f.gameShape.addRow(AddRowMode::AtEnd);
    f.gameShape.setScrollRange();
}

// Writes game `g` over the whole board, in the form the loader gives back.
inline void fillLargestGame(FrmTombolix& f, LargeGame g) {
    Board& b = f.board;
    Grid& num = b.GridNum;
    Grid& data = b.GridData;
    const ColourRoles& colours = b.colours;
    const bool a = g == LargeGame::A;
    auto selected = [a](int n) { return a ? n % 2 == 1 : n % 3 == 0; };

    b.LstNum.clear();
    for (int n = 1; n <= HighestNumberMax; ++n) {
        const NumberCell nc = Board::numberCell(n);
        num.setCurrent(nc.row, nc.col);
        num.setCellBackColor(selected(n) ? colours.highlight : colours.normalBackground);
        num.setCellForeColor(colours.text);
        if (selected(n))
            b.LstNum.append(QString::number(n));
    }
    b.LstPlayer.clear();
    for (int r = 0; r < data.rows(); ++r) {
        for (int c = 0; c < data.cols(); ++c)
            b.formatPlayerCell(r, c);
        data.setTextMatrix(r, 1, QStringLiteral(" %1 %2").arg(a ? "Alma" : "Bert").arg(r));
        int matched = 0;
        for (int c = 2; c < data.cols(); ++c) {
            const int pick = (r * 7 + c * (a ? 3 : 5) + (a ? 0 : 1)) % HighestNumberMax + 1;
            data.setTextMatrix(r, c, QString::number(pick));
            if (selected(pick)) {
                data.setCurrent(r, c);
                data.setCellBackColor(colours.highlight);
                ++matched;
            }
        }
        data.setTextMatrix(r, 0, matched > 0 ? QString::number(matched) : QString());
        if (matched == b.playerColumns) {
            for (int c : {0, 1}) {
                data.setCurrent(r, c);
                data.setCellBackColor(colours.highlight);
            }
        }
        b.LstPlayer.append(data.textMatrix(r, 2));
    }
    b.playerCountText = QString::number(data.rows()) + QStringLiteral("  Players");
    b.lastSelected = a ? QStringLiteral("53") : QStringLiteral("54");
    b.startDate = a ? QStringLiteral("05/05/03") : QStringLiteral("11/01/26");
    b.startDateLong = a ? QStringLiteral("05/05/2003") : QStringLiteral("11/01/2026");
    b.weeksText = f.calendar.countWeeks();
    b.gameDirty = true;
}

} // namespace tbx::test
