#include "PickTools.h"

#include "app/FrmTombolix.h"
#include "game/TextValue.h"
#include "platform/Random.h"

#include <cmath>

namespace tbx {

void PickTools::resetLineSortDirection() {
    if (!f.menus.MnuMovNum[MovNumPlayer].checked)
        return;
    f.menus.MnuMovNum[MovNumPlayer].checked = false;
    f.menus.MnuNumx[NumxSort].caption = QStringLiteral("&Ascending");
}

namespace {
constexpr int kDrawAttempts = 10000;
const QString kUsed = QStringLiteral("1000");

// The texts "0" to "54", made once: pools and picks share them instead of
// formatting numbers again for every line.
const QStringList& numberTexts() {
    static const QStringList texts = [] {
        QStringList t;
        for (int k = 0; k <= HighestNumberMax; ++k)
            t.append(QString::number(k));
        return t;
    }();
    return texts;
}
} // namespace

void PickTools::fillPool(QStringList& pool) const {
    pool = numberTexts().mid(0, f.board.highestNumber() + 1);
}

int PickTools::drawFromPool(QStringList& pool) {
    const int h = f.board.highestNumber();
    const QStringList& texts = numberTexts();
    auto free = [&](int x) { return x >= 1 && x <= h && pool[x] == texts[x]; };
    int x = 0;
    for (int attempt = 0; attempt < kDrawAttempts && !free(x); ++attempt)
        x = static_cast<int>(std::floor((h + 1) * f.platform.random.next()));
    // A generator stuck on used numbers cannot hang the window.
    for (int k = 1; k <= h && !free(x); ++k)
        x = k;
    pool[x] = kUsed;
    return x;
}

void PickTools::removeLinePicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    if (b.game().anyDrawn())
        g.setRedraw(false);

    bool hadPick = false;
    if (b.isPlayer(row)) {
        f.editors.markGameChanged();
        for (Pick& pick : b.lineAt(row).picks) {
            hadPick = hadPick || pick.number != 0;
            pick = Pick{};
        }
    }
    if (hadPick) {
        if (!b.LstPlayer.isEmpty())
            b.LstPlayer.removeFirst();
        f.editors.markGameChanged();
    }
    b.paintRow(row);
    g.setCurrent(row, b.editCol);
    f.LblLine.caption.clear();
    g.setRedraw(true);
    f.editors.refreshCellEditor();
    b.typedNumber = 0;
    f.editors.focusVisibleEditor();
}

void PickTools::quickPickLine() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    f.platform.random.seedFromClock();
    QStringList pool;
    fillPool(pool);
    if (b.isPlayer(row)) {
        bool hadPick = false;
        for (size_t i = 0; i < b.lineAt(row).picks.size(); ++i) {
            const int x = drawFromPool(pool);
            Pick& pick = b.lineAt(row).picks[i];
            hadPick = hadPick || pick.number != 0;
            pick = Pick{x, b.game().isDrawn(x)};
            g.setRedraw(false);
        }
        if (!hadPick)
            b.LstPlayer.append(QStringLiteral("1"));
    }
    f.editors.markGameChanged();
    b.paintRow(row);
    f.LblLine.caption = g.textMatrix(row, 0);
    g.setCurrent(row, b.editCol);
    f.editors.refreshCellEditor();
    g.setRedraw(true);
    b.typedNumber = 0;
    f.editors.focusVisibleEditor();
}

void PickTools::sortLine(int row, SortDirection direction) {
    Board& b = f.board;
    // Each pick travels with its matched state; numbers never repeat within a line,
    // so ordering by number orders the picks.
    std::vector<Pick>& picks = b.lineAt(row).picks;
    std::vector<Pick> sorted;
    sorted.reserve(picks.size());
    for (const Pick& pick : picks) {
        if (pick.number != 0)
            sorted.push_back(pick);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [direction](const Pick& x, const Pick& y) {
        return direction == SortDirection::Descending ? y.number < x.number : x.number < y.number;
    });
    sorted.resize(picks.size());
    picks = std::move(sorted);
    b.paintRow(row);
}

void PickTools::sortLinePicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    Menus& m = f.menus;
    if (!b.game().anyPicks() || !b.isPlayer(b.editRow)) {
        f.editors.focusVisibleEditor();
        return;
    }
    g.setRedraw(false);
    if (m.MnuMovNum[MovNumPlayer].checked) {
        m.MnuMovNum[MovNumPlayer].checked = false;
        m.MnuNumx[NumxSort].caption = QStringLiteral("&Ascending");
        sortLine(b.editRow, SortDirection::Descending);
    } else {
        m.MnuMovNum[MovNumPlayer].checked = true;
        m.MnuNumx[NumxSort].caption = QStringLiteral("&Descending");
        sortLine(b.editRow, SortDirection::Ascending);
    }
    g.setCurrent(b.editRow, b.editCol);
    f.LblLine.caption = g.textMatrix(b.editRow, 0);
    f.editors.refreshCellEditor();
    g.setRedraw(true);
    f.editors.markGameChanged();
    f.editors.focusVisibleEditor();
}

void PickTools::sortAllPicks(SortDirection direction) {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (!b.game().anyPicks()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    g.setRedraw(false);
    for (int r = 0; r < g.rows(); ++r) {
        if (b.isPlayer(r))
            sortLine(r, direction);
    }
    f.editors.endBulkCommand();
}

void PickTools::removeAllPicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (!b.game().anyPicks()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    f.autoPicture = AutoPicture::Normal;
    b.LstPlayer.clear();
    b.GridNum.setRedraw(false);
    g.setRedraw(false);
    for (int r = 0; r < g.rows(); ++r) {
        if (b.isPlayer(r))
            b.clearLinePicks(r);
    }
    b.GridNum.setCurrent(0, 1);
    b.GridNum.setRedraw(true);
    f.editors.endBulkCommand();
}

void PickTools::quickPickAll() {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (b.playerCount() == 0) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    b.LstPlayer.clear();
    f.platform.random.seedFromClock();
    g.setRedraw(false);
    QStringList pool;
    for (int r = 0; r < g.rows(); ++r) {
        if (!b.isPlayer(r))
            continue;
        fillPool(pool);
        for (Pick& pick : b.lineAt(r).picks)
            pick.number = drawFromPool(pool);
        if (!b.lineAt(r).picks.empty())
            b.LstPlayer.append(QStringLiteral("1"));
        b.paintRow(r);
    }
    f.editors.endBulkCommand();
}

} // namespace tbx
