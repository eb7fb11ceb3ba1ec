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
    f.done(f.gameShape.setPlayerColumns(3));
    while (f.board.GridData.rows() < MaxRows)
        f.gameShape.addRow(AddRowMode::AtEnd);
    f.gameShape.setScrollRange();
}

// Writes game `g` over the whole board, in the form the loader gives back.
inline void fillLargestGame(FrmTombolix& f, LargeGame g) {
    Board& b = f.board;
    Grid& data = b.GridData;
    const bool a = g == LargeGame::A;
    auto selected = [a](int n) { return a ? n % 2 == 1 : n % 3 == 0; };

    b.LstNum.clear();
    for (int n = 1; n <= HighestNumberMax; ++n) {
        b.game().setState(n, selected(n) ? NumberState::Drawn : NumberState::Open);
        if (selected(n))
            b.LstNum.append(QString::number(n));
    }
    b.LstPlayer.clear();
    for (int r = 0; r < data.rows(); ++r) {
        for (int c = 0; c < data.cols(); ++c)
            b.formatPlayerCell(r, c);
        PlayerLine& line = b.lineAt(r);
        line.name = QStringLiteral("%1 %2").arg(a ? "Alma" : "Bert").arg(r);
        for (int c = 2; c < data.cols(); ++c) {
            const int pick = (r * 7 + c * (a ? 3 : 5) + (a ? 0 : 1)) % HighestNumberMax + 1;
            line.picks[static_cast<size_t>(c - 2)] = Pick{pick, selected(pick)};
        }
        b.LstPlayer.append(QString::number(line.picks.front().number));
    }
    b.paintNumbers();
    b.paintRows();
    b.game().lastSelected = a ? 53 : 54;
    b.game().startDate = a ? QDate(2003, 5, 5) : QDate(2026, 11, 1);
    f.calendar.markStartDate(b.game().startDate);
    f.infoBar.countWeeks();
    f.document.dirty = true;
}

} // namespace tbx::test
